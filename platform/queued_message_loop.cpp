// Queueing and delivering the program's messages.
#include "platform/queued_message_loop.h"

#include <utility>

// Commands, pointer messages and scrolls wait in one queue and leave it first in, first out. The
// posting calls wrap their arguments in a variant and append it; DeliverOne takes the front
// message off and passes it to the receiver set for its type. Posting itself runs no receiver.
void CQueuedMessageLoop::SetCommandReceiver(std::function<void(unsigned)> receiver) {
    m_commandReceiver = std::move(receiver);
}

void CQueuedMessageLoop::SetPointerReceiver(std::function<void(const CPointerMessage&)> receiver) {
    m_pointerReceiver = std::move(receiver);
}

void CQueuedMessageLoop::SetScrollReceiver(std::function<void(ScrollBarKind, int)> receiver) {
    m_scrollReceiver = std::move(receiver);
}

// Looks only at the front: a move queued behind a command gives none, so a caller cannot act on it
// ahead of that command.
std::optional<CDevicePoint> CQueuedMessageLoop::PeekPointerMove() const {
    if (m_queue.empty()) return std::nullopt;
    const auto* pointer = std::get_if<CPointerMessage>(&m_queue.front());
    if (!pointer || pointer->action != PointerAction::move) return std::nullopt;
    return pointer->position;
}

void CQueuedMessageLoop::PostCommand(unsigned commandId) {
    Post(CCommandMessage{commandId});
}

void CQueuedMessageLoop::PostPointer(const CPointerMessage& message) {
    Post(message);
}

void CQueuedMessageLoop::PostScroll(ScrollBarKind bar, int code) {
    Post(CScrollMessage{bar, code});
}

void CQueuedMessageLoop::Post(Message message) {
    m_queue.push_back(std::move(message));
    // The hook runs after the push, so an override already finds the message in the queue.
    OnPosted();
}

void CQueuedMessageLoop::DeliverOne() {
    // The message is moved out and removed before its receiver runs. A receiver may post more or
    // deliver from a nested loop; with the message still at the front, that loop would deliver it
    // again.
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
