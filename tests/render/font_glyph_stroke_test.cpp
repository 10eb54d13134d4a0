// Glyph placement and glyph stroking: the mapping of glyph points, arcs as elliptical arcs
// for upright text and as chords for slanted text, on the surface pixel by pixel.
#include "render/glyph_stroke.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model/angles.h"
#include "model/vector_font.h"
#include "render_fixture.h"

namespace {

CGlyphPlacement Placement(CDrawPoint origin, CDrawPoint centre, double theta, double sx, double sy,
                          double shear = 0.0, double advanceOffset = 0.0) {
    CGlyphPlacement placement;
    placement.origin = origin;
    placement.rotation = CRotateTransform(centre, theta);
    placement.scaleX = sx;
    placement.scaleY = sy;
    placement.shear = shear;
    placement.advanceOffset = advanceOffset;
    return placement;
}

TEST(GlyphPlacement, MapsGlyphPointsThroughScaleShearAdvanceAndRotation) {
    struct Case {
        CGlyphPlacement placement;
        CDrawPoint glyphPoint, expected;
    };
    const Case cases[] = {
        // X = (1 + 1) * 2 = 4, Y = 3.
        {Placement({10, 20}, {10, 20}, 0, 2, 3, 0, 1), {1, 1}, {14, 23}},
        // X = 4 + 0.5 * 3 = 5.5, Y = 3, then a quarter turn about (10, 20).
        {Placement({10, 20}, {10, 20}, kHalfPi, 2, 3, 0.5, 1), {1, 1}, {7, 25.5}},
        // A second line: the origin has moved down, the centre with it, half a turn.
        {Placement({10, 15}, {10, 20}, kPi, 1, 1), {0, 0}, {10, 25}},
        // Mirrored both ways.
        {Placement({0, 0}, {0, 0}, 0, -2, -4, 0, 0.5), {1, 1}, {-3, -4}},
    };
    for (const Case& c : cases) {
        const CDrawPoint point = c.placement.Map(c.glyphPoint.x, c.glyphPoint.y);
        EXPECT_NEAR(point.x, c.expected.x, 1e-12);
        EXPECT_NEAR(point.y, c.expected.y, 1e-12);
    }
}

TEST(GlyphPlacement, UprightArcBecomesEllipseWithAnglesMirroredByTheScaleSigns) {
    const GlyphArc arc{0.5f, 0.5f, 0.5f, 0.25f, 1.0f};
    const double pi = 3.1415927410125732;  // pi in single precision
    struct Case {
        double sx, sy, theta;
        CDrawPoint centre;
        double radius, ratio, from, to;
    };
    const Case cases[] = {
        // Width factor 2 at height 1: twice as wide as high.
        {2, 1, 0, {1, 0.5}, 1.0, 0.5, 0.25, 1.0},
        {1, -1, 0, {0.5, -0.5}, 0.5, 1.0, -1.0, -0.25},
        {-1, 1, 0, {-0.5, 0.5}, 0.5, 1.0, pi - 1.0, pi - 0.25},
        {-1, -1, 0, {-0.5, -0.5}, 0.5, 1.0, pi + 0.25, pi + 1.0},
        {3, 6, 0.3, {0, 0}, 1.5, 2.0, 0.25, 1.0},
    };
    for (const Case& c : cases) {
        CGlyphPlacement placement = Placement({0, 0}, {0, 0}, c.theta, c.sx, c.sy);
        CGlyphEllipticArc ellipse;
        ASSERT_TRUE(placement.ArcAsEllipse(arc, ellipse));
        if (c.theta == 0) {
            EXPECT_EQ(ellipse.shape.centre, c.centre);
        }
        EXPECT_EQ(ellipse.shape.radius, c.radius);
        EXPECT_EQ(ellipse.shape.ratio, c.ratio);
        EXPECT_EQ(ellipse.shape.axisAngle, c.theta);
        EXPECT_DOUBLE_EQ(ellipse.from, c.from);
        EXPECT_DOUBLE_EQ(ellipse.to, c.to);
    }
}

TEST(GlyphPlacement, SlantedArcIsChordsOfAtMostAnEighthOfAHalfTurn) {
    // Oblique 15 degrees: points at every pi/8 from the start, the last at the end.
    const double k = std::tan(15.0 * kPi / 180.0);
    const CGlyphPlacement placement = Placement({10, 20}, {10, 20}, 0, 2, 2, k);
    const GlyphArc arc{0.5f, 0.5f, 0.5f, 0.0f, 1.0f};  // 1 rad: chords at 0, pi/8, 2pi/8, end
    std::vector<CDrawPoint> points;
    placement.ArcChordPoints(arc, points);
    const double angles[] = {0.0, kPi / 8, kPi / 4, 1.0};
    ASSERT_EQ(points.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const double gy = 0.5 + 0.5 * std::sin(angles[i]);
        const double gx = 0.5 + 0.5 * std::cos(angles[i]);
        EXPECT_NEAR(points[i].x, 10 + gx * 2 + k * gy * 2, 1e-12);
        EXPECT_NEAR(points[i].y, 20 + gy * 2, 1e-12);
    }
    // A whole circle: sixteen chords.
    placement.ArcChordPoints({0.5f, 0.5f, 0.5f, 0.0f, kTwoPiSingle}, points);
    EXPECT_EQ(points.size(), 17u);
}

TEST(GlyphPlacement, DamagedArcsDrawAtMostOneTurnOrNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float huge = std::numeric_limits<float>::max();
    struct Case {
        GlyphArc arc;
        bool draws;
    };
    const Case cases[] = {
        {{0, 0, 1, nan, 1}, false},       // not a number
        {{0, 0, 1, 0, inf}, false},       // endless
        {{0, 0, 1, -inf, 0}, false},      // endless
        {{0, 0, 1, 20, 1}, false},        // backwards by more than a turn
        {{0, 0, 1, -huge, 0}, true},      // one turn of it
        {{0, 0, 1, 1e30f, 1e30f}, true},  // far out: brought back to the first turn
        {{0, 0, 1, 0, 1000}, true},       // many turns: one
    };
    for (const Case& c : cases) {
        for (const double shear : {0.0, 0.25}) {
            const CGlyphPlacement placement = Placement({0, 0}, {0, 0}, 0, 1, 1, shear);
            CGlyphEllipticArc ellipse;
            std::vector<CDrawPoint> chords;
            EXPECT_EQ(placement.ArcAsEllipse(c.arc, ellipse), c.draws);
            placement.ArcChordPoints(c.arc, chords);
            EXPECT_EQ(chords.empty(), !c.draws);
            EXPECT_LE(chords.size(), 17u);
            if (c.draws) {
                EXPECT_LE(ellipse.to - ellipse.from, kTwoPi);
                EXPECT_LE(std::abs(ellipse.from), 2 * kTwoPi);
            }
        }
    }
}

using GlyphStrokeTest = CRenderTest;

TEST_F(GlyphStrokeTest, SegmentIsAPixelLineFromItsFirstEndToItsSecond) {
    CGlyph glyph;
    glyph.segments = {{0, 0, 1, 0}};
    Context(1.0);
    // (10, 50) to (30, 50): columns 11 to 30 of row 51, the end pixel left out.
    StrokeGlyph(*ctx, glyph, Placement({10, 50}, {10, 50}, 0, 20, 20));
    EXPECT_EQ(LitColumns(51), Columns({{11, 30}}));
    EXPECT_EQ(LitCount(), 20);
}

TEST_F(GlyphStrokeTest, UprightArcWithWidthFactorTwoIsAnEllipseTwiceAsWideAsHigh) {
    CGlyph glyph;
    glyph.arcs = {{0.5f, 0.5f, 0.5f, 0.0f, kTwoPiSingle}};
    Context(1.0);
    // Height 40, width factor 2, from (10, 30): centre (50, 50), semi-axes 40 and 20, so
    // x from 10 to 90 (columns 11 to 91) and y from 30 to 70 (rows 71 up to 31).
    StrokeGlyph(*ctx, glyph, Placement({10, 30}, {10, 30}, 0, 80, 40));
    int left = kSurfaceSize, right = -1, top = kSurfaceSize, bottom = -1;
    for (int y = 0; y < kSurfaceSize; ++y) {
        for (int x = 0; x < kSurfaceSize; ++x) {
            if (!Lit(x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    EXPECT_EQ(left, 11);
    EXPECT_EQ(right, 91);
    EXPECT_EQ(top, 31);
    EXPECT_EQ(bottom, 71);
    EXPECT_TRUE(Lit(51, 31));
    EXPECT_TRUE(Lit(51, 71));
    EXPECT_TRUE(Lit(11, 51));
    EXPECT_TRUE(Lit(91, 51));
    EXPECT_FALSE(Lit(51, 51));
}

TEST_F(GlyphStrokeTest, SlantedArcIsDrawnAsItsChords) {
    // 1.5 radians of a circle of radius 90 pixels slanted by oblique 15 degrees: four
    // chords (at 0, pi/8, pi/4, 3pi/8 and 1.5), whose middles lie up to 1.7 pixels inside
    // the curve.
    CGlyph glyph;
    glyph.arcs = {{0.0f, 0.0f, 1.0f, 0.0f, 1.5f}};
    const double k = std::tan(15.0 * kPi / 180.0);
    Context(1.0);
    StrokeGlyph(*ctx, glyph, Placement({5, 5}, {5, 5}, 0, 90, 90, k));

    CSurface expected = *CSurface::Create(kSurfaceSize, kSurfaceSize, PixelFormat::rgb32);
    expected.FillSolidRect({0, 0, kSurfaceSize, kSurfaceSize}, kWhite);
    const auto pixel = [&](double t) {
        const double y = 90 * std::sin(t);
        return ctx->WorldToPixel({5 + 90 * std::cos(t) + k * y, 5 + y});
    };
    for (int i = 0; i < 4; ++i) {
        const CDevicePoint from = pixel(i * kPi / 8);
        const CDevicePoint to = pixel(i == 3 ? 1.5 : (i + 1) * kPi / 8);
        expected.MoveTo(from.x, from.y);
        expected.LineTo(to.x, to.y);
    }
    int differing = 0;
    for (int y = 0; y < kSurfaceSize; ++y) {
        for (int x = 0; x < kSurfaceSize; ++x) {
            differing += surface.GetPixel(x, y) != expected.GetPixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(LitCount(), 100);
}

TEST_F(GlyphStrokeTest, UprightArcsFollowTheContextLinetypeSegmentsStaySolid) {
    // The selection pattern dashes glyph arcs (2.83-pixel dashes and gaps); the text's
    // stroke puts "CONTINUOUS" in place of any other linetype.
    CGlyph glyph;
    glyph.arcs = {{0.5f, 0.5f, 0.5f, 0.0f, kTwoPiSingle}};
    Context(1.0);
    StrokeGlyph(*ctx, glyph, Placement({10, 10}, {10, 10}, 0, 80, 80));
    const int solid = LitCount();
    Context(1.0);
    ctx->linetype = &ctx->SelectionLinetype();
    StrokeGlyph(*ctx, glyph, Placement({10, 10}, {10, 10}, 0, 80, 80));
    const int dashed = LitCount();
    EXPECT_GT(dashed, solid / 3);
    EXPECT_LT(dashed, solid * 2 / 3);

    glyph.arcs.clear();
    glyph.segments = {{0, 0, 1, 0}};
    Context(1.0);
    ctx->linetype = &ctx->SelectionLinetype();
    StrokeGlyph(*ctx, glyph, Placement({10, 50}, {10, 50}, 0, 20, 20));
    EXPECT_EQ(LitCount(), 20);
}

TEST_F(GlyphStrokeTest, DamagedArcsEndTheirStroke) {
    CGlyph glyph;
    glyph.arcs = {{0, 0, 1, -std::numeric_limits<float>::max(), 0},
                  {0, 0, 1, 1e30f, 1e30f},
                  {0, 0, std::numeric_limits<float>::infinity(), 0, 1},
                  {0, 0, std::numeric_limits<float>::quiet_NaN(), 0, 1}};
    for (const double shear : {0.0, 0.5}) {
        Context(1.0);
        ctx->linetype = &ctx->SelectionLinetype();
        StrokeGlyph(*ctx, glyph, Placement({50, 50}, {50, 50}, 0, 10, 10, shear));
        // The first arc is one whole turn of radius 10 about (50, 50).
        EXPECT_GT(LitCount(), 0);
    }
}

}  // namespace
