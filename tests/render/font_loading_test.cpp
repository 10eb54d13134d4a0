// Fonts read from a folder on disk: lazy loading, the fallback font, file names, substitute
// glyphs, sharing between styles and the sources of the line spacing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "font_test_builder.h"
#include "model/font_registry.h"
#include "model/process_state.h"
#include "model/text_style.h"
#include "model/vector_font.h"
#include "tests/model/font_folder_scope.h"
#include "tests/platform/temp_folder.h"

namespace {

const GlyphSegment kFallbackA{0, 0, 0.5f, 1};
const GlyphSegment kFallbackQuestion{0.1f, 0.9f, 0.2f, 0.8f};
const GlyphSegment kRomanA{0, 0, 1, 1};

// The fallback font, indexed; the font "Roman", sequential with line spacing 1.25.
std::vector<uint8_t> FallbackFont() {
    return IndexedFont({{u'A', 0.6f, {kFallbackA}, {}},
                        {u'?', 0.55f, {kFallbackQuestion}, {}},
                        {u' ', 0.5f, {}, {}}},
                       "txt.ttf\n");
}
std::vector<uint8_t> RomanFont() {
    return SequentialFont(1.25f, {{u'A', 0.8f, {kRomanA}, {}},
                                  {u'?', 0.7f, {{0, 0.5f, 0.5f, 0.5f}}, {}},
                                  {u' ', 0.5f, {}, {}}});
}

bool Same(const GlyphSegment& a, const GlyphSegment& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

class FontLoading : public testing::Test {
protected:
    void Write(const char* fileName, const std::vector<uint8_t>& bytes) {
        WriteFontFile(folder / fileName, bytes);
    }
    // Holds the font until the registry ends.
    CVectorFont& Font(const std::u16string& name) { return *registry.Acquire(name); }

    CTempFolder folder;
    CFontRegistry registry{folder.path()};
};

TEST_F(FontLoading, DirectoryAtTheFirstGlyphRequestStrokesOnlyForTheTextDrawn) {
    Write("TXT.ncdfnt", FallbackFont());
    Write("ROMAN.ncdfnt", RomanFont());
    CVectorFont& font = Font(u"Roman");
    EXPECT_FALSE(font.loaded);
    EXPECT_TRUE(font.glyphs.empty());

    CGlyph* a = font.GetGlyph(u'A');
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(font.loaded);
    EXPECT_EQ(font.glyphs.size(), 3u);
    EXPECT_EQ(a->advance, 0.8f);
    EXPECT_GT(a->recordOffset, 0);
    EXPECT_TRUE(a->segments.empty());

    font.LoadGlyphStrokes(u"A");
    ASSERT_EQ(a->segments.size(), 1u);
    EXPECT_TRUE(Same(a->segments[0], kRomanA));
    EXPECT_GT(font.GetGlyph(u'?')->recordOffset, 0);  // not used yet
    EXPECT_GT(font.GetGlyph(u' ')->recordOffset, 0);

    // A character the font lacks loads the glyph drawn in its place.
    font.LoadGlyphStrokes(u"AZ");
    EXPECT_EQ(font.GetGlyph(u'?')->recordOffset, kGlyphStrokesLoaded);
    EXPECT_EQ(font.GetGlyph(u'?')->segments.size(), 1u);
    EXPECT_EQ(font.name, u"Roman");
    EXPECT_TRUE(font.externalFontName.empty());
}

TEST_F(FontLoading, SharedAcrossLetterCaseUntilTheLastRelease) {
    Write("ROMAN.ncdfnt", RomanFont());
    CVectorFont* lower = registry.Acquire(u"roman");
    lower->LoadGlyphStrokes(u"A");
    CVectorFont* upper = registry.Acquire(u"ROMAN");
    ASSERT_EQ(upper, lower);
    EXPECT_EQ(upper->GetGlyph(u'A')->recordOffset, kGlyphStrokesLoaded);
    registry.Release(lower);
    EXPECT_EQ(registry.Find(u"Roman"), upper);
    registry.Release(upper);
    EXPECT_EQ(registry.Find(u"Roman"), nullptr);
    // Made anew, the font reads its file again.
    CVectorFont& again = Font(u"Roman");
    EXPECT_FALSE(again.loaded);
    EXPECT_EQ(again.GetGlyph(u'A')->recordOffset, 6);
}

TEST_F(FontLoading, MissingFontDrawsFallbackGlyphsUnderItsOwnName) {
    Write("TXT.ncdfnt", FallbackFont());
    CVectorFont& font = Font(u"NoSuchFont");
    const CGlyph* a = font.GetGlyph(u'A');
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(font.loaded);
    font.LoadGlyphStrokes(u"A");
    ASSERT_EQ(a->segments.size(), 1u);
    EXPECT_TRUE(Same(a->segments[0], kFallbackA));
    EXPECT_EQ(a->advance, 0.6f);
    EXPECT_EQ(font.name, u"NoSuchFont");
    EXPECT_EQ(font.externalFontName, u"txt.ttf");
    EXPECT_EQ(font.lineSpacing, kDefaultLineSpacing);  // the fallback is indexed
}

TEST_F(FontLoading, AFifoInPlaceOfAFontFileIsAMissingFont) {
    Write("TXT.ncdfnt", FallbackFont());
    // Opened plainly, a FIFO would wait for a writer forever.
    ASSERT_EQ(::mkfifo((folder / "ROMAN.ncdfnt").c_str(), 0644), 0);
    CVectorFont& font = Font(u"Roman");
    font.LoadGlyphStrokes(u"A");
    ASSERT_NE(font.GetGlyph(u'A'), nullptr);
    ASSERT_EQ(font.GetGlyph(u'A')->segments.size(), 1u);
    EXPECT_TRUE(Same(font.GetGlyph(u'A')->segments[0], kFallbackA));
}

TEST_F(FontLoading, WithoutAnyFileStaysUnloadedAndTriesAgain) {
    CVectorFont& font = Font(u"Roman");
    EXPECT_EQ(font.GetGlyph(u'A'), nullptr);
    font.LoadGlyphStrokes(u"A");
    EXPECT_FALSE(font.loaded);
    EXPECT_TRUE(font.glyphs.empty());
    CVectorFont& unnamed = Font(u"");
    Write("TXT.ncdfnt", FallbackFont());
    EXPECT_EQ(unnamed.GetGlyph(u'A'), nullptr);  // an empty name reads no file
    ASSERT_NE(font.GetGlyph(u'A'), nullptr);
    EXPECT_TRUE(font.loaded);
}

TEST_F(FontLoading, FileNamesMatchWithoutRegardToCaseButNeverLeaveTheFolder) {
    Write("TXT.ncdfnt", FallbackFont());
    Write("Roman.NCDFNT", RomanFont());
    CVectorFont& roman = Font(u"roman");
    roman.LoadGlyphStrokes(u"A");
    ASSERT_EQ(roman.GetGlyph(u'A')->segments.size(), 1u);
    EXPECT_TRUE(Same(roman.GetGlyph(u'A')->segments[0], kRomanA));

    // A name that is a path is no font of the folder: the fallback stands in.
    std::filesystem::create_directories(folder / "sub");
    WriteFontFile(folder / "sub" / "NESTED.ncdfnt", RomanFont());
    for (const char16_t* name : {u"sub/nested", u"sub\\nested", u"..", u"."}) {
        CVectorFont& font = Font(name);
        font.LoadGlyphStrokes(u"A");
        ASSERT_NE(font.GetGlyph(u'A'), nullptr);
        ASSERT_EQ(font.GetGlyph(u'A')->segments.size(), 1u);
        EXPECT_TRUE(Same(font.GetGlyph(u'A')->segments[0], kFallbackA));
    }
}

TEST_F(FontLoading, StrokesComeFromTheFileTheDirectoryCameFrom) {
    Write("TXT.ncdfnt", FallbackFont());
    CVectorFont& font = Font(u"Roman");
    ASSERT_NE(font.GetGlyph(u'A'), nullptr);  // the directory of the fallback
    // The font's own file appears later; its records lie elsewhere.
    Write("ROMAN.ncdfnt", RomanFont());
    font.LoadGlyphStrokes(u"A?");
    ASSERT_EQ(font.GetGlyph(u'A')->segments.size(), 1u);
    EXPECT_TRUE(Same(font.GetGlyph(u'A')->segments[0], kFallbackA));
    EXPECT_TRUE(Same(font.GetGlyph(u'?')->segments[0], kFallbackQuestion));

    // When that file is gone too, the remaining glyphs stay without strokes.
    std::filesystem::remove(folder / "TXT.ncdfnt");
    font.LoadGlyphStrokes(u" ");
    EXPECT_GT(font.GetGlyph(u' ')->recordOffset, 0);
    EXPECT_TRUE(font.GetGlyph(u' ')->segments.empty());
}

TEST_F(FontLoading, MissingCharactersGetTheQuestionMarkIdeographicSpaceGetsNone) {
    Write("TXT.ncdfnt", FallbackFont());
    CVectorFont& font = Font(u"TXT");
    EXPECT_EQ(font.GetGlyph(u'Z'), font.GetGlyph(u'?'));
    EXPECT_NE(font.GetGlyph(u'Z'), nullptr);
    EXPECT_EQ(font.GetGlyph(u'\u3000'), nullptr);
    // The ideographic space is stroked with the space's glyph.
    font.LoadGlyphStrokes(u"\u3000");
    EXPECT_EQ(font.GetGlyph(u' ')->recordOffset, kGlyphStrokesLoaded);
    EXPECT_EQ(font.GetGlyph(u' ')->advance, 0.5f);
    EXPECT_GT(font.GetGlyph(u'?')->recordOffset, 0);

    Write("PLAIN.ncdfnt", SequentialFont(1.0f, {{u'A', 0.5f, {}, {}}}));
    CVectorFont& plain = Font(u"Plain");
    EXPECT_EQ(plain.GetGlyph(u'Z'), nullptr);
    plain.LoadGlyphStrokes(u"Z\u3000");
    EXPECT_GT(plain.GetGlyph(u'A')->recordOffset, 0);
}

// The styles take their fonts from the process's registry.
class FontLineSpacing : public testing::Test {
protected:
    void SetUp() override {
        m_fonts.emplace(folder.path());
        WriteFontFile(folder / "SPACED.ncdfnt", RomanFont());
        WriteFontFile(folder / "TXT.ncdfnt", FallbackFont());
    }
    void TearDown() override { m_fonts.reset(); }

    CTempFolder folder;

private:
    std::optional<CFontFolderScope> m_fonts;
};

TEST_F(FontLineSpacing, AStylesOwnSpacingWinsOverTheSharedFontsWhichFollowsItsFile) {
    {
        CTextStyle first(u"FIRST", u"spaced", 0, 1, 0, 0, 0);
        CTextStyle second(u"SECOND", u"SPACED", 0, 1, 0, 0, 0);
        CTextStyle indexed(u"THIRD", u"txt", 0, 1, 0, 0, 0);
        EXPECT_EQ(first.GetLineSpacing(), 1.6666666);
        // A style read from a drawing keeps that drawing's value; the font is not touched.
        second.SetLineSpacing(2.5);
        EXPECT_EQ(first.GetLineSpacing(), 1.6666666);
        EXPECT_EQ(second.GetLineSpacing(), 2.5);
        // Loading a sequential font gives the styles that follow it its file's value; an
        // indexed one has none.
        first.GetFont()->LoadFont();
        indexed.GetFont()->LoadFont();
        EXPECT_TRUE(first.GetFont()->loaded);
        EXPECT_EQ(first.GetLineSpacing(), 1.25);
        EXPECT_EQ(second.GetLineSpacing(), 2.5);
        EXPECT_EQ(indexed.GetLineSpacing(), 1.6666666);
    }
    EXPECT_EQ(ProcessState().fonts.Find(u"spaced"), nullptr);
    EXPECT_EQ(ProcessState().fonts.Find(u"txt"), nullptr);
}

}  // namespace
