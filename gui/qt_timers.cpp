// QTimers by the program's timer ids.
#include "gui/qt_timers.h"

#include <utility>

#include <QTimer>

void CQtTimers::SetTimer(unsigned id, int milliseconds, std::function<void()> fired) {
    // Restarting a timer replaces its callback, as the platform's SetTimer does.
    KillTimer(id);
    auto* timer = new QTimer(&m_owner);
    QObject::connect(timer, &QTimer::timeout, [fired = std::move(fired)] { fired(); });
    m_timers[id] = timer;
    timer->start(milliseconds);
}

void CQtTimers::KillTimer(unsigned id) {
    const auto found = m_timers.find(id);
    if (found == m_timers.end()) return;
    // A callback may kill or restart its own timer: it is deleted once its signal returned.
    found->second->stop();
    found->second->deleteLater();
    m_timers.erase(found);
}
