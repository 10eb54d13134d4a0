// The main frame's logic: menu bars, toolbar states, the prompt bar, accelerators, help
// commands and the route a command takes.
#include "app/main_frame.h"

#include <algorithm>
#include <array>

#include "app/help.h"
#include "app/main_frame_face.h"
#include "platform/message_loop.h"
#include "platform/utf16.h"
#include "resources/command_ids.h"
#include "resources/command_table.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// The code of the toolbar-state message that addresses the main toolbar.
constexpr unsigned kMainToolbarCode = 130;

// Bars that dialogs and the document list install carry the input-panel button; the drawing
// window's own bars (128 and the command bars) do not.
constexpr std::array<unsigned, 6> kBarsWithInputPanel = {
    IDR_MENUBAR_DOCUMENT_LIST, IDR_MENUBAR_COORDINATE_DIALOG, IDR_MENUBAR_DIALOG,
    IDR_MENUBAR_SAVE_SYMBOL,   IDR_MENUBAR_OPEN_SYMBOL,       IDR_MENUBAR_COMMAND_PALETTE,
};

char16_t UpperAscii(char16_t key) {
    return key >= u'a' && key <= u'z' ? static_cast<char16_t>(key - u'a' + u'A') : key;
}

// The grid and the snap switches: toggled again and again, never the command to repeat.
bool IsSwitch(unsigned commandId) {
    const CommandRecord* record = FindCommand(commandId);
    return record && record->isSwitch;
}

std::u16string MenuCaption(unsigned commandId) {
    return std::u16string(ToolbarTooltip(commandId));
}

}  // namespace

int AcceleratorFunctionNumber(char16_t key) {
    const int n = key - AcceleratorFunctionKey(0);
    return n >= 1 && n <= 12 ? n : 0;
}

const std::vector<CAccelerator>& MainAccelerators() {
    static const std::vector<CAccelerator> kAccelerators = [] {
        std::vector<CAccelerator> keys;
        for (const CommandRecord& record : CommandRecords()) {
            if (record.accelerator.key != 0)
                keys.push_back({record.accelerator.key, record.accelerator.control, record.id});
        }
        return keys;
    }();
    return kAccelerators;
}

std::u16string AcceleratorText(unsigned commandId) {
    for (const CAccelerator& accelerator : MainAccelerators()) {
        if (accelerator.command != commandId) continue;
        if (accelerator.key == kAcceleratorEscape) return u"Esc";
        if (const int n = AcceleratorFunctionNumber(accelerator.key))
            return u"F" + FromUtf8(std::to_string(n));
        return (accelerator.control ? u"Ctrl+" : u"") + std::u16string(1, accelerator.key);
    }
    return {};
}

unsigned AcceleratorCommand(char16_t key, bool control) {
    const char16_t upper = UpperAscii(key);
    for (const CAccelerator& accelerator : MainAccelerators()) {
        if (accelerator.key == upper && accelerator.control == control) return accelerator.command;
    }
    return 0;
}

std::u16string TooltipWithKey(unsigned commandId) {
    std::u16string tip(ToolbarTooltip(commandId));
    if (const std::u16string key = AcceleratorText(commandId); !key.empty())
        tip += u" (" + key + u")";
    return tip;
}

CMainFrame::CMainFrame(IMainFrameFace& face, IHelpShower& help) : m_face(face), m_help(help) {
    SetMenuBar(IDR_MENUBAR_DRAWING);
}

void CMainFrame::SetRouting(ICommandTarget* view, ICommandTarget* application) {
    m_view = view;
    m_application = application;
}

bool CMainFrame::RouteCommand(unsigned commandId) {
    // A posted command meets the update handlers as a menu item or button does: a disabled
    // one must not run, nor stop the command that is running.
    if (!IsCommandEnabled(commandId)) return false;
    if (m_dispatching != 0 && m_loop) {
        const CommandRecord* record = FindCommand(commandId);
        if (record && record->stopsRunningCommand) {
            m_loop->PostCommand(ID_PROMPT_STOP);
            m_loop->PostCommand(commandId);
            return true;
        }
    }
    // Nested commands (a switch toggled while a command waits) restore the outer one's id.
    const unsigned outer = m_dispatching;
    m_dispatching = commandId;
    bool handled = false;
    for (ICommandTarget* target : {m_view, static_cast<ICommandTarget*>(this), m_application}) {
        if (target && target->OnCommand(commandId)) {
            handled = true;
            break;
        }
    }
    m_dispatching = outer;
    return handled;
}

bool CMainFrame::IsCommandEnabled(unsigned commandId) const {
    for (const ICommandTarget* target :
         {static_cast<const ICommandTarget*>(m_view), static_cast<const ICommandTarget*>(this),
          static_cast<const ICommandTarget*>(m_application)}) {
        bool enabled = true;
        if (target && target->OnUpdateCommand(commandId, enabled)) return enabled;
    }
    return true;
}

void CMainFrame::SetMenuBar(unsigned menuId) {
    const SoftKeyBar* bar = FindSoftKeyBar(menuId);
    // A bar that does not exist would leave the user without soft keys: keep the one shown.
    if (!bar) return;
    m_menuBarId = menuId;
    const bool inputPanel = std::find(kBarsWithInputPanel.begin(), kBarsWithInputPanel.end(),
                                      menuId) != kBarsWithInputPanel.end();
    m_face.ShowMenuBar(*bar, inputPanel);
}

void CMainFrame::ShowPromptBar(bool show) {
    m_promptBarShown = show;
    m_face.ShowPromptBar(show);
}

void CMainFrame::SetPromptText(const std::u16string& text) {
    m_promptText = text;
    m_face.SetPromptText(text);
}

intptr_t CMainFrame::SendFrameMessage(unsigned message, uint32_t wParam, uint32_t lParam) {
    if (message == ToolbarStateMessage()) return OnToolbarState(wParam, lParam);
    return 0;
}

intptr_t CMainFrame::OnToolbarState(uint32_t wParam, uint32_t lParam) {
    const unsigned commandId = wParam >> 16;
    const unsigned code = wParam & 0xFFFF;
    const bool pressed = (lParam & 0xFFFF) != 0;
    if (code == kMainToolbarCode) {
        // Zoom In and Zoom Out share the toolbar's one zoom button.
        const unsigned buttonId = commandId == ID_VIEW_ZOOM_IN || commandId == ID_VIEW_ZOOM_OUT
                                      ? ID_VIEW_ZOOM_IN_OUT
                                      : commandId;
        if (m_toolbar.SetChecked(buttonId, pressed)) m_face.ToolbarChanged();
    }
    // The menu marks the item the command came from ("In", "Out"), not the shared button.
    if (commandId != 0) {
        const bool changed =
            pressed ? m_menuChecks.insert(commandId).second : m_menuChecks.erase(commandId) != 0;
        if (changed) m_face.MenuChecksChanged();
    }
    return 1;
}

void CMainFrame::RememberCommand(unsigned commandId) {
    if (!IsSwitch(commandId)) m_lastCommand = commandId;
    m_toolbar.Remember(commandId);
    m_face.ToolbarChanged();
}

std::vector<CContextMenuItem> CMainFrame::ViewContextMenu() const {
    if (m_currentCommand && *m_currentCommand != 0) {
        std::vector<CContextMenuItem> items;
        for (const unsigned id : {ID_PROMPT_DEFAULT, ID_PROMPT_DIALOG, ID_PROMPT_STOP})
            items.push_back({MenuCaption(id), id, IsCommandEnabled(id)});
        return items;
    }
    if (m_lastCommand == 0) return {};
    return {{FormatPositional(LoadString(IDS_MENU_REPEAT_COMMAND), {MenuCaption(m_lastCommand)}),
             m_lastCommand, IsCommandEnabled(m_lastCommand)}};
}

void CMainFrame::SetWaitCursor(bool wait) {
    m_face.SetWaitCursor(wait);
}

void CMainFrame::UpdateCommandStates() {
    m_face.UpdateCommandStates();
}

bool CMainFrame::OnCommand(unsigned commandId) {
    switch (commandId) {
        case ID_HELP_THIS_IS: {
            m_help.ShowHelp(HelpTopicForCommand(m_currentCommand ? *m_currentCommand : 0));
            return true;
        }
        case ID_HELP_CONTENTS:
            m_help.ShowHelp(kHelpContents);
            return true;
        case ID_HELP_CONTACT_US:
            m_help.ShowHelp(kHelpContactPage);
            return true;
        default:
            return false;
    }
}
