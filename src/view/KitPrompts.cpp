/*
 * Routes the engine's prompts to the kit's themed dialogs, always passing the same fixed look
 * arguments. When a themed call throws a standard exception, it falls back to Qt's QMessageBox or
 * QInputDialog. ESilentAbort is caught first and rethrown, so an abort keeps travelling up to the
 * engine instead of turning into a fallback dialog, even if it derives from std::exception.
 * InputCombo has no fallback. AwaitWork blocks in a nested event loop until the work reports that
 * it has finished.
 */
#include "view/KitPrompts.h"

#include "engine/seams/MessageTables.h"
#include "kit/dialogs/DialogButtons.h"
#include "kit/dialogs/DialogRoutines.h"
#include "kit/dialogs/InputComboBox.h"

#include <QApplication>
#include <QEventLoop>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <exception>

namespace tabrino {

namespace {

// The editor's look for every dialog of the engine.
constexpr CButtonPreset EditorPreset = cbprFluent;
constexpr TColor EditorFormColor = static_cast<TColor>(0xFF000005);
constexpr bool EditorFooter = false;
constexpr TColor EditorButtonColor = 255;
constexpr bool EditorGlobalSync = true;

int StandardMessageDialog(const QString& caption, const QString& text, TMsgDlgButtons buttons) {
    // Every fallback message uses the warning icon, because the message kind does not reach this
    // function.
    QMessageBox box(QMessageBox::Warning, caption, text);
    QList<QPair<QAbstractButton*, int>> results;
    // This walks the button bits in ascending order, so the buttons are added in the enum's order.
    // Each set bit adds one button and records the modal result that button returns.
    for (int bit = 0; bit < DialogButtonCount; ++bit) {
        const auto member = static_cast<TMsgDlgBtn>(bit);
        if (!(buttons & ButtonBit(member))) continue;
        // Only Cancel takes the reject role and becomes the escape button, so Esc and closing the
        // box answer Cancel when it is present.
        const auto role = member == mbCancel ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        QPushButton* b = box.addButton(DialogButtonCaption(member), role);
        results.append({b, ButtonResult(member)});
        if (member == mbCancel) box.setEscapeButton(b);
    }
    box.exec();
    for (const auto& entry : results)
        if (entry.first == box.clickedButton()) return entry.second;
    // If no recorded button was clicked, for example when the box was closed without a Cancel
    // button, the answer is mrCancel.
    return mrCancel;
}

QString StandardInput(const QString& text, const QString& start, QChar passwordChar, bool* ok) {
    // A null passwordChar gives normal echo. Any other character gives Qt's password echo, not
    // that particular character.
    return QInputDialog::getText(
        nullptr, KitPrompts::FallbackCaption(), KitPrompts::FallbackPrompt(text),
        passwordChar.isNull() ? QLineEdit::Normal : QLineEdit::Password, start, ok);
}

} // namespace

QString KitPrompts::FallbackCaption() {
    return LangText(59);
}

QString KitPrompts::FallbackPrompt(const QString& text) {
    return OBJECTDATA(10) + QStringLiteral(":\n\n") + text;
}

QString KitPrompts::FallbackMessage(const QString& text) {
    // The caption text goes on its own line above the fallback prompt, so the engine's text ends
    // up below both prefixes.
    return LangText(59) + QLatin1Char('\n') + FallbackPrompt(text);
}

int KitPrompts::Dialog(const QString& caption, const QString& text, CMessageType kind,
                       TMsgDlgButtons buttons) {
    try {
        return ShowMessageDialog(caption, text, kind, buttons, EditorPreset, EditorFormColor,
                                 EditorFooter, EditorButtonColor, EditorGlobalSync);
    } catch (const ESilentAbort&) {
        throw;
    } catch (const std::exception&) {
        // The kind is dropped here, and the fallback text replaces the plain text.
        return StandardMessageDialog(caption, FallbackMessage(text), buttons);
    }
}

bool KitPrompts::InputQuery(const QString& caption, const QString& text, QString& value,
                            bool numbersOnly, QChar passwordChar) {
    try {
        return ShowInputQuery(caption, text, value, true, numbersOnly, passwordChar, EditorPreset,
                              EditorFormColor, EditorFooter, EditorButtonColor, EditorGlobalSync);
    } catch (const ESilentAbort&) {
        throw;
    } catch (const std::exception&) {
        bool ok = false;
        const QString entered = StandardInput(text, value, passwordChar, &ok);
        // On a cancel the caller's value stays untouched and false is returned.
        if (ok) value = entered;
        return ok;
    }
}

QString KitPrompts::Input(const QString& caption, const QString& text, const QString& defaultValue,
                          bool numbersOnly, QChar passwordChar, bool canCancel) {
    try {
        return ShowInputBox(caption, text, defaultValue, canCancel, numbersOnly, passwordChar,
                            EditorPreset, EditorFormColor, EditorFooter, EditorButtonColor,
                            EditorGlobalSync);
    } catch (const ESilentAbort&) {
        throw;
    } catch (const std::exception&) {
        bool ok = false;
        const QString entered = StandardInput(text, defaultValue, passwordChar, &ok);
        // The fallback always offers Cancel, whatever canCancel says. Cancelling returns the
        // default value.
        return ok ? entered : defaultValue;
    }
}

QString KitPrompts::InputCombo(const QString& caption, const QString& prompt,
                               const QStringList& items) {
    // An exception from the combo dialog reaches the caller unchanged.
    return ShowInputCombo(caption, prompt, items);
}

void KitPrompts::AwaitWork(WorkSignal& work) {
    // Work that is already finished returns at once, with no busy cursor and no loop.
    if (work.IsDone()) return;
    QEventLoop loop;
    // Queued: the work's thread only posts the quit to this thread's loop.
    work.WhenDone([&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Runs until the posted quit arrives. The cursor is set just before and restored just after,
    // so it shows only while waiting.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
}

} // namespace tabrino
