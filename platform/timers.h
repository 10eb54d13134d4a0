// Timers of the user-interface thread: a callback some milliseconds later, until killed.
#pragma once

#include <functional>

class ITimers {
public:
    virtual ~ITimers() = default;
    // Starts (or restarts) timer id; fired runs on the user-interface thread every
    // milliseconds until KillTimer.
    virtual void SetTimer(unsigned id, int milliseconds, std::function<void()> fired) = 0;
    virtual void KillTimer(unsigned id) = 0;
};
