// Fuzz target of the stroke font reader: any bytes read as a font file give a directory and
// glyph strokes without throwing, reading out of bounds or allocating past the fuzzer's limit.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/vector_font.h"
#include "platform/file.h"
#include "render/font_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CMemFile file(std::vector<uint8_t>(data, data + size));
    CVectorFont font(u"FUZZ", {});
    ReadFontDirectory(file, font);
    for (auto& [code, glyph] : font.glyphs) ReadGlyphStrokes(file, *glyph);
    return 0;
}
