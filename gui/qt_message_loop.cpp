// The queue of the program's messages inside Qt's event loop.
#include "gui/qt_message_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

CQtMessageLoop::CQtMessageLoop() {
    m_aboutToQuit = QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                                     [this] { m_quitting = true; });
}

CQtMessageLoop::~CQtMessageLoop() {
    QObject::disconnect(m_aboutToQuit);
}

bool CQtMessageLoop::PumpMessage() {
    if (m_quitting) return false;
    if (HasQueued()) {
        DeliverOne();
    } else {
        ++m_pumpDepth;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        --m_pumpDepth;
    }
    // What is left goes to Qt's loop once the waiting command has returned.
    if (HasQueued()) WakeUp();
    return !m_quitting;
}

void CQtMessageLoop::PostQuit() {
    m_quitting = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

bool CQtMessageLoop::DeliverAll() {
    while (!m_quitting && HasQueued()) DeliverOne();
    return !m_quitting;
}

void CQtMessageLoop::WakeUp() {
    if (m_wakeUpPosted) return;
    // One queued call at a time: it delivers everything waiting when it runs in Qt's loop.
    // Inside a command's PumpMessage it only ends the wait, and the command takes the
    // messages one at a time, so that it can look at each before it is delivered.
    m_wakeUpPosted = true;
    QMetaObject::invokeMethod(
        &m_wakeUp,
        [this] {
            m_wakeUpPosted = false;
            if (m_pumpDepth == 0) DeliverAll();
        },
        Qt::QueuedConnection);
}
