// Font files for tests, written byte by byte in either layout, and a folder to put them in.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "model/vector_font.h"

struct TestGlyph {
    char16_t code;
    float advance;
    std::vector<GlyphSegment> segments;
    std::vector<GlyphArc> arcs;
};

// Little-endian bytes, appended.
class CFontBytes {
public:
    void Word(uint16_t value) {
        bytes.push_back(static_cast<uint8_t>(value));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    void Dword(uint32_t value) {
        Word(static_cast<uint16_t>(value));
        Word(static_cast<uint16_t>(value >> 16));
    }
    void Float(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Dword(bits);
    }
    void Text(const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
    // A glyph record; answers its offset.
    uint32_t Record(const TestGlyph& glyph) {
        const auto offset = static_cast<uint32_t>(bytes.size());
        Word(glyph.code);
        Float(glyph.advance);
        Dword(0x5A5A5A5A);  // reserved
        Word(static_cast<uint16_t>(glyph.segments.size()));
        for (const GlyphSegment& s : glyph.segments) {
            Float(s.x1);
            Float(s.y1);
            Float(s.x2);
            Float(s.y2);
        }
        Word(static_cast<uint16_t>(glyph.arcs.size()));
        for (const GlyphArc& a : glyph.arcs) {
            Float(a.cx);
            Float(a.cy);
            Float(a.radius);
            Float(a.startAngle);
            Float(a.endAngle);
        }
        return offset;
    }

    std::vector<uint8_t> bytes;
};

// glyphCount and line spacing, the records in order, the text line, the trailer.
inline std::vector<uint8_t> SequentialFont(float lineSpacing, const std::vector<TestGlyph>& glyphs,
                                           const std::string& textLine = "\n") {
    CFontBytes out;
    out.Word(static_cast<uint16_t>(glyphs.size()));
    out.Float(lineSpacing);
    for (const TestGlyph& glyph : glyphs) out.Record(glyph);
    out.Text(textLine);
    out.Dword(0);
    out.Dword(0);
    return out.bytes;
}

// One index entry: the code and the record it points to (an index into the records), or
// -1 for the record offset 0.
struct TestIndexEntry {
    char16_t code;
    int record;
};

// A header whose line spacing field holds 9.5 (which this layout ignores), the records,
// the index, the text line, the trailer.
inline std::vector<uint8_t> IndexedFont(const std::vector<TestGlyph>& records,
                                        const std::vector<TestIndexEntry>& index,
                                        const std::string& textLine = "\n") {
    CFontBytes out;
    out.Word(static_cast<uint16_t>(records.size()));
    out.Float(9.5f);
    std::vector<uint32_t> offsets;
    for (const TestGlyph& glyph : records) offsets.push_back(out.Record(glyph));
    const auto indexOffset = static_cast<uint32_t>(out.bytes.size());
    out.Word(static_cast<uint16_t>(index.size()));
    for (const TestIndexEntry& entry : index) {
        out.Word(entry.code);
        out.Dword(entry.record < 0 ? 0 : offsets[static_cast<size_t>(entry.record)]);
    }
    out.Text(textLine);
    out.Dword(indexOffset);
    out.Dword(0xFFFFFFFF);
    return out.bytes;
}

// An indexed font whose entries point at each record in turn.
inline std::vector<uint8_t> IndexedFont(const std::vector<TestGlyph>& records,
                                        const std::string& textLine = "\n") {
    std::vector<TestIndexEntry> index;
    for (size_t i = 0; i < records.size(); ++i) {
        index.push_back({records[i].code, static_cast<int>(i)});
    }
    return IndexedFont(records, index, textLine);
}

inline void WriteFontFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
