// Zoom, scrolling, Insertion Base and the gestures run end to end through the scripted loop:
// the view window they leave, the clamps at the limits, the undo step and what they leave alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "commands/gestures.h"
#include "commands/scrolling.h"
#include "commands/velmar_cad_view.h"
#include "commands/zoom_commands.h"
#include "model/line_entity.h"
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
#include "tests/platform/temp_folder.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;

class CWindow : public IPaintWindow {
public:
    CSurface* GetWindowSurface() override { return &surface; }
    void ReleaseWindowSurface() override {}
    CDeviceRect GetClientRect() const override { return {0, 0, kWidth, kHeight}; }
    ColorRef GetStoredBackground() const override { return 0; }
    void StoreBackground(ColorRef) override {}
    void Invalidate() override {}
    void SetScrollBar(ScrollBarKind bar, const CScrollBarState& state) override {
        (bar == ScrollBarKind::horizontal ? horizontal : vertical) = state;
    }

    CSurface surface = *CSurface::Create(kWidth, kHeight, PixelFormat::rgb32);
    CScrollBarState horizontal;
    CScrollBarState vertical;
};

// Keeps the prompts shown as requests begin.
class CFrameLog : public IFrame {
public:
    void SetMenuBar(unsigned) override {}
    void ShowPromptBar(bool show) override { m_showing = show; }
    void SetPromptText(const std::u16string& text) override {
        if (m_showing && !text.empty()) prompts.push_back(text);
        m_showing = false;
    }
    intptr_t SendFrameMessage(unsigned, uint32_t, uint32_t) override { return 1; }
    void RememberCommand(unsigned) override {}
    void SetWaitCursor(bool) override {}

    std::vector<std::u16string> prompts;

private:
    bool m_showing = false;
};

class COwner : public IViewOwner {
public:
    void CloseDocument() override {}
    void Exit() override {}
};

struct CViewWindow {
    CDrawPoint origin;
    CDrawSize size;
    bool operator==(const CViewWindow&) const = default;
};

class ZoomTest : public testing::Test {
protected:
    ZoomTest() : profile(folder / "NorvoCAD.ini") {
        document.OnNewDocument();
        document.Settings().snapOn = false;
        view = std::make_unique<CVelmarCADView>(
            document, frame, owner, CViewHost{loop, prompts, dialogs}, profile, nullptr);
        document.SetView(view.get());
        view->AttachWindow(&window);
        view->Paint()->SetMaxThreads(1);
        view->OnSize(0, kWidth, kHeight);
        view->OnDraw();
        document.SetModifiedFlag(false);
        loop.SetPointerReceiver([this](const CPointerMessage& m) { view->OnPointer(m); });
        loop.SetCommandReceiver([this](unsigned id) {
            commands.push_back(id);
            view->OnCommand(id);
        });
        loop.SetScrollReceiver([this](ScrollBarKind bar, int code) { Scroll(*view, bar, code); });
    }
    ~ZoomTest() override { document.SetView(nullptr); }

    CViewWindow Shown() const {
        return {document.Settings().viewOrigin, document.Settings().viewSize};
    }
    void SetView(const CDrawPoint& origin, const CDrawSize& size) {
        document.Settings().viewOrigin = origin;
        document.Settings().viewSize = size;
    }
    // Queues a tap at the pixel of the world point; returns the point the tap gives.
    CDrawPoint Tap(const CDrawPoint& world) {
        const CDevicePoint p = view->WorldToPixel(world);
        loop.PostPointer({PointerAction::down, p});
        loop.PostPointer({PointerAction::up, p});
        return view->PixelToWorld(p);
    }
    void Post(unsigned commandId) { loop.PostCommand(commandId); }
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

    CTempFolder folder;
    CProfileStore profile;
    CVelmarCADDoc document;
    CWindow window;
    CFrameLog frame;
    COwner owner;
    CScriptedMessageLoop loop;
    CScriptedPrompts prompts;
    CScriptedDialogs dialogs;
    std::unique_ptr<CVelmarCADView> view;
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

}  // namespace
