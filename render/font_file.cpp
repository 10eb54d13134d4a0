// Reading stroke font files: one bounds-checked reader under the directory and the glyph
// records, so that a replaced, cut or damaged font file can never be read out of bounds.
#include "render/font_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "model/vector_font.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/files.h"
#include "platform/utf16.h"

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kSegmentBytes = 16;
constexpr uint64_t kArcBytes = 20;
// The external font name is a file name; a longer line (a file that is no font) is cut
// here rather than read whole into memory.
constexpr uint64_t kMaxTextLineBytes = 1024;

// Reads at explicit positions; a read or seek past the end of the file, or one the file
// fails, raises CFileException(endOfFile) so that the caller stops where the data stops.
class CFontReader {
public:
    explicit CFontReader(CFile& file) : m_file(file), m_length(file.GetLength()) {}

    uint64_t Length() const { return m_length; }
    uint64_t Position() const { return m_position; }
    uint64_t Remaining() const { return m_length - m_position; }

    void SeekTo(uint64_t offset) {
        if (offset > m_length) Fail();
        m_file.Seek(static_cast<int64_t>(offset), CFile::SeekFrom::begin);
        m_position = offset;
    }
    void Skip(uint64_t count) {
        Require(count);
        SeekTo(m_position + count);
    }
    // Checked before anything is allocated for count bytes.
    void Require(uint64_t count) const {
        if (count > Remaining()) Fail();
    }
    void ReadBytes(void* data, size_t count) {
        Require(count);
        if (m_file.Read(data, count) != count) Fail();
        m_position += count;
    }
    uint16_t Word() {
        uint8_t bytes[2];
        ReadBytes(bytes, sizeof bytes);
        return DecodeWord(bytes);
    }
    uint32_t Dword() {
        uint8_t bytes[4];
        ReadBytes(bytes, sizeof bytes);
        return DecodeDword(bytes);
    }
    float Float() { return std::bit_cast<float>(Dword()); }

    static uint16_t DecodeWord(const uint8_t* bytes) {
        return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    }
    static uint32_t DecodeDword(const uint8_t* bytes) {
        return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
               uint32_t{bytes[3]} << 24;
    }
    static float DecodeFloat(const uint8_t* bytes) {
        return std::bit_cast<float>(DecodeDword(bytes));
    }

private:
    [[noreturn]] static void Fail() {
        throw CFileException(CFileException::endOfFile, {}, "font file ends early");
    }

    CFile& m_file;
    uint64_t m_length;
    uint64_t m_position = 0;
};

// The text line at the reader's position: bytes up to a line feed, carriage returns
// dropped, each byte one character (0 to 255). The line lies before the trailer, so a line
// without its line feed never takes in the trailer's bytes. False when no byte of it is
// there.
bool ReadTextLine(CFontReader& reader, std::u16string& line) {
    const uint64_t end =
        reader.Length() > kFontTrailerBytes ? reader.Length() - kFontTrailerBytes : 0;
    if (reader.Position() >= end) return false;
    std::vector<uint8_t> bytes(std::min(end - reader.Position(), kMaxTextLineBytes));
    reader.ReadBytes(bytes.data(), bytes.size());
    line.clear();
    for (const uint8_t byte : bytes) {
        if (byte == '\n') break;
        if (byte != '\r') line.push_back(byte);
    }
    return true;
}

// Offsets beyond the int32 range cannot be held in a glyph; such a record (or the all-ones
// offset, which would read as "loaded") is taken as nothing to load.
int32_t GlyphRecordOffset(uint64_t offset) {
    return offset <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
               ? static_cast<int32_t>(offset)
               : kGlyphWithoutStrokes;
}

void ReadIndexedDirectory(CFontReader& reader, uint32_t indexOffset, CVectorFont& font) {
    reader.SeekTo(indexOffset);
    const uint16_t count = reader.Word();
    for (uint32_t i = 0; i < count; ++i) {
        const uint16_t code = reader.Word();
        const uint32_t recordOffset = reader.Dword();
        auto glyph = std::make_unique<CGlyph>();
        glyph->recordOffset = GlyphRecordOffset(recordOffset);
        // A later entry of the same code replaces the earlier one.
        font.glyphs[code] = std::move(glyph);
    }
    std::u16string line;
    if (!ReadTextLine(reader, line)) return;
    line = Trim(line);
    if (!line.empty()) font.externalFontName = line;
}

void ReadSequentialDirectory(CFontReader& reader, uint16_t glyphCount, CVectorFont& font) {
    reader.SeekTo(2);
    font.lineSpacing = reader.Float();
    for (uint32_t i = 0; i < glyphCount; ++i) {
        // Only the record's header is read; its strokes wait until a text needs them. A
        // record that runs past the end of the file ends the directory.
        const uint64_t recordOffset = reader.Position();
        const uint16_t code = reader.Word();
        const float advance = reader.Float();
        reader.Skip(4);  // reserved
        reader.Skip(kSegmentBytes * reader.Word());
        reader.Skip(kArcBytes * reader.Word());
        // The first record of a code wins.
        if (font.glyphs.contains(code)) continue;
        auto glyph = std::make_unique<CGlyph>();
        glyph->advance = advance;
        glyph->recordOffset = GlyphRecordOffset(recordOffset);
        font.glyphs.emplace(code, std::move(glyph));
    }
    std::u16string line;
    if (ReadTextLine(reader, line)) font.externalFontName = line;
}

std::vector<GlyphSegment> ReadSegments(CFontReader& reader, uint16_t count) {
    const uint64_t size = kSegmentBytes * count;
    reader.Require(size);
    std::vector<uint8_t> bytes(size);
    reader.ReadBytes(bytes.data(), bytes.size());
    std::vector<GlyphSegment> segments(count);
    const uint8_t* p = bytes.data();
    for (GlyphSegment& segment : segments) {
        segment = {CFontReader::DecodeFloat(p), CFontReader::DecodeFloat(p + 4),
                   CFontReader::DecodeFloat(p + 8), CFontReader::DecodeFloat(p + 12)};
        p += kSegmentBytes;
    }
    return segments;
}

std::vector<GlyphArc> ReadArcs(CFontReader& reader, uint16_t count) {
    const uint64_t size = kArcBytes * count;
    reader.Require(size);
    std::vector<uint8_t> bytes(size);
    reader.ReadBytes(bytes.data(), bytes.size());
    std::vector<GlyphArc> arcs(count);
    const uint8_t* p = bytes.data();
    for (GlyphArc& arc : arcs) {
        arc = {CFontReader::DecodeFloat(p), CFontReader::DecodeFloat(p + 4),
               CFontReader::DecodeFloat(p + 8), CFontReader::DecodeFloat(p + 12),
               CFontReader::DecodeFloat(p + 16)};
        // Arcs run counter-clockwise from start to end; one stored across angle 0 is moved
        // up by a turn, in single precision as the glyph data is kept.
        if (arc.endAngle < arc.startAngle) arc.endAngle = arc.endAngle + kTwoPiSingle;
        p += kArcBytes;
    }
    return arcs;
}

bool IsPlainFileName(std::u16string_view stem) {
    if (stem.empty() || stem == u"." || stem == u"..") return false;
    return std::none_of(stem.begin(), stem.end(),
                        [](char16_t c) { return c == u'/' || c == u'\\' || c == u'\0'; });
}

}  // namespace

std::unique_ptr<CDiskFile> OpenFontFile(const fs::path& folder, std::u16string_view stem) {
    if (!IsPlainFileName(stem)) return nullptr;
    const std::u16string fileName = std::u16string(stem) + FromUtf8(kFontFileExtension);
    fs::path path = folder / ToUtf8(fileName);
    if (!FileExists(path)) {
        const std::vector<fs::path> candidates = ListFiles(folder, FromUtf8(kFontFileExtension));
        const auto match = std::find_if(candidates.begin(), candidates.end(), [&](const auto& p) {
            return EqualsNoCase(FromUtf8(p.filename().string()), fileName);
        });
        if (match == candidates.end()) return nullptr;
        path = *match;
    }
    try {
        return std::make_unique<CDiskFile>(path, CDiskFile::Mode::read);
    } catch (const CFileException&) {
        return nullptr;
    }
}

void ReadFontDirectory(CFile& file, CVectorFont& font) {
    try {
        CFontReader reader(file);
        reader.SeekTo(0);
        const uint16_t glyphCount = reader.Word();
        if (reader.Length() < kFontTrailerBytes) return;
        reader.SeekTo(reader.Length() - kFontTrailerBytes);
        const uint32_t indexOffset = reader.Dword();
        const uint32_t layoutMarker = reader.Dword();
        if (layoutMarker == kIndexedLayoutMarker) {
            ReadIndexedDirectory(reader, indexOffset, font);
        } else {
            ReadSequentialDirectory(reader, glyphCount, font);
        }
    } catch (const CFileException&) {
        // The directory ends where the data does; the glyphs read so far are used.
    }
}

void ReadGlyphStrokes(CFile& file, CGlyph& glyph) {
    const int32_t recordOffset = glyph.recordOffset;
    glyph.recordOffset = kGlyphStrokesLoaded;
    if (recordOffset <= kGlyphWithoutStrokes) return;
    try {
        CFontReader reader(file);
        reader.SeekTo(static_cast<uint64_t>(recordOffset));
        reader.Word();  // the code, known from the directory
        glyph.advance = reader.Float();
        reader.Skip(4);  // reserved
        glyph.segments = ReadSegments(reader, reader.Word());
        glyph.arcs = ReadArcs(reader, reader.Word());
    } catch (const CFileException&) {
        // A damaged record keeps what was read whole; the glyph draws with that.
    }
}
