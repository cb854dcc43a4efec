#pragma once
// The main window's messages: the five-slot queue that other parts fill and the one-second tick
// drains, and the message log (`MsLog`) with its symbols, balloon notice and sound.
#include "engine/seams/MessageQueue.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace tabrino {

class NotificationSounds;

class MessageCenter : public QObject, public Messages {
public:
    MessageCenter();
    ~MessageCenter() override;

    void NewMessageToQueue(const QString& text, bool minimised) override;
    void MsLog(const QString& text, int importance, int picture, bool sound) override;

    // Shows the queued messages in slot order: each is logged, and shown in a dialog unless it
    // was queued minimised. Returns how many were shown.
    int DrainQueue();
    bool QueueEmpty() const;

    // The log's lines ("symbol text"), oldest first.
    const QStringList& Lines() const { return LogLines; }
    void ClearLog();
    // The mute toggle of the "Recent Messages" window; lasts for the run.
    bool Muted() const { return Mute; }
    void SetMuted(bool muted);
    // The "Notification Sound" setting: 0 or 1 picks the sound, a negative value none.
    void SetSoundIndex(int index) { SoundIndex = index; }
    // Counts the sounds played (tests and the mute toggle's check).
    int SoundsPlayed() const { return Played; }

    static QString Symbol(int importance);
    // The balloon's picture for an importance, or `picture` when it is not -1.
    static int BalloonPicture(int importance, int picture);

    std::function<void()> QueueFilled;      // a message waits for the next tick
    std::function<void()> LogChanged;       // a line was added or the log cleared
    std::function<void(const QString& title, const QString& text, int picture)> ShowBalloon;

private:
    MessageQueue Queue;
    QStringList LogLines;
    bool Mute = false;
    int SoundIndex = 0;
    int Played = 0;
    std::unique_ptr<NotificationSounds> Sounds;
};

} // namespace tabrino
