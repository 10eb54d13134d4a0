// The main window as the frame's logic drives it: the Qt front end implements it, tests
// record what it is told.
#pragma once

#include <string>

struct SoftKeyBar;
class CDocumentList;
class CVelmarCADView;

class IMainFrameFace {
public:
    virtual ~IMainFrameFace() = default;
    // Shows bar as the soft-key menu bar; with the input-panel button when asked.
    virtual void ShowMenuBar(const SoftKeyBar& bar, bool inputPanelButton) = 0;
    // The prompt bar over the toolbar's rectangle, or the toolbar again.
    virtual void ShowPromptBar(bool show) = 0;
    virtual void SetPromptText(const std::u16string& text) = 0;
    // The toolbar's buttons, images or checked states changed (CMainFrame::Toolbar()).
    virtual void ToolbarChanged() = 0;
    // A menu item's check mark (CMainFrame::IsMenuChecked) changed.
    virtual void MenuChecksChanged() = 0;
    virtual void SetWaitCursor(bool wait) = 0;
    // The enabled states of the buttons and menus are to be asked again.
    virtual void UpdateCommandStates() {}
    // The drawing view is shown (with the toolbar), or the document list takes its place.
    virtual void ShowView(CVelmarCADView& view) = 0;
    virtual void ShowDocumentList(CDocumentList& list) = 0;
    // The window's title, from the document's title.
    virtual void SetTitle(const std::u16string& title) = 0;
    // Closes the main window; the program ends when its loop sees it.
    virtual void CloseWindow() = 0;
};
