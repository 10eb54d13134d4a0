// The lazy loading of a vector font: the glyph directory at the first glyph request, the
// strokes of glyphs when a text that uses them is drawn, measured or hit.
#include <memory>

#include "model/process_state.h"
#include "model/vector_font.h"
#include "platform/file.h"
#include "platform/utf16.h"
#include "render/font_file.h"

namespace {

constexpr char16_t kIdeographicSpace = 0x3000;
constexpr char16_t kQuestionMark = u'?';
constexpr char16_t kSpace = u' ';

}  // namespace

CGlyph* CVectorFont::Find(char16_t code) const {
    const auto entry = glyphs.find(code);
    return entry == glyphs.end() ? nullptr : entry->second.get();
}

void CVectorFont::LoadFont() {
    if (loaded || name.empty()) return;
    std::u16string stem = ToUpper(name);
    std::unique_ptr<CDiskFile> file = OpenFontFile(m_fontFolder, stem);
    if (!file && stem != kFallbackFontName) {
        stem = kFallbackFontName;
        file = OpenFontFile(m_fontFolder, stem);
    }
    // Without a file the font stays unloaded, and the next request tries again.
    if (!file) {
        ProcessState().fonts.WarnIfFolderMissing(m_fontFolder);
        return;
    }
    // A file that opens is read once, even when it turns out empty or damaged.
    loaded = true;
    m_directoryStem = stem;
    ReadFontDirectory(*file, *this);
}

CGlyph* CVectorFont::GetGlyph(char16_t code) {
    LoadFont();
    if (CGlyph* glyph = Find(code)) return glyph;
    if (code == kIdeographicSpace) return nullptr;
    return Find(kQuestionMark);
}

CGlyph* CVectorFont::StrokedGlyphOf(char16_t code) const {
    CGlyph* glyph = Find(code);
    // A missing character is drawn with its substitute, which needs its strokes too.
    return glyph != nullptr ? glyph : Find(code == kIdeographicSpace ? kSpace : kQuestionMark);
}

namespace {

bool NeedsStrokes(const CGlyph* glyph) {
    return glyph != nullptr && glyph->recordOffset != kGlyphStrokesLoaded &&
           glyph->recordOffset != kGlyphWithoutStrokes;
}

}  // namespace

bool CVectorFont::HasStrokesFor(std::u16string_view text) const {
    if (!loaded) return false;
    for (const char16_t code : text) {
        if (NeedsStrokes(StrokedGlyphOf(code))) return false;
    }
    return true;
}

void CVectorFont::LoadGlyphStrokes(std::u16string_view text) {
    LoadFont();
    if (!loaded) return;
    std::unique_ptr<CDiskFile> file;
    bool opened = false;
    for (const char16_t code : text) {
        CGlyph* glyph = StrokedGlyphOf(code);
        if (!NeedsStrokes(glyph)) continue;
        if (!opened) {
            file = OpenFontFile(m_fontFolder, m_directoryStem);
            opened = true;
        }
        if (!file) return;
        ReadGlyphStrokes(*file, *glyph);
    }
}
