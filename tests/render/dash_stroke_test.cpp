// Dashed lines and curves on the surface, pixel by pixel.
#include "render/dash_stroke.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/ellipse_shape.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/linetype.h"
#include "model/shared_linetypes.h"
#include "render_fixture.h"

namespace {

using DashedLineTest = CRenderTest;

TEST_F(DashedLineTest, PatternAtLinetypeScaleGivesDashesAtZeroOneAndAHalfAndThree) {
    // Dash 0.5, gap 0.25 at linetype scale 2: dashes of 1 at 0, 1.5 and 3 on a line of 4.
    // At 1/8 unit per pixel a unit is 8 pixels and the line starts at column 1.
    CLinetype pattern(u"P", u"P", u"0.5, -0.25", false);
    settings.linetype = &pattern;
    settings.linetypeScale = 2.0;
    CLineEntity& line = Add<CLineEntity>(0, 5, 4, 5);
    Context(0.125);
    line.Draw(*ctx);
    EXPECT_EQ(LitColumns(61), Columns({{1, 8}, {13, 20}, {25, 32}}));
    EXPECT_EQ(LitCount(), 24);

    // A dash running past the end is cut there.
    entities.DeleteAll();
    CLineEntity& shorter = Add<CLineEntity>(0, 5, 3.5, 5);
    Context(0.125);
    shorter.Draw(*ctx);
    EXPECT_EQ(LitColumns(61), Columns({{1, 8}, {13, 20}, {25, 28}}));
}

TEST_F(DashedLineTest, ContinuousIsOneDashAndAZeroLengthLineOnePixel) {
    CLineEntity& line = Add<CLineEntity>(10, 20, 40, 20);
    CLineEntity& dot = Add<CLineEntity>(60, 70, 60, 70);
    Context(1.0);
    line.Draw(*ctx);
    dot.Draw(*ctx);
    EXPECT_EQ(LitColumns(81), Columns({{11, 40}}));
    EXPECT_EQ(LitColumns(31), Columns({{61, 61}}));
    EXPECT_EQ(LitCount(), 31);
}

TEST_F(DashedLineTest, DensePatternDrawsSolid) {
    // Largest gap 0.5 at 0.5 units per pixel is one pixel, under sqrt(2).
    CLinetype dense(u"D", u"D", u"0.5, -0.5", false);
    settings.linetype = &dense;
    CLineEntity& line = Add<CLineEntity>(0, 10, 20, 10);
    Context(0.5);
    line.Draw(*ctx);
    EXPECT_EQ(LitColumns(81), Columns({{1, 40}}));
    // At 0.25 units per pixel the gaps are two pixels wide and show.
    Context(0.25);
    line.Draw(*ctx);
    EXPECT_EQ(LitColumns(61), Columns({{1, 2},
                                       {5, 6},
                                       {9, 10},
                                       {13, 14},
                                       {17, 18},
                                       {21, 22},
                                       {25, 26},
                                       {29, 30},
                                       {33, 34},
                                       {37, 38},
                                       {41, 42},
                                       {45, 46},
                                       {49, 50},
                                       {53, 54},
                                       {57, 58},
                                       {61, 62},
                                       {65, 66},
                                       {69, 70},
                                       {73, 74},
                                       {77, 78},
                                       // the dash that starts at the end point
                                       {81, 81}}));
}

TEST_F(DashedLineTest, HugeCoordinatesStillCrossTheView) {
    CLineEntity& line = Add<CLineEntity>(-1e30, 50, 1e30, 50);
    Context(1.0);
    line.Draw(*ctx);
    EXPECT_EQ(LitColumns(51), Columns({{1, 101}}));  // the whole clip
}

using DashedArcTest = CRenderTest;

TEST_F(DashedArcTest, CircleReachesItsFourExtremes) {
    // Radius 20 pixels about (50, 50): pixel (51, 51) is the centre.
    CCircleEntity& circle = Add<CCircleEntity>(CDrawPoint(50, 50), 20.0);
    Context(1.0);
    circle.Draw(*ctx);
    EXPECT_TRUE(Lit(71, 51));
    EXPECT_TRUE(Lit(51, 31));
    EXPECT_TRUE(Lit(31, 51));
    EXPECT_TRUE(Lit(51, 71));
    EXPECT_FALSE(Lit(51, 51));
    EXPECT_FALSE(Lit(72, 51));
    EXPECT_FALSE(Lit(70, 51));
    // Every pixel lit lies within a pixel of the circle.
    for (int y = 0; y < kSurfaceSize; ++y) {
        for (int x = 0; x < kSurfaceSize; ++x) {
            if (Lit(x, y)) {
                EXPECT_NEAR(std::hypot(x - 51, y - 51), 20.0, 1.0) << x << ", " << y;
            }
        }
    }
}

TEST_F(DashedArcTest, EllipseTurnsWithItsAxis) {
    // Major radius 20 along +y, minor radius 10 along x.
    CArcEntity& ellipse = Add<CArcEntity>(CDrawPoint(50, 50), 20.0, 0.5, kHalfPi, 0.0, kTwoPi);
    Context(1.0);
    ellipse.Draw(*ctx);
    EXPECT_TRUE(Lit(51, 31));   // parameter 0: (50, 70)
    EXPECT_TRUE(Lit(41, 51));   // parameter pi/2: (40, 50)
    EXPECT_TRUE(Lit(51, 71));   // parameter pi: (50, 30)
    EXPECT_TRUE(Lit(61, 51));   // parameter 3pi/2: (60, 50)
    EXPECT_FALSE(Lit(71, 51));  // no x extent of 20
}

TEST_F(DashedArcTest, PatternIsMeasuredAlongTheArc) {
    // Dashes of 10 and gaps of 10 on radius 40 are a quarter radian each: dashes over
    // [0, 0.25], [0.5, 0.75], [1, 1.25] and [1.5, pi/2].
    CLinetype pattern(u"P", u"P", u"10, -10", false);
    settings.linetype = &pattern;
    CArcEntity& arc = Add<CArcEntity>(CDrawPoint(10, 10), 40.0, 0.0, kHalfPi);
    Context(1.0);
    arc.Draw(*ctx);
    // Whether any pixel within reach of the curve's point at t is lit.
    const auto litNear = [&](double t, int reach) {
        const CDevicePoint p = ctx->WorldToPixel({10 + 40 * std::cos(t), 10 + 40 * std::sin(t)});
        for (int y = p.y - reach; y <= p.y + reach; ++y) {
            for (int x = p.x - reach; x <= p.x + reach; ++x) {
                if (Lit(x, y)) return true;
            }
        }
        return false;
    };
    // The middle of each dash, and of each gap (5 pixels from the nearest dash).
    for (const double t : {0.125, 0.625, 1.125, 1.53}) EXPECT_TRUE(litNear(t, 1)) << t;
    for (const double t : {0.375, 0.875, 1.375}) EXPECT_FALSE(litNear(t, 3)) << t;
}

TEST_F(DashedArcTest, RadiusZeroDrawsNothingAndPixelRadiusZeroOnePixel) {
    CCircleEntity& point = Add<CCircleEntity>(CDrawPoint(50, 50), 0.0);
    Context(1.0);
    point.Draw(*ctx);
    EXPECT_EQ(LitCount(), 0);

    // Radius 0.1 pixel: both ends flatten to the pixel (51, 51); the single pixel is drawn
    // as the line from its right neighbour back to it, which sets that neighbour.
    CCircleEntity& tiny = Add<CCircleEntity>(CDrawPoint(50, 50), 0.1);
    tiny.Draw(*ctx);
    EXPECT_EQ(LitCount(), 1);
    EXPECT_TRUE(Lit(52, 51));
}

// A damaged drawing can hold any angles; the dash walk over them must still end.
TEST_F(DashedArcTest, HugeAnglesAndSweepsOfDamagedArcsEnd) {
    CLinetype pattern(u"P", u"P", u"10, -10", false);
    settings.linetype = &pattern;
    CArcEntity& far = Add<CArcEntity>(CDrawPoint(50, 50), 20.0, 0.0, kHalfPi);
    far.start = 1e30;
    far.end = 1e30 + 1e15;
    CArcEntity& long_ = Add<CArcEntity>(CDrawPoint(50, 50), 20.0, 0.0, kHalfPi);
    long_.end = 1e30;
    Context(1.0);
    far.Draw(*ctx);
    long_.Draw(*ctx);
    EXPECT_GT(LitCount(), 0);
    for (int y = 0; y < kSurfaceSize; ++y) {
        for (int x = 0; x < kSurfaceSize; ++x) {
            if (Lit(x, y)) {
                EXPECT_NEAR(std::hypot(x - 51, y - 51), 20.0, 1.5) << x << ", " << y;
            }
        }
    }
}

}  // namespace

// Dash walks visit only the stretches of a path that can reach the clip, starting at the dash
// the walk from the path's start has there. The pictures must be exactly those of the walk
// over the whole path: each case is drawn culled to the view and again with the context's
// clip rectangle grown far past the path (the surface keeps its clip to the view), which walks
// every dash.
class BoundedWalkTest : public CRenderTest {
protected:
    static constexpr int32_t kEverywhere = int32_t{1} << 28;

    void SetUp() override {
        CRenderTest::SetUp();
        settings.linetype = &pattern;
        settings.linetypeScale = 1.37;
        // Five thousand dashes of 0.001 with gaps of 0.001 and one of 2 (so not drawn solid).
        for (int i = 0; i < 5000; ++i) {
            fine.AddElement(0.001);
            fine.AddElement(i == 4999 ? -2.0 : -0.001);
        }
    }

    CLinetype fine{u"FINE", u"FINE", u"", false};

    // The entities drawn culled, then walked whole.
    std::pair<std::vector<uint32_t>, std::vector<uint32_t>> CulledAndWhole() {
        Context(1.0);
        entities.DrawAll(*ctx);
        std::vector<uint32_t> culled = Snapshot(surface);
        Context(1.0);
        ctx->clipRect = {-kEverywhere, -kEverywhere, kEverywhere, kEverywhere};
        entities.DrawAll(*ctx);
        return {std::move(culled), Snapshot(surface)};
    }

    // An arc of the ellipse (radius, ratio, axis angle) placed so that parameter t lies on
    // `through`, from t - sweep / 2 to t + sweep / 2.
    CArcEntity& AddEllipticArcThrough(const CDrawPoint& through, double t, double radius,
                                      double ratio, double axis, double sweep) {
        const CDrawPoint local(radius * std::cos(t), radius * ratio * std::sin(t));
        const CDrawPoint turned(local.x * std::cos(axis) - local.y * std::sin(axis),
                                local.x * std::sin(axis) + local.y * std::cos(axis));
        return Add<CArcEntity>(through - turned, radius, ratio, axis, t - sweep / 2, t + sweep / 2);
    }

    // Dashes and gaps of uneven lengths, so that a seek landing a dash off shows.
    CLinetype pattern{u"P", u"P", u"2.3, -1.1, 0.3, -1.2", false};
};

TEST_F(BoundedWalkTest, CulledWalksDrawExactlyThePixelsOfTheWholeWalk) {
    const CDrawPoint mid(50, 50);
    struct Case {
        const char* name;
        std::function<void()> add;
    };
    const Case cases[] = {
        {"long line", [&] { Add<CLineEntity>(-3000, -2050, 3100, 2100); }},
        {"long wide line",
         [&] { Add<CLineEntity>(3000, -1000, -2900, 1200).lineweight = 0.5; }},  // 4 pixels
        {"tapered line",
         [&] {
             AddLineSegment({-2000, 2750}, {2200, -2850}, 0.0, 14.0);
         }},
        {"circle", [&] { Add<CCircleEntity>(CDrawPoint(60, -1440), 1500.0); }},
        {"wide circle",
         [&] { Add<CCircleEntity>(CDrawPoint(-700, 700), 1000.0).lineweight = 0.375; }},
        {"ellipse", [&] { AddEllipticArcThrough(mid, 2.0, 2600, 0.35, 0.6, kTwoPi); }},
        {"flat ellipse", [&] { AddEllipticArcThrough(mid, 0.05, 3000, 0.02, -0.4, kTwoPi); }},
        {"arc",
         [&] {
             AddEllipticArcThrough({30, 70}, 4.0, 1200, 1.0, 0.0, 2.5);
         }},
        {"arc segment",
         [&] {
             AddArcSegment({50, -750}, 800.0, 0.5, 2.6, 3.0, 20.0);
         }},
        {"selected line",
         [&] {
             settings.linetype = &SharedLinetypes().continuous;
             Add<CLineEntity>(-2500, 2000, 2600, -1900).SetSelected(true);
         }},
        {"selected circle",
         [&] {
             settings.linetype = &SharedLinetypes().continuous;
             Add<CCircleEntity>(CDrawPoint(1200, 40), 1170.0).SetSelected(true);
         }},
        {"five thousand dashes",
         [&] {
             settings.linetype = &fine;
             settings.linetypeScale = 1.0;
             Add<CLineEntity>(-1500, 20, 1500, 80);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entities.DeleteAll();
        settings.linetype = &pattern;
        settings.linetypeScale = 1.37;
        c.add();
        const auto [culled, whole] = CulledAndWhole();
        EXPECT_EQ(culled, whole);

        // The case shows: some of the path crosses the view.
        EXPECT_GT(LitCount(), 20);
    }
}

// Paths of 1e15 units and of infinite or NaN size: finite ones draw what crosses the view, in
// a time that follows the view (a hang is the test's timeout); the others draw nothing.
TEST_F(BoundedWalkTest, HugeAndInfinitePathsFinish) {
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::function<void(double)> add;
    };
    // Each path passes through (50, 50), along row 51 of the picture.
    const Case cases[] = {
        {"line", [&](double s) { Add<CLineEntity>(50 - s, 50, 50 + s, 50); }},
        {"tapered line",
         [&](double s) {
             AddLineSegment({50 - s, 50}, {50 + s, 50}, 0.5, 1.0);
         }},
        {"arc",
         [&](double s) {
             Add<CArcEntity>(CDrawPoint(50, 50 - s), s, kHalfPi - 0.1, kHalfPi + 0.1);
         }},
        {"circle", [&](double s) { Add<CCircleEntity>(CDrawPoint(50, 50 - s), s); }},
        {"ellipse",
         [&](double s) {
             // The major axis upright: the top of the curve is its end at parameter 0.
             Add<CArcEntity>(CDrawPoint(50, 50 - s), s, 0.5, kHalfPi, 0.0, kTwoPi);
         }},
        {"arc segment",
         [&](double s) {
             AddArcSegment({50, 50 - s}, s, kHalfPi - 0.1, kHalfPi + 0.1, 0.5, 1.0);
         }},
        {"reference",
         [&](double s) {
             auto reference =
                 std::make_unique<CInsertEntity>(u"B", CDrawPoint(), 1.0, 1.0, 0.0, settings);
             reference->children.AddTail(std::make_unique<CLineEntity>(49, 50, 51, 50, settings));
             reference->children.AddTail(
                 std::make_unique<CCircleEntity>(CDrawPoint(50, 49), 1.0, settings));
             reference->Scale(CScaleTransform(CDrawPoint(50, 50), s, s));
             entities.AddTail(std::move(reference));
         }},
        // So flat that its dashes crowd far below a pixel at the tip in the view: the walk
        // there is held to the view's size and the rest of the curve drawn solid.
        {"flat ellipse tip",
         [&](double s) { Add<CArcEntity>(CDrawPoint(50 - s, 50), s, 1e-16, 0.0, 0.0, kTwoPi); }},
        {"selected line",
         [&](double s) {
             settings.linetype = &SharedLinetypes().continuous;
             Add<CLineEntity>(50 - s, 50, 50 + s, 50).SetSelected(true);
         }},
        {"five thousand dashes",
         [&](double s) {
             settings.linetype = &fine;
             settings.linetypeScale = 1.0;
             Add<CLineEntity>(50 - s, 50, 50 + s, 50);
         }},
    };
    for (const Case& c : cases) {
        for (const double size : {1e15, infinity, std::nan("")}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(size));
            entities.DeleteAll();
            settings.linetype = &pattern;
            settings.linetypeScale = 1.37;
            c.add(size);
            Context(1.0);
            entities.DrawAll(*ctx);
            if (!std::isfinite(size)) {
                EXPECT_EQ(LitCount(), 0);
                continue;
            }
            const int onRow = static_cast<int>(LitColumns(51).size());
            EXPECT_GT(onRow, 20);
            EXPECT_EQ(LitCount(), onRow);
        }
    }
    // The five thousand dashes on a line of 2e6 as well.
    entities.DeleteAll();
    settings.linetype = &fine;
    settings.linetypeScale = 1.0;
    Add<CLineEntity>(-1e6, 50, 1e6, 50);
    Context(1.0);
    entities.DrawAll(*ctx);
    EXPECT_GT(LitCount(), 20);
}
