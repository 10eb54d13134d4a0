// The program's message loop over Qt's: commands, pointer and scroll messages wait in a queue
// of its own, delivered in the order they were posted, so a command waiting for a point can
// look at a pointer move at the head without taking it.
#pragma once

#include <deque>
#include <functional>
#include <variant>

#include <QObject>

#include "platform/message_loop.h"

class CQtMessageLoop : public IMessageLoop {
public:
    CQtMessageLoop();
    ~CQtMessageLoop() override;

    // Who receives what is delivered; unset receivers drop their messages.
    void SetCommandReceiver(std::function<void(unsigned)> receiver);
    void SetPointerReceiver(std::function<void(const CPointerMessage&)> receiver);
    void SetScrollReceiver(std::function<void(ScrollBarKind, int)> receiver);

    // One queued message, or else one pass of Qt's events, waiting for one.
    bool PumpMessage() override;
    std::optional<CDevicePoint> PeekPointerMove() const override;
    void PostCommand(unsigned commandId) override;
    void PostPointer(const CPointerMessage& message) override;
    void PostScroll(ScrollBarKind bar, int code) override;
    // Ends Qt's loop as well, once the running loops have returned.
    void PostQuit() override;
    bool IsQuitting() const override { return m_quitting; }

    // Delivers every queued message (and those they post); false when the loop quit.
    bool DeliverAll();
    size_t QueuedCount() const { return m_queue.size(); }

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
    void WakeUp();
    void DeliverOne();

    std::deque<Message> m_queue;
    bool m_quitting = false;
    // Qt's loop hands the queue over when no nested loop pumps it.
    QObject m_wakeUp;
    bool m_wakeUpPosted = false;
    // PumpMessage calls waiting in Qt's events.
    int m_pumpDepth = 0;
    QMetaObject::Connection m_aboutToQuit;
    std::function<void(unsigned)> m_commandReceiver;
    std::function<void(const CPointerMessage&)> m_pointerReceiver;
    std::function<void(ScrollBarKind, int)> m_scrollReceiver;
};
