// The DXF reader on files that ezdxf writes, one per DXF version it writes, as another program
// would send them: each entity kind and table feature read with the values the DXF reference
// gives them (worked out by hand in the comments), not the values the reader happens to make.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/arc_segment.h"
#include "model/circle_entity.h"
#include "model/element_codes.h"
#include "model/geometry.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/linetype.h"
#include "model/polyline_entity.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "platform/exceptions.h"
#include "tests/files/dxf_reader_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr double kExact = 1e-9;
constexpr double kDegree = kPi / 180.0;

// The files are made once for the whole suite.
class DxfEzdxfFilesTest : public DxfReaderTest, public testing::WithParamInterface<const char*> {
protected:
    static void SetUpTestSuite() {
        s_folder = fs::temp_directory_path() / ("norvocad_ezdxf_" + std::to_string(::getpid()));
        fs::remove_all(s_folder);
        const std::string command = "/usr/bin/python3 " NORVOCAD_SOURCE_DIR
                                    "/tests/files/dxf_ezdxf_make.py " +
                                    s_folder.string();
        s_made = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        std::error_code error;
        fs::remove_all(s_folder, error);
    }

    CDxfReadReport ReadFile(const std::string& name) {
        EXPECT_TRUE(s_made) << "dxf_ezdxf_make.py failed";
        CDiskFile file(s_folder / (name + ".dxf"), CDiskFile::Mode::read);
        return ReadDxfFile(file, doc);
    }
    bool IsR12() const { return std::string(GetParam()) == "R12"; }

    static fs::path s_folder;
    static bool s_made;
};

fs::path DxfEzdxfFilesTest::s_folder;
bool DxfEzdxfFilesTest::s_made = false;

double Area(const std::array<CDrawPoint, 4>& c) {
    double twice = 0.0;
    for (size_t i = 0; i < 4; ++i)
        twice += c[i].x * c[(i + 1) % 4].y - c[(i + 1) % 4].x * c[i].y;
    return std::fabs(twice) / 2;
}

TEST_P(DxfEzdxfFilesTest, CurvesLinesAndSolidsLandWhereTheReferencePutsThem) {
    ReadFile(GetParam());
    const CLineEntity* line = OneOn(u"E_LINE")->AsLine();
    ASSERT_NE(line, nullptr);
    EXPECT_POINT_NEAR(line->start, 1, 2, kExact);
    EXPECT_POINT_NEAR(line->end, 3, 4, kExact);
    EXPECT_EQ(OneOn(u"E_BYBLOCK")->GetColourIndex(), kColourByBlock);
    EXPECT_EQ(OneOn(u"E_CIRCLE")->GetColourIndex(), 3);

    // Centre (10, 0), radius 2, from 30 to 120 degrees, counter-clockwise.
    const CArcEntity* arc = OneOn(u"E_ARC")->AsArc();
    ASSERT_NE(arc, nullptr);
    EXPECT_POINT_NEAR(arc->PointAt(arc->start), 10 + std::sqrt(3.0), 1, kExact);
    EXPECT_POINT_NEAR(arc->PointAt(arc->end), 9, std::sqrt(3.0), kExact);

    // Extrusion (0, 0, -1): the object's x axis is the world's -x. Centre (5, 5) is (-5, 5);
    // the arc from 0 to 90 degrees runs, seen from above, from (-5, 6) to (-6, 5).
    const CArcEntity* ocsArc = OneOn(u"E_OCSARC")->AsArc();
    ASSERT_NE(ocsArc, nullptr);
    EXPECT_POINT_NEAR(ocsArc->centre, -5, 5, kExact);
    EXPECT_POINT_NEAR(ocsArc->PointAt(ocsArc->start), -5, 6, kExact);
    EXPECT_POINT_NEAR(ocsArc->PointAt(ocsArc->end), -6, 5, kExact);
    EXPECT_POINT_NEAR(ocsArc->PointAt((ocsArc->start + ocsArc->end) / 2),
                      -5 - std::sqrt(0.5), 5 + std::sqrt(0.5), kExact);
    const CCircleEntity* ocsCircle = OneOn(u"E_OCSCIRCLE")->AsCircle();
    ASSERT_NE(ocsCircle, nullptr);
    EXPECT_POINT_NEAR(ocsCircle->centre, -2, 3, kExact);
    EXPECT_EQ(ocsCircle->radius, 4);

    // DXF lists a solid's corners crosswise: 1 2 3 4 are the outline 1 2 4 3.
    const CSolidEntity* solid = OneOn(u"E_SOLID")->AsSolid();
    ASSERT_NE(solid, nullptr);
    const std::array<CDrawPoint, 4> square = {CDrawPoint(0, 0), CDrawPoint(1, 0),
                                              CDrawPoint(1, 1), CDrawPoint(0, 1)};
    EXPECT_EQ(solid->corners, square);
    const CSolidEntity* trace = OneOn(u"E_TRACE")->AsSolid();
    ASSERT_NE(trace, nullptr);
    EXPECT_POINT_NEAR(trace->corners[2], 6, 1, kExact);
    EXPECT_POINT_NEAR(trace->corners[3], 5, 1, kExact);

    // A point is a line of no length.
    const CLineEntity* point = OneOn(u"E_POINT")->AsLine();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->start, CDrawPoint(3, 3));
    EXPECT_EQ(point->end, CDrawPoint(3, 3));
}

TEST_P(DxfEzdxfFilesTest, PolylinesKeepBulgesWidthsAndClosing) {
    ReadFile(GetParam());
    // (0,0) bulge 1 to (4,0): a half circle counter-clockwise about (2,0), below the chord;
    // then (4,0)-(4,4) and the closing (4,4)-(0,0).
    const CPolylineEntity* polyline = OneOn(u"E_POLYLINE")->AsPolyline();
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->closed, 1);
    ASSERT_EQ(polyline->children.Count(), 3u);
    const CArcSegment* arc = polyline->children.Head()->entity->AsArcSegment();
    ASSERT_NE(arc, nullptr);
    EXPECT_POINT_NEAR(arc->centre, 2, 0, kExact);
    EXPECT_NEAR(arc->radius, 2, kExact);
    EXPECT_POINT_NEAR(arc->pathStart, 0, 0, kExact);
    EXPECT_POINT_NEAR(arc->PointAt((arc->start + arc->end) / 2), 2, -2, kExact);
    EXPECT_EQ(arc->startWidth, 0.5);
    EXPECT_EQ(arc->endWidth, 1.0);
    const CLineSegment* closing = polyline->children.Tail()->entity->AsLineSegment();
    ASSERT_NE(closing, nullptr);
    EXPECT_POINT_NEAR(closing->start, 4, 4, kExact);
    EXPECT_POINT_NEAR(closing->end, 0, 0, kExact);
    if (IsR12()) return;

    const CPolylineEntity* light = OneOn(u"E_LWPOLYLINE")->AsPolyline();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->closed, 1);
    ASSERT_EQ(light->children.Count(), 3u);
    const CArcSegment* bulged = light->children.Head()->entity->AsArcSegment();
    ASSERT_NE(bulged, nullptr);
    EXPECT_POINT_NEAR(bulged->PointAt((bulged->start + bulged->end) / 2), 1, -1, kExact);
    EXPECT_EQ(bulged->startWidth, 0.5);
    EXPECT_EQ(bulged->endWidth, 1.0);

    // Mirrored by its extrusion: the arc from (0,0) to (2,0) below the chord becomes the one
    // from (0,0) to (-2,0), still below.
    const CPolylineEntity* mirrored = OneOn(u"E_OCSLW")->AsPolyline();
    ASSERT_NE(mirrored, nullptr);
    ASSERT_EQ(mirrored->children.Count(), 1u);
    const CArcSegment* turned = mirrored->children.Head()->entity->AsArcSegment();
    ASSERT_NE(turned, nullptr);
    EXPECT_POINT_NEAR(turned->pathStart, 0, 0, kExact);
    EXPECT_POINT_NEAR(turned->PointAt((turned->start + turned->end) / 2), -1, -1, kExact);
}

TEST_P(DxfEzdxfFilesTest, NestedScaledRotatedReferencesAndArrays) {
    ReadFile(GetParam());
    // INNER's line (0,0)-(1,0) sits in OUTER at (1,0), scale 2, 90 degrees: (1,0)-(1,2);
    // OUTER at (10,10), scale 3, 90 degrees: (1,0) -> (10,13), (1,2) -> (4,13).
    const CInsertEntity* outer = OneOn(u"E_INSERT")->AsInsert();
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->children.Count(), 1u);
    const CInsertEntity* inner = outer->children.Head()->entity->AsInsert();
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->children.Count(), 1u);
    const CLineEntity* placed = inner->children.Head()->entity->AsLine();
    ASSERT_NE(placed, nullptr);
    EXPECT_POINT_NEAR(placed->start, 10, 13, kExact);
    EXPECT_POINT_NEAR(placed->end, 4, 13, kExact);

    // Two columns 5 apart and three rows 7 apart.
    const auto cells = OnLayer(u"E_MINSERT");
    ASSERT_EQ(cells.size(), 6u);
    std::vector<CDrawPoint> places;
    for (const CDrawEntity* cell : cells) places.push_back(cell->AsInsert()->insertionPoint);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_NE(std::find(places.begin(), places.end(),
                                CDrawPoint(100 + 5 * column, 100 + 7 * row)),
                      places.end());

    // The base point (1,1) of the block lands on the insertion point.
    const CInsertEntity* based = OneOn(u"E_BASEDREF")->AsInsert();
    ASSERT_NE(based, nullptr);
    ASSERT_EQ(based->children.Count(), 1u);
    EXPECT_POINT_NEAR(based->children.Head()->entity->AsCircle()->centre, 20, 20, kExact);
}

TEST_P(DxfEzdxfFilesTest, TextsKeepTheirPlacementAndCharacters) {
    ReadFile(GetParam());
    const CTextEntity* text = OneOn(u"E_TEXT")->AsText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, u"Hi");
    EXPECT_POINT_NEAR(text->insertionPoint, 7, 8, kExact);
    EXPECT_EQ(text->height, 2);
    EXPECT_NEAR(text->rotation, 30 * kDegree, kExact);
    EXPECT_NEAR(text->widthFactor, 0.8, kExact);
    EXPECT_NEAR(text->obliqueAngle, 15 * kDegree, kExact);
    EXPECT_EQ(OneOn(u"E_PERCENT")->AsText()->text, u"\u00d810 \u00b0 \u00b1");
    EXPECT_EQ(OneOn(u"E_UNICODE")->AsText()->text, u"caf\u00e9 \u4e2d");
    // Middle centre at (50, 50): the letters' box is centred there (the glyphs' side bearings
    // and the baseline's rise are the font's, so a tenth of the height is allowed).
    CDrawBox box;
    ASSERT_TRUE(OneOn(u"E_CENTRE")->GetExtents(box));
    EXPECT_NEAR((box.min.x + box.max.x) / 2, 50, 0.2);
    EXPECT_NEAR((box.min.y + box.max.y) / 2, 50, 0.2);
    if (IsR12()) return;

    EXPECT_EQ(OneOn(u"E_MTEXT")->AsText()->text, u"A\nBC1 2");  // 1 over 2, no line
    const CTextEntity* attribute = OneOn(u"E_ATTRIB")->AsText();
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->text, u"attribute text");
    EXPECT_POINT_NEAR(attribute->insertionPoint, 31, 31, kExact);
}

TEST_P(DxfEzdxfFilesTest, TablesAndHeaderBecomeTheDrawingsOwn) {
    const CDxfReadReport report = ReadFile(GetParam());
    const CLayer* off = doc.Layers().Lookup(u"OFFLAYER");
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(off->IsOff());
    EXPECT_EQ(off->GetColourIndex(), 5);
    ASSERT_NE(doc.Layers().Lookup(u"FROZEN"), nullptr);
    EXPECT_TRUE(doc.Layers().Lookup(u"FROZEN")->IsOff());
    const CLayer* locked = doc.Layers().Lookup(u"LOCKED");
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->IsOff());
    EXPECT_NE(locked->flags & CLayer::flagLocked, 0);
    EXPECT_EQ(locked->GetColourIndex(), 1);
    ASSERT_NE(locked->linetype, nullptr);
    EXPECT_EQ(locked->linetype->name, u"DASHDOT4");
    if (!IsR12()) {
        EXPECT_EQ(locked->lineweight, 0.35);
    }
    // The pattern 0.5 -0.25 0 -0.25: a dash, a gap, a dot, a gap.
    EXPECT_EQ(locked->linetype->elements(), (std::vector<double>{0.5, -0.25, 0.0, -0.25}));
    EXPECT_EQ(locked->linetype->description, u"dash dot");

    ASSERT_NE(doc.TextStyles().Lookup(u"ROMANSTYLE"), nullptr);
    EXPECT_EQ(doc.TextStyles().Lookup(u"ROMANSTYLE")->FontName(), u"SIMPLEX");
    EXPECT_EQ(doc.TextStyles().Lookup(u"ARIALSTYLE")->FontName(), u"TXT");

    const CDrawingSettings& s = doc.Settings();
    EXPECT_EQ(s.basePoint, CDrawPoint(1, 2));
    ASSERT_NE(s.layer, nullptr);
    EXPECT_EQ(s.layer->name, u"CURRENT");
    EXPECT_EQ(s.colourIndex, 4);
    ASSERT_NE(s.textStyle, nullptr);
    EXPECT_EQ(s.textStyle->name, u"ROMANSTYLE");
    // ezdxf's limits (0,0) to (420,297) would cut off the drawing's negative half, which the
    // program never draws: the limits are the extents with a margin of 5 % of their larger side.
    CDrawBox extents;
    for (const CDrawEntity* entity : doc.Entities()) {
        CDrawBox box;
        if (entity->GetExtents(box)) extents.Grow(box);
    }
    const double margin =
        0.05 * std::max(extents.max.x - extents.min.x, extents.max.y - extents.min.y);
    EXPECT_POINT_NEAR(s.limitsLowerLeft, extents.min.x - margin, extents.min.y - margin, kExact);
    EXPECT_POINT_NEAR(s.limitsUpperRight, extents.max.x + margin, extents.max.y + margin, kExact);
    // The drawing still has what every drawing has.
    EXPECT_NE(doc.Layers().Lookup(u"0"), nullptr);
    EXPECT_NE(doc.TextStyles().Lookup(u"STANDARD"), nullptr);
    EXPECT_NE(doc.Linetypes().Lookup(u"CONTINUOUS"), nullptr);

    // The paper space's line is left out, and said.
    EXPECT_TRUE(OnLayer(u"E_PAPER").empty());
    EXPECT_EQ(report.leftOut.at("paper space"), 1);
}

TEST_P(DxfEzdxfFilesTest, LaterKindsAreConverted) {
    if (IsR12()) GTEST_SKIP() << "release 12 has none of them";
    const CDxfReadReport report = ReadFile(GetParam());
    // Centre (0,0), major axis (4,0), ratio 0.5, parameters 0 to pi/2.
    const CDrawEntity* ellipseEntity = OneOn(u"E_ELLIPSE");
    ASSERT_NE(ellipseEntity, nullptr);
    EXPECT_EQ(ellipseEntity->GetType(), kElementEllipse);
    const CArcEntity* ellipse = ellipseEntity->AsArc();
    EXPECT_POINT_NEAR(ellipse->PointAt(ellipse->start), 4, 0, kExact);
    EXPECT_POINT_NEAR(ellipse->PointAt(ellipse->end), 0, 2, kExact);
    // A whole ellipse is the closed curve.
    const CCircleEntity* whole = OneOn(u"E_FULLELLIPSE")->AsCircle();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->radius, 3);
    EXPECT_EQ(whole->ratio, 0.5);
    EXPECT_NEAR(whole->axisAngle, kHalfPi, kExact);

    // 0xFF0000 is index 1 (release 2000 has no true colours: ByLayer); lineweight 50 is 0.5 mm.
    EXPECT_EQ(OneOn(u"E_TRUECOLOR")->GetColourIndex(),
              std::string(GetParam()) == "R2000" ? kColourByLayer : 1);
    EXPECT_EQ(OneOn(u"E_TRUECOLOR")->lineweight, 0.5);

    // The square 10 x 10 less the hole 4 x 4.
    double area = 0.0;
    for (const CDrawEntity* piece : OnLayer(u"E_HATCH")) {
        ASSERT_NE(piece->AsSolid(), nullptr);
        area += Area(piece->AsSolid()->corners);
    }
    EXPECT_NEAR(area, 84, 1e-9);
    EXPECT_TRUE(OnLayer(u"E_PATTERN").empty());
    EXPECT_EQ(report.leftOut.at("HATCH with patterns"), 1);
    EXPECT_EQ(report.leftOut.at("XLINE"), 1);

    const CInsertEntity* dimension = OneOn(u"E_DIMENSION")->AsInsert();
    ASSERT_NE(dimension, nullptr);
    EXPECT_EQ(dimension->blockName.substr(0, 2), u"*D");
    EXPECT_FALSE(dimension->children.IsEmpty());
}

TEST_P(DxfEzdxfFilesTest, SplinesAreFlattenedWithinTheDrawingsTolerance) {
    if (IsR12()) GTEST_SKIP() << "release 12 has no splines";
    ReadFile(GetParam());
    const CPolylineEntity* spline = OneOn(u"E_SPLINE")->AsPolyline();
    ASSERT_NE(spline, nullptr);
    // Four control points of degree 3 with clamped knots: the Bezier curve of them.
    const auto bezier = [](double t) {
        const double u = 1 - t;
        const CDrawPoint p[4] = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
        return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) +
               p[3] * (t * t * t);
    };
    std::vector<CDrawPoint> curve;
    for (int i = 0; i <= 20000; ++i) curve.push_back(bezier(i / 20000.0));
    const auto distance = [&curve](const CDrawPoint& p) {
        double best = 1e300;
        for (const CDrawPoint& q : curve) best = std::min(best, Distance(p, q));
        return best;
    };
    CDrawBox extents;
    for (const CDrawEntity* entity : doc.Entities()) {
        CDrawBox box;
        if (entity->GetExtents(box)) extents.Grow(box);
    }
    const double tolerance =
        1e-4 * std::max(extents.max.x - extents.min.x, extents.max.y - extents.min.y);
    ASSERT_GT(spline->children.Count(), 4u);
    EXPECT_POINT_NEAR(spline->children.Head()->entity->AsLine()->start, 0, 0, kExact);
    EXPECT_POINT_NEAR(spline->children.Tail()->entity->AsLine()->end, 4, 0, kExact);
    for (const CDrawEntity* segment : spline->children) {
        const CLineEntity* chord = segment->AsLine();
        ASSERT_NE(chord, nullptr);
        EXPECT_LT(distance(chord->start), 1e-3 * tolerance);
        EXPECT_LT(distance((chord->start + chord->end) * 0.5), tolerance);
    }
}

// Each version's file read with its entities in pieces is the file read in order.
TEST_P(DxfEzdxfFilesTest, ReadInPiecesTheFileIsTheFileReadInOrder) {
    ASSERT_TRUE(s_made) << "dxf_ezdxf_make.py failed";
    std::ifstream in(s_folder / (std::string(GetParam()) + ".dxf"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    for (const size_t pieceBytes : {64u, 300u})
        EXPECT_GT(ExpectSameReadInPieces(bytes, pieceBytes), 1u) << pieceBytes;
}

INSTANTIATE_TEST_SUITE_P(Versions, DxfEzdxfFilesTest,
                         testing::Values("R12", "R2000", "R2004", "R2007", "R2010", "R2013",
                                         "R2018"));

class DxfEzdxfCodePageTest : public DxfEzdxfFilesTest {};

TEST_P(DxfEzdxfCodePageTest, AFileInItsCodePageReadsAsUnicode) {
    ReadFile(GetParam());
    EXPECT_EQ(OneOn(u"E_CYRILLIC")->AsText()->text,
              u"\u041f\u0440\u0438\u0432\u0435\u0442");
}

INSTANTIATE_TEST_SUITE_P(CodePages, DxfEzdxfCodePageTest, testing::Values("cyrillic"));

}  // namespace
