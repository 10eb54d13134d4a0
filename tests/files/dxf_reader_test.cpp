// The DXF reader on damaged and hostile files, on the escapes and code pages of texts, and on
// the round trip of the program's own DXF export.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "files/block_cycles.h"
#include "files/dxf_export.h"
#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/arc_segment.h"
#include "model/block_definition.h"
#include "model/circle_entity.h"
#include "model/ellipse_entity.h"
#include "model/entity_list.h"
#include "model/entity_pool.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/linetype.h"
#include "model/polyline_entity.h"
#include "model/shared_linetypes.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "model/trace_entity.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "tests/files/dxf_reader_fixture.h"

namespace {

// std::to_string writes the plain decimal form with six places, never an exponent, so 1e308
// becomes a number of 309 digits before the point. It still reads back as the same double, which
// the test of huge values relies on when it compares an end point exactly. Coordinates finer than
// six decimals would be rounded here.
std::string Line(double x1, double y1, double x2, double y2, const std::string& layer = "0") {
    return Groups({{0, "LINE"}, {8, layer}, {10, std::to_string(x1)}, {20, std::to_string(y1)},
                   {11, std::to_string(x2)}, {21, std::to_string(y2)}});
}

// A file that is one line of two gigabytes, made as it is read, so the test holds none of it.
class CEndlessLineFile : public CFile {
public:
    // Hands out the character 7 without a line break, so the first line goes on until the length
    // is used up. At the end kLength - m_position is 0 and the read returns 0, the usual sign of
    // the end of a file.
    size_t Read(void* buffer, size_t count) override {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(count, kLength - m_position));
        std::memset(buffer, '7', n);
        m_position += n;
        return n;
    }
    void Write(const void*, size_t) override {}
    // A seek moves nothing and reports the present position. Delivered() is therefore the sum of
    // all bytes handed out, and no step back can hide how far a reader went.
    uint64_t Seek(int64_t, SeekFrom) override { return m_position; }
    uint64_t GetPosition() const override { return m_position; }
    uint64_t GetLength() const override { return kLength; }
    void Flush() override {}
    uint64_t Delivered() const { return m_position; }

    // 2^31 bytes, one more than a signed 32-bit integer holds, so lengths and positions must stay
    // in 64 bits. The first operand is widened before the shift for the same reason.
    static constexpr uint64_t kLength = uint64_t{2} << 30;

private:
    uint64_t m_position = 0;
};

// One file that must be refused. The text is a std::string and not a char pointer because some
// cases hold zero bytes, and the cause is compared as a whole, line number included.
struct CRefusal {
    const char* name;
    std::string text;
    const char* cause;  // CDxfReadError::Cause()
};

TEST_F(DxfReaderTest, DamagedFilesAreRefusedWithTheLineAndTheCause) {
    const std::string section = "0\nSECTION\n2\nENTITIES\n";
    const CRefusal cases[] = {
        {"a code that is no number", "0\nSECTION\nxx\nENTITIES\n", "line 3: group code expected"},
        {"a negative code", "-5\nx\n", "line 1: group code expected"},
        {"a code past the last DXF has", "5000\nx\n", "line 1: group code expected"},
        {"a coordinate that is no number", section + Groups({{0, "LINE"}, {10, "abc"}}),
         "line 8: number expected"},
        {"a coordinate that is not a number", section + Groups({{0, "LINE"}, {10, "nan"}}),
         "line 8: number expected"},
        {"a coordinate past the double range", section + Groups({{0, "LINE"}, {20, "1e400"}}),
         "line 8: number expected"},
        {"an integer that is no number", section + Groups({{0, "LINE"}, {62, "red"}}),
         "line 8: integer expected"},
        {"a file cut after a code", "0\nSECTION\n2\n", "line 3: the file ends after a group code"},
        {"binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0", 24),
         "a binary DXF file, which this program cannot read (save it as ASCII DXF)"},
        {"a DWG drawing", std::string("AC1015\0\0\0\0\0\x01", 12),
         "a DWG drawing, not a DXF file (save it as ASCII DXF)"},
        {"an empty file", "", "no DXF groups in the file"},
    };
    // The cases share the fixture's document. A refusal must leave not even layer 0 in it, which a
    // successful read provides although the file names no layers, so a count of 0 tells a cleared
    // document from one that was merely read empty.
    for (const CRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.text, c.cause);
        // What was read before the damage is gone: the document is cleared.
        EXPECT_EQ(doc.Layers().Count(), 0u);
        EXPECT_TRUE(doc.Entities().IsEmpty());
    }
}

// The refusal has to come from the length alone: the line is made of digits, so nothing before the
// limit shows that it is no group code.
TEST_F(DxfReaderTest, ALineOfTwoGigabytesIsRefusedAfterItsFirstBytes) {
    CEndlessLineFile file;
    try {
        ReadDxfFile(file, doc);
        ADD_FAILURE() << "read";
    } catch (const CDxfReadError& e) {
        EXPECT_EQ(e.Cause(), "line 1: a line longer than 65536 bytes");
    }
    // The bound is 1 MiB, sixteen times the longest line accepted. That leaves room for whatever
    // block size the reader takes its bytes in, yet fails if it gathers the line before it
    // measures it.
    EXPECT_LT(file.Delivered(), uint64_t{1} << 20);
}

// dxflib's own line reader never returns from a line longer than its 1024-byte buffer; the
// reader reads the lines itself, and dxflib sees values cut to what it holds.
TEST_F(DxfReaderTest, ValuesLongerThanDxflibsLineBufferRead) {
    // 5000 bytes lie between the two limits: above the 1024 of dxflib's buffer, below the 65536 at
    // which the reader refuses a line.
    const std::string longText(5000, 'B');
    // The header carries a value of the same length, because a long line there must be passed over
    // just as one in an entity is. Its version is no known one, and the file must still be read.
    const std::string header = "0\nSECTION\n2\nHEADER\n" +
                               Groups({{9, "$ACADVER"}, {1, std::string(5000, 'A')}}) +
                               "0\nENDSEC\n";
    Read(header + EntitiesFile(Groups({{0, "TEXT"}, {8, "T"}, {10, "0"}, {20, "0"}, {40, "1"},
                                        {1, longText}})));
    ASSERT_EQ(OnLayer(u"T").size(), 1u);
    // All 5000 letters have to come back. As dxflib sees the value cut, the whole text can come
    // only from the lines the reader took itself.
    EXPECT_EQ(OnLayer(u"T")[0]->AsText()->text, std::u16string(5000, u'B'));
}

// One file holds all the oversized records, each on a layer of its own, so that a count believed
// in one of them would also spoil the checks of the others.
TEST_F(DxfReaderTest, HugeCountsAndValuesReadWhatTheFileHolds) {
    // Counts that promise far more than follows: the reader counts what is there.
    const std::string lw = Groups({{0, "LWPOLYLINE"}, {8, "P"}, {90, "2147483647"}, {70, "0"},
                                   {10, "0"}, {20, "0"}, {10, "1"}, {20, "0"}});
    // Degree 3 with four control points needs 4 + 3 + 1 = 8 knots, and exactly eight 40 groups
    // follow. The curve is complete once the counts of 999999999 in 72, 73 and 74 are set aside.
    const std::string spline = Groups({{0, "SPLINE"}, {8, "S"}, {71, "3"}, {72, "999999999"},
                                       {73, "999999999"}, {74, "999999999"}, {40, "0"}, {40, "0"},
                                       {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"},
                                       {40, "1"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "1"},
                                       {10, "2"}, {20, "1"}, {10, "3"}, {20, "0"}});
    // The boundary promises a thousand million paths and twice as many vertices. One path of three
    // vertices follows, and its closing flag supplies the side from (0,4) back to (0,0).
    const std::string hatch = Groups({{0, "HATCH"}, {8, "H"}, {2, "SOLID"}, {70, "1"},
                                      {91, "1000000000"}, {92, "2"}, {72, "0"}, {73, "1"},
                                      {93, "2000000000"}, {10, "0"}, {20, "0"}, {10, "4"},
                                      {20, "0"}, {10, "0"}, {20, "4"}, {97, "0"}});
    // 32767 columns by 32767 rows would be 1,073,676,289 references, so this count cannot be
    // checked against what follows in the file; it needs a cap of its own.
    const std::string minsert = Groups({{0, "INSERT"}, {8, "M"}, {2, "B"}, {10, "0"}, {20, "0"},
                                        {70, "32767"}, {71, "32767"}, {44, "1"}, {45, "1"}});
    // Both ends are valid doubles, but the width between them, 2e308, is beyond the double range
    // and becomes infinite. The line must be kept even though its extent cannot be computed.
    const std::string far = Line(-1e308, 0, 1e308, 1e308, "F");
    const std::string blocks = "0\nSECTION\n2\nBLOCKS\n" +
                               Groups({{0, "BLOCK"}, {2, "B"}, {70, "0"}, {10, "0"}, {20, "0"}}) +
                               Line(0, 0, 1, 0) + "0\nENDBLK\n0\nENDSEC\n";
    const CDxfReadReport report =
        Read(blocks + EntitiesFile(lw + spline + hatch + minsert + far).substr(0));
    ASSERT_EQ(OnLayer(u"P").size(), 1u);
    // Two vertices of an open polyline give one segment, whatever the 2147483647 in group 90
    // promised.
    EXPECT_EQ(OnLayer(u"P")[0]->AsPolyline()->children.Count(), 1u);
    ASSERT_EQ(OnLayer(u"S").size(), 1u);
    // The spline arrives as a polyline of short segments. The test asks only for more than two, so
    // the fineness of the division may change without breaking it.
    EXPECT_GT(OnLayer(u"S")[0]->AsPolyline()->children.Count(), 2u);
    // The triangle (0,0) (4,0) (0,4) filled.
    double area = 0.0;
    // The fill may come as several solids, so their areas are added up. Each is found by the
    // shoelace sum over its four corners, with % 4 leading from the last back to the first. A
    // triangle given as (0,0) (4,0) (0,4) (0,4) sums to 16 and has the area 8; the repeated corner
    // adds 0. The absolute value is taken per piece, so pieces that turn in opposite directions do
    // not cancel.
    for (const CDrawEntity* piece : OnLayer(u"H")) {
        const auto& c = piece->AsSolid()->corners;
        double twice = 0.0;
        for (size_t i = 0; i < 4; ++i) twice += c[i].x * c[(i + 1) % 4].y - c[(i + 1) % 4].x * c[i].y;
        area += std::fabs(twice) / 2;
    }
    EXPECT_NEAR(area, 8.0, 1e-12);
    // Whole rows up to the cap: two rows of 32767.
    EXPECT_EQ(OnLayer(u"M").size(), 65534u);
    // at() throws when the report lacks this text, so a changed wording fails the test just as a
    // missing count does. The number itself is left open.
    EXPECT_GT(report.changed.at("MINSERT cells beyond 65536, left out"), 0);
    ASSERT_EQ(OnLayer(u"F").size(), 1u);
    // Compared without a tolerance: a value near the limit of double must pass through the reader
    // with no scaling or sum that rounds it.
    EXPECT_EQ(OnLayer(u"F")[0]->AsLine()->end, CDrawPoint(1e308, 1e308));
}

// Blocks B0 to B(count - 1), each holding a reference to the next; the last refers to first
// when cyclic.
std::string ChainOfBlocks(int count, bool cyclic) {
    // Every reference but a closing one names a block that is defined further on, so names cannot
    // be resolved as the blocks are met.
    std::string text = "0\nSECTION\n2\nBLOCKS\n";
    for (int i = 0; i < count; ++i) {
        // With a count of 2 and cyclic set, B0 names B1 and B1 names B0. Without cyclic the last
        // block gets an empty name, which the next lines turn into a plain line, so the chain ends
        // in something drawable.
        const std::string next = i + 1 < count ? "B" + std::to_string(i + 1) : cyclic ? "B0" : "";
        text += Groups({{0, "BLOCK"}, {2, "B" + std::to_string(i)}, {70, "0"}, {10, "0"}, {20, "0"}});
        text += next.empty() ? Line(0, 0, 1, 0)
                             : Groups({{0, "INSERT"}, {8, "0"}, {2, next}, {10, "1"}, {20, "0"}});
        text += "0\nENDBLK\n";
    }
    text += "0\nENDSEC\n";
    // A single reference to B0 in model space sets the whole chain going. It is alone on layer R,
    // which lets the test see that the outer reference outlives whatever was cut further in.
    return text + EntitiesFile(Groups({{0, "INSERT"}, {8, "R"}, {2, "B0"}, {10, "0"}, {20, "0"}}));
}

// Both cases keep every block definition and lose only what cannot be placed. The loop of two
// blocks is opened by leaving out one reference; the straight chain is stopped at one place, so
// each change is counted exactly once and not once per block.
TEST_F(DxfReaderTest, BlocksWithinThemselvesAndDeepNestingGiveAPartialDrawing) {
    struct Case {
        const char* name;
        int blocks;
        bool cyclic;
        const char* change;
    };
    const Case cases[] = {
        {"A contains B contains A", 2, true,
         "block references that placed a block inside itself, left out"},
        {"references nested 10,000 deep", 10000, false,
         "block references nested deeper than 32 levels, left empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CDxfReadReport report = Read(ChainOfBlocks(c.blocks, c.cyclic));
        EXPECT_EQ(report.changed.at(c.change), 1);
        EXPECT_EQ(doc.Blocks().Count(), static_cast<size_t>(c.blocks));
        // The cycle search also has to get through the chain of 10,000 blocks, so it serves as a
        // check of the result and of its own depth.
        EXPECT_TRUE(FindBlockCycle(doc.Blocks()).empty());
        ASSERT_EQ(OnLayer(u"R").size(), 1u);
    }
}

TEST_F(DxfReaderTest, AFileWithoutItsEndKeepsWhatCameBeforeAndSaysSo) {
    // The text stops after the second LINE, with neither ENDSEC nor EOF. The last record is
    // complete but nothing follows to mark its end, so the reader must still deliver it: two live
    // lines, not one.
    const CDxfReadReport report =
        Read("0\nSECTION\n2\nENTITIES\n" + Line(0, 0, 1, 1) + Line(1, 1, 2, 2));
    EXPECT_EQ(doc.Entities().CountLive(), 2);
    EXPECT_EQ(report.changed.at("files that ended without their EOF record, perhaps cut short"), 1);
    // A header-less file of release 12 is a drawing like any other.
    EXPECT_NE(doc.Layers().Lookup(u"0"), nullptr);
    // No TABLES section is present, so this style and layer 0 can only have been made by the
    // reader.
    EXPECT_NE(doc.TextStyles().Lookup(u"STANDARD"), nullptr);
}

TEST_F(DxfReaderTest, TextsTakeTheirCodePageAndEscapes) {
    struct Case {
        const char* name;
        const char* version;
        const char* codePage;
        std::string value;
        std::u16string text;
        int invalidUtf8;
    };
    // The values are chosen so that a wrong page gives other letters. C3 A9 is one letter in UTF-8
    // but two characters in ANSI_1251, which shows that the version outweighs the header's page.
    // In "\xE9t\xE9" the first byte opens a longer UTF-8 sequence that the t does not continue, so
    // the text falls back to the code page. In \M+182A0 the leading 1 selects Shift-JIS and 82A0
    // is the character's two bytes.
    const Case cases[] = {
        {"ANSI_1252 before AC1021", "AC1015", "ANSI_1252", "caf\xE9 \x80", u"caf\u00e9 \u20ac", 0},
        {"ANSI_1250", "AC1015", "ANSI_1250", "\x8A\xE8", u"\u0160\u010d", 0},
        {"DOS850", "AC1009", "DOS850", "\x82", u"\u00e9", 0},
        {"UTF-8 from AC1021, whatever the header says", "AC1021", "ANSI_1251", "\xC3\xA9",
         u"\u00e9", 0},
        {"no UTF-8 in a UTF-8 file: the code page, counted", "AC1024", "ANSI_1252", "\xE9t\xE9",
         u"\u00e9t\u00e9", 1},
        {"\\U+ escapes", "AC1015", "ANSI_1252", "x\\U+4E2D\\u+00e9", u"x\u4e2d\u00e9", 0},
        {"\\M+ escapes of Shift-JIS", "AC1015", "ANSI_1252", "\\M+182A0", u"\u3042", 0},
        {"\\U+ in a UTF-8 file", "AC1032", "ANSI_1252", "\\U+00B0", u"\u00b0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string header = "0\nSECTION\n2\nHEADER\n" +
                                   Groups({{9, "$ACADVER"}, {1, c.version}, {9, "$DWGCODEPAGE"},
                                           {3, c.codePage}}) +
                                   "0\nENDSEC\n";
        const CDxfReadReport report = Read(
            header + EntitiesFile(Groups({{0, "TEXT"}, {8, "T"}, {10, "0"}, {20, "0"},
                                          {40, "1"}, {1, c.value}})));
        ASSERT_EQ(OnLayer(u"T").size(), 1u);
        EXPECT_EQ(OnLayer(u"T")[0]->AsText()->text, c.text);
        // Looked up with find, because the report has no entry at all when nothing was counted.
        // The count goes by texts and not by bytes: the case with two bad bytes expects 1.
        const auto counted = report.changed.find("texts that were no UTF-8, read in the code page");
        EXPECT_EQ(counted == report.changed.end() ? 0 : counted->second, c.invalidUtf8);
    }
}

// Some writers give dimensions without their blocks: the lines and the measurement are drawn
// from the definition points into a block of the reader's.
TEST_F(DxfReaderTest, ADimensionWithoutItsBlockIsDrawnFromItsPoints) {
    // Horizontal, from (0,0) and (10,2) measured along x, its line through (5,5).
    const CDxfReadReport report = Read(EntitiesFile(
        Groups({{0, "DIMENSION"}, {8, "D"}, {10, "5"}, {20, "5"}, {11, "5"}, {21, "6"},
                {70, "0"}, {13, "0"}, {23, "0"}, {14, "10"}, {24, "2"}, {50, "0"}, {42, "-1"}}) +
        Groups({{0, "DIMENSION"}, {8, "D"}, {10, "0"}, {20, "0"}, {70, "6"}, {13, "1"},
                {23, "1"}, {14, "2"}, {24, "2"}})));
    // The two records part ways here. The first, measured along an axis, is drawn from its points,
    // while the ordinate one is left out and counted under the other heading, so layer D ends with
    // one entity.
    EXPECT_EQ(report.changed.at("dimensions without a block drawn from their points"), 1);
    EXPECT_EQ(report.leftOut.at("DIMENSION without its block"), 1);  // an ordinate one
    ASSERT_EQ(OnLayer(u"D").size(), 1u);
    const CInsertEntity* dimension = OnLayer(u"D")[0]->AsInsert();
    ASSERT_NE(dimension, nullptr);
    // Gathered first and searched afterwards, so the block may hold further lines and its parts
    // may come in any order.
    std::vector<std::pair<CDrawPoint, CDrawPoint>> lines;
    std::u16string text;
    for (const CDrawEntity* part : dimension->children) {
        if (const CLineEntity* line = part->AsLine()) lines.push_back({line->start, line->end});
        if (const CTextEntity* label = part->AsText()) text = label->text;
    }
    // The measurement is the distance along x, 10 - 0, and not the slanted distance of about 10.2
    // between the points. The -1 in group 42 does not replace it.
    EXPECT_EQ(text, u"10");
    using Line = std::pair<CDrawPoint, CDrawPoint>;
    // The extension lines run from each definition point up to the height of the dimension line, y
    // = 5, and the dimension line joins their upper ends. Start and end are compared in order and
    // without a tolerance, so a line drawn from its other end would not be found. Line means the
    // pair type here and hides the helper function of that name.
    for (const Line& expected : {Line{{0, 0}, {0, 5}}, Line{{10, 2}, {10, 5}},
                                 Line{{0, 5}, {10, 5}}})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
            << expected.first.x << "," << expected.first.y;
}

// A multi-line text becomes plain text: paragraphs are lines, formatting goes, stacks read as
// their parts: a fraction with its stroke, parts one over the other side by side.
TEST_F(DxfReaderTest, MultiLineTextsKeepTheirLettersWithoutFormatting) {
    struct Case {
        const char* value;
        std::u16string text;
    };
    // A stack's parts are joined according to its separator. In "10\S+0.1^-0.2;" the caret gives
    // two parts set side by side, "+0.1 -0.2"; the # of "3#4" becomes a stroke. An empty part
    // brings no separator with it, so "B\S^ 1;" is "B1". A stack without its semicolon ends with
    // the text. Escaped braces and backslashes stay as letters, whereas bare braces only group and
    // vanish.
    const Case cases[] = {
        {"A\\PB\\Pc", u"A\nB\nc"},
        {"{\\fArial|b1;C}{\\H2x;D}\\LE\\l", u"CDE"},
        {"\\S1/2; and \\S3#4;", u"1/2 and 3/4"},
        {"B\\S^ 1;", u"B1"},
        {"x\\S2^;", u"x2"},
        {"10\\S+0.1^-0.2;", u"10+0.1 -0.2"},
        {"a\\~b \\\\ \\{c\\}", u"a b \\ {c}"},
        {"cut \\S1/2", u"cut 1/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A new document for each case, so that a text left from the case before cannot pass for
        // this one. If no text is read, the string stays empty and differs from every expected
        // value.
        CVelmarCADDoc fresh;
        const std::string text = EntitiesFile(Groups({{0, "MTEXT"}, {8, "M"}, {10, "0"},
                                                      {20, "0"}, {40, "1"}, {1, c.value}}));
        CMemFile file(std::vector<uint8_t>(text.begin(), text.end()));
        ReadDxfFile(file, fresh);
        std::u16string read;
        for (const CDrawEntity* entity : fresh.Entities())
            if (!entity->IsErased() && entity->AsText() != nullptr) read = entity->AsText()->text;
        EXPECT_EQ(read, c.text);
    }
}

// A multi-line text placed by its lower corner drops by its lines' spacing, the font's: also for
// the first text that loads the font.
TEST_F(DxfReaderTest, TheFirstMultiLineTextTakesTheSpacingOfItsLoadedFont) {
    // A style of the simplex font, whose file keeps its spacing in single precision.
    const std::string text =
        Groups({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "STYLE"}, {70, "1"},
                {0, "STYLE"}, {2, "S"}, {70, "0"}, {40, "0"}, {41, "1"}, {50, "0"}, {71, "0"},
                {42, "2.5"}, {3, "simplex.shx"}, {0, "ENDTAB"}, {0, "ENDSEC"}}) +
        EntitiesFile(Groups({{0, "MTEXT"}, {8, "M"}, {7, "S"}, {10, "5"}, {20, "7"}, {40, "2"},
                             {71, "7"}, {1, "one\\Ptwo"}}));
    // Gives the insertion point of the first live text, which is where the upper line begins.
    const auto startOfRead = [&text](CVelmarCADDoc& into) {
        CMemFile file(std::vector<uint8_t>(text.begin(), text.end()));
        ReadDxfFile(file, into);
        for (const CDrawEntity* entity : into.Entities())
            if (!entity->IsErased() && entity->AsText() != nullptr)
                return entity->AsText()->insertionPoint;
        // Returned when no text was read. Two such failures would agree with each other, but the
        // last check, y above 7, catches them.
        return CDrawPoint(-1, -1);
    };
    // The first drawing keeps the font loaded while the second is read.
    CVelmarCADDoc firstDrawing, secondDrawing;
    // The order matters: only the first of the two reads can find the font not yet loaded, and
    // firstDrawing has to stay alive until the second is done.
    const CDrawPoint first = startOfRead(firstDrawing);
    const CDrawPoint again = startOfRead(secondDrawing);
    // Exact equality on purpose. A spacing held in double precision in one read and in single in
    // the other could differ in the far decimals only, which a tolerance would hide.
    EXPECT_EQ(first.x, again.x);
    EXPECT_EQ(first.y, again.y);
    EXPECT_GT(first.y, 7.0);  // the first line lies above the lower corner
}

// The measurement of a dimension drawn from its points runs along its line, turned to read from
// below or from the right, and is centred on the text point.
TEST_F(DxfReaderTest, ADrawnDimensionsTextRunsAlongItsLine) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> groups;  // after the layer and the text point
        double rotation;
    };
    // The expected angles lie above -90 and up to 90 degrees; a direction outside that is turned
    // by half a turn. So 180 becomes 0, 270 becomes 90, and the diameter towards (-3,-3), at 225
    // degrees, becomes 45. The radius towards (1,-1) is at -45 already and stays.
    const Case cases[] = {
        {"horizontal", {{70, "0"}, {13, "0"}, {23, "0"}, {14, "10"}, {24, "0"}, {50, "0"}}, 0.0},
        {"vertical", {{70, "0"}, {13, "0"}, {23, "0"}, {14, "0"}, {24, "14"}, {50, "90"}}, kPi / 2},
        {"rotated past a half turn",
         {{70, "0"}, {13, "0"}, {23, "0"}, {14, "-4"}, {24, "0"}, {50, "180"}}, 0.0},
        {"downward vertical",
         {{70, "0"}, {13, "0"}, {23, "0"}, {14, "0"}, {24, "-14"}, {50, "270"}}, kPi / 2},
        {"diameter down to the left", {{70, "3"}, {15, "-3"}, {25, "-3"}}, kPi / 4},
        {"radius down to the right", {{70, "4"}, {15, "1"}, {25, "-1"}}, -kPi / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string record = Groups({{0, "DIMENSION"}, {8, "D"}, {10, "0"}, {20, "0"},
                                     {11, "20"}, {21, "30"}});
        // Groups() takes a braced list and not a vector, so the remaining pairs are written out
        // here in the same form, code and value each on a line.
        for (const auto& [code, value] : c.groups)
            record += std::to_string(code) + "\n" + value + "\n";
        CVelmarCADDoc fresh;
        const std::string text = EntitiesFile(record);
        CMemFile file(std::vector<uint8_t>(text.begin(), text.end()));
        ReadDxfFile(file, fresh);
        // The file holds one record, so the live entity found is the dimension, a reference whose
        // children include the label.
        const CDrawEntity* dimension = nullptr;
        for (const CDrawEntity* entity : fresh.Entities())
            if (!entity->IsErased()) dimension = entity;
        ASSERT_NE(dimension, nullptr);
        ASSERT_NE(dimension->AsInsert(), nullptr);
        const CTextEntity* label = nullptr;
        for (const CDrawEntity* part : dimension->AsInsert()->children)
            if (part->AsText() != nullptr) label = part->AsText();
        ASSERT_NE(label, nullptr);
        EXPECT_NEAR(label->rotation, c.rotation, 1e-12);
        // Half the height across the line from the text point, the start before it along it.
        const CDrawPoint offset = label->insertionPoint - CDrawPoint(20, 30);
        // The offset from the text point is turned into the line's own directions. For a vertical
        // dimension the sine is 1 and the cosine 0, so across is -offset.x and along is offset.y.
        // A label of height 2.5 centred there starts 1.25 to the right of the point, which gives
        // across = -1.25, minus half the height.
        const double acrossLine = -offset.x * std::sin(c.rotation) + offset.y * std::cos(c.rotation);
        const double alongLine = offset.x * std::cos(c.rotation) + offset.y * std::sin(c.rotation);
        EXPECT_NEAR(acrossLine, -label->height / 2, 1e-9);
        // Only the sign is checked, since the distance back to the start depends on the width of
        // the letters in the font.
        EXPECT_LT(alongLine, 0.0);
    }
}

TEST_F(DxfReaderTest, LinetypePatternsBecomeDashesAndGapsInTurn) {
    struct Case {
        const char* name;
        std::vector<std::string> elements;  // the 49 groups
        std::vector<double> pattern;
    };
    // The wanted pattern starts with a dash or dot and then alternates. Neighbours of one sort are
    // added: gaps of 0.2 and 0.3 become -0.5, and a dot before a dash of 0.5 disappears into it. A
    // leading gap moves to the end, so {-0.2, 1, -0.3} becomes {1, -0.5}. A pattern that ends in a
    // dash receives a gap of no length, and its last dash is not joined to the first.
    const Case cases[] = {
        {"DASHED", {"0.5", "-0.25"}, {0.5, -0.25}},
        {"DOTS", {"0", "-0.2"}, {0.0, -0.2}},
        {"TWO_GAPS", {"1", "-0.2", "-0.3"}, {1.0, -0.5}},
        {"DOT_DASH", {"0", "0.5", "-0.25"}, {0.5, -0.25}},
        {"FROM_A_GAP", {"-0.2", "1", "-0.3"}, {1.0, -0.5}},
        {"TO_A_DASH", {"1", "-0.5", "0.25"}, {1.0, -0.5, 0.25, -0.0}},
        {"SOLID", {}, {}},
    };
    std::string table = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n";
    for (const Case& c : cases) {
        // Group 40 gives the length 1 to every linetype although the elements add up to other
        // sums, so the expected patterns rest on the 49 groups alone.
        table += Groups({{0, "LTYPE"}, {2, c.name}, {70, "0"}, {3, "test"}, {72, "65"},
                         {73, std::to_string(c.elements.size())}, {40, "1"}});
        for (const std::string& element : c.elements) table += Groups({{49, element}, {74, "0"}});
    }
    table += "0\nENDTAB\n0\nENDSEC\n";
    // The tables are read together with an empty ENTITIES section, which also brings the EOF
    // record.
    Read(table + EntitiesFile(""));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CLinetype* linetype = doc.Linetypes().Lookup(FromUtf8(c.name));
        ASSERT_NE(linetype, nullptr);
        // The vectors are compared exactly. A zero equals a negative zero, so the sign of the
        // closing gap in TO_A_DASH plays no part.
        EXPECT_EQ(linetype->elements(), c.pattern);
    }
}

TEST_F(DxfReaderTest, ATextSeenFromBehindReadsMirrored) {
    // Extrusion (0,0,-1): the insertion point's x is mirrored and the text reads backwards,
    // along the world's -x for a rotation of 0.
    Read(EntitiesFile(Groups({{0, "TEXT"}, {8, "T"}, {10, "3"}, {20, "4"}, {40, "1"},
                              {1, "AB"}, {230, "-1"}})));
    const CTextEntity* text = OneOn(u"T")->AsText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->insertionPoint, CDrawPoint(-3, 4));
    // Half a turn may be stored as pi or as -pi, which are the same direction, hence the absolute
    // value.
    EXPECT_NEAR(std::fabs(text->rotation), kPi, 1e-12);
    EXPECT_TRUE(text->IsBackwards());
}

// ---- round trip ----

// Drawings of every entity kind the export writes, with coordinates on a 1/64 grid and angles
// in whole degrees, so that the export's six decimals hold them exactly.
class CRandomDrawing {
public:
    // A seed gives the same drawing again within one build. Another standard library may give a
    // different one, since the distributions, and the order in which a call's arguments are
    // evaluated, are left to the implementation. The tests compare with the drawing made in the
    // same run and do not depend on particular values.
    explicit CRandomDrawing(unsigned seed) : m_random(seed) {}

    // The order follows the references: OnNewDocument supplies layer 0, the linetype comes before
    // the layer that uses it, and the style, the layers and the block come before the entities
    // that name or point to them.
    void Fill(CVelmarCADDoc& doc) {
        doc.OnNewDocument();
        CSharedLinetypes& shared = SharedLinetypes();
        auto* dashed = new CLinetype(u"DASHED 2", u"Dashed __ __", u"0.5, -0.25", false);
        doc.Linetypes().Add(dashed);
        std::vector<CLayer*> layers = {doc.Layers().Lookup(u"0")};
        // The four layers differ in state, linetype, colour and weight: LA takes the default
        // weight, LB is off, LC is locked, LD is dashed. With layer 0 at index 0, LB is layers[2],
        // so the layer made current at the end of Fill is one that is switched off.
        for (int i = 0; i < 4; ++i) {
            auto* layer = new CLayer(u"L" + std::u16string(1, char16_t(u'A' + i)),
                                     static_cast<uint8_t>(i == 1 ? CLayer::flagOff : i == 2 ? CLayer::flagLocked : 0),
                                     i == 3 ? dashed : &shared.continuous,
                                     static_cast<int16_t>(1 + i), i == 0 ? kLineweightDefault : 0.25 * i);
            doc.Layers().Add(layer);
            layers.push_back(layer);
        }
        auto* style = new CTextStyle(u"NOTES", u"SIMPLEX", 0.0, 0.75, 10 * kPi / 180, 0, 1);
        doc.TextStyles().Add(style);
        auto* block = new CBlockDefinition(u"PART");
        block->basePoint = CDrawPoint(Coordinate(), Coordinate());
        CDrawingSettings settings = doc.Settings();
        // Kinds 0 to 4 only: line, circle, arc, ellipse and polyline. The insert is kept out
        // because it refers to PART, and the block would then contain itself.
        for (int i = 0; i < 5; ++i) block->AddTail(Entity(settings, i % 5, style));
        doc.AddBlock(block);
        // The properties change with different periods, 5 for layers, 3 for colours, 4 for weights
        // and 9 for kinds, so 60 entities mix them. Some pairs stay fixed: the dashed linetype
        // falls on layer 0 only, and since 9 is a multiple of 3, a kind keeps its way of
        // colouring; lines are coloured by layer, circles by block, arcs by a number. Changing one
        // period changes what is covered.
        for (int i = 0; i < 60; ++i) {
            settings.layer = layers[i % layers.size()];
            settings.colourIndex = static_cast<int16_t>(i % 3 == 0 ? kColourByLayer : i % 3 == 1 ? kColourByBlock : 1 + i);
            settings.lineweight = i % 4 == 0 ? kLineweightByLayer : i % 4 == 1 ? 0.35 : i % 4 == 2 ? kLineweightByBlock : kLineweightDefault;
            settings.linetype = i % 5 == 0 ? dashed : &shared.byLayer;
            doc.Add(Entity(settings, i % 9, style));
        }
        // The references were made with no more than the block's name, so they are matched with
        // the block table once the last entity has been added.
        ExpandInserts(doc.Entities(), doc.Blocks());
        doc.Settings().basePoint = CDrawPoint(Coordinate(), Coordinate());
        doc.Settings().layer = layers[2];
        doc.Settings().limitsLowerLeft = CDrawPoint(-200, -200);
        doc.Settings().limitsUpperRight = CDrawPoint(400, 400);
        doc.Settings().viewOrigin = CDrawPoint(-10, -10);
        doc.Settings().viewSize = CDrawSize(220, 310);
    }

private:
    // A whole number from 0 to 6400 divided by 64, thus 0 to 100 in steps of 0.015625. The step
    // has exactly six decimals, which is what the export writes; a finer grid would come back
    // rounded.
    double Coordinate() { return std::uniform_int_distribution<int>(0, 64 * 100)(m_random) / 64.0; }
    // From 0 to 10. Radii add 1 or 2 to it, so none is ever 0.
    double Small() { return std::uniform_int_distribution<int>(0, 640)(m_random) / 64.0; }
    double Degrees() { return std::uniform_int_distribution<int>(0, 359)(m_random) * kPi / 180; }
    CDrawPoint Point() { return {Coordinate(), Coordinate()}; }

    std::unique_ptr<CDrawEntity> Entity(const CDrawingSettings& settings, int kind,
                                        CTextStyle* style) {
        switch (kind) {
            case 0:
                return std::make_unique<CLineEntity>(Point(), Point(), settings);
            case 1:
                return std::make_unique<CCircleEntity>(Point(), 1 + Small(), settings);
            case 2: {
                // Held in a variable because the end is counted from it; a second draw would give
                // another angle. One degree plus 0 to 359 makes the sweep 1 to 360 degrees, so no
                // arc is empty, and the end may pass a full turn: 350 + 1 + 20 gives 371.
                const double start = Degrees();
                return std::make_unique<CArcEntity>(Point(), 1 + Small(), start,
                                                    start + kPi / 180 + Degrees(), settings);
            }
            case 3: {
                // The fields are filled in directly and not through a constructor, so the settings
                // are applied by hand and ValidateAndNormalize comes last, when all values are in
                // place.
                auto ellipse = std::make_unique<CEllipseEntity>();
                ellipse->ApplyCurrentProperties(settings);
                ellipse->centre = Point();
                ellipse->radius = 2 + Small();
                ellipse->ratio = 0.5;
                ellipse->axisAngle = 0.0;
                ellipse->start = 0.25;
                ellipse->end = 2.5;
                ellipse->ValidateAndNormalize();
                return ellipse;
            }
            // A straight segment of tapering width followed by an arc. From b through b + (2,2) to
            // b + (0,4), the centre is b + (0,2) and the radius 2, so the three points are exact
            // on the grid.
            case 4: {
                auto polyline = std::make_unique<CPolylineEntity>(settings);
                const CDrawPoint a = Point();
                const CDrawPoint b = a + CDrawPoint(4, 0);
                auto line = std::make_unique<CLineSegment>(a, b, settings);
                line->startWidth = 0.5;
                line->endWidth = 0.25;
                polyline->AddSegment(std::move(line), false);
                // A half circle on to b + (0, 4), counter-clockwise.
                polyline->AddSegment(std::make_unique<CArcSegment>(b, b + CDrawPoint(2, 2),
                                                                    b + CDrawPoint(0, 4), 0.0, 1.0,
                                                                    settings,
                                                                    CArcEntity::Construction::threePoints),
                                     false);
                // A closed one comes back to its start: DXF closes with the last vertex's
                // segment.
                if (Coordinate() > 50) {
                    // Happens in about half the draws. The closing side is added as a segment of
                    // its own and the flag is set as well, so closed and open polylines both go
                    // through the export.
                    polyline->AddSegment(
                        std::make_unique<CLineSegment>(b + CDrawPoint(0, 4), a, settings), false);
                    polyline->closed = 1;
                }
                // After the last segment and the closed flag, as the joins depend on both.
                polyline->RebuildJoins();
                return polyline;
            }
            case 5: {
                const CDrawPoint a = Point();
                // The corners run round the outline, the same order the area sum over a solid's
                // corners in the hatch check counts on.
                return std::make_unique<CSolidEntity>(
                    std::array<CDrawPoint, 4>{a, a + CDrawPoint(2, 0), a + CDrawPoint(2, 1),
                                              a + CDrawPoint(0, 1)},
                    settings);
            }
            case 6: {
                const CDrawPoint a = Point();
                return std::make_unique<CTraceEntity>(
                    std::array<CDrawPoint, 4>{a, a + CDrawPoint(3, 0), a + CDrawPoint(3, 1),
                                              a + CDrawPoint(0, 1)},
                    settings);
            }
            case 7: {
                // The settings arrive as const and are shared by the other entities, so the style
                // is set in a copy that this text alone uses. The text's two letters outside ASCII
                // belong to no single Western code page, so the export has to carry them in some
                // other way.
                CDrawingSettings styled = settings;
                styled.textStyle = style;
                return std::make_unique<CTextEntity>(Point(), 2.5, Degrees(), 0.75, 10 * kPi / 180,
                                                     u"Note \u00e9\u4e2d", styled);
            }
            default:
                // The scales are unequal and the second is negative, so the block comes out
                // stretched and mirrored. The name must match that of the block made in Fill.
                return std::make_unique<CInsertEntity>(u"PART", Point(), 2, -1.5, Degrees(),
                                                       settings);
        }
    }

    std::mt19937 m_random;
};

std::string DxfOf(const CVelmarCADDoc& document) {
    CMemFile file;
    {
        // The archive lives in an inner scope, so it is flushed and gone before the bytes are
        // taken from the file.
        CArchive archive(file, CArchive::Mode::store);
        WriteDxfFile(archive, document);
        archive.Flush();
    }
    const std::vector<uint8_t>& bytes = file.bytes();
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(DxfReaderTest, TheProgramsOwnExportReadsBackAsTheSameDrawing) {
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        CVelmarCADDoc original;
        CRandomDrawing(seed).Fill(original);
        const std::string exported = DxfOf(original);
        // Each seed is read into the same fixture document. The counts and the exported text can
        // match only if a read replaces what the document held before.
        const CDxfReadReport report = Read(exported);
        EXPECT_TRUE(report.IsEmpty());
        // Written again, the drawing read gives the same file: entities, tables, blocks,
        // settings and their order all came back.
        ExpectSameLines(DxfOf(doc), exported);
        // And the same geometry, entity by entity, within the export's precision.
        ASSERT_EQ(doc.Entities().Count(), original.Entities().Count());
        // The two lists are walked in step, the original by the loop and the read one by its
        // nodes. The equal counts asserted just before keep this pointer from running off the end.
        const CEntityNode* read = doc.Entities().Head();
        for (const CDrawEntity* entity : original.Entities()) {
            CDrawBox want, got;
            // The results are compared as well as the boxes, so an entity that has no extent must
            // come back without one.
            EXPECT_EQ(entity->GetExtents(want), read->entity->GetExtents(got));
            EXPECT_NEAR(want.min.x, got.min.x, 1e-9);
            EXPECT_NEAR(want.min.y, got.min.y, 1e-9);
            EXPECT_NEAR(want.max.x, got.max.x, 1e-9);
            EXPECT_NEAR(want.max.y, got.max.y, 1e-9);
            EXPECT_EQ(entity->GetColourIndex(), read->entity->GetColourIndex());
            EXPECT_EQ(entity->lineweight, read->entity->lineweight);
            EXPECT_EQ(entity->layer->name, read->entity->layer->name);
            read = read->next;
        }
    }
}

// Read in pieces side by side, the entities of a drawing are those read in order, whatever
// piece each record falls into.
TEST_F(DxfReaderTest, RandomDrawingsReadInPiecesAreTheDrawingsReadInOrder) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        CVelmarCADDoc original;
        CRandomDrawing(seed).Fill(original);
        const std::string exported = DxfOf(original);
        // One size of a few dozen bytes and one of several hundred, so pieces hold little or many
        // records. More than two pieces must be reported, or the comparison would only set one
        // ordinary read against another.
        for (const size_t pieceBytes : {48u, 700u}) {
            SCOPED_TRACE(std::to_string(seed) + ", pieces of " + std::to_string(pieceBytes));
            EXPECT_GT(ExpectSameReadInPieces(exported, pieceBytes), 2u);
        }
    }
}

// What the pieces look up and make together: layers the tables lack (spelt in several letter
// cases, one in bytes that are no UTF-8), a linetype and a text style the file does not define
// and the STANDARD style it lacks, texts measured for their alignment, polylines with their
// vertices, references with attributes, splines and dimensions that wait for the end, paper
// space and kinds left out. Every piece size splits them differently.
TEST_F(DxfReaderTest, WhatPiecesLookUpAndMakeIsWhatAReadInOrderMakes) {
    // Version AC1021 makes the texts UTF-8, which is what makes the stray bytes in the layer names
    // and the TEXT records invalid and sends them to the code page.
    const std::string header = "0\nSECTION\n2\nHEADER\n" + Groups({{9, "$ACADVER"}, {1, "AC1021"}}) +
                               "0\nENDSEC\n";
    std::string records;
    const char* layers[] = {"Walls", "WALLS", "doors", "Doors", "\xC3" "(bad", "0", "Walls"};
    for (int i = 0; i < 40; ++i) {
        // As 5 and 7 share no factor, every name comes up in turn. The ending makes further layers
        // and lets spellings meet far apart: i = 0 gives "Walls0" and i = 24 gives "WALLS0", the
        // same but for case. Which of them the table keeps must not hang on which thread is done
        // first. A digit is always added, so layer 0 itself is never named here.
        const std::string layer = layers[(i * 5) % 7] + std::string(i % 3 == 0 ? "" : "x") +
                                  std::to_string(i % 4);
        const std::string x = std::to_string(i);
        switch (i % 8) {
            case 0:
                // Names a linetype that no table defines.
                records += Groups({{0, "LINE"}, {8, layer}, {6, "NOSUCHTYPE"}, {10, x}, {20, "0"},
                                   {11, x}, {21, "5"}});
                break;
            case 1:
                // Needs the undefined style, the letters' widths for its centring on (x,1), and
                // the code page for its byte E9, all within one record.
                records += Groups({{0, "TEXT"}, {8, layer}, {7, "NOPE"}, {10, x}, {20, "1"},
                                   {40, "2"}, {1, "T\xE9xt " + x}, {72, "1"}, {11, x}, {21, "1"}});
                break;
            case 2:
                // One entity made of four records, each with its own 0 group. A boundary between
                // the POLYLINE and its vertices must not part them.
                records += Groups({{0, "POLYLINE"}, {8, layer}, {66, "1"}, {70, "1"}, {0, "VERTEX"},
                                   {8, layer}, {10, x}, {20, "0"}, {42, "0.5"}, {0, "VERTEX"},
                                   {8, layer}, {10, "3"}, {20, x}, {0, "SEQEND"}, {8, layer}});
                break;
            case 3:
                // The reference and its attribute belong together up to SEQEND, and the block it
                // names does not exist in the file.
                records += Groups({{0, "INSERT"}, {8, layer}, {66, "1"}, {2, "MISSING"}, {10, x},
                                   {20, "2"}, {0, "ATTRIB"}, {8, layer}, {10, x}, {20, "2"},
                                   {40, "1"}, {1, "A" + x}, {2, "TAG"}, {70, "0"}, {0, "SEQEND"}});
                break;
            case 4:
                records += Groups({{0, "SPLINE"}, {8, layer}, {70, "8"}, {71, "3"}, {72, "8"},
                                   {73, "4"}, {40, "0"}, {40, "0"}, {40, "0"}, {40, "0"},
                                   {40, "1"}, {40, "1"}, {40, "1"}, {40, "1"}, {10, "0"},
                                   {20, "0"}, {10, x}, {20, "4"}, {10, "6"}, {20, x}, {10, "9"},
                                   {20, "0"}});
                break;
            case 5:
                // It has no block, so it is drawn from its points: (0,0) and (x,0), measured x
                // apart.
                records += Groups({{0, "DIMENSION"}, {8, layer}, {70, "1"}, {10, "0"}, {20, "5"},
                                   {11, "5"}, {21, "5"}, {13, "0"}, {23, "0"}, {14, x},
                                   {24, "0"}});
                break;
            case 6:
                records += Groups({{0, "MTEXT"}, {8, layer}, {10, x}, {20, "3"}, {40, "1"},
                                   {71, "5"}, {1, "one\\Ptwo"}});
                break;
            default:
                // Neither record reaches the drawing: one is a kind left out, the other a circle
                // that group 67 puts in paper space. The counts of what was left out have to add
                // up over the pieces to those of a single read.
                records += Groups({{0, "3DFACE"}, {8, layer}, {10, x}, {20, "0"}}) +
                           Groups({{0, "CIRCLE"}, {8, layer}, {67, "1"}, {10, x}, {20, "0"},
                                   {40, "1"}});
                break;
        }
    }
    const std::string file = header + EntitiesFile(records);
    // A piece size of 1 byte asks for the finest division there can be; the others gather one or
    // several records.
    for (const size_t pieceBytes : {1u, 90u, 400u, 700u}) {
        SCOPED_TRACE("pieces of " + std::to_string(pieceBytes));
        EXPECT_GT(ExpectSameReadInPieces(file, pieceBytes), 1u);
    }
}

// A damaged line anywhere in a piece refuses the file as a read in order does, with the line
// in the whole file; so does a value that only looks like the start of a record.
TEST_F(DxfReaderTest, DamageInAnyPieceIsRefusedAsInOrderWithTheLineOfTheFile) {
    std::string lines;
    for (int i = 0; i < 30; ++i)
        lines += Groups({{0, "LINE"}, {8, "A"}, {10, std::to_string(i)}, {20, "0"}, {11, "1"},
                         {21, "1"}});
    const std::string section = "0\nSECTION\n2\nENTITIES\n";
    const std::string good = section + lines;
    const std::string end = "0\nENDSEC\n0\nEOF\n";
    const CRefusal cases[] = {
        {"a coordinate that is no number", good + Groups({{0, "LINE"}, {10, "abc"}}) + lines + end,
         "line 368: number expected"},
        {"an integer that is no number", good + Groups({{0, "LINE"}, {62, "red"}}) + lines + end,
         "line 368: integer expected"},
        {"a code that is no number", good + "xx\n1\n" + lines + end,
         "line 365: group code expected"},
        {"a value 0 followed by a line that is no code",
         good + Groups({{0, "TEXT"}, {1, "0"}}) + "LINE\n" + lines + end,
         "line 369: group code expected"},
        {"a line too long", good + Groups({{0, "LINE"}, {1000, std::string(70000, 'x')}}) + lines +
                                end,
         "line 368: a line longer than 65536 bytes"},
        {"a file cut after a code", good + lines + "0\nLINE\n10\n",
         "line 727: the file ends after a group code"},
    };
    for (const CRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.text, c.cause);
        // A piece knows only its own lines, so the number in the refusal must be counted from the
        // start of the file. The helper compares the causes of both reads; how many pieces it
        // reports is not checked for refused files.
        for (const size_t pieceBytes : {1u, 100u, 1000u}) ExpectSameReadInPieces(c.text, pieceBytes);
    }
    // Records after an EOF inside the section are no part of the drawing, in pieces too.
    ExpectSameReadInPieces(good + "0\nEOF\n" + lines + end, 100);
    // The same records without damage, to show that a file of this shape is really split at this
    // size.
    EXPECT_GT(ExpectSameReadInPieces(good + lines + end, 100), 1u);
}

// The pieces make their entities and list nodes in memory of their threads' own, which the
// reading thread's pool takes over: the drawing's entities are counted there and freed there,
// whether the read keeps them or meets damage in a later piece and reads the file again.
TEST_F(DxfReaderTest, EntitiesMadeInPiecesAreFreedThroughTheReadingThreadsPool) {
    // Without the pool the block counts below would say nothing about the entities.
    if (!EntitiesArePooled()) GTEST_SKIP() << "entities come from the heap in this build";
    std::string lines;
    for (int i = 0; i < 300; ++i)
        lines += Groups({{0, "LINE"}, {8, "A"}, {10, std::to_string(i)}, {20, "0"}, {11, "1"},
                         {21, "1"}});
    const std::string section = "0\nSECTION\n2\nENTITIES\n";
    const std::string end = "0\nENDSEC\n0\nEOF\n";
    const struct {
        const char* name;
        std::string text;
        bool refused;
    } cases[] = {
        {"a file read whole", section + lines + lines + end, false},
        {"damage in the last piece",
         section + lines + lines + Groups({{0, "LINE"}, {10, "abc"}}) + end, true},
    };
    // The pool of the thread the test runs on, the one that calls ReadDxfFile and later deletes
    // the drawing.
    CEntityPool& pool = CurrentEntityPool();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before counting, so that what the case before left in the document is not part
        // of the starting figures.
        doc.DeleteContents();
        const size_t lineBlocks = pool.BlocksInUse(sizeof(CLineEntity));
        const size_t nodeBlocks = pool.BlocksInUse(sizeof(CEntityNode));
        CMemFile file(std::vector<uint8_t>(c.text.begin(), c.text.end()));
        size_t pieces = 0;
        CDxfReadOptions options;
        options.pieceBytes = 2000;
        options.piecesRead = &pieces;
        if (c.refused) {
            // By the time the damage is met, entities of earlier pieces have been made. They must
            // be given back although no drawing comes of them, which the counts at the end show.
            EXPECT_THROW(ReadDxfFile(file, doc, options), CDxfReadError);
        } else {
            ReadDxfFile(file, doc, options);
            EXPECT_GT(pieces, 2u);
            ASSERT_EQ(doc.Entities().Count(), 600u);
            // 600 lines were read, 300 twice over, and each takes one entity block and one list
            // node. A block still counted in a worker thread's pool would be missing from these
            // sums.
            EXPECT_EQ(pool.BlocksInUse(sizeof(CLineEntity)), lineBlocks + 600);
            EXPECT_EQ(pool.BlocksInUse(sizeof(CEntityNode)), nodeBlocks + 600);
        }
        // Deleting on the reading thread must bring both counts back to where they began. A higher
        // figure means a block was lost, a lower one that something was freed here without having
        // been counted here.
        doc.DeleteContents();
        EXPECT_EQ(pool.BlocksInUse(sizeof(CLineEntity)), lineBlocks);
        EXPECT_EQ(pool.BlocksInUse(sizeof(CEntityNode)), nodeBlocks);
    }
}

// The inputs the fuzzer kept, damaged and hostile as they are, read in pieces as in order: the
// same refusal with the same line, or the same drawing.
TEST_F(DxfReaderTest, TheFuzzersInputsReadInPiecesAsInOrder) {
    const std::filesystem::path folder =
        std::filesystem::path(NORVOCAD_SOURCE_DIR) / "tests/files/fuzz_corpus/dxf";
    int split = 0;
    // A folder that is absent makes the iterator throw and the test fail; it does not skip, as the
    // tests of the shared samples do.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        // Opened as binary so that line ends and zero bytes arrive unchanged. The extra brackets
        // round the first argument keep the statement from being taken for a function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        // Inputs that are refused early or are too small may not split, so the test asks only that
        // at least one did.
        if (ExpectSameReadInPieces(bytes, 64) > 1) ++split;
    }
    EXPECT_GT(split, 0);
}

}  // namespace
