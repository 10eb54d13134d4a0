// Timers of the user-interface thread over QTimer.
#pragma once

#include <map>

#include <QObject>

#include "platform/timers.h"

class QTimer;

class CQtTimers : public ITimers {
public:
    void SetTimer(unsigned id, int milliseconds, std::function<void()> fired) override;
    void KillTimer(unsigned id) override;
    bool IsRunning(unsigned id) const { return m_timers.contains(id); }

private:
    // Owns the timers, so that those whose later deletion never came go with it.
    QObject m_owner;
    std::map<unsigned, QTimer*> m_timers;
};
