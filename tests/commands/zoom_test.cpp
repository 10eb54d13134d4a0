// Zoom, scrolling, Insertion Base and the gestures run end to end through the scripted loop:
// the view window they leave, the clamps at the limits, the undo step and what they leave alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "commands/command_scope.h"
#include "commands/gestures.h"
#include "commands/scrolling.h"
#include "commands/velmar_cad_view.h"
#include "commands/zoom_commands.h"
#include "model/layer.h"
#include "model/line_entity.h"
#include "model/shared_linetypes.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "platform/profile_store.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "platform/surface.h"
#include "render/render_context.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/commands/view_test_doubles.h"
#include "tests/platform/temp_folder.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;

struct CViewWindow {
    CDrawPoint origin;
    CDrawSize size;
    bool operator==(const CViewWindow&) const = default;
};

class ZoomTest : public CViewTest {
protected:
    ZoomTest() : CViewTest(kWidth, kHeight) {
        document.Settings().snapOn = false;
        ShowView();
        view->OnDraw();
        document.SetModifiedFlag(false);
        loop.SetCommandReceiver([this](unsigned id) {
            commands.push_back(id);
            view->OnCommand(id);
        });
        loop.SetScrollReceiver([this](ScrollBarKind bar, int code) { Scroll(*view, bar, code); });
    }

    CViewWindow Shown() const {
        return {document.Settings().viewOrigin, document.Settings().viewSize};
    }
    void SetView(const CDrawPoint& origin, const CDrawSize& size) {
        document.Settings().viewOrigin = origin;
        document.Settings().viewSize = size;
    }
    void Run(unsigned commandId) {
        ASSERT_TRUE(view->OnCommand(commandId));
        EXPECT_EQ(view->CurrentCommand(), 0u);
    }
    // The command's run undone and redone leaves the window before and after it exactly.
    void ExpectUndoRestores(const CViewWindow& before) {
        const CViewWindow after = Shown();
        ASSERT_NE(after, before);
        Run(ID_EDIT_UNDO);
        EXPECT_EQ(Shown(), before);
        Run(ID_EDIT_REDO);
        EXPECT_EQ(Shown(), after);
    }
    // The window lies inside the limits.
    void ExpectInsideLimits() const {
        const CDrawingSettings& s = document.Settings();
        EXPECT_GE(s.viewOrigin.x, s.limitsLowerLeft.x);
        EXPECT_GE(s.viewOrigin.y, s.limitsLowerLeft.y);
        EXPECT_LE(s.viewOrigin.x + s.viewSize.width, s.limitsUpperRight.x);
        EXPECT_LE(s.viewOrigin.y + s.viewSize.height, s.limitsUpperRight.y);
    }
    std::vector<unsigned> commands;
};

TEST_F(ZoomTest, ZoomAllShowsTheLimitsAndUndoRestoresTheWindow) {
    SetView({50, 60}, {20, 30});
    const CViewWindow before = Shown();
    Run(ID_VIEW_ZOOM_ALL);
    EXPECT_EQ(Shown(), (CViewWindow{{0, 0}, {210, 297}}));
    EXPECT_TRUE(document.IsModified());
    ExpectUndoRestores(before);
}

// The drawable area of 240 x 320 is 237 x 317 pixels: a fitted window has that shape.
constexpr double kAreaShape = 317.0 / 237.0;

// Zoom All shows the sheet only; a drawing that lies beside it needs the extents.
TEST_F(ZoomTest, ZoomExtentsFitsTheObjectsOffTheSheetInTheMiddleOfTheView) {
    CDrawingSettings& settings = document.Settings();
    document.Add(std::make_unique<CLineEntity>(300.0, 400.0, 340.0, 420.0, settings));
    document.Add(std::make_unique<CLineEntity>(320.0, 380.0, 330.0, 390.0, settings));
    // An object on a layer that is off does not pull the view away.
    CLayer* zero = settings.layer;
    settings.layer = new CLayer(u"Off", CLayer::flagOff, &SharedLinetypes().continuous, 7, 0.0);
    document.Layers().Add(settings.layer);
    document.Add(std::make_unique<CLineEntity>(5000.0, 5000.0, 5100.0, 5100.0, settings));
    settings.layer = zero;
    document.SetModifiedFlag(false);

    const CViewWindow before = Shown();
    Run(ID_VIEW_ZOOM_EXTENTS);
    // The box (300, 380) to (340, 420) and 5 % of it on each side: 44 wide, the area's shape
    // makes it higher, about the box's centre.
    const CViewWindow fitted = Shown();
    EXPECT_DOUBLE_EQ(fitted.size.width, 44);
    EXPECT_DOUBLE_EQ(fitted.size.height, 44 * kAreaShape);
    EXPECT_DOUBLE_EQ(fitted.origin.x + fitted.size.width / 2, 320);
    EXPECT_DOUBLE_EQ(fitted.origin.y + fitted.size.height / 2, 400);
    EXPECT_TRUE(document.IsModified());
    // Every corner of the box shows inside the drawable area.
    view->OnDraw();
    for (const CDrawPoint corner : {CDrawPoint{300, 380}, CDrawPoint{340, 420}}) {
        const CDevicePoint at = view->WorldToPixel(corner);
        EXPECT_GT(at.x, 1);
        EXPECT_LT(at.x, kWidth - 2);
        EXPECT_GT(at.y, 1);
        EXPECT_LT(at.y, kHeight - 2);
    }
    ExpectUndoRestores(before);

    // Again it changes nothing and opens no step: Undo still takes the zoom back.
    Run(ID_VIEW_ZOOM_EXTENTS);
    EXPECT_EQ(Shown(), fitted);
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Shown(), before);
}

TEST_F(ZoomTest, ZoomExtentsWithoutFiniteExtentsShowsTheSheetAndNeverAWindowWithoutArea) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::vector<std::array<double, 4>> lines;
        CViewWindow expected;
    };
    const CViewWindow sheet{{0, 0}, {210, 297}};
    const Case cases[] = {
        {"an empty drawing", {}, sheet},
        {"a line that is not a number", {{nan, 10, 20, nan}}, sheet},
        {"a line past the double range", {{inf, 0, 1, 1}}, sheet},
        {"lines whose window would be wider than the double range",
         {{-1.7e308, 0, -1.7e308, 1}, {1.7e308, 0, 1.7e308, 1}},
         sheet},
        // A horizontal line fits as a square: 40 and the margins, widened to the area's shape.
        {"a horizontal line beside an infinite one",
         {{inf, 0, 1, 1}, {10, 10, 50, 10}},
         {{8, 10 - 22 * kAreaShape}, {44, 44 * kAreaShape}}},
        // A point has no size: the window keeps its size and centres on it.
        {"a line without length", {{500, 500, 500, 500}}, {{490, 485}, {20, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document.OnNewDocument();
        for (const auto& [x1, y1, x2, y2] : c.lines)
            document.Add(std::make_unique<CLineEntity>(x1, y1, x2, y2, document.Settings()));
        SetView({50, 60}, {20, 30});
        Run(ID_VIEW_ZOOM_EXTENTS);
        EXPECT_DOUBLE_EQ(Shown().origin.x, c.expected.origin.x);
        EXPECT_DOUBLE_EQ(Shown().origin.y, c.expected.origin.y);
        EXPECT_DOUBLE_EQ(Shown().size.width, c.expected.size.width);
        EXPECT_DOUBLE_EQ(Shown().size.height, c.expected.size.height);
        view->OnDraw();
    }
}

TEST_F(ZoomTest, ZoomInAboutPointsNearTheUpperRightKeepsTheViewInsideTheLimits) {
    for (const CDrawPoint centre :
         {CDrawPoint{205, 292}, CDrawPoint{205, 150}, CDrawPoint{5, 292}, CDrawPoint{205, 5}}) {
        SCOPED_TRACE(testing::Message() << centre.x << "," << centre.y);
        SetView({0, 0}, {210, 297});
        view->OnDraw();
        const CDrawSize visible = VisibleWorldSize(*view);
        Tap(centre);
        Post(ID_PROMPT_STOP);
        const CViewWindow before = Shown();
        Run(ID_VIEW_ZOOM_IN);
        EXPECT_DOUBLE_EQ(Shown().size.width, visible.width / 2);
        EXPECT_DOUBLE_EQ(Shown().size.height, visible.height / 2);
        ExpectInsideLimits();
        ExpectUndoRestores(before);
    }
}

TEST_F(ZoomTest, ZoomOutPastTheLimitsGivesTheirWidthOrHeight) {
    SetView({100, 100}, {80, 80});
    view->OnDraw();
    Tap({105, 150});
    Tap({105, 150});
    Post(ID_PROMPT_STOP);
    Run(ID_VIEW_ZOOM_OUT);
    const CViewWindow shown = Shown();
    // Twice what was visible is wider than the sheet: the view is the sheet's width, at the
    // left edge, and as high as it takes.
    EXPECT_EQ(shown.origin.x, 0);
    EXPECT_EQ(shown.size.width, 210);
    EXPECT_EQ(shown.size.height, 297);
    EXPECT_EQ(shown.origin.y, 0);
}

TEST_F(ZoomTest, DefaultAtTheCentrePromptTurnsTheDirectionWithoutZooming) {
    Post(ID_PROMPT_DEFAULT);
    Post(ID_PROMPT_STOP);
    const CViewWindow before = Shown();
    Run(ID_VIEW_ZOOM_IN);
    EXPECT_EQ(Shown(), before);
    EXPECT_FALSE(document.IsModified());
    ASSERT_EQ(frame.prompts.size(), 2u);
    EXPECT_EQ(frame.prompts[0], LoadString(IDS_ZOOM_IN_CENTER));
    EXPECT_EQ(frame.prompts[1], LoadString(IDS_ZOOM_OUT_CENTER));
    // The combined button goes on in the direction chosen last.
    EXPECT_FALSE(view->Zoom().zoomIn);
}

TEST_F(ZoomTest, ZoomWindowShowsTheCornersUnclamped) {
    SetView({-20, -20}, {100, 100});
    view->OnDraw();
    // The second corner lies off the sheet, and the view goes there.
    const CDrawPoint a = Tap({30, 40});
    const CDrawPoint b = Tap({-10, 5});
    const CViewWindow before = Shown();
    Run(ID_VIEW_ZOOM_WINDOW);
    EXPECT_EQ(Shown(), (CViewWindow{{b.x, b.y}, {a.x - b.x, a.y - b.y}}));
    ExpectUndoRestores(before);
}

TEST_F(ZoomTest, ZoomWindowWithoutAreaChangesNothing) {
    // Identical corners, one row, one column.
    const std::vector<std::pair<CDrawPoint, CDrawPoint>> corners = {
        {{50, 60}, {50, 60}}, {{50, 60}, {120, 60}}, {{50, 60}, {50, 200}}};
    for (const auto& [first, second] : corners) {
        Tap(first);
        Tap(second);
        const CViewWindow before = Shown();
        Run(ID_VIEW_ZOOM_WINDOW);
        EXPECT_EQ(Shown(), before);
        EXPECT_FALSE(document.IsModified());
        EXPECT_FALSE(document.Journal().CanUndo());
    }
}

TEST_F(ZoomTest, ScrollsMoveHalfAScreenAndStopAtTheLimits) {
    SetView({80, 100}, {50, 50});
    view->OnDraw();
    const CDrawSize visible = VisibleWorldSize(*view);
    struct Case {
        ScrollBarKind bar;
        int code;
        CDrawPoint origin;
    };
    const double right = 210 - visible.width;
    const double top = 297 - visible.height;
    // Each scroll from the one before: left and right, then up to the top and down to the bottom.
    const Case cases[] = {
        {ScrollBarKind::horizontal, kScrollLineBack, {80 - visible.width / 2, 100}},
        {ScrollBarKind::horizontal, kScrollPageForward, {80, 100}},
        {ScrollBarKind::horizontal, kScrollLineForward, {80 + visible.width / 2, 100}},
        {ScrollBarKind::horizontal, kScrollPageForward, {80 + visible.width, 100}},
        {ScrollBarKind::horizontal, kScrollPageForward, {80 + 1.5 * visible.width, 100}},
        {ScrollBarKind::horizontal, kScrollLineForward, {right, 100}},
        {ScrollBarKind::vertical, kScrollLineBack, {right, 100 + visible.height / 2}},
        {ScrollBarKind::vertical, kScrollPageBack, {right, 100 + visible.height}},
        {ScrollBarKind::vertical, kScrollPageBack, {right, 100 + 1.5 * visible.height}},
        {ScrollBarKind::vertical, kScrollLineBack, {right, top}},
        {ScrollBarKind::vertical, kScrollLineForward, {right, top - visible.height / 2}},
    };
    // The last steps along each bar reach the limits and stop there.
    ASSERT_LT(right, 80 + 2 * visible.width);
    ASSERT_GT(right, 80 + 1.5 * visible.width);
    ASSERT_LT(top, 100 + 2 * visible.height);
    ASSERT_GT(top, 100 + 1.5 * visible.height);
    for (const Case& c : cases) {
        EXPECT_TRUE(Scroll(*view, c.bar, c.code));
        EXPECT_DOUBLE_EQ(Shown().origin.x, c.origin.x);
        EXPECT_DOUBLE_EQ(Shown().origin.y, c.origin.y);
    }
    ExpectInsideLimits();
    // Scrolling is not undone: no record was added.
    EXPECT_FALSE(document.Journal().CanUndo());
}

TEST_F(ZoomTest, AScrollThatChangesNothingLeavesTheDrawingUnmodified) {
    // The whole sheet shows: every direction is clamped back to where it is.
    for (const ScrollBarKind bar : {ScrollBarKind::horizontal, ScrollBarKind::vertical}) {
        for (const int code :
             {kScrollLineBack, kScrollLineForward, kScrollPageBack, kScrollPageForward}) {
            EXPECT_FALSE(Scroll(*view, bar, code));
        }
    }
    EXPECT_EQ(Shown(), (CViewWindow{{0, 0}, {210, 297}}));
    EXPECT_FALSE(document.IsModified());
}

TEST_F(ZoomTest, ScrollBarsFollowThePaintAndTheThumbMovesTheViewByItsPixels) {
    // The whole sheet: neither bar can scroll.
    EXPECT_FALSE(window.horizontal.CanScroll());
    EXPECT_FALSE(window.vertical.CanScroll());
    SetView({50, 60}, {50, 50});
    view->OnDraw();
    // 50 units over 237 pixels: the sheet is 210 / 50 * 237 pixels wide.
    const double scale = 50.0 / 237;
    EXPECT_EQ(window.horizontal.min, 1);
    EXPECT_EQ(window.horizontal.page, 238);
    EXPECT_NEAR(window.horizontal.max, 210 / scale, 1);
    EXPECT_NEAR(window.horizontal.position, 50 / scale + 1, 1);
    EXPECT_EQ(window.vertical.page, 317);
    EXPECT_NEAR(window.vertical.max, 297 / scale - 1, 1);
    EXPECT_TRUE(window.horizontal.CanScroll());
    EXPECT_TRUE(window.vertical.CanScroll());

    const CScrollBarState h = window.horizontal;
    const CScrollBarState v = window.vertical;
    EXPECT_TRUE(Scroll(*view, ScrollBarKind::horizontal, kScrollThumbTrack, h.position + 10));
    EXPECT_NEAR(Shown().origin.x, 50 + 10 * scale, 1e-9);
    // Down the vertical bar shows less of the sheet's top.
    EXPECT_TRUE(Scroll(*view, ScrollBarKind::vertical, kScrollThumbPosition, v.position + 20));
    EXPECT_NEAR(Shown().origin.y, 60 - 20 * scale, 1e-9);
    // The scroll set the bars at once.
    EXPECT_EQ(window.horizontal.position, h.position + 10);
    EXPECT_EQ(window.vertical.position, v.position + 20);
}

TEST_F(ZoomTest, ArrowKeysScrollWithoutACommandAndKeepTheKeyboardCursorsPoint) {
    SetView({50, 60}, {50, 50});
    view->OnDraw();
    const CDrawSize visible = VisibleWorldSize(*view);
    EXPECT_TRUE(view->OnKeyDown(kKeyRight));
    EXPECT_TRUE(loop.PumpAll());
    EXPECT_DOUBLE_EQ(Shown().origin.x, 50 + visible.width / 2);

    // During a request a key past the right edge scrolls, and the cursor comes back at the
    // world point the key reached.
    SetView({50, 60}, {50, 50});
    view->OnDraw();
    int step = 0;
    CDrawPoint kept;
    std::optional<CCommandScope> running(std::in_place, *view, ID_DRAW_LINE, 0u,
                                         CommandUndoStep::none);
    loop.SetFeeder([&] {
        switch (step++) {
            case 0:
                // The cursor at the right edge, then one pixel further.
                loop.PostPointer({PointerAction::move, {kWidth - 1, 150}});
                return true;
            case 1:
                view->OnKeyDown(kKeyRight);
                kept = view->ScrollFollowPoint();
                return true;
            case 2:
                return true;
            default:
                EXPECT_TRUE(view->IsCursorShown());
                EXPECT_EQ(view->CursorPosition(), view->WorldToPixel(kept));
                Post(ID_PROMPT_STOP);
                return true;
        }
    });
    const PointResult result =
        RequestFirstPoint(*view, IDS_LINE_START, IDS_LINE_START_LONG, Continuous).result;
    running.reset();
    EXPECT_EQ(result, PointResult::Cancelled);
    EXPECT_DOUBLE_EQ(Shown().origin.x, 50 + visible.width / 2);
    EXPECT_FALSE(view->ScrolledByKeyboard());
    EXPECT_GE(step, 4);
}

TEST_F(ZoomTest, InsertionBaseTakesAPointAndOpensTheSettingsButNotForTheDefault) {
    document.Settings().basePoint = {3, 4};
    Post(ID_PROMPT_DEFAULT);
    Run(ID_SETTINGS_INSERTION_BASE);
    EXPECT_EQ(document.Settings().basePoint, (CDrawPoint{3, 4}));
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(std::count(commands.begin(), commands.end(), ID_SETTINGS_DRAWING), 0);
    ASSERT_FALSE(frame.prompts.empty());
    EXPECT_EQ(frame.prompts.back(), u"Insertion Base point? <3, 4>");

    const CDrawPoint given = Tap({40, 50});
    Run(ID_SETTINGS_INSERTION_BASE);
    EXPECT_EQ(document.Settings().basePoint, given);
    EXPECT_TRUE(document.IsModified());
    // The settings come after the command, from the queue.
    EXPECT_TRUE(loop.PumpAll());
    EXPECT_EQ(std::count(commands.begin(), commands.end(), ID_SETTINGS_DRAWING), 1);
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(document.Settings().basePoint, (CDrawPoint{3, 4}));
}

TEST_F(ZoomTest, WheelNotchesZoomAboutThePointerAsOneUndoStep) {
    const CDevicePoint pointer{60, 200};
    const CDrawPoint under = view->PixelToWorld(pointer);
    const CViewWindow before = Shown();
    BeginViewGesture(*view);
    for (int notch = 0; notch < 4; ++notch) {
        ASSERT_TRUE(WheelZoom(*view, pointer, 1));
        // The point under the pointer stays there.
        const CDrawPoint now = view->PixelToWorld(pointer);
        EXPECT_NEAR(now.x, under.x, 1e-9);
        EXPECT_NEAR(now.y, under.y, 1e-9);
    }
    EndViewGesture(*view);
    EXPECT_NEAR(VisibleWorldSize(*view).width * std::pow(kWheelZoomPerNotch, 4), 237 * 297.0 / 317,
                1e-9);
    ExpectUndoRestores(before);

    // Out past the sheet: clamped to it as Zoom Out is.
    BeginViewGesture(*view);
    for (int notch = 0; notch < 12; ++notch) WheelZoom(*view, pointer, -1);
    EndViewGesture(*view);
    EXPECT_EQ(Shown(), (CViewWindow{{0, 0}, {210, 297}}));
}

TEST_F(ZoomTest, PanAndPinchWorkWhileARequestWaitsAndJoinItsUndoStep) {
    SetView({50, 60}, {50, 50});
    view->OnDraw();
    const CViewWindow before = Shown();
    const double scale = VisibleWorldSize(*view).width / 237;
    const CDrawPoint start = Tap({60, 70});
    CDrawPoint end;
    int step = 0;
    loop.SetFeeder([&] {
        switch (step++) {
            case 0:
                // Two fingers: a drag of 30 pixels left and 10 up, then a spread about their
                // centre.
                BeginViewGesture(*view);
                EXPECT_TRUE(PanByPixels(*view, -30, -10));
                EXPECT_NEAR(Shown().origin.x, 50 + 30 * scale, 1e-9);
                EXPECT_NEAR(Shown().origin.y, 60 - 10 * scale, 1e-9);
                EXPECT_TRUE(ZoomAboutPixel(*view, {120, 160}, 0.5));
                EndViewGesture(*view);
                // The request still waits.
                EXPECT_EQ(view->GetInputState(), InputState::Waiting);
                view->OnDraw();
                end = Tap({75, 85});
                Post(ID_PROMPT_STOP);
                return true;
            default:
                return false;
        }
    });
    Run(ID_DRAW_LINE);
    int lines = 0;
    for (const CDrawEntity* entity : document.Entities()) {
        const CLineEntity* line = entity->AsLine();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->start, start);
        EXPECT_EQ(line->end, end);
        ++lines;
    }
    EXPECT_EQ(lines, 1);
    // One Undo takes the line and the gesture's change of the view together.
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Shown(), before);
    EXPECT_TRUE(document.Entities().begin() == document.Entities().end() ||
                (*document.Entities().begin())->IsErased());
}

TEST_F(ZoomTest, PanStopsAtTheLimits) {
    SetView({10, 10}, {50, 50});
    view->OnDraw();
    // A drag to the right and down shows what lies left and above: the left edge stops it.
    EXPECT_TRUE(PanByPixels(*view, 1000, 10));
    EXPECT_EQ(Shown().origin.x, 0);
    EXPECT_FALSE(PanByPixels(*view, 1000, 0));
    ExpectInsideLimits();
}

// The window's pixels, and those of a full render of the view as it stands.
CSurface Copy(const CSurface& surface) {
    CSurface copy = *CSurface::Create(surface.Width(), surface.Height(), surface.Format());
    copy.BitBlt(0, 0, surface.Width(), surface.Height(), surface, 0, 0, RasterOp::srcCopy);
    return copy;
}

int64_t PixelsOf(const std::vector<CDeviceRect>& areas) {
    int64_t pixels = 0;
    for (const CDeviceRect& a : areas) pixels += int64_t{a.right - a.left} * (a.bottom - a.top);
    return pixels;
}

// A drag, the thumbs and the keys move the picture on the screen and render only what they
// uncover, with the pixels and scroll bars of a full render; a move after an edit, or by a
// fraction of a pixel, renders in full.
TEST_F(ZoomTest, PanAndScrollStepsRenderOnlyWhatTheyUncover) {
    CDrawingSettings& settings = document.Settings();
    settings.gridOn = true;
    for (int i = 0; i < 40; ++i) {
        const double x = 5 + (i * 37) % 200;
        const double y = 5 + (i * 53) % 280;
        document.Add(std::make_unique<CLineEntity>(x, y, x + 4, y + 3, settings));
    }
    SetView({40, 60}, {60, 80});
    view->OnDraw();
    CViewPaint& paint = *view->Paint();
    const int64_t client = int64_t{kWidth} * kHeight;
    const auto expectFullRenderPixels = [&] {
        const CSurface moved = Copy(window.surface);
        const CScrollBarState horizontal = window.horizontal;
        const CScrollBarState vertical = window.vertical;
        paint.DiscardBackBuffer();
        view->OnDraw();
        EXPECT_EQ(PixelsOf(paint.RenderedAreas()), client);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_EQ(moved.GetPixelValue(x, y), window.surface.GetPixelValue(x, y))
                    << x << ", " << y;
            }
        }
        EXPECT_EQ(horizontal, window.horizontal);
        EXPECT_EQ(vertical, window.vertical);
    };
    struct Step {
        const char* what;
        std::function<bool()> move;
    };
    const Step steps[] = {
        {"a drag", [&] { return PanByPixels(*view, 7, -5); }},
        {"a drag back", [&] { return PanByPixels(*view, -3, 9); }},
        {"the horizontal thumb",
         [&] {
             return Scroll(*view, ScrollBarKind::horizontal, kScrollThumbTrack,
                           window.horizontal.position + 11);
         }},
        {"the vertical thumb",
         [&] {
             return Scroll(*view, ScrollBarKind::vertical, kScrollThumbPosition,
                           window.vertical.position - 6);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.move());
        view->OnDraw();
        EXPECT_LT(PixelsOf(paint.RenderedAreas()), client / 3);
        expectFullRenderPixels();
    }

    // An edit between two steps leaves no picture to move.
    ASSERT_TRUE(PanByPixels(*view, 2, 2));
    document.Add(std::make_unique<CLineEntity>(60.0, 80.0, 70.0, 90.0, settings));
    ASSERT_TRUE(PanByPixels(*view, 2, 2));
    view->OnDraw();
    EXPECT_EQ(PixelsOf(paint.RenderedAreas()), client);
    // A line scroll of half the 237 pixels' width moves by a fraction of a pixel.
    ASSERT_TRUE(Scroll(*view, ScrollBarKind::horizontal, kScrollLineBack));
    view->OnDraw();
    EXPECT_EQ(PixelsOf(paint.RenderedAreas()), client);
}

}  // namespace
