/*
 * Turns Qt key events into virtual-key codes and keeps the set of keys that are down in one
 * process-wide tracker. Instance installs the tracker as an event filter on the application.
 * eventFilter maps each press or release through VirtualKeyOf into SetKeyDown, and every real
 * change of the set runs the registered listeners through Notify. CHotKey registers such a
 * listener to poll its combination again.
 */
#include "kit/hotkeys/KeyState.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tabrino {

namespace {

constexpr int VkShift = 16;
constexpr int VkControl = 17;
constexpr int VkMenu = 18;

// Punctuation by the key of a US keyboard that carries it, shifted or not.
int PunctuationKey(int key) {
    // Both characters of one key give the same code, so ';' and ':' both give 186. A shifted digit
    // gives its digit's code, so '!' gives '1', which is 49.
    switch (key) {
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    // Shifted digits.
    case Qt::Key_ParenRight:
        return '0';
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    default:
        return 0;
    }
}

} // namespace

int VirtualKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad test comes first so that keypad digits get their own codes instead of 48..57:
    // keypad 5 gives 96 + 5 = 101. Other keypad keys fall through to the plain mapping.
    if (modifiers & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            break;
        }
    }
    // Qt's codes for A..Z and 0..9 already equal the virtual-key codes, so they pass through
    // unchanged.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key; // 65..90
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key; // 48..57
    // F-keys count up from 112 for F1, so F3 gives 114.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return VkShift;
    case Qt::Key_Control:
        return VkControl;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return VkMenu;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Print:
        return 44;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Meta:
        return 91;
    case Qt::Key_Menu:
        return 93;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    default:
        // Keys with no code here or in PunctuationKey give 0, which SetKeyDown ignores.
        return PunctuationKey(key);
    }
}

KeyStateTracker::KeyStateTracker() = default;

KeyStateTracker& KeyStateTracker::Instance() {
    // Never destroyed: hot keys may outlive the application object. It watches the application
    // from the first call made while one exists.
    static KeyStateTracker* tracker = new KeyStateTracker();
    QCoreApplication* app = QCoreApplication::instance();
    // FWatched is a QPointer, so after the application object is destroyed a later one gets the
    // filter installed again.
    if (app && tracker->FWatched != app) {
        tracker->FWatched = app;
        app->installEventFilter(tracker);
    }
    return *tracker;
}

void KeyStateTracker::SetKeyDown(int VirtualKey, bool Down) {
    if (VirtualKey == 0) return;
    // changed is true only for a press of a key not yet down or a release of a key that was down.
    // Auto-repeated presses therefore notify no listener.
    const bool changed = Down ? !FDown.contains(VirtualKey) : FDown.remove(VirtualKey);
    if (!changed) return;
    if (Down) FDown.insert(VirtualKey);
    Notify();
}

void KeyStateTracker::Clear() {
    if (FDown.isEmpty()) return;
    FDown.clear();
    Notify();
}

int KeyStateTracker::AddListener(std::function<void()> Listener) {
    // Ids start at 1, so an id of 0, which a disabled hot key holds, matches no listener.
    const int id = FNextId++;
    FListeners.append({id, std::move(Listener)});
    return id;
}

void KeyStateTracker::RemoveListener(int Id) {
    // An unknown id removes nothing.
    for (qsizetype i = 0; i < FListeners.size(); ++i)
        if (FListeners[i].first == Id) {
            FListeners.removeAt(i);
            return;
        }
}

void KeyStateTracker::Notify() {
    // A listener may add or remove listeners; run over a copy.
    const auto listeners = FListeners;
    for (const auto& entry : listeners)
        entry.second();
}

bool KeyStateTracker::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool press = event->type() == QEvent::KeyPress;
        // Auto-repeated releases are skipped, so a held key stays down while it repeats.
        if (!press && key->isAutoRepeat()) break;
        // A modifier released while another window had the focus is up by now.
        const Qt::KeyboardModifiers m = key->modifiers();
        // The event's own modifier key is left to the SetKeyDown below, which sets or clears it
        // according to press or release.
        if (!(m & Qt::ControlModifier) && key->key() != Qt::Key_Control)
            SetKeyDown(VkControl, false);
        if (!(m & Qt::ShiftModifier) && key->key() != Qt::Key_Shift) SetKeyDown(VkShift, false);
        if (!(m & Qt::AltModifier) && key->key() != Qt::Key_Alt) SetKeyDown(VkMenu, false);
        SetKeyDown(VirtualKeyOf(key->key(), m), press);
        break;
    }
    case QEvent::ApplicationDeactivate:
        Clear();
        break;
    default:
        break;
    }
    // The base filter consumes nothing, so every event still reaches its receiver.
    return QObject::eventFilter(watched, event);
}

} // namespace tabrino
