// A view window moved by whole pixels moves the view's picture and renders only what the move
// cannot keep: after every move the window shows exactly the pixels of a full render, on random
// drawings with and without the grid, on both backgrounds, with 1, 2 and every thread; a move
// by a fraction of a pixel or by more than the window, or after an edit, renders in full.
#include "render/view_strips.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/convert_drawing.h"
#include "model/document_view.h"
#include "model/line_entity.h"
#include "model/process_state.h"
#include "model/solid_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/scripted_prompts.h"
#include "platform/surface.h"
#include "render/render_context.h"
#include "render/view_paint.h"
#include "tests/model/font_folder_scope.h"
#include "tests/render/paint_doubles.h"
#include "tests/render/pixel_differences.h"
#include "tests/render/whole_drawing_test.h"
#include "tests/render/random_drawing.h"

namespace {

// Odd sizes, so that no half of the window is whole.
constexpr int kWidth = 301;
constexpr int kHeight = 223;
constexpr CDeviceRect kClient{0, 0, kWidth, kHeight};

// How a drawing is shown: its background, grid and view window. Seed 0 is the sheet of small
// parts the benchmarks draw, others random drawings.
struct CShowing {
    unsigned seed;
    bool white;
    bool grid;
    CDrawPoint origin;
    CDrawSize size;
};

// A random drawing in a document shown by a paint that moves its picture, and by one that
// renders in full to compare with.
class CMovedView {
public:
    CMovedView(const CShowing& showing, unsigned threads)
        : m_drawing(showing.seed, showing.seed == 0 ? &m_unused : &document.Entities()),
          m_paint(document, m_window, showing.white, nullptr),
          m_full(document, m_fullWindow, showing.white, nullptr) {
        CDrawingSettings& settings = document.Settings();
        if (showing.seed == 0) {
            document.OnNewDocument();
            AddConvertEntities(document.Entities(), kSheetParts, settings);
        } else {
            settings = m_drawing.settings;
        }
        settings.viewOrigin = showing.origin;
        settings.viewSize = showing.size;
        settings.gridOn = showing.grid;
        m_paint.SetMaxThreads(threads);
        m_full.SetMaxThreads(threads);
        m_view.paint = &m_paint;
        document.SetView(&m_view);
        m_paint.Paint();
    }
    ~CMovedView() {
        document.SetView(nullptr);
        // Before the drawing's layers and styles go.
        document.Entities().DeleteAll();
    }

    // The drawing follows a drag by (dx, dy) pixels, as the view's pan moves it, and the paint
    // shows it; false when the paint rendered the whole picture.
    bool Pan(int dx, int dy, const std::function<void()>& beforePaint = {}) {
        const CViewMapping mapping(kClient, document.Settings());
        const CDrawPoint from = mapping.PixelToWorld({0, 0});
        const CDrawPoint to = mapping.PixelToWorld({dx, dy});
        return MoveOrigin(to.x - from.x, to.y - from.y, beforePaint);
    }
    // The origin moves by (-dx, -dy) world units; beforePaint runs between the move and the
    // paint.
    bool MoveOrigin(double dx, double dy, const std::function<void()>& beforePaint = {}) {
        const bool current = m_paint.IsCurrent();
        CDrawPoint& origin = document.Settings().viewOrigin;
        origin = {origin.x - dx, origin.y - dy};
        document.SetDrawingModified(true);
        if (current) m_paint.KeepAfterViewMove();
        if (beforePaint) beforePaint();
        m_paint.Paint();
        const std::vector<CDeviceRect>& areas = m_paint.RenderedAreas();
        return !(areas.size() == 1 && areas[0] == kClient);
    }
    // What the moved picture shows that a full render does not.
    std::string DifferencesFromFullRender() {
        m_full.DiscardBackBuffer();
        m_full.Paint();
        return PixelDifferences(m_window.surface, m_fullWindow.surface);
    }

    CVelmarCADDoc document;

private:
    static constexpr int kSheetParts = 3000;

    CEntityList m_unused;
    CRandomDrawing m_drawing;
    CSurfaceWindow m_window{kWidth, kHeight};
    CSurfaceWindow m_fullWindow{kWidth, kHeight};
    CViewPaint m_paint;
    CViewPaint m_full;
    CPaintingView m_view;
};

class ViewStripsTest : public CWholeDrawingTest {};

TEST_F(ViewStripsTest, EveryMoveShowsThePixelsOfAFullRender) {
    const CShowing showings[] = {
        // Small parts, most of which a move keeps.
        {0, false, true, {20, 30}, {150, 110}},
        {0, true, false, {-3, 200}, {60, 44}},
        // The whole sheet and more, a grid step of about 3.5 pixels.
        {1, false, true, {-20, -10}, {240, 310}},
        // Zoomed in across the limits' lower-left corner.
        {2, true, true, {-6, -4}, {80, 60}},
        // The upper-right corner, selected fills in the pattern, no grid.
        {3, false, false, {150, 250}, {90, 70}},
        {4, true, true, {60, 120}, {35, 26}},
    };
    struct Step {
        int dx, dy;
    };
    // Both signs on both axes, diagonals, single pixels, near the window's size and beyond it.
    const Step steps[] = {{1, 0},   {0, 1},    {-1, 0},          {0, -1},           {5, -3},
                          {-17, 11}, {8, 16},  {kWidth - 5, 0},  {0, -(kHeight - 5)}, {-40, -40},
                          {3, 60},   {-120, 2}, {kWidth + 9, 4}, {-2, -(kHeight + 1)}, {1, 1}};
    for (const unsigned threads : {1u, 2u, 0u}) {
        for (const CShowing& showing : showings) {
            SCOPED_TRACE("seed " + std::to_string(showing.seed) + ", " + std::to_string(threads) +
                         " threads");
            CMovedView view(showing, threads);
            int moved = 0;
            for (const Step& step : steps) {
                SCOPED_TRACE(std::to_string(step.dx) + ", " + std::to_string(step.dy));
                if (view.Pan(step.dx, step.dy)) ++moved;
                EXPECT_EQ(view.DifferencesFromFullRender(), "");
            }
            // Over small parts the small steps moved the picture; the random drawings' long
            // lines and large circles cross the window's edges and are drawn again mostly.
            if (showing.seed == 0) {
                EXPECT_GE(moved, 8);
            }
        }
    }
}

// An entity added between two paints of a moving picture is drawn wherever it lies, whether it
// came before the move or after it.
TEST_F(ViewStripsTest, AnEntityAddedAroundAMoveIsInTheMovedPicture) {
    for (const bool addedFirst : {true, false}) {
        SCOPED_TRACE(addedFirst ? "added, then moved" : "moved, then added");
        CMovedView view({0, false, true, {20, 30}, {150, 110}}, 0);
        const CDrawingSettings& settings = view.document.Settings();
        const auto add = [&view, &settings] {
            view.document.Add(new CLineEntity({40, 50}, {120, 100}, settings));
        };
        if (addedFirst) add();
        view.Pan(6, -4, addedFirst ? std::function<void()>{} : add);
        EXPECT_EQ(view.DifferencesFromFullRender(), "");
    }
}

TEST_F(ViewStripsTest, MovesThePictureCannotFollowRenderInFull) {
    CMovedView view({0, false, true, {20, 30}, {150, 110}}, 0);
    const double scale = CViewMapping(kClient, view.document.Settings()).scale;
    struct Case {
        const char* what;
        double dx, dy;  // pixels
    };
    for (const Case& c : {Case{"half a pixel", 0.5, 0}, Case{"a third of a pixel", 3, 1.0 / 3},
                          Case{"more than the window", kWidth, 0},
                          Case{"more than the window's height", 0, -kHeight}}) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(view.MoveOrigin(c.dx * scale, -c.dy * scale));
        EXPECT_EQ(view.DifferencesFromFullRender(), "");
    }
    // A move after an edit: the picture no longer shows the drawing.
    (*view.document.Entities().begin())->SetSelected(true);
    view.document.SetDrawingModified(true);
    EXPECT_FALSE(view.Pan(4, 0));
    EXPECT_EQ(view.DifferencesFromFullRender(), "");
    EXPECT_TRUE(view.Pan(4, 0));
    EXPECT_EQ(view.DifferencesFromFullRender(), "");
}

// At a scale of half a unit per pixel, points on half pixels below the origin round down and,
// once a move has brought them above it, up: the lines from them are drawn again, not moved.
TEST_F(ViewStripsTest, TiesBelowTheOriginThatAMoveBringsAboveItAreDrawnAgain) {
    CMovedView view({0, false, false, {20, 30}, {149, 110}}, 1);
    ASSERT_EQ(CViewMapping(kClient, view.document.Settings()).scale, 0.5);
    view.document.Entities().DeleteAll();
    for (int j = 0; j < 12; ++j) {
        const double x = 25 + 11 * j;
        const double y = 30 - 0.25 - 0.5 * j;
        view.document.Entities().AddTail(
            std::make_unique<CLineEntity>(x, y, x + 5, y + 60, view.document.Settings()));
    }
    view.document.SetDrawingModified(true);
    ASSERT_FALSE(view.Pan(0, 0));  // the edit renders in full
    struct Step {
        int dx, dy;
    };
    for (const Step step : {Step{0, -3}, Step{2, -1}, Step{0, -5}, Step{-1, 4}, Step{0, -2}}) {
        SCOPED_TRACE(std::to_string(step.dx) + ", " + std::to_string(step.dy));
        EXPECT_TRUE(view.Pan(step.dx, step.dy));
        EXPECT_EQ(view.DifferencesFromFullRender(), "");
    }
}

// The selection's fill pattern keeps to the surface: selected solids are drawn again after a
// move that is not a whole number of its periods, and moved with one that is.
TEST_F(ViewStripsTest, SelectedFillsKeepThePatternOfTheSurface) {
    CMovedView view({0, true, false, {20, 30}, {150, 110}}, 0);
    for (const double x : {60.0, 95.0, 130.0}) {
        auto solid = std::make_unique<CSolidEntity>(x, 70.0, 12.0, 9.0, view.document.Settings());
        solid->SetSelected(true);
        view.document.Entities().AddTail(std::move(solid));
    }
    view.document.SetDrawingModified(true);
    ASSERT_FALSE(view.Pan(0, 0));  // the edit renders in full
    struct Step {
        int dx, dy;
    };
    for (const Step step : {Step{3, 5}, Step{8, -16}, Step{-1, 0}, Step{0, 7}}) {
        SCOPED_TRACE(std::to_string(step.dx) + ", " + std::to_string(step.dy));
        EXPECT_TRUE(view.Pan(step.dx, step.dy));
        EXPECT_EQ(view.DifferencesFromFullRender(), "");
    }
}

TEST(WholePixelShiftTest, ShiftsOnlyBetweenMappingsOfOneScaleWholePixelsApart) {
    CDrawingSettings from;
    from.viewOrigin = {10, 20};
    from.viewSize = {100, 100};
    const CViewMapping before(kClient, from);
    const double s = before.scale;
    struct Case {
        const char* what;
        CDrawPoint origin;
        CDrawSize size;
        std::optional<CDevicePoint> shift;
    };
    const Case cases[] = {
        {"the same window", {10, 20}, {100, 100}, CDevicePoint{0, 0}},
        // Further left shows the drawing further right; further down shows it higher.
        {"left and down", {10 - 7 * s, 20 - 3 * s}, {100, 100}, CDevicePoint{7, -3}},
        {"right and up", {10 + 250 * s, 20 + 9 * s}, {100, 100}, CDevicePoint{-250, 9}},
        {"a fraction of a pixel", {10 + 2.5 * s, 20}, {100, 100}, std::nullopt},
        {"another scale", {10, 20}, {200, 100}, std::nullopt},
        {"an unusable window", {10, 20}, {0, 100}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDrawingSettings to = from;
        to.viewOrigin = c.origin;
        to.viewSize = c.size;
        const std::optional<CDevicePoint> shift = WholePixelShift(before, CViewMapping(kClient, to));
        EXPECT_EQ(shift, c.shift);
    }
}

}  // namespace
