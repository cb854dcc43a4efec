#pragma once
// Drives the kit's modal dialogs in tests: an action runs once the next modal dialog is shown,
// and keys are sent the way the window system delivers them (to the focused widget, from where
// unhandled keys travel up to the window).
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tabrino::test {

// Runs Action on the modal dialog as soon as one is visible. A dialog still open three seconds
// later is closed with result -1 and the test fails, so a broken dialog cannot hang the run.
inline void WhenModal(std::function<void(QDialog*)> Action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, Action, tries] {
        auto* dialog = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
        const bool shown = dialog && dialog->isVisible();
        if (!shown && ++*tries < 400) return;
        timer->stop();
        timer->deleteLater();
        if (!shown) {
            ADD_FAILURE() << "no modal dialog appeared";
            return;
        }
        QPointer<QDialog> guard(dialog);
        Action(dialog);
        QTimer::singleShot(3000, [guard] {
            QDialog* open = guard.data();
            if (open && open->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                open->done(-1);
            }
        });
    });
    timer->start();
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
