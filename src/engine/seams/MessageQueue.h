#pragma once
// The engine's default Messages implementation: the five-slot queue that the main window drains
// once a second, and a log of what was written to the message log.
#include "engine/seams/Seams.h"

#include <array>

namespace tabrino {

class MessageQueue : public Messages {
public:
    static constexpr int SlotCount = 5;
    struct Slot {
        QString Text;
        bool Minimised = false;
    };
    struct LogEntry {
        QString Text;
        int Importance = 0;
        int Picture = -1;
        bool Sound = false;
    };

    // Puts the text into the first free slot; when all five are taken the message is dropped.
    void NewMessageToQueue(const QString& text, bool minimised) override;
    void MsLog(const QString& text, int importance, int picture, bool sound) override;

    const std::array<Slot, SlotCount>& Slots() const { return Queue; }
    // Empties slot `index` (0-based) and returns what it held.
    Slot TakeSlot(int index);
    const QList<LogEntry>& Log() const { return Entries; }

private:
    std::array<Slot, SlotCount> Queue;
    QList<LogEntry> Entries;
};

} // namespace tabrino
