// What the view stands among in the commands' tests: a window over a surface that notes what it
// is asked, a frame that notes its calls, the prompts shown and the bars installed, and an owner
// that notes the title bar's OK and Exit.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <memory>

#include "commands/command_handlers.h"
#include "commands/velmar_cad_view.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "platform/profile_store.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "platform/surface.h"
#include "platform/utf16.h"
#include "tests/platform/temp_folder.h"

class CTestWindow : public IPaintWindow {
public:
    CTestWindow(int width, int height)
        : surface(*CSurface::Create(width, height, PixelFormat::rgb32)) {}

    CSurface* GetWindowSurface() override { return &surface; }
    void ReleaseWindowSurface() override { ++released; }
    CDeviceRect GetClientRect() const override { return {0, 0, surface.Width(), surface.Height()}; }
    ColorRef GetStoredBackground() const override { return stored; }
    void StoreBackground(ColorRef colour) override { stored = colour; }
    void Invalidate() override { ++invalidated; }
    void ShowSystemCursor(bool show) override { systemCursor.push_back(show); }
    void SetScrollBar(ScrollBarKind bar, const CScrollBarState& state) override {
        (bar == ScrollBarKind::horizontal ? horizontal : vertical) = state;
    }

    CSurface surface;
    ColorRef stored = 0;
    int invalidated = 0;
    int released = 0;
    std::vector<bool> systemCursor;  // each change, in order
    CScrollBarState horizontal;
    CScrollBarState vertical;
};

class CFrameLog : public IFrame {
public:
    void SetMenuBar(unsigned menuId) override {
        bars.push_back(menuId);
        calls.push_back("bar " + std::to_string(menuId));
    }
    void ShowPromptBar(bool show) override {
        calls.push_back(show ? "prompt" : "toolbar");
        m_newPrompt = show;
        shown = show;
        if (show) ++showings;
    }
    void SetPromptText(const std::u16string& value) override {
        calls.push_back("text '" + ToUtf8(value) + "'");
        text = ToUtf8(value);
        // The prompt a request shows as it begins, not the coordinates that follow the pointer.
        if (m_newPrompt && !value.empty()) prompts.push_back(value);
        m_newPrompt = false;
    }
    intptr_t SendFrameMessage(unsigned message, uint32_t wParam, uint32_t lParam) override {
        EXPECT_EQ(message, ToolbarStateMessage());
        calls.push_back("state " + std::to_string(wParam >> 16) + " code " +
                        std::to_string(wParam & 0xFFFF) + " pressed " + std::to_string(lParam));
        return 1;
    }
    void RememberCommand(unsigned commandId) override {
        calls.push_back("remember " + std::to_string(commandId));
    }
    void SetWaitCursor(bool) override {}

    std::vector<std::string> calls;
    std::vector<unsigned> bars;
    std::vector<std::u16string> prompts;
    std::string text;  // the prompt bar's text now
    bool shown = false;
    int showings = 0;

private:
    bool m_newPrompt = false;
};

class COwnerLog : public IViewOwner {
public:
    void CloseDocument() override { calls.push_back("close"); }
    void Exit() override { calls.push_back("exit"); }
    std::vector<std::string> calls;
};

// A new drawing and the view that shows it on a test window, the scripted loop handing pointer
// messages and commands to the view. A fixture sets up the drawing, then calls ShowView. The loop
// may be one of the fixture's own that pretends more of the queue.
template <class Loop = CScriptedMessageLoop>
class CViewTestWith : public testing::Test {
protected:
    CViewTestWith(int width, int height) : profile(folder / "NorvoCAD.ini"), window(width, height) {
        document.OnNewDocument();
    }

    // A new view over the drawing as it stands, sized to the window, drawing on one thread. A view
    // shown before goes first, as one whose window closed.
    void ShowView(bool highResolution = false) {
        view.reset();
        view = std::make_unique<CVelmarCADView>(
            document, frame, owner, CViewHost{loop, prompts, dialogs, highResolution, nullptr, symbols},
            profile, nullptr);
        document.SetView(view.get());
        view->AttachWindow(&window);
        view->Paint()->SetMaxThreads(1);
        view->OnSize(0, window.surface.Width(), window.surface.Height());
        WireLoop();
    }
    // Queues a tap at the pixel; returns the world point the view sees there.
    CDrawPoint TapPixel(const CDevicePoint& pixel) {
        loop.PostPointer({PointerAction::down, pixel});
        loop.PostPointer({PointerAction::up, pixel});
        return view->PixelToWorld(pixel);
    }
    // Queues a tap at the pixel of the world point; returns the point the tap gives.
    CDrawPoint Tap(const CDrawPoint& world) { return TapPixel(view->WorldToPixel(world)); }
    // Queues a command for the loop to deliver while a command runs.
    void Post(unsigned commandId) { loop.PostCommand(commandId); }
    // Runs the command's handler to its end.
    void Run(unsigned commandId) {
        ASSERT_TRUE(RunCommandHandler(*view, commandId));
        EXPECT_EQ(view->CurrentCommand(), 0u);
    }
    // The drawing's entities that are not erased, in drawing order.
    std::vector<const CDrawEntity*> Live() const {
        std::vector<const CDrawEntity*> live;
        for (const CDrawEntity* entity : document.Entities()) {
            if (!entity->IsErased()) live.push_back(entity);
        }
        return live;
    }
    // The loop hands its pointer messages and commands to the view; again for a fresh loop.
    void WireLoop() {
        loop.SetPointerReceiver([this](const CPointerMessage& m) { view->OnPointer(m); });
        loop.SetCommandReceiver([this](unsigned id) { view->OnCommand(id); });
    }

    CTempFolder folder;
    CProfileStore profile;
    CVelmarCADDoc document;
    CTestWindow window;
    CFrameLog frame;
    COwnerLog owner;
    Loop loop;
    CScriptedPrompts prompts;
    CScriptedDialogs dialogs;
    std::unique_ptr<CVelmarCADView> view;
    // The symbol library the view's host offers; none unless a fixture sets one before ShowView.
    ISymbolChooser* symbols = nullptr;
};

using CViewTest = CViewTestWith<>;
