// The view's paint: background and entity colours, the dotted grid and its limits, the busy
// picture only when a render runs, one copy for an unchanged repaint, culling afresh after
// edits and undo, and references' children drawn through the reference.
#include "render/view_paint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "model/document_view.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/surface.h"
#include "platform/thread_pool.h"

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBusy = 0x00FF00;  // the busy picture's colour, used by nothing else
constexpr ColorRef kOutsideOnBlack = 0x101010;
constexpr ColorRef kOutsideOnWhite = 0xE0E0E0;

// 103 x 103 pixels: a drawable area of 100 x 100 from (1, 1), so that a view 100 * s units
// wide maps the world point (x, y) (offsets from the origin >= 0) to the pixel
// (1 + trunc(dx / s + 0.5), 101 - trunc(dy / s + 0.5)).
constexpr int kClient = 103;

// A window that counts its surface's uses and notes, each time drawing is shown, whether the
// busy picture is on it.
class CProbeWindow : public IPaintWindow {
public:
    CProbeWindow() : surface(*CSurface::Create(kClient, kClient, PixelFormat::rgb32)) {}
    CSurface* GetWindowSurface() override {
        ++acquired;
        return &surface;
    }
    void ReleaseWindowSurface() override {
        shownBusy.push_back(surface.GetPixel(kClient / 2, kClient / 2) == kBusy);
    }
    CDeviceRect GetClientRect() const override { return {0, 0, kClient, kClient}; }
    ColorRef GetStoredBackground() const override { return stored; }
    void StoreBackground(ColorRef colour) override { stored = colour; }
    void Invalidate() override {}

    CSurface surface;
    int acquired = 0;
    std::vector<bool> shownBusy;
    ColorRef stored = 0x123456;
};

// The document's view: discards reach the paint.
struct CPaintedView : IDocumentView {
    void DiscardBackBuffer() override {
        if (paint) paint->DiscardBackBuffer();
    }
    void InvalidateView() override {}
    void OnSettingsChanged() override {}
    CViewPaint* paint = nullptr;
};

class ViewPaintTest : public testing::Test {
protected:
    ViewPaintTest()
        : busy(*CSurface::Create(kBusyPictureSize, kBusyPictureSize, PixelFormat::rgb32)) {
        busy.FillSolidRect({0, 0, kBusyPictureSize, kBusyPictureSize}, kBusy);
        document.OnNewDocument();
        CDrawingSettings& settings = document.Settings();
        settings.viewOrigin = {0, 0};
        settings.viewSize = {100, 100};
    }

    CViewPaint& Paint(bool white = false) {
        paint.emplace(document, window, white, &busy);
        paint->SetMaxThreads(1);
        view.paint = &*paint;
        document.SetView(&view);
        return *paint;
    }
    // A horizontal line from (x0, y) to (x1, y) in the document.
    CLineEntity& AddLine(double x0, double x1, double y, int16_t colour = 7) {
        auto line = std::make_unique<CLineEntity>(x0, y, x1, y, document.Settings());
        line->SetColourIndex(colour);
        CLineEntity& added = *line;
        document.Add(std::move(line));
        return added;
    }
    // The columns of row y that differ from the colour.
    std::vector<int> ColumnsNot(int y, ColorRef colour) const {
        std::vector<int> columns;
        for (int x = 0; x < kClient; ++x) {
            if (window.surface.GetPixel(x, y) != colour) columns.push_back(x);
        }
        return columns;
    }
    static std::vector<int> Range(int first, int last) {
        std::vector<int> columns;
        for (int x = first; x <= last; ++x) columns.push_back(x);
        return columns;
    }

    CVelmarCADDoc document;
    CProbeWindow window;
    CPaintedView view;
    CSurface busy;
    std::optional<CViewPaint> paint;
};

TEST_F(ViewPaintTest, BackgroundAndColourSevenFollowTheWhiteBackgroundChoice) {
    struct Case {
        bool white;
        ColorRef background, entity, outside;
    };
    for (const Case& c : {Case{false, kBlack, kWhite, kOutsideOnBlack},
                          Case{true, kWhite, kBlack, kOutsideOnWhite}}) {
        document.DeleteContents();
        document.OnNewDocument();
        document.Settings().viewSize = {100, 100};
        AddLine(10, 90, 50);
        Paint(c.white).Paint();
        EXPECT_EQ(window.stored, c.white ? kWhite : kBlack);
        EXPECT_EQ(window.surface.GetPixel(0, 0), c.outside) << c.white;
        EXPECT_EQ(window.surface.GetPixel(50, 30), c.background) << c.white;
        // The row of the line: the frame, and the line without its last point.
        std::vector<int> expected = Range(11, 90);
        expected.insert(expected.begin(), 0);
        expected.push_back(102);
        EXPECT_EQ(ColumnsNot(51, c.background), expected) << c.white;
        EXPECT_EQ(window.surface.GetPixel(11, 51), c.entity) << c.white;
        EXPECT_EQ(window.surface.GetPixel(90, 51), c.entity) << c.white;
    }
}

// The pixels of the grid on a black background, no entities: every pixel that is neither
// background nor outside colour.
std::set<std::pair<int, int>> Dots(const CSurface& surface) {
    std::set<std::pair<int, int>> dots;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            const ColorRef c = surface.GetPixel(x, y);
            if (c != kBlack && c != kOutsideOnBlack) dots.insert({x, y});
        }
    }
    return dots;
}

TEST_F(ViewPaintTest, GridShowsOnlyWhenOneStepSpansMoreThanTwoPixels) {
    document.Settings().gridOn = true;
    document.Settings().gridStep = 1;
    // 2 pixels per step: no grid.
    document.Settings().viewSize = {50, 50};
    Paint().Paint();
    EXPECT_TRUE(Dots(window.surface).empty());

    // 3 pixels per step: a dot at (1 + 3i, 101 - 3j) for every grid point of the view,
    // i, j = 0 .. 33 (the view reaches 101 / 3 = 33.67 units), in the inverse of the
    // background.
    document.Settings().viewSize = {100.0 / 3, 100.0 / 3};
    Paint().Paint();
    std::set<std::pair<int, int>> expected;
    for (int i = 0; i <= 33; ++i) {
        for (int j = 0; j <= 33; ++j) expected.insert({1 + 3 * i, 101 - 3 * j});
    }
    EXPECT_EQ(Dots(window.surface), expected);
    EXPECT_EQ(window.surface.GetPixel(4, 98), kWhite);
}

TEST_F(ViewPaintTest, GridOnWhiteInvertsToBlackDots) {
    document.Settings().gridOn = true;
    document.Settings().gridStep = 10;
    Paint(true).Paint();
    EXPECT_EQ(window.surface.GetPixel(11, 91), kBlack);  // (10, 10)
    EXPECT_EQ(window.surface.GetPixel(12, 91), kWhite);
    EXPECT_EQ(window.surface.GetPixel(11, 90), kWhite);
}

TEST_F(ViewPaintTest, GridStaysInsideTheLimitsWhenTheViewShowsMore) {
    // Limits (1, 1) to (50, 60), the view from (-10, -10) at one unit per pixel, step 4: the
    // first dot column is at 4 (1 rounded up to the step), the last at 48; rows 4 .. 60.
    CDrawingSettings& settings = document.Settings();
    settings.limitsLowerLeft = {1, 1};
    settings.limitsUpperRight = {50, 60};
    settings.viewOrigin = {-10, -10};
    settings.gridOn = true;
    settings.gridStep = 4;
    Paint().Paint();
    std::set<std::pair<int, int>> expected;
    for (int gx = 4; gx <= 48; gx += 4) {
        for (int gy = 4; gy <= 60; gy += 4) expected.insert({1 + gx + 10, 101 - (gy + 10)});
    }
    EXPECT_EQ(Dots(window.surface), expected);
    // Inside the limits (pixels 12 .. 61 across, 31 .. 90 down) the background, around them
    // the outside colour.
    EXPECT_EQ(window.surface.GetPixel(12, 31), kBlack);
    EXPECT_EQ(window.surface.GetPixel(61, 90), kBlack);
    EXPECT_EQ(window.surface.GetPixel(11, 50), kOutsideOnBlack);
    EXPECT_EQ(window.surface.GetPixel(62, 50), kOutsideOnBlack);
    EXPECT_EQ(window.surface.GetPixel(30, 30), kOutsideOnBlack);
    EXPECT_EQ(window.surface.GetPixel(30, 91), kOutsideOnBlack);
}

TEST(GridLineCountTest, CountsWholeLinesAtMostOnePerPixel) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double first, last, step;
        int limit, expected;
    };
    const Case cases[] = {
        {0, 10, 2, 100, 6},           {0, 9.99, 2, 100, 5},  {0, 10, 2, 3, 3},
        {1e17, 1e17, 4, 100, 1},  // a step that cannot move the coordinate
        {0, 1e300, 1e-300, 500, 500}, {10, 0, 1, 100, 0},    {0, 10, 0, 100, 0},
        {0, 10, -1, 100, 0},          {0, 10, kNaN, 100, 0}, {0, kInf, 1, 100, 0},
        {kNaN, 10, 1, 100, 0},        {0, 10, 1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GridLineCount(c.first, c.last, c.step, c.limit), c.expected)
            << c.first << " " << c.last << " " << c.step << " " << c.limit;
    }
}

// A negative step stored in a file stepped the old loop away from its end for ever.
TEST_F(ViewPaintTest, GridWithNegativeStepEndsAndDrawsNothing) {
    document.Settings().gridOn = true;
    document.Settings().gridStep = -5;
    Paint().Paint();
    EXPECT_TRUE(Dots(window.surface).empty());
}

TEST_F(ViewPaintTest, BusyPictureShowsOnlyWhileARenderRuns) {
    AddLine(10, 90, 50);
    CViewPaint& p = Paint();
    p.Paint();
    // The busy picture on its own, then the drawing.
    EXPECT_EQ(window.shownBusy, (std::vector<bool>{true, false}));
    EXPECT_EQ(window.surface.GetPixel(kClient / 2, 51), kWhite);

    // A paint over an unchanged drawing (a dialog closing): one copy, no busy picture.
    window.shownBusy.clear();
    window.acquired = 0;
    p.Paint();
    EXPECT_EQ(window.shownBusy, (std::vector<bool>{false}));
    EXPECT_EQ(window.acquired, 1);

    // A change of the drawing renders again, with the busy picture.
    window.shownBusy.clear();
    document.SetDrawingModified(true);
    p.Paint();
    EXPECT_EQ(window.shownBusy, (std::vector<bool>{true, false}));

    // Dragging a scroll thumb renders without it, for that paint only.
    window.shownBusy.clear();
    p.DiscardBackBuffer();
    p.SetThumbScrolling();
    p.Paint();
    p.DiscardBackBuffer();
    p.Paint();
    EXPECT_EQ(window.shownBusy, (std::vector<bool>{false, true, false}));
}

TEST_F(ViewPaintTest, UnchangedRepaintCopiesTheLastRender) {
    CLineEntity& line = AddLine(10, 90, 50);
    CViewPaint& p = Paint();
    p.Paint();
    // Moved without telling the view: the copy still shows the line where it was rendered.
    line.Translate({0, 20});
    window.surface.FillSolidRect({0, 0, kClient, kClient}, kRed);
    p.Paint();
    EXPECT_EQ(window.surface.GetPixel(50, 51), kWhite);
    EXPECT_EQ(window.surface.GetPixel(50, 31), kBlack);
}

TEST_F(ViewPaintTest, CursorIsDrawnAgainOverEveryCopy) {
    struct CDotCursor : ICursorPainter {
        void DrawCursor(CSurface& window) override {
            window.FillSolidRect({20, 20, 21, 21}, kRed);
            ++drawn;
        }
        int drawn = 0;
    } cursor;
    CViewPaint& p = Paint();
    p.SetCursor(&cursor);
    p.Paint();
    p.Paint();
    EXPECT_EQ(cursor.drawn, 2);
    EXPECT_EQ(window.surface.GetPixel(20, 20), kRed);
    p.SetCursor(nullptr);  // the cursor left the screen
    p.Paint();
    EXPECT_EQ(cursor.drawn, 2);
    EXPECT_EQ(window.surface.GetPixel(20, 20), kBlack);
}

TEST_F(ViewPaintTest, ViewWindowSizeAndBackgroundChangesRenderAgain) {
    AddLine(10, 90, 50);
    CViewPaint& p = Paint();
    p.Paint();
    const auto renders = [&] {
        window.shownBusy.clear();
        p.Paint();
        return window.shownBusy.front();
    };
    document.Settings().viewOrigin = {0, 10};  // a scroll that reached only the settings
    EXPECT_TRUE(renders());
    EXPECT_EQ(window.surface.GetPixel(50, 61), kWhite);
    p.OnSize(0, kClient, kClient);  // the first size seen
    EXPECT_TRUE(renders());
    p.OnSize(0, kClient, kClient);
    EXPECT_FALSE(renders());
    p.OnSize(1, kClient, kClient);  // another size type
    EXPECT_TRUE(renders());
    p.SetWhiteBackground(true);
    EXPECT_TRUE(renders());
    EXPECT_EQ(window.stored, kWhite);
    EXPECT_EQ(window.surface.GetPixel(50, 61), kBlack);
    EXPECT_FALSE(renders());
}

TEST_F(ViewPaintTest, EntityMovedIntoTheViewByAnEditIsDrawn) {
    CLineEntity& line = AddLine(150, 160, 50);
    CViewPaint& p = Paint();
    p.Paint();
    EXPECT_TRUE(line.IsOutsideView());
    // Moved into the window at the same zoom.
    line.Translate({-100, 0});
    document.SetDrawingModified(true);
    p.Paint();
    EXPECT_FALSE(line.IsOutsideView());
    EXPECT_EQ(ColumnsNot(51, kBlack),
              (std::vector<int>{0, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 102}));
}

TEST_F(ViewPaintTest, UndoOfAZoomDrawsWhatTheZoomLeftOutside) {
    CLineEntity& line = AddLine(70, 90, 50);
    document.Journal().Clear();  // the zoom is the step to undo
    CViewPaint& p = Paint();
    p.Paint();
    document.BeginUndoStep();
    document.Journal().RecordChange(CSettingsChanged(document.Settings()));
    document.Settings().viewSize = {50, 50};  // zoom into the lower left
    document.EndUndoStep();
    document.SetDrawingModified(true);
    p.Paint();
    EXPECT_TRUE(line.IsOutsideView());
    document.Undo();
    p.Paint();
    EXPECT_FALSE(line.IsOutsideView());
    EXPECT_EQ(window.surface.GetPixel(80, 51), kWhite);
}

// Tests of many entities split into tasks on several threads flag each entity by its own
// geometry: lines across x = 0 .. 100 on alternate sides of the window's right edge, some of
// them straddling it.
TEST_F(ViewPaintTest, CullingOnSeveralThreadsFlagsEveryEntityByItsGeometry) {
    std::vector<std::pair<CLineEntity*, bool>> lines;
    for (int i = 0; i < 10000; ++i) {
        const double x = i % 3 == 0 ? 120 : i % 3 == 1 ? 40 : 95;  // outside, inside, across
        const double y = (i % 97) + 1;
        lines.emplace_back(&AddLine(x, x + 10, y), i % 3 != 0);
    }
    CThreadPool pool(4);
    CViewCulling culling;
    culling.Cull(document.Entities(), {0, 0}, {100, 100}, pool, 0);
    for (const auto& [line, inside] : lines) ASSERT_EQ(line->IsOutsideView(), !inside);
    // The lines not outside (indices 1, 2, 4, 5, ...) in list order.
    ASSERT_EQ(culling.Items().size(), 6666u);
    for (size_t k = 0; k < culling.Items().size(); ++k) {
        ASSERT_EQ(culling.Items()[k].entity, lines[k / 2 * 3 + 1 + k % 2].first) << k;
    }
}

class ViewPaintReferenceTest : public ViewPaintTest {
protected:
    // A reference at (0, 0) in the colour, holding the lines, added to the document.
    CInsertEntity& AddReference(int16_t colour) {
        auto reference =
            std::make_unique<CInsertEntity>(u"B", CDrawPoint(), 1.0, 1.0, 0.0, document.Settings());
        reference->SetColourIndex(colour);
        CInsertEntity& added = *reference;
        document.Add(std::move(reference));
        return added;
    }
    CLineEntity& AddChild(CInsertEntity& reference, double x0, double x1, double y,
                          int16_t colour) {
        auto line = std::make_unique<CLineEntity>(x0, y, x1, y, document.Settings());
        line->SetColourIndex(colour);
        CLineEntity& added = *line;
        reference.children.AddTail(std::move(line));
        return added;
    }
    // The picture the bitmap export makes: the reference drawn through its own Draw.
    CSurface ExportPicture(bool white) {
        CSurface picture = *CSurface::Create(kClient, kClient, PixelFormat::rgb32);
        picture.SetBackgroundColour(white ? kWhite : kBlack);
        std::vector<const CDrawEntity*> entities(document.Entities().begin(),
                                                 document.Entities().end());
        CPictureOptions options;
        options.lineweightDisplayScale = 0;
        options.maxThreads = 1;
        RenderPicture(picture, {0, 0, kClient, kClient}, document.Settings(), entities, options);
        return picture;
    }
    void ExpectSameAsExport(bool white) {
        const CSurface exported = ExportPicture(white);
        int differing = 0;
        for (int y = 0; y < kClient; ++y) {
            for (int x = 0; x < kClient; ++x) {
                differing += exported.GetPixel(x, y) != window.surface.GetPixel(x, y);
            }
        }
        EXPECT_EQ(differing, 0);
    }
};

TEST_F(ViewPaintReferenceTest, ByBlockChildTakesTheReferenceColourAndEachChildIsCulled) {
    CInsertEntity& reference = AddReference(1);
    CLineEntity& inside = AddChild(reference, 10, 90, 50, kColourByBlock);
    CLineEntity& outside = AddChild(reference, 150, 160, 50, kColourByBlock);
    Paint().Paint();
    EXPECT_EQ(window.surface.GetPixel(11, 51), kRed);
    EXPECT_EQ(window.surface.GetPixel(90, 51), kRed);
    EXPECT_FALSE(inside.IsOutsideView());
    EXPECT_TRUE(outside.IsOutsideView());
    ExpectSameAsExport(false);
}

TEST_F(ViewPaintReferenceTest, SelectedReferenceShowsItsChildrenSelected) {
    CInsertEntity& reference = AddReference(7);
    CLineEntity& child = AddChild(reference, 0, 20, 50, 7);
    reference.SetSelected(true);
    Paint(true).Paint();
    EXPECT_FALSE(child.IsSelected());
    // The selection look: dashes of 2*sqrt(2) pixels from x = 0 (pixel 1): 1..3, 7..8, ...
    EXPECT_EQ(window.surface.GetPixel(1, 51), kBlack);
    EXPECT_EQ(window.surface.GetPixel(4, 51), kWhite);
    EXPECT_EQ(window.surface.GetPixel(7, 51), kBlack);
    ExpectSameAsExport(true);
}

TEST_F(ViewPaintReferenceTest, NestedReferenceTakesByBlockFromTheOuterOne) {
    CInsertEntity& outer = AddReference(1);
    auto inner =
        std::make_unique<CInsertEntity>(u"C", CDrawPoint(), 1.0, 1.0, 0.0, document.Settings());
    inner->SetColourIndex(kColourByBlock);
    CInsertEntity& nested = *inner;
    outer.children.AddTail(std::move(inner));
    AddChild(nested, 10, 90, 50, kColourByBlock);
    Paint().Paint();
    EXPECT_EQ(window.surface.GetPixel(50, 51), kRed);
    ExpectSameAsExport(false);
}

}  // namespace
