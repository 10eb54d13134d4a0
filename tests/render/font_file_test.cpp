// Reading font files from memory: both layouts, duplicates, text lines, glyph records, and
// files cut short, damaged or claiming more than they hold.
#include "render/font_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "font_test_builder.h"
#include "model/vector_font.h"
#include "platform/file.h"

namespace {

// Record sizes: 14 bytes + 16 per segment + 20 per arc.
const TestGlyph kA{u'A', 0.75f, {{0, 0, 0.5f, 1}, {0.5f, 1, 1, 0}}, {}};  // 46 bytes at 6
const TestGlyph kB{u'B', 0.5f, {}, {{0.5f, 0.5f, 0.5f, 6.0f, 0.5f}}};     // 34 bytes at 52
const TestGlyph kSpace{u' ', 0.6f, {}, {}};                               // 14 bytes at 86

std::vector<uint8_t> ThreeGlyphSequentialFont() {
    return SequentialFont(1.25f, {kA, kB, kSpace}, "ext\r\n");  // line at 100, 113 bytes
}

std::unique_ptr<CVectorFont> ReadDirectory(const std::vector<uint8_t>& bytes) {
    auto font = std::make_unique<CVectorFont>(u"TEST", std::filesystem::path());
    CMemFile file(bytes);
    ReadFontDirectory(file, *font);
    return font;
}

const CGlyph* GlyphOf(const CVectorFont& font, char16_t code) {
    const auto entry = font.glyphs.find(code);
    return entry == font.glyphs.end() ? nullptr : entry->second.get();
}

TEST(FontFile, SequentialDirectoryHoldsAdvancesAndOffsetsButNoStrokes) {
    const auto font = ReadDirectory(ThreeGlyphSequentialFont());
    EXPECT_EQ(font->lineSpacing, 1.25);
    EXPECT_EQ(font->externalFontName, u"ext");
    ASSERT_EQ(font->glyphs.size(), 3u);
    const CGlyph* a = GlyphOf(*font, u'A');
    const CGlyph* b = GlyphOf(*font, u'B');
    const CGlyph* space = GlyphOf(*font, u' ');
    ASSERT_TRUE(a && b && space);
    EXPECT_EQ(a->recordOffset, 6);
    EXPECT_EQ(b->recordOffset, 52);
    EXPECT_EQ(space->recordOffset, 86);
    EXPECT_EQ(a->advance, 0.75f);
    EXPECT_EQ(space->advance, 0.6f);
    EXPECT_TRUE(a->segments.empty());
    EXPECT_TRUE(b->arcs.empty());
}

TEST(FontFile, IndexedDirectoryTakesTheIndexAndNoLineSpacing) {
    // The index lies after the records: 6 + 46 + 34 = 86. 'C' has no record.
    const auto font = ReadDirectory(IndexedFont({kA, kB}, {{u'A', 0}, {u'B', 1}, {u'C', -1}}));
    EXPECT_EQ(font->lineSpacing, kDefaultLineSpacing);
    ASSERT_EQ(font->glyphs.size(), 3u);
    EXPECT_EQ(GlyphOf(*font, u'A')->recordOffset, 6);
    EXPECT_EQ(GlyphOf(*font, u'B')->recordOffset, 52);
    EXPECT_EQ(GlyphOf(*font, u'C')->recordOffset, kGlyphWithoutStrokes);
    // Advances come with the strokes.
    EXPECT_EQ(GlyphOf(*font, u'A')->advance, 0.0f);
}

TEST(FontFile, DuplicateCodesSecondIndexEntryWinsFirstSequentialRecordWins) {
    const TestGlyph otherA{u'A', 0.25f, {}, {}};
    const auto indexed = ReadDirectory(IndexedFont({kA, otherA}, {{u'A', 0}, {u'A', 1}}));
    ASSERT_EQ(indexed->glyphs.size(), 1u);
    EXPECT_EQ(GlyphOf(*indexed, u'A')->recordOffset, 52);

    const auto sequential = ReadDirectory(SequentialFont(1.0f, {kA, otherA}));
    ASSERT_EQ(sequential->glyphs.size(), 1u);
    EXPECT_EQ(GlyphOf(*sequential, u'A')->recordOffset, 6);
    EXPECT_EQ(GlyphOf(*sequential, u'A')->advance, 0.75f);
}

TEST(FontFile, TextLineNamesTheExternalFont) {
    struct Case {
        bool indexed;
        std::string line;
        std::u16string expected;  // externalFontName after reading; it was "old" before
    };
    const Case cases[] = {
        {true, "  arial.ttf \r\n", u"arial.ttf"},  // trimmed
        {true, "   \n", u"old"},                   // blanks only: not taken
        {true, "", u"old"},                        // no line at all
        {false, "\n", u""},                        // taken as read, also when empty
        {false, "Caf\xE9 \r\n", u"Caf\u00E9 "},    // bytes are characters 0..255, not trimmed
        {false, "", u"old"},                       // no byte to read
        {false, "no line feed", u"no line feed"},  // ends where the trailer starts
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes =
            c.indexed ? IndexedFont({kSpace}, c.line) : SequentialFont(1.0f, {kSpace}, c.line);
        CVectorFont font(u"TEST", {});
        font.externalFontName = u"old";
        CMemFile file(bytes);
        ReadFontDirectory(file, font);
        EXPECT_EQ(font.externalFontName, c.expected) << "line \"" << c.line << "\"";
        EXPECT_EQ(font.glyphs.size(), 1u);
    }
}

TEST(FontFile, GlyphRecordGivesAdvanceStrokesAndArcsEndingPastTheirStart) {
    const TestGlyph arcs{u'O',
                         0.9f,
                         {{0.1f, 0.2f, 0.3f, 0.4f}},
                         {{0.5f, 0.5f, 0.5f, 6.0f, 0.5f},     // crosses angle 0
                          {0.5f, 0.5f, 0.25f, 1.0f, 2.0f},    // counter-clockwise already
                          {0.5f, 0.5f, 0.25f, 3.0f, 3.0f}}};  // no span: left alone
    CMemFile file(IndexedFont({arcs}));
    CGlyph glyph;
    glyph.recordOffset = 6;
    ReadGlyphStrokes(file, glyph);
    EXPECT_EQ(glyph.recordOffset, kGlyphStrokesLoaded);
    EXPECT_EQ(glyph.advance, 0.9f);
    ASSERT_EQ(glyph.segments.size(), 1u);
    EXPECT_EQ(glyph.segments[0].x1, 0.1f);
    EXPECT_EQ(glyph.segments[0].y2, 0.4f);
    ASSERT_EQ(glyph.arcs.size(), 3u);
    EXPECT_EQ(glyph.arcs[0].startAngle, 6.0f);
    // 0.5 + 6.2831855 in single precision: 0.5 is a whole number of float steps at this
    // size, so the sum 6.78318548... is exact.
    EXPECT_EQ(glyph.arcs[0].endAngle, 6.7831855f);
    EXPECT_EQ(glyph.arcs[0].radius, 0.5f);
    EXPECT_EQ(glyph.arcs[1].endAngle, 2.0f);
    EXPECT_EQ(glyph.arcs[2].endAngle, 3.0f);
}

TEST(FontFile, TruncatedAtEveryByteKeepsWhatWasReadWhole) {
    const std::vector<uint8_t> full = ThreeGlyphSequentialFont();
    ASSERT_EQ(full.size(), 113u);
    const auto whole = ReadDirectory(full);
    for (size_t length = 0; length <= full.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        const std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<long>(length));
        const auto font = ReadDirectory(cut);
        // Shorter than the trailer: no layout to read. Otherwise a record counts once it
        // lies wholly in the file: A ends at 52, B at 86, the space at 100.
        const bool layout = length >= 8;
        EXPECT_EQ(font->lineSpacing, layout ? 1.25 : kDefaultLineSpacing);
        EXPECT_EQ(GlyphOf(*font, u'A') != nullptr, layout && length >= 52);
        EXPECT_EQ(GlyphOf(*font, u'B') != nullptr, layout && length >= 86);
        EXPECT_EQ(GlyphOf(*font, u' ') != nullptr, layout && length >= 100);
        EXPECT_EQ(font->glyphs.size(),
                  layout ? (length >= 52) + (length >= 86) + (length >= 100) : 0u);
        // The line starts at 100 and stops at the trailer, length - 8.
        EXPECT_EQ(
            font->externalFontName,
            std::u16string(u"ext").substr(0, length > 108 ? std::min<size_t>(length - 108, 3) : 0));

        // Records read from the cut file keep the parts that are there whole: A's
        // segments end at 50, B's arc at 86.
        CMemFile file(cut);
        CGlyph a = {0, 6, {}, {}};
        CGlyph b = {0, 52, {}, {}};
        ReadGlyphStrokes(file, a);
        ReadGlyphStrokes(file, b);
        EXPECT_EQ(a.recordOffset, kGlyphStrokesLoaded);
        EXPECT_EQ(a.advance, length >= 12 ? 0.75f : 0.0f);
        EXPECT_EQ(a.segments.size(), length >= 50 ? 2u : 0u);
        EXPECT_EQ(b.arcs.size(), length >= 86 ? 1u : 0u);
    }
    EXPECT_EQ(whole->glyphs.size(), 3u);
}

TEST(FontFile, EveryByteDamagedStaysWithinTheFile) {
    // Each byte of an indexed font set to all ones in turn (the value of the layout marker
    // and of the largest counts and offsets): the reads stay in bounds, and nothing
    // outgrows what the file could describe.
    const std::vector<uint8_t> good = IndexedFont({kA, kB, kSpace}, "name\n");
    for (size_t at = 0; at < good.size(); ++at) {
        SCOPED_TRACE("byte " + std::to_string(at));
        std::vector<uint8_t> bad = good;
        bad[at] = 0xFF;
        const auto font = ReadDirectory(bad);
        EXPECT_LE(font->glyphs.size(), bad.size() / 6);
        CMemFile file(bad);
        for (auto& [code, glyph] : font->glyphs) {
            ReadGlyphStrokes(file, *glyph);
            EXPECT_LE(glyph->segments.size() * 16 + glyph->arcs.size() * 20, bad.size());
        }
    }
}

TEST(FontFile, CountsBeyondTheFileAreNotTrusted) {
    // A sequential font claiming 65535 glyphs holds one: that one is read.
    std::vector<uint8_t> manyGlyphs = SequentialFont(2.0f, {kA});
    manyGlyphs[0] = manyGlyphs[1] = 0xFF;
    const auto font = ReadDirectory(manyGlyphs);
    EXPECT_EQ(font->glyphs.size(), 1u);
    EXPECT_EQ(font->lineSpacing, 2.0);

    // A record claiming 65535 segments (a megabyte) in a file of 75 bytes is not taken
    // into the directory, and reading it allocates nothing.
    std::vector<uint8_t> manySegments = SequentialFont(2.0f, {kSpace, kA});
    const size_t aSegmentCount = 6 + 14 + 10;  // A's record follows the space's
    manySegments[aSegmentCount] = manySegments[aSegmentCount + 1] = 0xFF;
    const auto cut = ReadDirectory(manySegments);
    EXPECT_EQ(cut->glyphs.size(), 1u);
    EXPECT_NE(GlyphOf(*cut, u' '), nullptr);
    CMemFile file(manySegments);
    CGlyph a = {0, 20, {}, {}};
    ReadGlyphStrokes(file, a);
    EXPECT_TRUE(a.segments.empty());
    EXPECT_TRUE(a.arcs.empty());
    EXPECT_EQ(a.advance, 0.75f);

    // An index claiming 65535 entries holds two: both are read, and reading stops at the
    // end of the file.
    std::vector<uint8_t> manyEntries = IndexedFont({kA, kB});
    manyEntries[86] = manyEntries[87] = 0xFF;
    const auto indexed = ReadDirectory(manyEntries);
    ASSERT_NE(GlyphOf(*indexed, u'A'), nullptr);
    ASSERT_NE(GlyphOf(*indexed, u'B'), nullptr);
    EXPECT_EQ(GlyphOf(*indexed, u'B')->recordOffset, 52);
    EXPECT_LE(indexed->glyphs.size(), 3u);  // the text line and trailer make one more entry
}

TEST(FontFile, IndexOrRecordOutsideTheFileReadsNothing) {
    std::vector<uint8_t> bytes = IndexedFont({kA});
    // indexOffset (the trailer's first word) far past the end.
    bytes[bytes.size() - 8 + 3] = 0x70;
    EXPECT_TRUE(ReadDirectory(bytes)->glyphs.empty());

    CMemFile file(IndexedFont({kA}));
    CGlyph beyond = {0.5f, 0x7FFFFFF0, {}, {}};
    ReadGlyphStrokes(file, beyond);
    EXPECT_EQ(beyond.recordOffset, kGlyphStrokesLoaded);
    EXPECT_EQ(beyond.advance, 0.5f);
    EXPECT_TRUE(beyond.segments.empty());
}

}  // namespace
