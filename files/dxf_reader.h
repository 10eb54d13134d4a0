// Reading ASCII DXF files of releases 12 to 2018 into the drawing, as faithfully as the
// program's entity kinds allow, with an account of what could not come along.
#pragma once

#include <filesystem>
#include <map>
#include <string>

class CFile;
class CVelmarCADDoc;
class IUserPrompts;

// What a read left out or changed, counted: entity kinds by their DXF name with the reason
// ("HATCH with patterns", "IMAGE", "paper space entities"), each said once after opening.
struct CDxfReadReport {
    std::map<std::string, int> leftOut;
    // Other changes, each a whole phrase with its count ("2 texts that were no UTF-8, read in
    // the code page").
    std::map<std::string, int> changed;

    bool IsEmpty() const { return leftOut.empty() && changed.empty(); }
};

// How a read may use the process's threads. A file in memory, or one of at most
// kMaxDxfBytesInMemory read whole for the purpose, has its ENTITIES section read in pieces of
// about pieceBytes side by side, 0 choosing by the threads (none on one thread, where a file
// is read through a buffer); the drawing and the report are those of a read in order
// whatever the pieces.
struct CDxfReadOptions {
    bool pieces = true;
    size_t pieceBytes = 0;
    // When set, gets the number of pieces the entities were read in (0 for in order).
    size_t* piecesRead = nullptr;
};
inline constexpr size_t kMaxDxfBytesInMemory = size_t{512} << 20;

// Reads the file into the document, which is cleared first and ends as a complete drawing
// (layer "0", text style "STANDARD", the shared linetypes) however little the file holds.
// A file the reader cannot go on with raises CDxfReadError (files/dxf_scanner.h) with the
// line; memory the file would need past the program's budget raises CArchiveException
// (tooLarge). Either leaves the document cleared.
CDxfReadReport ReadDxfFile(CFile& file, CVelmarCADDoc& document,
                           const CDxfReadOptions& options = {});

// "3 HATCH with patterns, 2 IMAGE and 1 3DSOLID were left out of plan.dxf." with the changes
// after it; empty for an empty report.
std::u16string DxfReadReportText(const CDxfReadReport& report, std::u16string_view fileName);

// The name ends in ".dxf", any letter case (the extension is everything from the last ".").
bool HasDxfExtension(const std::filesystem::path& path);

// Opens the DXF file at path as the document, as CDocument::OnOpenDocument opens a drawing:
// a failure is reported through prompts with the file's name and the cause with its line
// ("line 1234: group code expected") and leaves the document cleared; on success the
// document is unmodified, takes the path and the report is said once, as a warning.
bool OpenDxfDocument(CVelmarCADDoc& document, const std::filesystem::path& path,
                     IUserPrompts& prompts);
