// The program's message loop as the command engine sees it: one message at a time, so that a
// command can wait for input inside a nested loop while painting and commands go on.
#pragma once

#include <optional>

#include "platform/surface_types.h"

enum class PointerAction { down, move, up };
enum class ScrollBarKind { horizontal, vertical };

struct CPointerMessage {
    PointerAction action;
    CDevicePoint position;  // client pixels of the view
    // Posted by the view for its keyboard cursor (a scroll at the window's edge): the keys
    // stay in charge of the cursor, where a real stylus takes it over.
    bool fromKeys = false;
};

class IMessageLoop {
public:
    virtual ~IMessageLoop() = default;
    // Handles one message, waiting for one when none is queued. False when the program is
    // quitting: the caller returns at once and the loop of the program ends it.
    virtual bool PumpMessage() = 0;
    // The position of a pointer move waiting at the head of the queue, left there; none when
    // the next message is something else or nothing waits.
    virtual std::optional<CDevicePoint> PeekPointerMove() const = 0;
    // Queue a command for the main window, a pointer message or a one-line scroll for the view.
    virtual void PostCommand(unsigned commandId) = 0;
    virtual void PostPointer(const CPointerMessage& message) = 0;
    virtual void PostScroll(ScrollBarKind bar, int code) = 0;
    // The program ends once the running loops have returned.
    virtual void PostQuit() = 0;
    virtual bool IsQuitting() const = 0;
};
