#pragma once
// Drives modal dialogs in tests. Register the action, then open the dialog:
//     WhenModal([&](QDialog* form) { SendKey(form, Qt::Key_Return); });
//     EXPECT_EQ(dialog.Execute(), mrOk);
// Actions run in registration order, one per dialog shown, once it is shown, exposed and active
// (so focus, default buttons and shortcuts work on any machine), and must close it. An action
// may register another and open a nested dialog; after that its own dialog is not active yet, so
// close it with a click or done(), not a key. A dialog that never appears or stays open fails the
// test within ten seconds and is closed. SendKey/TypeText deliver keys to the focused widget.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace tabrino::test {

namespace detail {

class ModalDriver final : public QObject {
public:
    static ModalDriver& Instance() {
        static auto* driver = new ModalDriver; // lives as long as the application
        return *driver;
    }

    void Enqueue(std::function<void(QDialog*)> Action) {
        FPending.push_back({std::move(Action), CurrentTest(), QDeadlineTimer(Patience)});
        Schedule();
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // A dialog that hides has finished the showing its action was for.
        if (Event->type() == QEvent::Hide) Forget(Watched);
        return false;
    }

private:
    static constexpr int Patience = 10000; // ms; only ever spent when a test fails
    static constexpr int Poll = 2;         // ms between looks at the modal dialog

    struct Pending {
        std::function<void(QDialog*)> Action;
        const ::testing::TestInfo* Test;
        QDeadlineTimer Deadline;
    };
    struct Acted {
        QPointer<QDialog> Dialog;
        QDeadlineTimer Deadline;
    };

    static const ::testing::TestInfo* CurrentTest() {
        return ::testing::UnitTest::GetInstance()->current_test_info();
    }

    // Ticks are single shots scheduled anew, not a repeating timer: Qt does not deliver a timer
    // again while its handler runs, and an action's nested dialog needs ticks of its own.
    void Schedule() {
        if (FScheduled || (FPending.empty() && FActed.empty())) return;
        FScheduled = true;
        QTimer::singleShot(Poll, this, [this] {
            FScheduled = false;
            Tick();
            Schedule();
        });
    }

    bool IsActed(const QDialog* Dialog) const {
        for (const Acted& a : FActed)
            if (a.Dialog == Dialog) return true;
        return false;
    }

    void Forget(QObject* Dialog) {
        for (auto it = FActed.begin(); it != FActed.end(); ++it)
            if (it->Dialog == Dialog) {
                Dialog->removeEventFilter(this);
                FActed.erase(it);
                return;
            }
    }

    // The modal dialog on top, once it is ready for input and no action has had it yet.
    QDialog* ReadyDialog() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || IsActed(dialog)) return nullptr;
        QWindow* window = dialog->windowHandle();
        if (!window || !window->isExposed()) return nullptr;
        if (QApplication::activeWindow() != dialog) {
            // Platforms without a window manager activate a window only when asked.
            dialog->activateWindow();
            return nullptr;
        }
        return dialog;
    }

    void Tick() {
        for (std::size_t i = 0; i < FActed.size();) {
            QDialog* open = FActed[i].Dialog.data();
            if (open == nullptr || !open->isVisible()) {
                FActed.erase(FActed.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (FActed[i].Deadline.hasExpired()) {
                ADD_FAILURE() << "the dialog stayed open";
                Forget(open);
                open->done(-1);
            } else {
                ++i;
            }
        }
        if (FPending.empty()) return;
        if (FPending.front().Test != CurrentTest()) {
            ADD_FAILURE() << "a modal action registered by an earlier test was never used";
            FPending.pop_front();
            return;
        }
        QDialog* dialog = ReadyDialog();
        if (!dialog) {
            if (FPending.front().Deadline.hasExpired()) {
                ADD_FAILURE() << "no modal dialog appeared";
                FPending.pop_front();
            }
            return;
        }
        Pending next = std::move(FPending.front());
        FPending.pop_front();
        FActed.push_back({dialog, QDeadlineTimer(Patience)});
        dialog->installEventFilter(this);
        Schedule(); // before the action, which may open a nested dialog
        next.Action(dialog);
    }

    std::deque<Pending> FPending;
    std::vector<Acted> FActed;
    bool FScheduled = false;
};

} // namespace detail

// Runs Action on the next modal dialog once it is ready for input (see the top of this file).
inline void WhenModal(std::function<void(QDialog*)> Action) {
    detail::ModalDriver::Instance().Enqueue(std::move(Action));
}

// Presses and releases Key at the focused widget of Window (or the window itself).
inline void SendKey(QWidget* Window, int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier,
                    const QString& Text = QString()) {
    QWidget* target = Window->focusWidget() ? Window->focusWidget() : Window;
    QKeyEvent press(QEvent::KeyPress, Key, Modifiers, Text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Key, Modifiers, Text);
    QApplication::sendEvent(target, &release);
}

// Types Text character by character into the focused widget of Window.
inline void TypeText(QWidget* Window, const QString& Text) {
    for (const QChar c : Text)
        SendKey(Window, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

} // namespace tabrino::test
