// Stroking the polyline's pieces: mitred outlines when solid, tapered dashes with square
// ends otherwise, tapered and clamped arc bands, and polylines drawn segment by segment.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/arc_segment.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/linetype.h"
#include "model/polyline_entity.h"
#include "render_fixture.h"

namespace {

class SegmentStrokeTest : public CRenderTest {
protected:
    // The rows of one column that differ from the background, top to bottom.
    std::vector<int> LitRows(int x) const {
        std::vector<int> rows;
        for (int y = 0; y < kSurfaceSize; ++y) {
            if (Lit(x, y)) rows.push_back(y);
        }
        return rows;
    }
    std::unique_ptr<CPolylineEntity> Polyline(const std::vector<CDrawPoint>& points, double width,
                                              bool closed) {
        auto polyline = std::make_unique<CPolylineEntity>(settings);
        polyline->closed = closed ? 1 : 0;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            auto segment = std::make_unique<CLineSegment>(points[i], points[i + 1], settings);
            segment->startWidth = segment->endWidth = width;
            polyline->AddSegment(std::move(segment), false);
        }
        polyline->RebuildJoins();
        return polyline;
    }
};

TEST_F(SegmentStrokeTest, WideTaperedSegmentFillsThePolygonOfItsCorners) {
    // From (10, 50) to (60, 50), widths 10 and 30: corners at rows 46 and 56 of column 11 and
    // rows 36 and 66 of column 61; halfway, column 36, the band is 20 wide.
    AddLineSegment({10, 50}, {60, 50}, 10, 30);
    Context(1.0);
    entities.Head()->entity->Draw(*ctx);
    EXPECT_EQ(LitRows(11), Columns({{46, 56}}));
    EXPECT_EQ(LitRows(36), Columns({{41, 61}}));
    EXPECT_EQ(LitRows(61), Columns({{36, 66}}));
    EXPECT_TRUE(LitRows(10).empty());
    EXPECT_TRUE(LitRows(62).empty());
}

TEST_F(SegmentStrokeTest, RightAngleTurnFillsTheSharedOuterMitre) {
    // (10, 10) -> (60, 10) -> (60, 60), width 10: both pieces reach the outer mitre point
    // (65, 5), pixel (66, 96), which square ends would leave open.
    auto polyline = Polyline({{10, 10}, {60, 10}, {60, 60}}, 10, false);
    Context(1.0);
    polyline->Draw(*ctx);
    EXPECT_TRUE(Lit(66, 96));
    EXPECT_TRUE(Lit(64, 94));
    EXPECT_FALSE(Lit(67, 97));
    // Inner mitre (55, 15): pixel (56, 86) is the corner of both outlines, and the pixel
    // diagonally inside the turn is left open.
    EXPECT_TRUE(Lit(56, 86));
    EXPECT_FALSE(Lit(55, 85));
}

TEST_F(SegmentStrokeTest, DashedWideSegmentDrawsTaperedDashesWithSquareEnds) {
    // Dashes of 10 with gaps of 10 from (10, 50) to (60, 50), width 10: three bands of 10
    // columns and the closing outline column each, 5 rows either side of row 51.
    CLinetype dashed(u"DASHED", u"Dashed", u"10, -10", false);
    settings.linetype = &dashed;
    CLineSegment& even = AddLineSegment({10, 50}, {60, 50}, 10, 10);
    Context(1.0);
    even.Draw(*ctx);
    EXPECT_EQ(LitColumns(51), Columns({{11, 21}, {31, 41}, {51, 61}}));
    EXPECT_EQ(LitColumns(46), LitColumns(56));
    EXPECT_EQ(LitColumns(46), Columns({{11, 21}, {31, 41}, {51, 61}}));

    // Widths 0 to 20 along 50: the last dash runs from 16 wide to 20 wide.
    entities.DeleteAll();
    CLineSegment& tapered = AddLineSegment({10, 50}, {60, 50}, 0, 20);
    Context(1.0);
    tapered.Draw(*ctx);
    EXPECT_EQ(LitRows(51), Columns({{43, 59}}));
    EXPECT_EQ(LitRows(61), Columns({{41, 61}}));
}

TEST_F(SegmentStrokeTest, ThinContinuousPolylineSetsEachPixelOnce) {
    // In XOR a pixel drawn twice would vanish: the joints (11, 91), (51, 91) and (51, 51)
    // stay, and the three 40-pixel pieces give 120 pixels.
    auto polyline = Polyline({{10, 10}, {50, 10}, {50, 50}, {10, 10}}, 0, true);
    Context(1.0);
    surface.SetRop2(Rop2::xorPen);
    ctx->rop2 = Rop2::xorPen;
    polyline->Draw(*ctx);
    EXPECT_TRUE(Lit(11, 91));
    EXPECT_TRUE(Lit(51, 91));
    EXPECT_TRUE(Lit(51, 51));
    EXPECT_EQ(LitCount(), 120);
}

TEST_F(SegmentStrokeTest, SelectedPolylineStrokesItsSegmentsInTheSelectedPattern) {
    // Each segment walks the 2*sqrt(2)-pixel pattern from its own start.
    auto polyline = Polyline({{0, 50}, {20, 50}, {40, 50}}, 0, false);
    polyline->SetSelected(true);
    Context(1.0);
    polyline->Draw(*ctx);
    EXPECT_EQ(
        LitColumns(51),
        Columns({{1, 3}, {7, 8}, {12, 14}, {18, 20}, {21, 23}, {27, 28}, {32, 34}, {38, 40}}));
    for (const CDrawEntity* segment : polyline->children) EXPECT_FALSE(segment->IsSelected());
}

TEST_F(SegmentStrokeTest, SegmentsWithoutWidthDrawAsTheirBaseEntities) {
    CLinetype dashed(u"DASHED", u"Dashed", u"5, -3", false);
    settings.linetype = &dashed;
    const CDrawPoint centre(50, 50);
    CLineEntity line({5, 20}, {95, 70}, settings);
    CArcEntity arc(centre, 30.0, 0.3, 4.0, settings);
    Context(1.0);
    line.Draw(*ctx);
    arc.Draw(*ctx);
    const std::vector<uint32_t> expected = Snapshot(surface);

    CLineSegment& straight = AddLineSegment({5, 20}, {95, 70}, 0, 0);
    CArcSegment& curved = AddArcSegment(centre, 30.0, 0.3, 4.0, 0, 0);
    Context(1.0);
    straight.Draw(*ctx);
    curved.Draw(*ctx);
    EXPECT_EQ(Snapshot(surface), expected);
}

TEST_F(SegmentStrokeTest, ArcSegmentTapersAlongItsPath) {
    // Centre (50, 50), radius 30, a quarter from angle 0 to pi/2. Entered at angle 0 with
    // widths 0 and 20: a point at (80, 50), pixel (81, 51), and a band from radius 20 to 40
    // at the top, column 51 from row 31 up to row 11.
    CArcSegment& forward = AddArcSegment({50, 50}, 30.0, 0.0, kHalfPi, 0, 20);
    Context(1.0);
    forward.Draw(*ctx);
    EXPECT_EQ(LitRows(51), Columns({{11, 31}}));
    EXPECT_EQ(LitColumns(51), (std::vector<int>{81}));

    // Entered at the end angle: wide at angle 0 (columns 71 to 91), narrow at the top.
    forward.pathStart = forward.PointAt(forward.end);
    ASSERT_TRUE(forward.IsReversed());
    Context(1.0);
    forward.Draw(*ctx);
    EXPECT_EQ(LitColumns(51), Columns({{71, 91}}));
    EXPECT_EQ(LitRows(51), (std::vector<int>{21}));
}

TEST_F(SegmentStrokeTest, ReversedArcSegmentDashesKeepTheWidthsOfTheirPlace) {
    // Dashes of 6 and gaps of 6 on radius 30 are 0.2 radians each. Entered at the end angle
    // with widths 0 and 20, the first dash at angle 0 is about 20 wide, as the solid band is.
    CLinetype dashed(u"DASHED", u"Dashed", u"6, -6", false);
    settings.linetype = &dashed;
    CArcSegment& reversed = AddArcSegment({50, 50}, 30.0, 0.0, kHalfPi, 0, 20);
    reversed.pathStart = reversed.PointAt(reversed.end);
    ASSERT_TRUE(reversed.IsReversed());
    Context(1.0);
    reversed.Draw(*ctx);
    EXPECT_EQ(LitColumns(51), Columns({{71, 91}}));
    // The last dash, from 1.2 to 1.4 radians, is narrow: about 3.5 wide at 1.3 radians, where
    // widths taken from the wrong end would make it about 16. Sampled four times a unit
    // along the radius, with up to a pixel and a half of rounding on either side.
    int across = 0;
    for (double r = 20; r <= 40; r += 0.25) {
        const CDevicePoint p = ctx->WorldToPixel({50 + r * std::cos(1.3), 50 + r * std::sin(1.3)});
        across += Lit(p.x, p.y) ? 1 : 0;
    }
    EXPECT_GT(across, 0);
    EXPECT_LE(across, 8 * 4);
}

TEST_F(SegmentStrokeTest, ArcSegmentWiderThanItsDiameterIsDrawnAsWideAsTheDiameter) {
    // Radius 10 about (50, 50) over a half turn, width 50: drawn 20 wide, from the centre out
    // to radius 20 (columns 31 to 71 on the centre row, rows 31 to 51 in the middle column).
    CArcSegment& wide = AddArcSegment({50, 50}, 10.0, 0.0, kPi, 50, 50);
    Context(1.0);
    wide.Draw(*ctx);
    EXPECT_EQ(LitColumns(51), Columns({{31, 71}}));
    EXPECT_EQ(LitRows(51), Columns({{31, 51}}));
    EXPECT_TRUE(LitColumns(30).empty());
}

}  // namespace
