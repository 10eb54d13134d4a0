// The message queue that every message loop of the program keeps: commands, pointer and scroll
// messages delivered in the order they were posted, so that a command waiting for a point can
// look at a pointer move at the head without taking it. A loop adds how it waits and quits.
#pragma once

#include <deque>
#include <functional>
#include <variant>

#include "platform/message_loop.h"

class CQueuedMessageLoop : public IMessageLoop {
public:
    // Who receives what is delivered; unset receivers drop their messages.
    void SetCommandReceiver(std::function<void(unsigned)> receiver);
    void SetPointerReceiver(std::function<void(const CPointerMessage&)> receiver);
    void SetScrollReceiver(std::function<void(ScrollBarKind, int)> receiver);

    std::optional<CDevicePoint> PeekPointerMove() const override;
    void PostCommand(unsigned commandId) override;
    void PostPointer(const CPointerMessage& message) override;
    void PostScroll(ScrollBarKind bar, int code) override;

    size_t QueuedCount() const { return m_queue.size(); }

protected:
    // A message was queued.
    virtual void OnPosted() {}
    bool HasQueued() const { return !m_queue.empty(); }
    // Hands the first queued message to its receiver; there must be one.
    void DeliverOne();

private:
    struct CCommandMessage {
        unsigned commandId;
    };
    struct CScrollMessage {
        ScrollBarKind bar;
        int code;
    };
    using Message = std::variant<CCommandMessage, CPointerMessage, CScrollMessage>;

    void Post(Message message);

    std::deque<Message> m_queue;
    std::function<void(unsigned)> m_commandReceiver;
    std::function<void(const CPointerMessage&)> m_pointerReceiver;
    std::function<void(ScrollBarKind, int)> m_scrollReceiver;
};
