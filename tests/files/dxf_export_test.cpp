// DXF export: the records the format's rules give for small drawings, line by line, and the
// failures that must leave an earlier file alone.
#include "files/dxf_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/dxf_skeleton.h"
#include "files/dxf_writer.h"
#include "model/angles.h"
#include "model/block_definition.h"
#include "model/arc_entity.h"
#include "model/arc_segment.h"
#include "model/circle_entity.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/process_state.h"
#include "model/shared_linetypes.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "model/trace_entity.h"
#include "model/vector_font.h"
#include "model/velmar_cad_doc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/scripted_prompts.h"
#include "platform/utf16.h"
#include "tests/files/dxf_peer_files.h"
#include "tests/platform/temp_folder.h"

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

// Builds small drawings, exports them with ExportDxf and compares the text line by line, since a
// DXF file is a flat run of group codes and values. A test fills the fixture's document through
// Add and calls Export, which writes the file, hands it to the peer check and returns its lines.
// Find then looks for a run of consecutive lines and Section cuts out one section, while
// EntityStart and Concat put the expected records together. Handles count on from 700 in a new
// document, so the expected ones depend on what the test added before. The last test leaves the
// fixture and drives CDxfWriter over a memory file.
class DxfExportTest : public testing::Test {
protected:
    // The document is made last, so that it starts from the reset process state and its messages
    // go to the scripted prompts.
    void SetUp() override {
        ResetProcessState();
        SetProcessPrompts(&prompts);
        doc.OnNewDocument();
    }
    // The prompts object is a member of the fixture and dies with it, so the process-wide pointer
    // is cleared while the object still exists.
    void TearDown() override { SetProcessPrompts(nullptr); }

    // The exported file split at its line feeds; it must end with one. The peer check expects
    // the entities the drawing holds, or counts where some cannot be written.
    Lines Export(const std::optional<DxfCounts>& counts = std::nullopt) {
        const fs::path path = folder / "out.dxf";
        EXPECT_TRUE(ExportDxf(doc, path, prompts));
        // Kept before the lines are compared, so a test that fails further on still leaves its
        // file for the peer check.
        KeepForPeerCheck(path, counts ? *counts : CountDxfEntities(doc));
        // Binary mode keeps the bytes as they were written: a stray carriage return stays in its
        // line and makes a comparison fail.
        std::ifstream in(path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        Lines lines;
        size_t start = 0;
        // Each turn takes the text from start up to the next line feed, so "a\nb\n" gives "a" and
        // "b". Text after the last feed would be dropped, which is why the ending is checked
        // above.
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }

    // Passes the document's current settings as the last constructor argument, so a test that
    // wants another layer, linetype or text style must change the settings before it calls this.
    // The document takes over the entity; the returned pointer is for adjusting it afterwards and
    // must not be used once the document has been started anew.
    template <class T, class... Args>
    T* Add(Args&&... args) {
        auto entity = std::make_unique<T>(std::forward<Args>(args)..., doc.Settings());
        T* added = entity.get();
        doc.Add(std::move(entity));
        return added;
    }

    // Members are destroyed in reverse order, so the document goes first, while the folder and the
    // prompts still exist.
    CScriptedPrompts prompts;
    CTempFolder folder;
    CVelmarCADDoc doc;
};

// Where expected appears in lines as consecutive lines, from position from on; npos if never.
size_t Find(const Lines& lines, const Lines& expected, size_t from = 0) {
    // The match is by line and takes no account of pairs, so a run may begin with a value, as
    // "SECTION" does, or end with a code. The result counts from the start of lines even when from
    // is not zero, and from must not lie beyond the end.
    const auto at = std::search(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(),
                                expected.begin(), expected.end());
    return at == lines.end() ? std::string::npos : static_cast<size_t>(at - lines.begin());
}

// The lines of one section: after "SECTION", "2", name, up to the "0" before its "ENDSEC".
Lines Section(const Lines& lines, const std::string& name) {
    const size_t start = Find(lines, {"SECTION", "2", name});
    // A section that is not there gives the same empty list as one without records.
    if (start == std::string::npos) return {};
    const auto end =
        std::find(lines.begin() + static_cast<std::ptrdiff_t>(start), lines.end(), "ENDSEC");
    // Adding 3 steps over "SECTION", "2" and the name; end - 1 leaves out the "0" that belongs to
    // "ENDSEC". In an empty section both ends meet on that "0", and the result is empty.
    return {lines.begin() + static_cast<std::ptrdiff_t>(start) + 3, end - 1};
}

// The common start of an entity record of the rules, ByLayer colour and lineweight.
Lines EntityStart(const std::string& type, const std::string& handle, const std::string& layer,
                  const std::string& linetype) {
    // Five pairs. Colour (62) and lineweight (370) would follow the linetype directly, so a test
    // that expects them appends them here before the subclass marker of the entity type.
    return {"0", type, "5", handle, "100", "AcDbEntity", "8", layer, "6", linetype};
}

// Takes the first list by value, so calls can be nested and a list passed by name stays unchanged.
Lines Concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(DxfExportTest, ANewDrawingWritesTheFixedTablesAndNoEntities) {
    const Lines lines = Export();
    EXPECT_EQ(lines.back(), "EOF");
    // AC1014 is the version mark of the Release 14 format.
    EXPECT_NE(Find(lines, {"9", "$ACADVER", "1", "AC1014"}), std::string::npos);
    EXPECT_NE(Find(lines, {"9", "$CLAYER", "8", "0"}), std::string::npos);
    // Layer 0 at 700 and STANDARD at 701: the seed lies above both.
    EXPECT_NE(Find(lines, {"9", "$HANDSEED", "5", "702"}), std::string::npos);
    EXPECT_NE(Find(lines, {"2", "LTYPE", "5", "5", "100", "AcDbSymbolTable", "70", "3", "0",
                           "LTYPE", "5", "12"}),
              std::string::npos);
    // CONTINUOUS has no dashes, hence a count of 0 and a length of 0.0. ENDTAB right after it
    // shows that a new drawing adds no linetype of its own.
    EXPECT_NE(Find(lines, {"2", "CONTINUOUS", "70", "64", "3", "Solid line", "72", "65", "73", "0",
                           "40", "0.0", "0", "ENDTAB"}),
              std::string::npos);
    // The comparison is on the exact text, padding included: flags and colour stand right-aligned
    // in six columns, while the lineweight has no blanks.
    EXPECT_NE(Find(lines, {"70",  "1",
                           "0",   "LAYER",
                           "5",   "700",
                           "100", "AcDbSymbolTableRecord",
                           "100", "AcDbLayerTableRecord",
                           "2",   "0",
                           "70",  "     0",
                           "62",  "     7",
                           "6",   "CONTINUOUS",
                           "370", "0",
                           "0",   "ENDTAB"}),
              std::string::npos);
    EXPECT_NE(Find(lines, {"0",   "STYLE",
                           "5",   "701",
                           "100", "AcDbSymbolTableRecord",
                           "100", "AcDbTextStyleTableRecord",
                           "2",   "STANDARD",
                           "70",  "0",
                           "40",  "0.000000",
                           "41",  "1.000000",
                           "50",  "0.000000",
                           "71",  "0",
                           "42",  "0.0",
                           "3",   "TXT.shx",
                           "4",   "",
                           "0",   "ENDTAB"}),
              std::string::npos);
    // ENDTAB directly after *PAPER_SPACE means that no block record was added for the drawing. The
    // blanks before some of the group codes are part of the text compared.
    EXPECT_NE(Find(lines, {"2", "*PAPER_SPACE", "  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION",
                           "  2", "BLOCKS", "0", "BLOCK", "5", "19"}),
              std::string::npos);
    EXPECT_TRUE(Section(lines, "ENTITIES").empty());
    // The skeleton's lines, its five body placeholders replaced by the layer record (18 lines),
    // the style record (26) and the end of the block record table (8).
    EXPECT_EQ(lines.size(), kDxfSkeletonLines - 5 + 18 + 26 + 8);
}

TEST_F(DxfExportTest, ALineTakesHandle702AndByLayerWritesNeitherColourNorLineweight) {
    Add<CLineEntity>(CDrawPoint(1, 2), CDrawPoint(3.5, -4));
    // The x and y values carry six decimals, while z is the plain text 0.0. Comparing the whole
    // section also shows that nothing stands between the linetype and AcDbLine.
    const Lines expected = Concat(EntityStart("LINE", "702", "0", "BYLAYER"),
                                  {"100", "AcDbLine", "10", "1.000000", "20", "2.000000", "30",
                                   "0.0", "11", "3.500000", "21", "-4.000000", "31", "0.0"});
    EXPECT_EQ(Section(Export(), "ENTITIES"), expected);
}

TEST_F(DxfExportTest, ColoursAndLineweightsOfEntities) {
    struct Case {
        int16_t colour;
        double lineweight;
        Lines written;
    };
    // Weights are in millimetres and written in hundredths. 0.33 gives 33, which lies between the
    // standard weights 30 and 35 and nearer to 35; 0.1 gives 10 and falls to 9; 3.0 gives 300 and
    // is held to the heaviest, 211. ByBlock and default have the negative codes -2 and -3. A
    // ByLayer colour writes no 62 pair, so those cases expect 370 alone.
    const Case cases[] = {
        {kColourByBlock, kLineweightByBlock, {" 62", "     0", "370", "-2"}},
        {123, kLineweightDefault, {" 62", "   123", "370", "-3"}},
        // The nearest standard weight, not the truncated hundredths.
        {kColourByLayer, 0.33, {"370", "35"}},
        {kColourByLayer, 0.1, {"370", "9"}},
        // Halfway between 5 and 9: the heavier.
        {kColourByLayer, 0.07, {"370", "9"}},
        {kColourByLayer, 3.0, {"370", "211"}},
    };
    for (const Case& c : cases) {
        // A new document for each case keeps the line the sole entity and brings its handle back
        // to 702.
        doc.OnNewDocument();
        CLineEntity* line = Add<CLineEntity>(CDrawPoint(0, 0), CDrawPoint(1, 1));
        line->SetColourIndex(c.colour);
        line->lineweight = c.lineweight;
        const Lines entities = Section(Export(), "ENTITIES");
        const Lines expected = Concat(Concat(EntityStart("LINE", "702", "0", "BYLAYER"), c.written),
                                      {"100", "AcDbLine"});
        // Stops here if the record is too short, since the range taken below would otherwise run
        // past its end.
        ASSERT_GE(entities.size(), expected.size());
        // Compares just the start of the record. The expected part reaches as far as AcDbLine, so
        // an extra colour or weight pair would push that marker out of place and fail.
        EXPECT_EQ(Lines(entities.begin(),
                        entities.begin() + static_cast<std::ptrdiff_t>(expected.size())),
                  expected)
            << c.lineweight;
    }
}

TEST_F(DxfExportTest, LayerNamesTakeUnderscoresAndLinetypeNamesKeepTheirBlanks) {
    auto* dashed = new CLinetype(u"Dash dot", u"Dash, dot", u"2,-1,0.5,-1", false);
    doc.Linetypes().Add(dashed);
    auto* walls = new CLayer(u"Walls 2", CLayer::flagLocked, dashed, 3, 0.5);
    doc.Layers().Add(walls);
    // Set before the line is added, because Add hands these settings to the new entity.
    doc.Settings().layer = walls;
    doc.Settings().linetype = dashed;
    Add<CLineEntity>(CDrawPoint(0, 0), CDrawPoint(1, 0));
    const Lines lines = Export();
    EXPECT_NE(Find(lines, {"9", "$CLAYER", "8", "Walls_2"}), std::string::npos);
    // The locked flag comes out as 4 and the weight 0.5 as 50. The blank in the layer's name turns
    // into an underscore, the one in the linetype's name stays.
    EXPECT_NE(
        Find(lines, {"2", "Walls_2", "70", "     4", "62", "     3", "6", "Dash dot", "370", "50"}),
        std::string::npos);
    // 73 counts the four pattern items and 40 is their length with gaps taken without sign: 2 + 1
    // + 0.5 + 1 = 4.5. The items themselves keep their signs, negative for a gap.
    EXPECT_NE(
        Find(lines, {"2", "Dash dot", "70", "64", "3", "Dash, dot", "72", "65", "73", "4", "40",
                     "4.500000", " 49", "2.000000", " 74", "     0", " 49", "-1.000000"}),
        std::string::npos);
    // An entity refers to its layer and linetype by name, so both must be spelt as in the tables
    // above.
    EXPECT_NE(Find(Section(lines, "ENTITIES"), {"8", "Walls_2", "6", "Dash dot"}),
              std::string::npos);
}

TEST_F(DxfExportTest, TextsConvertTheirCharactersAndSplitTheirLines) {
    CTextEntity* text =
        Add<CTextEntity>(CDrawPoint(10, 20), -2.5, 0.0, 1.0, 0.0, u"caf\u00E9 \u4E2D\tend\nsecond");
    // Both lines of the one text entity land in this section as separate TEXT records, each with a
    // handle of its own.
    const Lines entities = Section(Export(), "ENTITIES");
    // The spacing as the export had it, once it has read the style's font.
    const CDrawPoint second =
        CDrawPoint(10, 20) + text->LineStep(doc.Settings().textStyle->GetLineSpacing());
    // Builds one TEXT record. Coordinates are printed with six decimals, because the second point
    // is computed and cannot be given as fixed text. The height appears as 2.500000 although the
    // entity has -2.5: the sign shows in the direction of the lines instead. The marker AcDbText
    // stands twice, as the format asks for TEXT.
    auto record = [](const std::string& handle, const CDrawPoint& at, const std::string& content) {
        char x[64], y[64];
        std::snprintf(x, sizeof x, "%lf", at.x);
        std::snprintf(y, sizeof y, "%lf", at.y);
        return Concat(EntityStart("TEXT", handle, "0", "BYLAYER"),
                      {"100", "AcDbText", "10", x,          "20", y,       "30",  "0.0",
                       "40",  "2.500000", "41", "1.000000", "1",  content, "50",  "0.000000",
                       "51",  "0.000000", "7",  "STANDARD", "71", "0",     "100", "AcDbText"});
    };
    // A tab stays visible in caret notation; the second line one line spacing further,
    // up here since the height is negative.
    const Lines expected =
        Concat(record("702", {10, 20}, "caf\xE9 \\U+4E2D^Iend"), record("703", second, "second"));
    // The expected second point comes from the model's own LineStep, so equal records alone would
    // not show which way the text runs. This check does.
    EXPECT_GT(second.y, 20.0);
    EXPECT_EQ(entities, expected);
}

// The value lines of the group code in lines, where the lines just before the code are those
// of after (none: everywhere).
Lines ValuesAfter(const Lines& lines, const std::string& code, const Lines& after = {}) {
    Lines values;
    for (size_t i = after.size(); i + 1 < lines.size(); ++i) {
        const auto before = lines.begin() + static_cast<std::ptrdiff_t>(i - after.size());
        if (lines[i] == code && std::equal(after.begin(), after.end(), before))
            values.push_back(lines[i + 1]);
    }
    return values;
}

// DXF forbids < > / \ " : ; ? * | = , ` in names, and readers refuse bidirectional marks and
// characters above U+FFFF: each is written as "_", a name that would then meet another
// (without regard to case) takes a number, and tables and entities use the same name.
TEST_F(DxfExportTest, NamesTakeUnderscoresForWhatDxfForbidsAndStayUnique) {
    const auto layer = [this](const char16_t* name) {
        auto* added = new CLayer(name, 0, &SharedLinetypes().continuous, 7, 0.0);
        doc.Layers().Add(added);
        return added;
    };
    CLayer* plain = layer(u"A_B");
    CLayer* less = layer(u"A<B");
    CLayer* more = layer(u"a>b");
    CLayer* marked = layer(u"\u200Fright\u202E");
    CLayer* astral = layer(u"smile\U0001F600");
    auto* dashed = new CLinetype(u"dash/dot", u"dash/dot lines", u"1,-1", false);
    doc.Linetypes().Add(dashed);
    auto* bold = new CTextStyle(u"Sans: Bold", u"TXT", 0.0, 1.0, 0.0, 0, 0);
    doc.TextStyles().Add(bold);
    CEntityList none;
    doc.CreateBlock(u"Door|Left", none, {}, {}, {1, 1});
    doc.CreateBlock(u"*FLD1", none, {}, {}, {1, 1});
    doc.Settings().layer = less;
    for (CLayer* on : {plain, less, more, marked, astral})
        Add<CLineEntity>(CDrawPoint(0, 0), CDrawPoint(1, 1))->layer = on;
    Add<CLineEntity>(CDrawPoint(0, 0), CDrawPoint(1, 1))->linetype = dashed;
    Add<CTextEntity>(CDrawPoint(0, 0), 2.5, 0.0, 1.0, 0.0, u"bold")->style = bold;
    Add<CInsertEntity>(u"door|LEFT", CDrawPoint(0, 0), 1.0, 1.0, 0.0);
    Add<CInsertEntity>(u"*FLD1", CDrawPoint(0, 0), 1.0, 1.0, 0.0);
    const Lines lines = Export();
    const Lines entities = Section(lines, "ENTITIES");

    const Lines layers = ValuesAfter(lines, "2", {"100", "AcDbLayerTableRecord"});
    const Lines onLayers = ValuesAfter(entities, "8");
    ASSERT_EQ(onLayers.size(), 9u);
    // The name that needs no change keeps it; the two that become it (without regard to case,
    // as readers compare) take numbers.
    EXPECT_EQ(onLayers[0], "A_B");
    const std::set<std::string> numbered{onLayers[1], onLayers[2]};
    EXPECT_TRUE(numbered == std::set<std::string>({"A_B_2", "a_b_3"}) ||
                numbered == std::set<std::string>({"A_B_3", "a_b_2"}))
        << onLayers[1] << " " << onLayers[2];
    EXPECT_EQ(onLayers[3], "_right_");
    EXPECT_EQ(onLayers[4], "smile_");
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(std::count(layers.begin(), layers.end(), onLayers[i]), 1) << onLayers[i];
    EXPECT_EQ(layers.size(), 6u);
    EXPECT_NE(Find(lines, {"9", "$CLAYER", "8", onLayers[1]}), std::string::npos);

    EXPECT_NE(Find(lines, {"2", "dash_dot", "70", "64", "3", "dash/dot lines"}), std::string::npos);
    EXPECT_EQ(ValuesAfter(entities, "6")[5], "dash_dot");
    EXPECT_NE(Find(lines, {"AcDbTextStyleTableRecord", "2", "Sans__Bold"}), std::string::npos);
    EXPECT_EQ(ValuesAfter(entities, "7"), Lines{"Sans__Bold"});
    // A block's leading "*" marks it as anonymous and stays.
    const Lines records = ValuesAfter(lines, "  2", {"100", "AcDbBlockTableRecord"});
    EXPECT_EQ(std::count(records.begin(), records.end(), "Door_Left"), 1);
    EXPECT_EQ(std::count(records.begin(), records.end(), "*FLD1"), 1);
    EXPECT_NE(Find(lines, {"AcDbBlockBegin", "2", "Door_Left"}), std::string::npos);
    EXPECT_NE(Find(lines, {"0.0", "3", "Door_Left"}), std::string::npos);
    EXPECT_EQ(ValuesAfter(entities, "2", {"100", "AcDbBlockReference"}),
              (Lines{"Door_Left", "*FLD1"}));
}

TEST_F(DxfExportTest, ControlCharactersNeverSplitAName) {
    // Holds a line feed in the middle and a carriage return at the end; written as they are, the
    // feed would start a new line and shift each code and value after it.
    auto* layer = new CLayer(u"Bad\nName\r", 0, &SharedLinetypes().continuous, 7, 0.0);
    doc.Layers().Add(layer);
    doc.Settings().layer = layer;
    Add<CLineEntity>(CDrawPoint(0, 0), CDrawPoint(1, 0));
    const Lines lines = Export();
    // The "9" that follows is the code of the next header variable, which proves that the name
    // took exactly one line.
    EXPECT_NE(Find(lines, {"9", "$CLAYER", "8", "BadName", "9"}), std::string::npos);
    EXPECT_NE(Find(Section(lines, "ENTITIES"), {"8", "BadName", "6"}), std::string::npos);
}

TEST_F(DxfExportTest, CurvesAsCircleArcAndEllipse) {
    CCircleEntity* oval = Add<CCircleEntity>(CDrawPoint(5, 6), 4.0);
    // A ratio other than 1 makes the circle an ellipse: the half axes are 4 across and 4 * 0.5 = 2
    // up.
    oval->ratio = 0.5;
    // Turned a quarter: the arc's parameters count from its axis.
    CArcEntity* arc = Add<CArcEntity>(CDrawPoint(0, 0), 2.0, 0.0, kHalfPi);
    // Set after construction, so start and end stay 0 and a quarter turn, now counted from an axis
    // that points up.
    arc->axisAngle = kHalfPi;
    // Taller than wide: written across, with its major axis up and parameters a quarter back.
    Add<CArcEntity>(CDrawPoint(0, 0), 1.0, 2.0, 0.0, kHalfPi, kPi);
    const Lines entities = Section(Export(), "ENTITIES");
    // 11 and 21 give the end of the major axis relative to the centre, here (4, 0), and not a
    // point of the drawing. The parameters run from 0 to two pi for the full curve.
    const Lines full = {"100", "AcDbEllipse",
                        "10",  "5.000000",
                        "20",  "6.000000",
                        "30",  "0.0",
                        "11",  "4.000000",
                        "21",  "0.000000",
                        "31",  "0.0",
                        "210", "0.0",
                        "220", "0.0",
                        "230", "1.0",
                        "40",  "0.500000",
                        "41",  "0.0",
                        "42",  "6.283185307179586"};
    EXPECT_NE(Find(entities, full), std::string::npos);
    // The axis angle is added to both ends and the result written in degrees: 0 + 90 = 90 and 90 +
    // 90 = 180.
    EXPECT_NE(Find(entities, {"100", "AcDbArc", "50", "90.000000", "51", "180.000000"}),
              std::string::npos);
    // Radius 1 with ratio 2 makes the upright axis the longer one, so the major axis ends at (0,
    // 2) and the ratio is turned over to 1/2. Measured from that axis, the range from pi/2 to pi
    // becomes 0 to pi/2, or 1.570796.
    EXPECT_NE(
        Find(entities, {"11", "0.000000", "21", "2.000000", "31", "0.0", "210", "0.0", "220", "0.0",
                        "230", "1.0", "40", "0.500000", "41", "0.000000", "42", "1.570796"}),
        std::string::npos);
}

// Three line segments around (0,0), (4,0), (4,3), closed or open.
TEST_F(DxfExportTest, PolylinesWriteTheirVertices) {
    for (const bool closed : {true, false}) {
        doc.OnNewDocument();
        CPolylineEntity* polyline = Add<CPolylineEntity>();
        polyline->closed = closed;
        // The last point repeats the first, so the outline comes back to its start in both cases
        // and just the closed flag differs.
        const CDrawPoint p[] = {{0, 0}, {4, 0}, {4, 3}, {0, 0}};
        for (int i = 0; i < 3; ++i) {
            auto segment = std::make_unique<CLineSegment>(p[i], p[i + 1], doc.Settings());
            // Just the start width is set, so each vertex below expects 0.5 for 40 and zero for
            // 41.
            segment->startWidth = 0.5;
            polyline->AddSegment(std::move(segment), true);
        }
        // A closed polyline needs three vertices, as flag 1 makes the reader draw the edge back to
        // the first. An open one has flag 0 and must write the end of its last segment as a fourth
        // vertex.
        Lines expected =
            Concat(EntityStart("LWPOLYLINE", "702", "0", "BYLAYER"),
                   {"100", "AcDbPolyline", " 90", closed ? "3" : "4", " 70", closed ? "1" : "0"});
        const char* xs[] = {"0.000000", "4.000000", "4.000000", "0.000000"};
        const char* ys[] = {"0.000000", "0.000000", "3.000000", "0.000000"};
        // The fourth vertex of the open case starts no segment, yet it carries the start width 0.5
        // too. Straight segments write no bulge, so no 42 pair is expected.
        for (int i = 0; i < (closed ? 3 : 4); ++i) {
            expected = Concat(expected,
                              {" 10", xs[i], " 20", ys[i], " 40", "0.500000", " 41", "0.000000"});
        }
        EXPECT_EQ(Section(Export(), "ENTITIES"), expected) << closed;
    }
}

TEST_F(DxfExportTest, AFirstClockwiseArcRunsFromItsEntryWithANegativeBulge) {
    CPolylineEntity* polyline = Add<CPolylineEntity>();
    // A quarter of the unit circle from P = (0, 1) clockwise to Q = (1, 0), then to R = (1, -2).
    auto arc = std::make_unique<CArcSegment>(CDrawPoint(0, 0), CDrawPoint(1, 0), CDrawPoint(0, 1),
                                             0.0, 0.0, doc.Settings(),
                                             CArcEntity::Construction::centreStartEnd);
    // The arc is built counterclockwise from (1, 0) to (0, 1). Entering it at its end point makes
    // the path run through it backwards, which is clockwise.
    arc->pathStart = CDrawPoint(0, 1);
    // The sign of the bulge below rests on this, so the test stops if the arc does not count as
    // reversed.
    ASSERT_TRUE(arc->IsReversed());
    polyline->AddSegment(std::move(arc), false);
    polyline->AddSegment(
        std::make_unique<CLineSegment>(CDrawPoint(1, 0), CDrawPoint(1, -2), doc.Settings()), false);
    const Lines entities = Section(Export(), "ENTITIES");
    // The bulge is the tangent of a quarter of the arc's angle, negative when clockwise: for 90
    // degrees, tan(22.5) = 0.414214. It stands on the vertex where the arc begins, (0, 1); the
    // vertices at (1, 0) and (1, -2) have none, since a straight line and the end of the path
    // follow them.
    const Lines vertices = {" 90", "3",         " 70", "0",        " 10", "0.000000",
                            " 20", "1.000000",  " 40", "0.000000", " 41", "0.000000",
                            " 42", "-0.414214", " 10", "1.000000", " 20", "0.000000",
                            " 40", "0.000000",  " 41", "0.000000", " 10", "1.000000",
                            " 20", "-2.000000", " 40", "0.000000", " 41", "0.000000"};
    // The polyline is the sole entity and its vertices close the record, so the last 30 lines are
    // the fifteen pairs listed above.
    EXPECT_EQ(Lines(entities.end() - 30, entities.end()), vertices);
}

TEST_F(DxfExportTest, AStandInFontWritesItsExternalNameAndTheExtendedData) {
    auto* arial = new CTextStyle(u"Sans", u"TXT", 0.0, 1.0, 0.0, 0, 0);
    doc.TextStyles().Add(arial);
    arial->GetFont()->loaded = true;
    arial->GetFont()->externalFontName = u"arial.ttf";
    const Lines lines = Export();
    // The external name takes the place of the font file in 3, and the style's own font name, TXT,
    // moves to the extended data under ACAD, so neither is lost.
    EXPECT_NE(
        Find(lines, {"2",  "Sans",     "70",   "0",    "40",   "0.000000", "41",   "1.000000",
                     "50", "0.000000", "71",   "0",    "42",   "0.0",      "3",    "arial.ttf",
                     "4",  "",         "1001", "ACAD", "1000", "TXT",      "1071", "       34"}),
        std::string::npos);
}

TEST_F(DxfExportTest, BlockNamesAreWrittenAlikeInRecordBlockAndReference) {
    // The block stays empty, so its ENDBLK is expected directly after the BLOCK record.
    CEntityList none;
    doc.CreateBlock(u"\u4E2D 1", none, {}, CDrawPoint(1, 2), {1, 1});
    // The reference finds its block by name. The character outside the code page must therefore
    // become the same \U+4E2D in all the places checked below, and the blank stays, unlike in
    // layer names.
    Add<CInsertEntity>(u"\u4E2D 1", CDrawPoint(3, 4), 2.0, 1.0, kHalfPi);
    const Lines lines = Export();
    // Handles are given out in the order of the file: 702 for this record, 703 for BLOCK, 704 for
    // ENDBLK and 705 for the reference.
    EXPECT_NE(Find(lines, {"BLOCK_RECORD", "  5", "702", "100", "AcDbSymbolTableRecord", "100",
                           "AcDbBlockTableRecord", "  2", "\\U+4E2D 1", "  0", "ENDTAB"}),
              std::string::npos);
    EXPECT_NE(
        Find(lines,
             {"0",  "BLOCK",      "5",  "703",        "100", "AcDbEntity", "100", "AcDbBlockBegin",
              "2",  "\\U+4E2D 1", "70", "0",          "10",  "1.000000",   "20",  "2.000000",
              "30", "0.0",        "3",  "\\U+4E2D 1", "1",   "",           "0",   "ENDBLK",
              "5",  "704"}),
        std::string::npos);
    // The angle is held in radians and written in degrees, so half pi becomes 90.
    EXPECT_EQ(
        Section(lines, "ENTITIES"),
        Concat(EntityStart("INSERT", "705", "0", "BYLAYER"),
               {"100", "AcDbBlockReference", "2", "\\U+4E2D 1", "10", "3.000000", "20", "4.000000",
                "30", "0.0", "41", "2.000000", "42", "1.000000", "50", "90.000000"}));
    // The seed must lie above every handle in use; the last one was 705.
    EXPECT_NE(Find(lines, {"9", "$HANDSEED", "5", "706"}), std::string::npos);
}

TEST_F(DxfExportTest, AViewWindowWithoutHeightWritesAFiniteAspect) {
    // The aspect is width divided by height, and 100 / 0 has no finite form. The file is expected
    // to hold 1 instead, with the height itself still written as 0.
    doc.Settings().viewSize = {100.0, 0.0};
    EXPECT_NE(Find(Export(), {"40", "0.000000", "41", "1.000000", "42", "50.0"}),
              std::string::npos);
}

TEST_F(DxfExportTest, AHeaderValueWithoutDxfFormFailsAndLeavesTheEarlierFile) {
    const fs::path path = folder / "kept.dxf";
    std::ofstream(path, std::ios::binary) << "earlier";
    doc.Settings().linetypeScale = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(ExportDxf(doc, path, prompts));
    // The last box is the failure (a missing font folder may be reported before it).
    ASSERT_FALSE(prompts.records().empty());
    EXPECT_EQ(prompts.records().back().text,
              u"Failed to save document.\nA value without DXF form.");
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
}

// The name itself is fine: what is wrong is the folder, and the message says so.
TEST_F(DxfExportTest, AFileInAMissingFolderSaysTheFolderDoesNotExist) {
    const fs::path missing = folder / "no such folder";
    EXPECT_FALSE(ExportDxf(doc, missing / "plan.dxf", prompts));
    ASSERT_FALSE(prompts.records().empty());
    EXPECT_EQ(prompts.records().back().text, u"The folder " + FromUtf8(missing.string()) +
                                                 u" does not exist.\nNo such directory.");
    EXPECT_FALSE(fs::exists(missing));
}

// What a damaged file that still reads can hold: every kind of entity with values that are no
// number, huge or empty, and names of any length with control characters in them. The entities
// without a finite form are left out; the rest make a file other readers take.
TEST_F(DxfExportTest, ADamagedDrawingExportsWithoutItsUnwritableEntities) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::u16string longName(10000, u'x');
    auto* linetype = new CLinetype(longName + u"\x01", u"\n", u"1,-1", false);
    doc.Linetypes().Add(linetype);
    auto* layer = new CLayer(u"\r" + longName + u" \x1F", 0, linetype, 7, 0.25);
    doc.Layers().Add(layer);
    auto* style = new CTextStyle(longName + u"\n", u"TXT", 0.0, 1.0, 0.0, 0, 0);
    doc.TextStyles().Add(style);
    doc.Settings().layer = layer;
    doc.Settings().linetype = linetype;
    doc.Settings().textStyle = style;
    CEntityList none;
    doc.CreateBlock(longName + u"\t\u4E2D", none, {}, CDrawPoint(0, 0), {1, 1});

    // Left out: each has a value without a finite form.
    Add<CLineEntity>(CDrawPoint(nan, 0), CDrawPoint(1, 1));
    Add<CLineEntity>(CDrawPoint(0, 0), CDrawPoint(1, -inf));
    Add<CCircleEntity>(CDrawPoint(0, 0), nan);
    CCircleEntity* oval = Add<CCircleEntity>(CDrawPoint(0, 0), 1.0);
    oval->ratio = inf;
    Add<CArcEntity>(CDrawPoint(0, 0), 1.0, 0.0, inf);
    Add<CTextEntity>(CDrawPoint(0, 0), nan, 0.0, 1.0, 0.0, u"lost");
    Add<CSolidEntity>(nan, 0.0, 1.0, 1.0);
    Add<CTraceEntity>(0.0, 0.0, inf, 1.0);
    Add<CInsertEntity>(longName + u"\t\u4E2D", CDrawPoint(0, 0), nan, 1.0, 0.0);
    CPolylineEntity* broken = Add<CPolylineEntity>();
    broken->AddSegment(
        std::make_unique<CLineSegment>(CDrawPoint(0, 0), CDrawPoint(inf, 1), doc.Settings()), true);
    // Nothing to write: an empty text and a polyline without segments.
    Add<CTextEntity>(CDrawPoint(0, 0), 2.5, 0.0, 1.0, 0.0, u"");
    Add<CPolylineEntity>();
    // Written: huge but finite values, control characters and names of any length.
    Add<CLineEntity>(CDrawPoint(-1e300, 0), CDrawPoint(1e300, 1e300));
    Add<CTextEntity>(CDrawPoint(0, 0), 2.5, 0.0, 1.0, 0.0, u"\x01\r\x7F" + longName);
    Add<CTraceEntity>(0.0, 0.0, 1.0, 1.0);
    Add<CInsertEntity>(longName + u"\t\u4E2D", CDrawPoint(0, 0), 1.0, 1.0, 0.0);

    const Lines lines = Export(DxfCounts{{"LINE", 1}, {"TEXT", 1}, {"TRACE", 1}, {"INSERT", 1}});
    const Lines entities = Section(lines, "ENTITIES");
    EXPECT_EQ(std::count(entities.begin(), entities.end(), "AcDbEntity"), 4);
    ASSERT_FALSE(prompts.records().empty());
    EXPECT_EQ(prompts.records().back().text,
              u"out.dxf was written without the objects whose numbers DXF cannot hold (10).");
    // Every line holds a group code or a value, never a control character.
    for (const std::string& line : lines) {
        ASSERT_EQ(
            std::count_if(line.begin(), line.end(), [](char c) { return c >= 0 && c < 0x20; }), 0);
    }
    EXPECT_NE(Find(entities, {"1", "^A^M^?" + std::string(10000, 'x'), "50"}), std::string::npos);
    EXPECT_NE(Find(entities, {"8", std::string(10000, 'x') + "_"}), std::string::npos);
}

// Finite values can have no DXF form too: an angle of 1e308 radians in degrees, an ellipse
// whose axis times its ratio passes the double range. Their entities are left out, in the
// drawing and in blocks alike, and the export says once how many and why; the rest is
// written and the export succeeds.
TEST_F(DxfExportTest, EntitiesLeftOutForValuesWithoutDxfFormAreCountedInOneWarning) {
    Add<CInsertEntity>(u"Missing", CDrawPoint(0, 0), 1.0, 1.0, 0.0)->rotation = 1e308;
    Add<CArcEntity>(CDrawPoint(0, 0), 1.0, 0.0, kHalfPi)->axisAngle = 1e308;
    Add<CTextEntity>(CDrawPoint(0, 0), 2.5, 0.0, 1.0, 0.0, u"turned")->rotation = 1e308;
    // Taller than wide: written across its longer axis, which is 1e300 x 1e10 long.
    CArcEntity* tall = Add<CArcEntity>(CDrawPoint(0, 0), 1.0, 2.0, 0.0, kHalfPi, kPi);
    tall->radius = 1e300;
    tall->ratio = 1e10;
    CEntityList none;
    CBlockDefinition* block = doc.CreateBlock(u"Kept", none, {}, CDrawPoint(0, 0), {1, 1});
    auto turned = std::make_unique<CArcEntity>(CDrawPoint(0, 0), 1.0, 0.0, kHalfPi, doc.Settings());
    turned->axisAngle = 1e308;
    block->AddTail(std::move(turned));
    block->AddTail(
        std::make_unique<CLineEntity>(CDrawPoint(0, 0), CDrawPoint(1, 1), doc.Settings()));
    Add<CLineEntity>(CDrawPoint(0, 0), CDrawPoint(1, 1));
    const Lines lines = Export(DxfCounts{{"LINE", 1}});
    EXPECT_EQ(Section(lines, "ENTITIES").size(), 24u);  // the line alone
    // The last box (a missing font folder may be reported before it).
    ASSERT_FALSE(prompts.records().empty());
    EXPECT_EQ(prompts.records().back().text,
              u"out.dxf was written without the objects whose numbers DXF cannot hold (5).");
    EXPECT_EQ(prompts.records().back().icon, MessageIcon::exclamation);
    // Nothing left out, nothing said.
    const size_t boxes = prompts.records().size();
    doc.OnNewDocument();
    Add<CLineEntity>(CDrawPoint(0, 0), CDrawPoint(1, 1));
    Export();
    EXPECT_EQ(prompts.records().size(), boxes);
}

// Blocks that contain each other in memory are written without the references that close the
// cycles, which other programs would follow without end; the export says how many it left out.
TEST_F(DxfExportTest, BlocksThatContainThemselvesAreWrittenWithoutACycle) {
    auto reference = [this](const char16_t* name) {
        return std::make_unique<CInsertEntity>(name, CDrawPoint(1, 0), 1.0, 1.0, 0.0,
                                               doc.Settings());
    };
    CEntityList none;
    doc.CreateBlock(u"Self", none, {}, {}, {1, 1})->AddTail(reference(u"SELF"));
    CBlockDefinition* a = doc.CreateBlock(u"A", none, {}, {}, {1, 1});
    a->AddTail(reference(u"B"));
    a->AddTail(std::make_unique<CLineEntity>(CDrawPoint(0, 0), CDrawPoint(1, 0), doc.Settings()));
    doc.CreateBlock(u"B", none, {}, {}, {1, 1})->AddTail(reference(u"A"));
    Add<CInsertEntity>(u"A", CDrawPoint(0, 0), 1.0, 1.0, 0.0);
    Add<CInsertEntity>(u"Self", CDrawPoint(0, 0), 1.0, 1.0, 0.0);
    // The BLOCKS section opens with right-aligned codes ("  2", "BLOCKS").
    const Lines lines = Export();
    const auto start = std::find(lines.begin(), lines.end(), "BLOCKS");
    const Lines blocks(start, std::find(start, lines.end(), "ENDSEC"));
    // A keeps its reference to B and its line; B and Self lose theirs.
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), "INSERT"), 1);
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), "LINE"), 1);
    ASSERT_FALSE(prompts.records().empty());
    EXPECT_EQ(prompts.records().back().text,
              u"out.dxf was written without the block references that would place a block inside "
              u"itself (2).");
}

// Many layers make large tables: their lines must go on to the file as they are written, not
// gather whole in memory until the export ends.
TEST(DxfWriterTest, LinesOutsideEntitiesReachTheFileBeforeTheEnd) {
    CMemFile file;
    CArchive archive(file, CArchive::Mode::store);
    CDxfWriter writer(&archive);
    // With its line feed each line takes 1000 bytes, so 4000 of them make 4,000,000.
    const std::string line(999, 'x');
    constexpr size_t kLines = 4000;
    for (size_t i = 0; i < kLines; ++i) writer.Line(line);
    // Whatever waits in the writer and the archive is a small part of the four megabytes.
    EXPECT_GT(file.GetLength(), kLines * 1000 / 2);
    // The order matters: the writer first hands its remaining lines to the archive, and the
    // archive then passes its buffer on to the file.
    writer.Finish();
    archive.Flush();
    // The exact length shows that no line was lost or doubled and that a line ends in a single
    // byte.
    EXPECT_EQ(file.GetLength(), kLines * 1000);
}

}  // namespace
