// A drawing view on the benchmarks' window: a new drawing, the whole sheet in view, no
// snapping, with a frame and an owner that do nothing.
#pragma once

#include <memory>

#include "bench/bench_window.h"
#include "commands/velmar_cad_view.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "platform/profile_store.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"

class CQuietFrame : public IFrame {
public:
    void SetMenuBar(unsigned) override {}
    void ShowPromptBar(bool) override {}
    void SetPromptText(const std::u16string&) override {}
    intptr_t SendFrameMessage(unsigned, uint32_t, uint32_t) override { return 1; }
    void RememberCommand(unsigned) override {}
    void SetWaitCursor(bool) override {}
};

class CNoOwner : public IViewOwner {
public:
    void CloseDocument() override {}
    void Exit() override {}
};

struct CBenchView {
    CBenchView() : profile("/nonexistent/NorvoCAD.ini") {
        document.OnNewDocument();
        document.Settings().snapOn = false;
        view = std::make_unique<CVelmarCADView>(
            document, frame, owner, CViewHost{loop, prompts, dialogs}, profile, nullptr);
        view->AttachWindow(&window);
        // Changes of the drawing and of its view window discard the view's picture, as in the
        // program.
        document.SetView(view.get());
    }
    ~CBenchView() { document.SetView(nullptr); }
    CBenchView(const CBenchView&) = delete;
    CBenchView& operator=(const CBenchView&) = delete;

    CProfileStore profile;
    CVelmarCADDoc document;
    CBenchWindow window;
    CQuietFrame frame;
    CNoOwner owner;
    CScriptedMessageLoop loop;
    CScriptedPrompts prompts;
    CScriptedDialogs dialogs;
    std::unique_ptr<CVelmarCADView> view;
};
