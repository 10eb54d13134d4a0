// Registered message numbers and the toolbar-state message.
#include "platform/frame.h"

#include <map>
#include <mutex>

#include "platform/utf16.h"

namespace {

// Hands out process-wide message numbers by name and uses one of them to send toolbar states to a
// frame. A single table, created on first use, holds the numbers, and both registering and finding
// lock it and upper-case the name.
struct CRegisteredMessages {
    std::mutex lock;
    std::map<std::u16string, unsigned> numbers;  // by upper-cased name
};

CRegisteredMessages& Registered() {
    static CRegisteredMessages registered;
    return registered;
}

}  // namespace

unsigned RegisterWindowMessage(const std::u16string& name) {
    CRegisteredMessages& registered = Registered();
    std::lock_guard guard(registered.lock);
    // The table's size before insertion gives the next number: 0xC000, then 0xC001. A known name
    // keeps its first number, and as nothing is removed, numbers don't repeat.
    const auto [it, added] = registered.numbers.try_emplace(
        ToUpper(name), kFirstRegisteredMessage + static_cast<unsigned>(registered.numbers.size()));
    return it->second;
}

unsigned FindRegisteredMessage(const std::u16string& name) {
    CRegisteredMessages& registered = Registered();
    std::lock_guard guard(registered.lock);
    const auto it = registered.numbers.find(ToUpper(name));
    return it == registered.numbers.end() ? 0 : it->second;
}

unsigned ToolbarStateMessage() {
    // Looks up without registering, so asking doesn't itself create this name.
    if (const unsigned number = FindRegisteredMessage(u"velmarCAD:g_SetTBBtnMsg")) return number;
    return RegisterWindowMessage(u"qubCAD:g_SetTBBtnMsg");
}

intptr_t SendToolbarState(IFrame& frame, unsigned commandId, unsigned code, bool pressed,
                          bool alsoMenu) {
    return frame.SendFrameMessage(ToolbarStateMessage(), ToolbarStateWParam(commandId, code),
                                  ToolbarStateLParam(pressed, alsoMenu));
}
