#pragma once
// Which keys are down, known from the application's own key events: an application-wide event
// filter records every press and release delivered to any window of this process. Keys are
// identified by the virtual-key codes the hot keys use (letters by their upper-case code,
// Ctrl 17, Shift 16, Alt 18, F1 112, ...).
//
// What this cannot see: keys pressed while another program has the keyboard focus (the window
// system delivers them to that program only), and keys released while this program was not
// active (so every key counts as up again when the application loses the focus).
#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <QSet>
#include <functional>

namespace tabrino {

class KeyStateTracker : public QObject {
public:
    // The tracker of this process, installed on the application at first use.
    static KeyStateTracker& Instance();

    bool IsKeyDown(int VirtualKey) const { return FDown.contains(VirtualKey); }
    // Marks a key; listeners run when the state changes. For tests and synthetic input.
    void SetKeyDown(int VirtualKey, bool Down);
    // Every key up.
    void Clear();

    // Runs Listener after every change of the key state; returns an id for RemoveListener.
    int AddListener(std::function<void()> Listener);
    void RemoveListener(int Id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyStateTracker();
    void Notify();

    QSet<int> FDown;
    QPointer<QCoreApplication> FWatched;
    QList<QPair<int, std::function<void()>>> FListeners;
    int FNextId = 1;
};

// The virtual-key code of a Qt key (with the keypad modifier for the number pad), or 0.
int VirtualKeyOf(int QtKey, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);

} // namespace tabrino
