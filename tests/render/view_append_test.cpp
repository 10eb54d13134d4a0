// Entities appended to the drawing and drawn into the view's back buffer: the picture after the
// appends is that of a full render of the same drawing, for every kind of entity, over the grid
// and on both backgrounds, on one thread and on all; undo and changes besides appends render
// the picture again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/arc_entity.h"
#include "model/arc_segment.h"
#include "model/circle_entity.h"
#include "model/document_view.h"
#include "model/insert_entity.h"
#include "model/layer.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/linetype.h"
#include "model/polyline_entity.h"
#include "model/process_state.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/surface.h"
#include "render/view_paint.h"
#include "tests/model/font_folder_scope.h"
#include "tests/render/paint_doubles.h"
#include "tests/render/pixel_differences.h"

namespace {

constexpr int kWidth = 170;
constexpr int kHeight = 130;

// How a paint went.
enum class Painted { copied, rendered };

class ViewAppendTest : public testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        m_fonts.emplace(NORVOCAD_FONT_FOLDER);
        document.OnNewDocument();
        CDrawingSettings& settings = document.Settings();
        // The limits inside the view, so that the picture shows their clip and frame; part of
        // what is drawn lies outside both.
        settings.viewOrigin = {-12, -9};
        settings.viewSize = {110, 84};
        settings.limitsLowerLeft = {0, 0};
        settings.limitsUpperRight = {85, 64};
        settings.gridStep = 4;
        for (int i = 0; i < 36; ++i) document.Add(Make(i % kKinds, Spot(i)));
    }
    void TearDown() override {
        document.SetView(nullptr);
        m_fonts.reset();
    }

    void StartPaint(bool white, unsigned threads) {
        paint.emplace(document, window, white, &busy);
        paint->SetMaxThreads(threads);
        view.paint = &*paint;
        document.SetView(&view);
        m_white = white;
        m_threads = threads;
    }
    Painted PaintOnce() {
        const int before = window.acquired;
        paint->Paint();
        return window.acquired - before == 2 ? Painted::rendered : Painted::copied;
    }
    // The window of a paint that renders the drawing as it is now.
    CSurface FullRender() {
        CSurfaceWindow fresh{kWidth, kHeight};
        CViewPaint full(document, fresh, m_white, nullptr);
        full.SetMaxThreads(m_threads);
        full.Paint();
        return std::move(fresh.surface);
    }
    void ExpectFullRender() { EXPECT_EQ(PixelDifferences(window.surface, FullRender()), ""); }

    // A place in and around the limits for entity i, spread over the view.
    static CDrawPoint Spot(int i) { return {-8.0 + (i * 37) % 101, -6.0 + (i * 23) % 79}; }

    // Every kind of entity the picture draws, made at a point.
    static constexpr int kKinds = 10;
    std::unique_ptr<CDrawEntity> Make(int kind, const CDrawPoint& at) {
        const CDrawingSettings& s = document.Settings();
        std::unique_ptr<CDrawEntity> made;
        switch (kind) {
            case 0:
                made = std::make_unique<CLineEntity>(at, at + CDrawPoint(31, 17), s);
                break;
            case 1: {
                auto dashed = std::make_unique<CLineEntity>(at, at + CDrawPoint(-26, 29), s);
                dashed->linetype = &m_dashed;
                dashed->SetColourIndex(1);
                made = std::move(dashed);
                break;
            }
            case 2:
                made = std::make_unique<CArcEntity>(at, 13.0, 0.4, 4.1, s);
                break;
            case 3:
                made = std::make_unique<CCircleEntity>(at, 21.0, s);
                break;
            case 4: {
                auto polyline = std::make_unique<CPolylineEntity>(s);
                auto first = std::make_unique<CLineSegment>(at, at + CDrawPoint(18, 3), s);
                first->startWidth = 0.5;
                first->endWidth = 3.5;
                polyline->AddSegment(std::move(first), true);
                polyline->AddSegment(
                    std::make_unique<CArcSegment>(at + CDrawPoint(18, 3), at + CDrawPoint(24, 10),
                                                  at + CDrawPoint(19, 17), 3.5, 1.0, s,
                                                  CArcEntity::Construction::threePoints),
                    true);
                made = std::move(polyline);
                break;
            }
            case 5:
                made = std::make_unique<CTextEntity>(at, 6.0, 0.3, 1.2, 0.2, u"Ab 8@\n(x)", s);
                break;
            case 6:
                made = std::make_unique<CSolidEntity>(
                    std::array<CDrawPoint, 4>{at, at + CDrawPoint(9, 1), at + CDrawPoint(2, 8),
                                              at + CDrawPoint(10, 11)},
                    s);
                break;
            case 7: {
                auto reference = std::make_unique<CInsertEntity>(u"B", at, 1.5, 0.8, 0.6, s);
                reference->children.AddTail(Make(1, {0, 0}));
                reference->children.AddTail(Make(5, {-4, 3}));
                reference->children.AddTail(Make(4, {2, -6}));
                made = std::move(reference);
                break;
            }
            case 8: {
                // On a layer that is off: it draws nothing.
                auto hidden = std::make_unique<CCircleEntity>(at, 9.0, s);
                hidden->layer = &m_offLayer;
                made = std::move(hidden);
                break;
            }
            default:
                // Wholly outside the view.
                made = std::make_unique<CLineEntity>(CDrawPoint(-60, -50), CDrawPoint(-30, -40), s);
                break;
        }
        made->SetColourIndex(static_cast<int16_t>(kind == 1 ? 1 : 2 + kind % 6));
        return made;
    }

    // Entities live in the document; these outlive it.
    CLinetype m_dashed{u"DASHED", u"", u"3 -1.5 0 -1.5", false};
    CLayer m_offLayer{u"HIDDEN", CLayer::flagOff, &ProcessState().linetypes.continuous, 4, 0.0};
    CVelmarCADDoc document;
    CSurfaceWindow window{kWidth, kHeight};
    CSurface busy = *CSurface::Create(kBusyPictureSize, kBusyPictureSize, PixelFormat::rgb32);
    CPaintingView view;
    std::optional<CViewPaint> paint;

private:
    std::optional<CFontFolderScope> m_fonts;
    bool m_white = false;
    unsigned m_threads = 1;
};

TEST_F(ViewAppendTest, AppendsOfEveryKindDrawnOnTopMatchAFullRender) {
    struct Case {
        bool white;
        bool grid;
        unsigned threads;  // 0: all of the pool
    };
    for (const Case c : {Case{false, false, 1}, Case{true, true, 1}, Case{false, true, 0},
                         Case{true, false, 0}}) {
        SCOPED_TRACE(std::string(c.white ? "white" : "black") + (c.grid ? ", grid" : "") + ", " +
                     std::to_string(c.threads) + " threads");
        document.Settings().gridOn = c.grid;
        StartPaint(c.white, c.threads);
        ASSERT_EQ(PaintOnce(), Painted::rendered);
        for (int kind = 0; kind < kKinds; ++kind) {
            SCOPED_TRACE("kind " + std::to_string(kind));
            document.Add(Make(kind, Spot(kind * 5 + 3)));
            EXPECT_EQ(PaintOnce(), Painted::copied);
            ExpectFullRender();
        }
        // Several appends before one paint, over what the earlier ones drew.
        for (int kind = 0; kind < kKinds; ++kind) document.Add(Make(kind, Spot(kind * 5 + 4)));
        EXPECT_EQ(PaintOnce(), Painted::copied);
        ExpectFullRender();
        // So many appended at once (a pasted block's worth) that they are drawn in bands.
        for (int i = 0; i < 5000; ++i) {
            const CDrawPoint at = Spot(i) + CDrawPoint(i % 7 * 0.3, i % 11 * 0.2);
            document.Add(std::make_unique<CLineEntity>(at, at + CDrawPoint(4, -3 + i % 6),
                                                       document.Settings()));
        }
        EXPECT_EQ(PaintOnce(), Painted::copied);
        ExpectFullRender();
        // A paint with nothing appended since is one copy of the same picture.
        EXPECT_EQ(PaintOnce(), Painted::copied);
        ExpectFullRender();
    }
}

TEST_F(ViewAppendTest, UndoAndRedoOfAnAppendRenderAgain) {
    document.Settings().gridOn = true;
    StartPaint(false, 0);
    PaintOnce();
    const auto addInStep = [&](int kind, int spot) {
        document.BeginUndoStep();
        document.Add(Make(kind, Spot(spot)));
        document.EndUndoStep();
    };
    addInStep(4, 40);
    EXPECT_EQ(PaintOnce(), Painted::copied);
    ExpectFullRender();
    document.Undo();
    EXPECT_EQ(PaintOnce(), Painted::rendered);
    ExpectFullRender();
    document.Redo();
    EXPECT_EQ(PaintOnce(), Painted::rendered);
    ExpectFullRender();
    // Appends after the undo are drawn on top again.
    addInStep(7, 41);
    EXPECT_EQ(PaintOnce(), Painted::copied);
    ExpectFullRender();
}

// What changes the picture without a discard, then an append: the picture is rendered again,
// since drawing on top would keep what the change made stale.
TEST_F(ViewAppendTest, AChangeBesideTheAppendRendersAgain) {
    struct Case {
        const char* what;
        std::function<void(CVelmarCADDoc&)> change;
    };
    const std::vector<Case> cases = {
        {"linetype scale", [](CVelmarCADDoc& d) { d.Settings().linetypeScale = 0.4; }},
        {"grid on", [](CVelmarCADDoc& d) { d.Settings().gridOn = true; }},
        {"grid step", [](CVelmarCADDoc& d) { d.Settings().gridStep = 7; }},
        {"limits", [](CVelmarCADDoc& d) { d.Settings().limitsUpperRight = {60, 50}; }},
        {"selected", [](CVelmarCADDoc& d) { d.Select(d.Entities().Head()->entity); }},
        {"changed in place",
         [](CVelmarCADDoc& d) {
             CDrawEntity& first = *d.Entities().Head()->entity;
             d.Modify(&first);
             first.Translate({5, 5});
         }},
        {"view moved", [](CVelmarCADDoc& d) { d.Settings().viewOrigin.x += 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document.Settings().gridOn = false;
        document.Settings().gridStep = 4;
        StartPaint(true, 1);
        PaintOnce();
        c.change(document);
        document.Add(Make(0, Spot(11)));
        EXPECT_EQ(PaintOnce(), Painted::rendered);
        ExpectFullRender();
        document.DeselectAll();
    }
}

}  // namespace
