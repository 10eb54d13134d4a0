// The render context: the mapping of the portrait view and its rounding, the inverse, the
// clip to the limits, the background, unusable client rectangles and the selection pattern.
#include "render/render_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/drawing_settings.h"
#include "model/process_state.h"
#include "platform/surface.h"

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;

// The handheld's portrait view: client (0, 0, 240, 268) over the A4 sheet.
class RenderContextTest : public testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        surface.SetBackgroundColour(kWhite);
    }

    CSurface surface = *CSurface::Create(240, 268, PixelFormat::rgb32);
    CDrawingSettings settings;
    const CDeviceRect client{0, 0, 240, 268};
};

TEST_F(RenderContextTest, PortraitViewMapsTheSheet) {
    const CRenderContext ctx(surface, client, settings);
    EXPECT_TRUE(ctx.IsUsable());
    EXPECT_EQ(ctx.drawRect, (CDeviceRect{1, 1, 238, 266}));
    // Height-bound 297/265 beats width-bound 210/237.
    EXPECT_DOUBLE_EQ(ctx.scaleX, 297.0 / 265.0);
    EXPECT_EQ(ctx.scaleY, ctx.scaleX);
    EXPECT_EQ(ctx.WorldToPixel({0, 0}), (CDevicePoint{1, 266}));
    EXPECT_EQ(ctx.WorldToPixel({105, 148.5}), (CDevicePoint{95, 133}));
    EXPECT_EQ(ctx.WorldToPixel({210, 297}), (CDevicePoint{188, 1}));
    EXPECT_EQ(ctx.rop2, Rop2::copyPen);
    EXPECT_EQ(ctx.penWidth, 1);
    EXPECT_EQ(ctx.parentInsert, nullptr);
    EXPECT_EQ(surface.GetBackgroundMode(), BackgroundMode::transparent);
}

TEST_F(RenderContextTest, HalfPixelFollowsTheSignOfTheOffset) {
    const CRenderContext ctx(surface, client, settings);
    const double s = ctx.scaleX;
    struct Case {
        double pixelsX, pixelsY;
        CDevicePoint expected;
    };
    const Case cases[] = {
        {-0.5, -0.5, {0, 267}},  // trunc(-0.5 - 0.5 + 1) = 0; 266 - trunc(-1) = 267
        {0.5, 0.5, {2, 265}},    // trunc(0.5 + 0.5 + 1) = 2; 266 - trunc(1) = 265
        // The sum -0.3 + 1 is positive, but the offset is not: trunc(0.2) = 0.
        {-0.3, -0.3, {0, 266}},
        {0.3, 0.3, {1, 266}},
        {10.49, 20.51, {11, 245}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ctx.WorldToPixel({c.pixelsX * s, c.pixelsY * s}), c.expected)
            << c.pixelsX << ", " << c.pixelsY;
    }
}

TEST_F(RenderContextTest, PixelToWorldUndoesTheMapping) {
    settings.viewOrigin = {-12.25, 30.5};
    const CRenderContext ctx(surface, client, settings);
    EXPECT_EQ(ctx.PixelToWorld({1, 266}), settings.viewOrigin);
    EXPECT_EQ(ctx.PixelToWorld({11, 256}), settings.viewOrigin + CDrawPoint(10, 10) * ctx.scaleX);
    // Within half a pixel left of the origin the half pixel is taken off although the sum
    // with drawRect.left is positive: such points land one pixel further left (see
    // HalfPixelFollowsTheSignOfTheOffset), so the walk steps over that strip.
    for (double x = -30.0; x < 250.0; x += 7.31) {
        for (double y = 20.0; y < 340.0; y += 11.17) {
            const CDrawPoint back = ctx.PixelToWorld(ctx.WorldToPixel({x, y}));
            EXPECT_LT(std::fabs(back.x - x), ctx.scaleX / 2) << x << ", " << y;
            EXPECT_LT(std::fabs(back.y - y), ctx.scaleY / 2) << x << ", " << y;
        }
    }
}

TEST_F(RenderContextTest, WideViewTakesTheScaleFromTheWidth) {
    settings.viewSize = {400, 100};
    const CRenderContext ctx(surface, client, settings);
    EXPECT_DOUBLE_EQ(ctx.scaleX, 400.0 / 237.0);
    EXPECT_DOUBLE_EQ(ctx.upperRight.x, 400.0);
    EXPECT_GT(ctx.upperRight.y, 100.0);
    EXPECT_DOUBLE_EQ(ctx.upperRight.y, 265 * (400.0 / 237.0));
}

TEST_F(RenderContextTest, ClipCoversTheLimitsInsideTheDrawableArea) {
    // The sheet's limits end at (188, 1): the clip stops one pixel past them.
    {
        const CRenderContext ctx(surface, client, settings);
        EXPECT_EQ(ctx.clipRect, (CDeviceRect{1, 1, 189, 267}));
        EXPECT_EQ(surface.GetClipRect(), ctx.clipRect);
    }
    // Limits around the whole view: the drawable area with right and bottom one larger.
    settings.limitsLowerLeft = {-100, -100};
    settings.limitsUpperRight = {1000, 1000};
    const CRenderContext ctx(surface, client, settings);
    EXPECT_EQ(ctx.clipRect, (CDeviceRect{1, 1, 239, 267}));
}

TEST_F(RenderContextTest, ClearBackgroundPaintsOutsideAndInsideTheLimits) {
    surface.FillSolidRect({0, 0, 240, 268}, 0x123456);
    surface.SetBackgroundColour(kWhite);
    CRenderContext ctx(surface, client, settings);
    EXPECT_EQ(ctx.backgroundColour, kWhite);
    EXPECT_EQ(ctx.outsideColour, 0xE0E0E0u);
    ctx.ClearBackground();
    EXPECT_EQ(surface.GetPixel(100, 100), kWhite);     // inside the limits
    EXPECT_EQ(surface.GetPixel(188, 266), kWhite);     // the clip's last pixel
    EXPECT_EQ(surface.GetPixel(189, 100), 0xE0E0E0u);  // right of the limits
    EXPECT_EQ(surface.GetPixel(0, 0), 0xE0E0E0u);      // the frame
    EXPECT_EQ(surface.GetPixel(239, 267), 0xE0E0E0u);
    EXPECT_EQ(surface.GetClipRect(), ctx.clipRect);

    // Any background but exact white counts as black.
    surface.SetBackgroundColour(0xFFFFFE);
    const CRenderContext dark(surface, client, settings);
    EXPECT_EQ(dark.backgroundColour, 0u);
    EXPECT_EQ(dark.outsideColour, 0x101010u);
}

// Each pass has its own selection pattern in its own pixels; the shared "SELECTED" linetype
// keeps its start pattern, and so do the passes made before.
TEST_F(RenderContextTest, EachPassHasItsOwnSelectionPatternInPixels) {
    constexpr double kDash = 2.8284271247462;
    settings.linetypeScale = 2.0;
    const CRenderContext ctx(surface, client, settings);
    const std::vector<double> scaled = ctx.SelectionLinetype().elements();
    ASSERT_EQ(scaled.size(), 2u);
    EXPECT_DOUBLE_EQ(scaled[0], ctx.scaleX / 2.0 * kDash);
    EXPECT_DOUBLE_EQ(scaled[1], -ctx.scaleX / 2.0 * kDash);
    EXPECT_EQ(ctx.SelectionLinetype().name, u"SELECTED");

    // Linetype scale 0 counts as 1 here instead of dividing by zero; a wider view, a larger
    // pixel.
    settings.linetypeScale = 0.0;
    settings.viewSize = {420, 594};
    const CRenderContext unscaled(surface, client, settings);
    const std::vector<double> elements = unscaled.SelectionLinetype().elements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_DOUBLE_EQ(elements[0], unscaled.scaleX * kDash);
    EXPECT_DOUBLE_EQ(elements[1], -unscaled.scaleX * kDash);

    EXPECT_EQ(ctx.SelectionLinetype().elements(), scaled);
    EXPECT_EQ(SharedLinetypes().selected.elements(), (std::vector<double>{2.0, -2.0}));
}

// The display values travel with the pass: each starts at 0.125 mm per pixel and a Default of
// 0 mm, whatever another pass set.
TEST_F(RenderContextTest, DisplayValuesBelongToThePass) {
    CRenderContext paint(surface, client, settings);
    paint.lineweightDisplayScale = 0.0;
    paint.defaultLineweight = 0.5;
    const CRenderContext export_(surface, client, settings);
    EXPECT_EQ(export_.lineweightDisplayScale, kDefaultLineweightDisplayScale);
    EXPECT_EQ(kDefaultLineweightDisplayScale, 0.125);
    EXPECT_EQ(export_.defaultLineweight, 0.0);
}

TEST_F(RenderContextTest, TooSmallClientIsUnusableAndTouchesNothing) {
    struct Case {
        CDeviceRect client;
        CDrawSize view;
        bool usable;
    };
    const Case cases[] = {
        {{0, 0, 3, 100}, {210, 297}, false},  // no drawable width
        {{0, 0, 100, 3}, {210, 297}, false},  // no drawable height
        {{0, 0, 0, 0}, {210, 297}, false},
        {{0, 0, 4, 4}, {210, 297}, true},   // one drawable pixel each way
        {{0, 0, 240, 268}, {0, 0}, false},  // a view window without size
        {{0, 0, 240, 268}, {-210, 297}, false},
    };
    for (const Case& c : cases) {
        settings.viewSize = c.view;
        surface.FillSolidRect({0, 0, 240, 268}, 0x123456);
        surface.SetBackgroundColour(kWhite);
        CRenderContext ctx(surface, c.client, settings);
        EXPECT_EQ(ctx.IsUsable(), c.usable) << c.client.right << " x " << c.client.bottom;
        if (c.usable) continue;
        EXPECT_TRUE(std::isfinite(ctx.scaleX));
        EXPECT_GT(ctx.scaleX, 0.0);
        EXPECT_TRUE(surface.GetClipRect()->IsEmpty());
        ctx.ClearBackground();
        EXPECT_EQ(surface.GetPixel(1, 1), 0x123456u);
    }
}

TEST_F(RenderContextTest, FarPointsSaturateInsteadOfOverflowing) {
    const CRenderContext ctx(surface, client, settings);
    EXPECT_EQ(ctx.WorldToPixel({1e300, -1e300}),
              (CDevicePoint{kPixelCoordinateLimit, 266 + kPixelCoordinateLimit}));
    EXPECT_EQ(ctx.WorldToPixel({std::nan(""), 0}).x, -kPixelCoordinateLimit);
}

}  // namespace

// The paired mapping of the flattening loops against MapToPixel: points on and beside the half
// pixels where rounding turns, both signed zeros, offsets either side of the origin, points far
// enough to saturate, infinities and NaN, at scales from fine to coarse and with the origin off
// zero; and many random points over each view.
TEST(MapToPixelPairedTest, GivesMapToPixelsPixels) {
    const double kNan = std::nan("");
    const double kInf = std::numeric_limits<double>::infinity();
    struct View {
        CDrawPoint origin;
        double scale;
        CDeviceRect drawRect;
    };
    const View views[] = {{{0, 0}, 297.0 / 265.0, {1, 1, 238, 266}},
                          {{-20, -10}, 0.0137, {1, 1, 1917, 1077}},
                          {{105.25, -3e5}, 1e-7, {0, 0, 4000, 3000}},
                          {{0, 0}, 1e6, {1, 1, 14, 14}},
                          {{-0.0, 0.0}, 1.0, {-5, -7, 5, 7}}};
    std::mt19937_64 random(7);
    for (const View& view : views) {
        std::vector<double> offsets = {0.0,  -0.0, 0.5,   -0.5,  1.5,    -1.5, 1e-300,
                                       -1e-300, 1e30, -1e30, kInf,  -kInf,  kNan};
        for (int k = -3; k <= 3; ++k) {
            const double half = (k + 0.5) * view.scale;
            for (const double near : {half, std::nextafter(half, kInf), std::nextafter(half, -kInf)}) {
                offsets.push_back(near);
            }
        }
        std::uniform_real_distribution<double> spread(-3000 * view.scale, 3000 * view.scale);
        for (int i = 0; i < 2000; ++i) offsets.push_back(spread(random));
        for (const double dx : offsets) {
            for (const double dy : {offsets[static_cast<size_t>(std::abs(dx * 7)) % offsets.size()],
                                    dx, -dx, 0.0, kNan}) {
                const CDrawPoint p{view.origin.x + dx, view.origin.y + dy};
                SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
                ASSERT_EQ(MapToPixelPaired(p, view.origin, view.scale, view.scale, view.drawRect),
                          MapToPixel(p, view.origin, view.scale, view.scale, view.drawRect));
            }
        }
    }
}
