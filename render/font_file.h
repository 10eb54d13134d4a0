// The stroke font file: finding and opening it, and reading its glyph directory and glyph
// records into a CVectorFont. All numbers are little-endian, floats single precision.
//
// Layout: u16 glyphCount, f32 lineSpacing, glyph records, then the text line naming the
// external font, then the trailer u32 indexOffset, u32 layoutMarker. The marker
// kIndexedLayoutMarker selects the indexed layout, where the directory is the index at
// indexOffset (u16 count, then u16 code and u32 record offset per entry) and the file holds
// no line spacing; any other marker selects the sequential layout, where the glyphCount
// records from offset 6 are the directory.
// Glyph record: u16 code, f32 advance, u32 reserved, u16 segmentCount, segmentCount x
// (f32 x1, y1, x2, y2), u16 arcCount, arcCount x (f32 cx, cy, radius, start, end).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

class CDiskFile;
class CFile;
class CVectorFont;
struct CGlyph;

inline constexpr char kFontFileExtension[] = ".ncdfnt";
constexpr uint32_t kIndexedLayoutMarker = 0xFFFFFFFF;
// Offset of the first glyph record in the sequential layout.
constexpr uint32_t kSequentialRecordsOffset = 6;
// Bytes of the trailer at the end of the file: index offset and layout marker.
constexpr uint32_t kFontTrailerBytes = 8;

// The file of the font stem (already upper-cased) in folder, opened for reading; null when
// it cannot be opened. A stem that is no plain file name (empty, with a path separator,
// "." or "..") opens nothing. Where the folder has no file of exactly that name, a file
// whose name differs only in letter case is taken, as on the handheld's file system.
std::unique_ptr<CDiskFile> OpenFontFile(const std::filesystem::path& folder,
                                        std::u16string_view stem);

// Reads the glyph directory into font (glyphs, externalFontName, and lineSpacing for the
// sequential layout). Stops silently at the first read that fails or would run past the
// end of the file; what was read before stays. Never throws for bad content.
void ReadFontDirectory(CFile& file, CVectorFont& font);

// Reads the glyph's record at its recordOffset: advance, segments and arcs (end angles
// below their start angles moved up by a turn, in single precision). The glyph is marked
// loaded first, so a damaged record is not read again; it keeps the parts read whole.
void ReadGlyphStrokes(CFile& file, CGlyph& glyph);
