// The line writer of DXF export: every line of a DXF file goes through it, in the byte forms the
// format takes (numbers, handles, names and texts), and it keeps the export's handle counter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

class CArchive;
class CDrawEntity;
class CDxfNames;
class CLayer;
class CLinetype;
class CTextStyle;

// The lineweight group (370) of a lineweight in millimetres: the markers as -1 (ByLayer),
// -2 (ByBlock) and -3 (Default), anything else as the nearest standard weight in hundredths of
// a millimetre, a tie going to the heavier one. A value that is no number is the Default.
int DxfLineweight(double millimetres);

// What an export left out, each counted once: entities with a value that has no DXF form, and
// references that would place a block inside itself.
struct CDxfLeftOut {
    size_t withoutDxfForm = 0;
    size_t closingCycles = 0;

    bool Any() const { return withoutDxfForm + closingCycles > 0; }
};

class CDxfWriter {
public:
    // Generated handles count up from here; the skeleton's fixed handles lie below it.
    static constexpr uint32_t kFirstHandle = 0x700;

    // Writes its lines to archive. Without an archive it writes nothing and only counts the
    // handles, so that a first pass learns the handle seed of the file that follows.
    explicit CDxfWriter(CArchive* archive) : m_archive(archive) {}

    // Hands what is still gathered to the archive; the last call of an export.
    void Finish();

    // An entity's records lie between these two. An entity with a value that has no finite
    // form (a damaged file can hold one) is left out whole, so that the rest still exports.
    void BeginEntity();
    void EndEntity();

    // The references that would close a cycle of blocks (CycleClosingReferences), which the
    // lists of blocks leave out; none when not given.
    void SetCycleClosing(const std::unordered_set<const CDrawEntity*>* references) {
        m_cycleClosing = references;
    }
    // Whether a list leaves the entity out as closing a cycle; counted when writing.
    bool LeavesOutAsClosingACycle(const CDrawEntity& entity);
    // What the export left out so far (counted by a writer with an archive only).
    const CDxfLeftOut& LeftOut() const { return m_leftOut; }

    // The handle the next record takes: one above every handle taken so far.
    uint32_t NextHandle() const { return m_nextHandle; }

    // A line as it is (a group code or a fixed value).
    void Line(std::string_view line);
    // Real values in fixed notation with six decimals. A value that is no finite number has
    // no DXF form: inside an entity it leaves the entity out, elsewhere (the header and the
    // tables) it raises the archive error, so the export fails as a whole.
    void Real(double value);
    // An angle in radians as a real value in degrees.
    void Degrees(double radians);
    void Integer(int64_t value);
    // Right-aligned in six columns, as colour values are written.
    void Colour(int value);
    // Takes the next handle and writes it in upper-case hexadecimal.
    void Handle();
    void HandleValue(uint32_t handle);
    // Descriptions, font names and names made for DXF already: code units below 256 as their
    // byte, the others as \U+XXXX; control characters are dropped, since no name can hold them.
    void Text(std::u16string_view text);
    // The names of the export's layers, linetypes, text styles and blocks (CDxfNames, set
    // before the walk), written as Text; without them each name is made alone (DxfName).
    void SetNames(const CDxfNames* names) { m_names = names; }
    void LayerName(const CLayer* layer);
    void LinetypeName(const CLinetype* linetype);
    void StyleName(const CTextStyle* style);
    void BlockName(std::u16string_view name);
    // A text's content: as Text, but control characters stay visible in caret notation
    // (U+0009 as ^I), so that they never end the value line.
    void Content(std::u16string_view content);

    // The common start of every entity record: type, handle, layer, linetype, colour and
    // lineweight as the entity has them, then the subclass marker.
    void EntityStart(const CDrawEntity& entity, std::string_view type, std::string_view subclass);

private:
    enum class Conversion { text, content };

    void Convert(std::u16string_view text, Conversion conversion);
    // Every line ends here, so that what lies outside an entity goes on to the archive in
    // pieces and never gathers whole (a drawing can have many layers).
    void Write(std::string_view bytes);
    // Hands the gathered lines to the archive once they make a large piece.
    void HandOver(size_t atLeast);

    CArchive* m_archive;
    uint32_t m_nextHandle = kFirstHandle;
    // The lines not yet handed to the archive, of any length; the current entity's records
    // start at m_entityStart.
    std::string m_out;
    size_t m_entityStart = 0;
    bool m_inEntity = false;
    bool m_entityBroken = false;
    const std::unordered_set<const CDrawEntity*>* m_cycleClosing = nullptr;
    const CDxfNames* m_names = nullptr;
    CDxfLeftOut m_leftOut;
};
