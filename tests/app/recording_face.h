// A main window face and a help shower that record what the frame and the application
// tell them.
#pragma once

#include <string>
#include <vector>

#include "app/help.h"
#include "app/main_frame_face.h"
#include "resources/menus.h"

// Stands in for the window in tests. Each override only stores what it was told in a public field,
// which a test reads directly afterwards; nothing is drawn and nothing calls back into the caller.
// Menu bars and titles are kept in order, toolbar changes, menu check changes and closings are
// counted, and the remaining fields hold just the latest value. Assigning a fresh object clears
// the record.
class CRecordingFace : public IMainFrameFace {
public:
    struct CMenuBarShown {
        unsigned id;
        bool inputPanelButton;
    };

    void ShowMenuBar(const SoftKeyBar& bar, bool inputPanelButton) override {
        menuBars.push_back({bar.id, inputPanelButton});
    }
    void ShowPromptBar(bool show) override { promptBarShown = show; }
    void SetPromptText(const std::u16string& text) override { promptText = text; }
    void ToolbarChanged() override { ++toolbarChanges; }
    void MenuChecksChanged() override { ++menuCheckChanges; }
    void SetWaitCursor(bool wait) override { waitCursor = wait; }
    // View and list share one place in the window, so showing either clears the other and at most
    // one pointer is set. Both point to objects this class does not own.
    void ShowView(CVelmarCADView& view) override {
        shownView = &view;
        shownList = nullptr;
    }
    void ShowDocumentList(CDocumentList& list) override {
        shownList = &list;
        shownView = nullptr;
    }
    void SetTitle(const std::u16string& text) override { titles.push_back(text); }
    void CloseWindow() override { ++closed; }

    std::vector<CMenuBarShown> menuBars;
    bool promptBarShown = false;
    std::u16string promptText;
    int toolbarChanges = 0;
    int menuCheckChanges = 0;
    bool waitCursor = false;
    CVelmarCADView* shownView = nullptr;
    CDocumentList* shownList = nullptr;
    std::vector<std::u16string> titles;
    int closed = 0;
};

// Records the help topics asked for.
class CRecordingHelp : public IHelpShower {
public:
    bool ShowHelp(std::string_view topic) override {
        topics.emplace_back(topic);
        return true;
    }
    std::vector<std::string> topics;
};
