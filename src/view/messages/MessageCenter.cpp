/*
 * Implements the main window's message sink. Queued messages wait in a MessageQueue until
 * DrainQueue logs them and may show them in a dialog. MsLog appends a symbol-prefixed line, plays
 * the chosen sound unless muted, and raises the balloon callback. QueueFilled, LogChanged and
 * ShowBalloon are called only when set.
 */
#include "view/messages/MessageCenter.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "view/messages/NotificationSounds.h"

namespace tabrino {

MessageCenter::MessageCenter() = default;
MessageCenter::~MessageCenter() = default;

QString MessageCenter::Symbol(int importance) {
    switch (importance) {
    case 1: return QStringLiteral("ℹ");
    case 2: return QStringLiteral("⚠");
    case 3: return QStringLiteral("🗷");
    default: return QStringLiteral("➔");
    }
}

int MessageCenter::BalloonPicture(int importance, int picture) {
    // An explicit picture wins; -1 picks one by importance, and any importance outside 1 to 3 gets
    // picture 8.
    if (picture != -1) return picture;
    switch (importance) {
    case 1: return 39;
    case 2: return 40;
    case 3: return 41;
    default: return 8;
    }
}

void MessageCenter::NewMessageToQueue(const QString& text, bool minimised) {
    Queue.NewMessageToQueue(text, minimised);
    if (QueueFilled) QueueFilled();
}

bool MessageCenter::QueueEmpty() const {
    for (const auto& slot : Queue.Slots())
        if (!slot.Text.isEmpty()) return false;
    return true;
}

int MessageCenter::DrainQueue() {
    int shown = 0;
    for (int i = 0; i < MessageQueue::SlotCount; ++i) {
        // Empty slots are skipped, but the numbering keeps slot positions: a message in the third
        // slot reads as "3/5]".
        if (Queue.Slots()[size_t(i)].Text.isEmpty()) continue;
        const MessageQueue::Slot slot = Queue.TakeSlot(i);
        const QString number = QString::number(i + 1) + QStringLiteral("/5]");
        MsLog(u'[' + DIALOGS(57) + u' ' + number + u' ' + slot.Text, 0, -1, true);
        // A minimised message is only logged; any other also opens an information dialog with an
        // OK button.
        if (!slot.Minimised)
            Mgr::cbdialog(DIALOGS(54),
                          u'[' + DIALOGS(56) + QStringLiteral(" - slot ") + number + u'\r' + slot.Text,
                          ctInformation, Buttons(mbOK));
        ++shown;
    }
    return shown;
}

void MessageCenter::MsLog(const QString& text, int importance, int picture, bool sound) {
    // A negative sound index or the mute flag skips the sound; the player is created on the first
    // sound actually played.
    if (sound && SoundIndex >= 0 && !Mute) {
        if (!Sounds) Sounds = std::make_unique<NotificationSounds>();
        Sounds->Play(SoundIndex);
        ++Played;
    }
    LogLines.append(Symbol(importance) + u' ' + text);
    if (LogChanged) LogChanged();
    // Every log line also raises the balloon callback.
    if (ShowBalloon) ShowBalloon(DIALOGS(54), text, BalloonPicture(importance, picture));
}

void MessageCenter::ClearLog() {
    LogLines.clear();
    if (LogChanged) LogChanged();
}

void MessageCenter::SetMuted(bool muted) { Mute = muted; }

} // namespace tabrino
