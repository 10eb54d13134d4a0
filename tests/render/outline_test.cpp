// The outline primitives against corners and point counts worked out by hand.
#include "render/outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "model/angles.h"
#include "render_fixture.h"

namespace {

using Outline = std::array<CDevicePoint, 4>;

class OutlineTest : public CRenderTest {
protected:
    // One unit per pixel: world (x, y) is pixel (1 + trunc(x + 0.5), 101 - trunc(y + 0.5)).
    CRenderContext& Pen(int32_t width) {
        CRenderContext& c = Context(1.0);
        c.penWidth = width;
        return c;
    }
};

bool HasRepeats(const std::vector<CDevicePoint>& points) {
    for (size_t i = 1; i < points.size(); ++i) {
        if (points[i] == points[i - 1]) return true;
    }
    return false;
}

TEST_F(OutlineTest, WideLineCorners) {
    // Pen 4: half width 2. Level: offsets (0, 2) about (11, 91) and (31, 91).
    Outline out;
    EXPECT_TRUE(WideLineOutline(Pen(4), {10, 10}, 1.0, 0.0, 20.0, out));
    EXPECT_EQ(out, (Outline{{{11, 93}, {11, 89}, {31, 89}, {31, 93}}}));

    // At 45 degrees: offsets round(2 * 0.7071) = 1; the end (24.14, 24.14) is (25, 77).
    const double d = std::sqrt(0.5);
    EXPECT_TRUE(WideLineOutline(Pen(4), {10, 10}, d, d, 20.0, out));
    EXPECT_EQ(out, (Outline{{{12, 92}, {10, 90}, {24, 76}, {26, 78}}}));

    // Shorter than a pixel: the line across the stroke at the start.
    EXPECT_FALSE(WideLineOutline(Pen(4), {10, 10}, 1.0, 0.0, 0.5, out));
    EXPECT_EQ(out[0], (CDevicePoint{11, 93}));
    EXPECT_EQ(out[1], (CDevicePoint{11, 89}));
}

TEST_F(OutlineTest, ThinLineIsItsTwoEndPixels) {
    Outline out;
    for (const int32_t width : {0, 1}) {
        EXPECT_FALSE(WideLineOutline(Pen(width), {10, 10}, 0.0, 1.0, 5.0, out));
        EXPECT_EQ(out[0], (CDevicePoint{11, 91}));
        EXPECT_EQ(out[1], (CDevicePoint{11, 86}));
    }
    // Both ends on one pixel: the second moves right, so the line sets the first.
    EXPECT_FALSE(WideLineOutline(Pen(1), {10, 10}, 1.0, 0.0, 0.2, out));
    EXPECT_EQ(out[0], (CDevicePoint{11, 91}));
    EXPECT_EQ(out[1], (CDevicePoint{12, 91}));
}

TEST_F(OutlineTest, TaperedSegmentTakesItsOwnWidths) {
    // Widths 2 and 6 units: half widths 1 at the start and 3 at the end.
    Outline out;
    EXPECT_TRUE(TaperedSegmentOutline(Pen(0), {10, 10}, 1.0, 0.0, 20.0, 2.0, 6.0, out));
    EXPECT_EQ(out, (Outline{{{11, 92}, {11, 90}, {31, 88}, {31, 94}}}));
    // Both under two pixels: a thin line, whatever the pen.
    EXPECT_FALSE(TaperedSegmentOutline(Pen(8), {10, 10}, 1.0, 0.0, 20.0, 1.5, 1.9, out));
    EXPECT_EQ(out[0], (CDevicePoint{11, 91}));
    EXPECT_EQ(out[1], (CDevicePoint{31, 91}));
}

TEST_F(OutlineTest, ArcStepsPerEighthGrowWithTheRadiusUpTo512) {
    std::vector<CDevicePoint> points;
    // A radius of a million pixels is held at 512 steps per eighth of a turn; its chords are
    // far longer than a pixel, so no point repeats.
    EXPECT_FALSE(FlattenArc(Pen(0), {0, 0}, 1e6, 0.0, kPi / 4, 0.0, 1.0, points));
    EXPECT_EQ(points.size(), 513u);
    EXPECT_FALSE(FlattenArc(Pen(0), {0, 0}, 1e6, 0.0, kTwoPi, 0.0, 1.0, points));
    EXPECT_EQ(points.size(), 4097u);

    // Radius 3 pixels: steps of pi/12, 24 around; neighbouring pixels that repeat are dropped.
    EXPECT_FALSE(FlattenArc(Pen(0), {50, 50}, 3.0, 0.0, kTwoPi, 0.0, 1.0, points));
    EXPECT_LE(points.size(), 25u);
    EXPECT_GE(points.size(), 12u);
    EXPECT_FALSE(HasRepeats(points));
    EXPECT_EQ(points.front(), (CDevicePoint{54, 51}));

    // Radius 600 pixels takes 4096 steps whose chords are under a pixel.
    EXPECT_FALSE(FlattenArc(Pen(0), {50, 50}, 600.0, 0.0, kTwoPi, 0.0, 1.0, points));
    EXPECT_LT(points.size(), 4097u);
    EXPECT_FALSE(HasRepeats(points));
}

TEST_F(OutlineTest, WideArcIsABandAroundTheCurve) {
    // Pen 4 on radius 20: the forward pass runs 2 units inside, the backward pass outside.
    std::vector<CDevicePoint> points;
    EXPECT_TRUE(FlattenArc(Pen(4), {50, 50}, 20.0, 0.0, kPi, 0.0, 1.0, points));
    EXPECT_EQ(points.front(), (CDevicePoint{69, 51}));  // (68, 50)
    EXPECT_EQ(points.back(), (CDevicePoint{73, 51}));   // (72, 50)
    EXPECT_FALSE(HasRepeats(points));
    for (const CDevicePoint& p : points) {
        const double r = std::hypot(p.x - 51, p.y - 51);
        EXPECT_TRUE(std::fabs(r - 18) <= 1 || std::fabs(r - 22) <= 1) << p.x << ", " << p.y;
    }
}

TEST_F(OutlineTest, TaperedArcOfNoLengthKeepsItsStartWidth) {
    // A dot of a pattern on a wide arc: widths 4 and 8, radius 20, at parameter 0. Without
    // its own rule the width would be 0/0.
    std::vector<CDevicePoint> points;
    EXPECT_TRUE(FlattenTaperedArc(Pen(0), {50, 50}, 20.0, 0.0, 0.0, 0.0, 1.0, 4.0, 8.0, points));
    EXPECT_EQ(points, (std::vector<CDevicePoint>{{73, 51}, {69, 51}}));

    // Widths under two pixels are the plain flattening.
    std::vector<CDevicePoint> plain;
    FlattenTaperedArc(Pen(0), {50, 50}, 20.0, 0.0, kPi, 0.0, 1.0, 1.0, 1.5, points);
    FlattenArc(Pen(0), {50, 50}, 20.0, 0.0, kPi, 0.0, 1.0, plain);
    EXPECT_EQ(points, plain);
}

TEST_F(OutlineTest, TaperedArcGrowsFromStartToEnd) {
    // Widths 2 and 10 over half a turn of radius 30: radius 31 .. 35 outside, 29 .. 25 inside.
    std::vector<CDevicePoint> points;
    EXPECT_TRUE(FlattenTaperedArc(Pen(0), {50, 50}, 30.0, 0.0, kPi, 0.0, 1.0, 2.0, 10.0, points));
    EXPECT_EQ(points.front(), (CDevicePoint{82, 51}));  // (81, 50)
    EXPECT_EQ(points.back(), (CDevicePoint{80, 51}));   // (79, 50)
    EXPECT_FALSE(HasRepeats(points));
    // Half way the half width is 3: (50, 83) outside and (50, 77) inside.
    EXPECT_NE(std::find(points.begin(), points.end(), CDevicePoint{51, 18}), points.end());
    EXPECT_NE(std::find(points.begin(), points.end(), CDevicePoint{51, 24}), points.end());
}

TEST_F(OutlineTest, OutputRuleFillsPolygonsAndLinesTheRest) {
    CRenderContext& c = Pen(0);
    surface.SelectPen({PenStyle::solid, kBlack});
    surface.SelectBrush(CBrush::Solid(kRed));
    const std::vector<CDevicePoint> square = {{10, 10}, {10, 14}, {14, 14}, {14, 10}};
    DrawOutline(c, square, false);  // an open polyline: no fill, no closing edge
    EXPECT_EQ(surface.GetPixel(10, 12), kBlack);
    EXPECT_EQ(surface.GetPixel(12, 10), kWhite);
    EXPECT_EQ(surface.GetPixel(12, 12), kWhite);
    DrawOutline(c, square, true);
    EXPECT_EQ(surface.GetPixel(12, 12), kRed);
    EXPECT_EQ(surface.GetPixel(12, 10), kBlack);
    DrawOutline(c, std::vector<CDevicePoint>{{20, 20}, {25, 20}}, false);
    EXPECT_EQ(LitColumns(20), Columns({{20, 24}}));
    EXPECT_EQ(surface.GetCurrentPosition(), (CDevicePoint{25, 20}));
}

}  // namespace
