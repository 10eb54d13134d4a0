// The queue of the program's messages inside Qt's event loop.
#include "gui/qt_message_loop.h"

#include <utility>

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

void CQtMessageLoop::SetCommandReceiver(std::function<void(unsigned)> receiver) {
    m_commandReceiver = std::move(receiver);
}

void CQtMessageLoop::SetPointerReceiver(std::function<void(const CPointerMessage&)> receiver) {
    m_pointerReceiver = std::move(receiver);
}

void CQtMessageLoop::SetScrollReceiver(std::function<void(ScrollBarKind, int)> receiver) {
    m_scrollReceiver = std::move(receiver);
}

bool CQtMessageLoop::PumpMessage() {
    if (m_quitting) return false;
    if (!m_queue.empty()) {
        DeliverOne();
    } else {
        ++m_pumpDepth;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        --m_pumpDepth;
    }
    // What is left goes to Qt's loop once the waiting command has returned.
    if (!m_queue.empty()) WakeUp();
    return !m_quitting;
}

std::optional<CDevicePoint> CQtMessageLoop::PeekPointerMove() const {
    if (m_queue.empty()) return std::nullopt;
    const auto* pointer = std::get_if<CPointerMessage>(&m_queue.front());
    if (!pointer || pointer->action != PointerAction::move) return std::nullopt;
    return pointer->position;
}

void CQtMessageLoop::PostCommand(unsigned commandId) {
    Post(CCommandMessage{commandId});
}

void CQtMessageLoop::PostPointer(const CPointerMessage& message) {
    Post(message);
}

void CQtMessageLoop::PostScroll(ScrollBarKind bar, int code) {
    Post(CScrollMessage{bar, code});
}

void CQtMessageLoop::PostQuit() {
    m_quitting = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

bool CQtMessageLoop::DeliverAll() {
    while (!m_quitting && !m_queue.empty()) DeliverOne();
    return !m_quitting;
}

void CQtMessageLoop::Post(Message message) {
    m_queue.push_back(std::move(message));
    WakeUp();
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

void CQtMessageLoop::DeliverOne() {
    const Message message = std::move(m_queue.front());
    m_queue.pop_front();
    if (const auto* command = std::get_if<CCommandMessage>(&message)) {
        if (m_commandReceiver) m_commandReceiver(command->commandId);
    } else if (const auto* pointer = std::get_if<CPointerMessage>(&message)) {
        if (m_pointerReceiver) m_pointerReceiver(*pointer);
    } else if (const auto* scroll = std::get_if<CScrollMessage>(&message)) {
        if (m_scrollReceiver) m_scrollReceiver(scroll->bar, scroll->code);
    }
}
