// The main frame's logic: the soft-key menu bar shown, the toolbar and its states, the prompt
// bar, the menu check marks, the accelerators, the help commands and command routing.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/toolbar_model.h"
#include "platform/command_target.h"
#include "platform/frame.h"
#include "resources/command_table.h"

class IMainFrameFace;
class IHelpShower;
class IMessageLoop;

// The function key's number of a code, or 0 when it is none.
int AcceleratorFunctionNumber(char16_t key);

// A key of the accelerator table: a letter with Ctrl, Esc, or a function key.
struct CAccelerator {
    char16_t key;  // 'Q', 'Z', 'N', 'O', kAcceleratorEscape or AcceleratorFunctionKey(n)
    bool control;
    unsigned command;
};
// The accelerator table of the main window, from the command table's keys: table 128, Ctrl+O
// for Open and the usual function keys of the switches (F7 grid, F9 grid snap, F3 object snap,
// F11 intersection snap).
const std::vector<CAccelerator>& MainAccelerators();
// The command of a key, or 0.
unsigned AcceleratorCommand(char16_t key, bool control);
// The key of a command as menus show it ("Ctrl+O", "F7", "Esc"); empty when it has none.
std::u16string AcceleratorText(unsigned commandId);
// A button's tooltip with its command's key after it: "Object snap (F3)".
std::u16string TooltipWithKey(unsigned commandId);

// An entry of the view's right-button menu.
struct CContextMenuItem {
    std::u16string caption;
    unsigned command;
    bool enabled;
};

class CMainFrame : public IFrame, public ICommandTarget {
public:
    // Installs menu bar 128 on the face.
    CMainFrame(IMainFrameFace& face, IHelpShower& help);

    // Where commands go after the frame's own: the view first, then the application.
    void SetRouting(ICommandTarget* view, ICommandTarget* application);
    // The loop the interlock posts into; without one every command is dispatched.
    void SetMessageLoop(IMessageLoop* loop) { m_loop = loop; }
    // Routes a command from a menu, soft key, toolbar button or accelerator: the view, the
    // frame, the application. False when no one handled it, or when its update handler
    // disables it (it is then not run). An interlocked command arriving while another is
    // dispatched posts Stop and then itself, so that it starts after the running one has ended.
    bool RouteCommand(unsigned commandId);
    // Whether a command's menu item or button is enabled: the first update handler on the
    // route answers; enabled when none has one.
    bool IsCommandEnabled(unsigned commandId) const;

    // IFrame
    void SetMenuBar(unsigned menuId) override;
    void ShowPromptBar(bool show) override;
    void SetPromptText(const std::u16string& text) override;
    intptr_t SendFrameMessage(unsigned message, uint32_t wParam, uint32_t lParam) override;
    void RememberCommand(unsigned commandId) override;
    void SetWaitCursor(bool wait) override;
    void UpdateCommandStates() override;

    // ICommandTarget: the help commands (57670, 57668, 32858).
    bool OnCommand(unsigned commandId) override;

    unsigned MenuBarId() const { return m_menuBarId; }
    bool IsPromptBarShown() const { return m_promptBarShown; }
    const std::u16string& PromptText() const { return m_promptText; }
    const CToolbarModel& Toolbar() const { return m_toolbar; }
    bool IsMenuChecked(unsigned commandId) const { return m_menuChecks.contains(commandId); }
    // The command being dispatched (the interlock of the next commands), 0 when none.
    unsigned DispatchingCommand() const { return m_dispatching; }
    // The current command of the view, for context help; set by the view.
    void SetCurrentCommandSource(const unsigned* currentCommand) {
        m_currentCommand = currentCommand;
    }
    // The command remembered last that is not a switch (the one to repeat); 0 before any.
    unsigned LastCommand() const { return m_lastCommand; }
    // The right button's menu over the view: while a command runs, the prompt bar's buttons
    // enabled as they are; with none running, the last command again; empty when there is
    // nothing to offer.
    std::vector<CContextMenuItem> ViewContextMenu() const;

private:
    intptr_t OnToolbarState(uint32_t wParam, uint32_t lParam);

    IMainFrameFace& m_face;
    IHelpShower& m_help;
    IMessageLoop* m_loop = nullptr;
    ICommandTarget* m_view = nullptr;
    ICommandTarget* m_application = nullptr;
    unsigned m_menuBarId = 0;
    bool m_promptBarShown = false;
    std::u16string m_promptText;
    CToolbarModel m_toolbar;
    std::set<unsigned> m_menuChecks;
    unsigned m_dispatching = 0;
    const unsigned* m_currentCommand = nullptr;
    unsigned m_lastCommand = 0;
};
