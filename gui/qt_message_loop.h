// The program's message loop over Qt's: the program's own queue, handed to Qt's loop when no
// waiting command pumps it.
#pragma once

#include <QObject>

#include "platform/queued_message_loop.h"

class CQtMessageLoop : public CQueuedMessageLoop {
public:
    CQtMessageLoop();
    ~CQtMessageLoop() override;

    // One queued message, or else one pass of Qt's events, waiting for one.
    bool PumpMessage() override;
    // Ends Qt's loop as well, once the running loops have returned.
    void PostQuit() override;
    bool IsQuitting() const override { return m_quitting; }

    // Delivers every queued message (and those they post); false when the loop quit.
    bool DeliverAll();

protected:
    void OnPosted() override { WakeUp(); }

private:
    void WakeUp();

    bool m_quitting = false;
    // Qt's loop hands the queue over when no nested loop pumps it.
    QObject m_wakeUp;
    bool m_wakeUpPosted = false;
    // PumpMessage calls waiting in Qt's events.
    int m_pumpDepth = 0;
    QMetaObject::Connection m_aboutToQuit;
};
