/*
 * Implements the hot key. Poll is called on each key-state change through the KeyStateTracker
 * listener, on each focus or application-state change, and on each tick of the check timer while a
 * repeat is due. Poll checks the focus mode through IsActive and reads the combination through
 * CombinationHeld and KeyCodeOf. It then fires OnExecute and lets Reschedule start or stop the
 * timer. Enabling registers the listener and the signal connections, and disabling drops them
 * again.
 */
#include "kit/hotkeys/CHotKey.h"

#include "kit/hotkeys/KeyState.h"
#include "kit/drawing/KitValues.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

namespace tabrino {

CHotKey::CHotKey(QObject* AOwner) : QObject(AOwner) {
    FCheckTimer = new QTimer(this);
    FCheckTimer->setInterval(1);
    connect(FCheckTimer, &QTimer::timeout, this, [this] { Poll(); });
}

// Disabling removes the listener from the tracker, which is never destroyed and would otherwise
// call Poll on a deleted object.
CHotKey::~CHotKey() {
    SetEnabled(false);
}

void CHotKey::SetShortCut(const QString& Value) {
    FShortCut = Value;
    if (FEnable) Poll();
}

void CHotKey::SetMode(CHKeyFocusMode Value) {
    FFocusMode = Value;
    if (FEnable) Poll();
}

void CHotKey::SetEnabled(bool Value) {
    // A repeated call with the same value does nothing, so the listener and connections are never
    // registered twice.
    if (Value == FEnable) return;
    FEnable = Value;
    if (FEnable) {
        FListenerId = KeyStateTracker::Instance().AddListener([this] { Poll(); });
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            FConnections << connect(app, &QGuiApplication::focusWindowChanged, this,
                                    [this] { Poll(); });
            FConnections << connect(app, &QGuiApplication::applicationStateChanged, this,
                                    [this] { Poll(); });
        }
        if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
            FConnections << connect(app, &QApplication::focusChanged, this, [this] { Poll(); });
        // Checks at once, so a combination already held when enabling is seen without waiting for
        // a key event.
        Poll();
    } else {
        KeyStateTracker::Instance().RemoveListener(FListenerId);
        FListenerId = 0;
        for (const auto& c : FConnections)
            disconnect(c);
        FConnections.clear();
        FCheckTimer->stop();
    }
}

void CHotKey::SetRepeatUntilNot(bool Value) {
    FRepeatUntilNot = Value;
    if (Value) FExecOnce = false;
    if (FEnable) Poll();
}

void CHotKey::SetParentComponent(QWidget* Value) {
    Componen = Value;
}

void CHotKey::SetVerifyInterval(int Value) {
    // QTimer applies the new interval at once and restarts the timer if it is running.
    FInterval = qMax(1, Value);
    FCheckTimer->setInterval(FInterval);
}

void CHotKey::SetExecuteOnce(bool Value) {
    FExecOnce = Value;
}

void CHotKey::SetLegacyShortCut(const QKeySequence& Value) {
    FLegShortCut = Value;
    // An empty sequence is stored but leaves ShortCut as it was.
    if (!Value.isEmpty()) SetShortCut(Value.toString(QKeySequence::PortableText));
}

int CHotKey::KeyCodeOf(const QString& Name) {
    if (Name.isEmpty()) return 0;
    if (Name == QLatin1String("/")) return 191;
    if (Name.size() >= 2) {
        static const struct {
            const char* name;
            int code;
        } table[] = {
            {"ctrl", 17},  {"control", 17}, {"esc", 27},   {"escape", 27},
            {"shift", 16}, {"alt", 18},     {"home", 36},  {"menu", 93},
            {"del", 46},   {"delete", 46},  {"enter", 13}, {"tab", 9},
            {"left", 37},  {"up", 38},      {"right", 39}, {"down", 40},
        };
        const QString lower = Name.toLower();
        for (const auto& entry : table)
            if (lower == QLatin1String(entry.name)) return entry.code;
    }
    return Name.at(0).unicode();
}

bool CHotKey::CombinationHeld() const {
    QString rest = FShortCut;
    rest.remove(QLatin1Char(' '));
    const KeyStateTracker& keys = KeyStateTracker::Instance();
    bool held = true;
    // Example: "Ctrl + Shift + S" loses its spaces and gives codes 17, 16 and 83. The loop ends
    // when the empty rest gives code 0, and any key that is up makes the result false.
    for (;;) {
        const qsizetype plus = rest.indexOf(QLatin1Char('+'));
        const QString name = plus < 0 ? rest : rest.left(plus);
        rest = plus < 0 ? QString() : rest.mid(plus + 1);
        const int code = KeyCodeOf(name);
        if (code == 0) break;
        if (!keys.IsKeyDown(code)) held = false;
    }
    return held;
}

bool CHotKey::IsActive() const {
    switch (FFocusMode) {
    case chfFormFocused: {
        // The nearest form among the owners.
        for (QObject* o = parent(); o; o = o->parent())
            if (auto* w = qobject_cast<QWidget*>(o)) return w->window()->isActiveWindow();
        return false;
    }
    case chfControlFocused:
        return Componen && Componen->hasFocus();
    case chfApplicationFocused:
        return QGuiApplication::applicationState() == Qt::ApplicationActive;
    case chfGlobal:
        return true;
    }
    return false;
}

void CHotKey::Poll() {
    if (FShortCut.isEmpty() || ActiveStyleName == QLatin1String("Mountain_Mist")) return;
    bool active = false;
    try {
        active = IsActive();
    } catch (...) {
        active = false;
    }
    // Outside the focus mode the timer stops, and the next key or focus change polls again.
    if (!active) {
        FCheckTimer->stop();
        return;
    }
    bool held = CombinationHeld();
    if (FRepeatUntilNot) held = !held;
    // fire is decided before LastValue is updated, so with ExecuteOnce a series of held polls
    // fires on the first only: held, held, released, held fires on polls 1 and 4.
    const bool fire = held && OnExecute && (!FExecOnce || !LastValue);
    LastValue = held;
    // The timer is set before OnExecute runs, so a handler that disables the hot key also stops
    // the timer.
    Reschedule(held);
    if (fire) OnExecute(this, FFocusMode, FShortCut);
}

void CHotKey::Reschedule(bool held) {
    // Between key and focus changes, only a repeating event needs the timer.
    if (FEnable && held && !FExecOnce) {
        if (!FCheckTimer->isActive()) FCheckTimer->start();
    } else {
        FCheckTimer->stop();
    }
}

} // namespace tabrino
