// What the view and its commands need of the main frame: the soft-key menu bar, the prompt
// bar over the toolbar, the toolbar-state message, the recent-command strip, the wait cursor.
#pragma once

#include <cstdint>
#include <string>

class IFrame {
public:
    virtual ~IFrame() = default;
    // Installs menu resource menuId as the soft-key menu bar.
    virtual void SetMenuBar(unsigned menuId) = 0;
    virtual void ShowPromptBar(bool show) = 0;
    virtual void SetPromptText(const std::u16string& text) = 0;
    // A registered message sent to the frame; the toolbar-state message is one.
    virtual intptr_t SendFrameMessage(unsigned message, uint32_t wParam, uint32_t lParam) = 0;
    virtual void RememberCommand(unsigned commandId) = 0;
    virtual void SetWaitCursor(bool wait) = 0;
    // What is enabled may have changed (a request begins to wait): menus and buttons ask the
    // update handlers again, as the platform does when its loop is idle.
    virtual void UpdateCommandStates() {}
};

// The numbers of registered messages start here, above every message of the platform.
inline constexpr unsigned kFirstRegisteredMessage = 0xC000;
// The number of a registered message: the same for the same name (letter case ignored) for
// the life of the process.
unsigned RegisterWindowMessage(const std::u16string& name);
// The number registered for name so far, or 0.
unsigned FindRegisteredMessage(const std::u16string& name);

// The toolbar-state message's parameters: wParam = (command << 16) | code, lParam = pressed
// in the low 16 bits and the also-menu flag in bits 16 to 23.
inline constexpr uint32_t ToolbarStateWParam(unsigned commandId, unsigned code) {
    return (static_cast<uint32_t>(commandId) << 16) | (code & 0xFFFF);
}
inline constexpr uint32_t ToolbarStateLParam(bool pressed, bool alsoMenu) {
    return (pressed ? 1u : 0u) | ((alsoMenu ? 1u : 0u) << 16);
}
// The toolbar-state message's number: the one registered under "velmarCAD:g_SetTBBtnMsg", or
// when none is yet, the one of "qubCAD:g_SetTBBtnMsg", registered now.
unsigned ToolbarStateMessage();
// Sends the toolbar-state message to frame.
intptr_t SendToolbarState(IFrame& frame, unsigned commandId, unsigned code, bool pressed,
                          bool alsoMenu = false);
