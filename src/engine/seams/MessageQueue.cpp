/*
 * Fills and drains the five fixed message slots and appends to an unbounded log; a slot counts as
 * free while its text is empty, and TakeSlot frees it again.
 */
#include "engine/seams/MessageQueue.h"

namespace tabrino {

void MessageQueue::NewMessageToQueue(const QString& text, bool minimised) {
    for (auto& slot : Queue) {
        if (slot.Text.isEmpty()) {
            slot.Text = text;
            slot.Minimised = minimised;
            return;
        }
    }
}

void MessageQueue::MsLog(const QString& text, int importance, int picture, bool sound) {
    Entries.append({text, importance, picture, sound});
}

MessageQueue::Slot MessageQueue::TakeSlot(int index) {
    if (index < 0 || index >= SlotCount) return {};
    return std::exchange(Queue[size_t(index)], Slot{});
}

} // namespace tabrino
