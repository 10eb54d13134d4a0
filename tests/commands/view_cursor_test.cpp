// The XOR cursor: each style's figure to the pixel, removal restoring the window exactly, and
// the paint drawing a shown cursor again over its copy.
#include "commands/view_cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "commands/point_request_engine.h"
#include "commands/velmar_cad_view.h"
#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "platform/surface.h"
#include "tests/commands/view_test_doubles.h"

namespace {

constexpr int kWidth = 60;
constexpr int kHeight = 50;

// How many times the figure's strokes cover pixel (x, y), counted from the figure's rules:
// full-height and full-width lines through the cursor point, square outlines around the
// stored position.
int Coverage(int x, int y, int style, CDevicePoint cursor, CDevicePoint stored, bool aperture,
             int apertureHalf, int pickBoxHalf) {
    const auto onSquare = [&](int h) {
        return std::max(std::abs(x - stored.x), std::abs(y - stored.y)) == h;
    };
    int count = 0;
    if (style == kCursorCrosshair) {
        count += x == cursor.x;
        count += y == cursor.y;
        if (aperture) count += onSquare(apertureHalf);
    } else if (style == kCursorPickBox) {
        count += onSquare(pickBoxHalf);
    }
    return count;
}

class ViewCursorTest : public CViewTest {
protected:
    ViewCursorTest() : CViewTest(kWidth, kHeight) {
        document.Settings().viewOrigin = {0, 0};
        document.Settings().viewSize = {kWidth, kHeight};
        document.Settings().snapOn = false;
        document.Add(std::make_unique<CLineEntity>(5, 20, 55, 30, document.Settings()));
        ShowView();
    }
};

TEST_F(ViewCursorTest, EachStyleDrawsItsFigureInXorAndRemovingItRestoresThePixels) {
    struct Case {
        int style;
        bool objectSnap;
        CDevicePoint at;
    };
    const Case cases[] = {{kCursorCrosshair, false, {30, 20}},
                          {kCursorCrosshair, true, {30, 20}},
                          // The aperture may reach past the window's edges.
                          {kCursorCrosshair, true, {3, 45}},
                          {kCursorPickBox, true, {30, 20}},
                          {kCursorNone, true, {30, 20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " snap " << c.objectSnap);
        document.Settings().objectSnapOn = c.objectSnap;
        CInputEngine::SetCursorStyle(*view, c.style);
        view->OnDraw();
        CSurface copy = *window.surface.CreateCompatible(kWidth, kHeight);
        copy.BitBlt(0, 0, kWidth, kHeight, window.surface, 0, 0, RasterOp::srcCopy);

        view->UpdateCursor(true, c.at);
        ASSERT_TRUE(view->IsCursorShown());
        EXPECT_EQ(view->CursorPosition(), c.at);
        // The crosshair runs through the cursor point, which object snap may have moved to
        // the line's key point; the aperture stays on the position.
        const CDevicePoint cursor = view->WorldToPixel(view->CursorPoint());
        int changed = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const int coverage = Coverage(x, y, c.style, cursor, c.at, c.objectSnap,
                                              kApertureHalfSize, kPickBoxHalfSize);
                const ColorRef expected =
                    coverage % 2 ? copy.GetPixel(x, y) ^ 0xFFFFFF : copy.GetPixel(x, y);
                ASSERT_EQ(window.surface.GetPixel(x, y), expected) << x << "," << y;
                changed += coverage % 2;
            }
        }
        EXPECT_EQ(changed > 0, c.style != kCursorNone);

        // A repaint copies the picture and draws the cursor again over it.
        view->OnDraw();
        const ColorRef top = window.surface.GetPixel(cursor.x, 0);
        EXPECT_EQ(top, c.style == kCursorCrosshair ? (copy.GetPixel(cursor.x, 0) ^ 0xFFFFFF)
                                                   : copy.GetPixel(cursor.x, 0));

        view->UpdateCursor(false);
        EXPECT_FALSE(view->IsCursorShown());
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(window.surface.GetPixel(x, y), copy.GetPixel(x, y)) << x << "," << y;
        }
        // Showing twice or removing twice changes nothing.
        view->UpdateCursor(false);
        EXPECT_EQ(window.surface.GetPixel(c.at.x, 0), copy.GetPixel(c.at.x, 0));
    }
}

TEST_F(ViewCursorTest, GridSnapPutsTheCursorOnTheGridPoint) {
    document.Settings().snapOn = true;
    document.Settings().snapStep = 10;
    view->UpdateCursor(true, {33, 21});
    const CDrawPoint world = view->PixelToWorld({33, 21});
    const CDrawPoint snapped{std::round(world.x / 10) * 10, std::round(world.y / 10) * 10};
    EXPECT_EQ(view->CursorPoint(), snapped);
    EXPECT_EQ(view->RawPoint(), snapped);
    EXPECT_EQ(view->CursorPosition(), view->WorldToPixel(snapped));
}

// The cursor's sizes come from the host alone: an empty drawing will do.
class CursorSizes : public CViewTest {
protected:
    CursorSizes() : CViewTest(kWidth, kHeight) {}
};

TEST_F(CursorSizes, HighResolutionScreensHaveTheLargerApertureAndPickBox) {
    for (const bool high : {false, true}) {
        ShowView(high);
        EXPECT_EQ(view->ApertureHalfSize(), high ? 20 : 10);
        EXPECT_EQ(view->PickBoxHalfSize(), high ? 14 : 8);
    }
}

}  // namespace
