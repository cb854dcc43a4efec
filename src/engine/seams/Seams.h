#pragma once
// The engine never shows a window. Everything it asks or tells the user goes through these
// interfaces, installed at start-up: the editor installs real dialogs, tabrino-cli a
// non-interactive implementation, tests a scripted one.
#include "base/Color.h"
#include "base/DialogTypes.h"
#include "engine/seams/WorkSignal.h"

#include <QString>
#include <QStringList>

#include <exception>

namespace tabrino {

// Abandons the running operation without a further message. Caught where an event, a command
// or a user action starts; nothing is stored after it.
class ESilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "operation abandoned"; }
};

class Prompts {
public:
    virtual ~Prompts() = default;
    // A message dialog; returns the result number of the button pressed (mrCancel when closed).
    virtual int Dialog(const QString& caption, const QString& text, CMessageType kind,
                       TMsgDlgButtons buttons) = 0;
    // An input box with one edit line; true and `value` set when confirmed with OK.
    // A null `passwordChar` shows the answer in clear.
    virtual bool InputQuery(const QString& caption, const QString& text, QString& value,
                            bool numbersOnly, QChar passwordChar) = 0;
    // An input box that returns the entered text, or `defaultValue` when not confirmed.
    virtual QString Input(const QString& caption, const QString& text, const QString& defaultValue,
                          bool numbersOnly, QChar passwordChar, bool canCancel) = 0;
    // A choice from a list; the chosen item, or the empty text when cancelled.
    virtual QString InputCombo(const QString& caption, const QString& prompt,
                               const QStringList& items) = 0;
    // Returns once `work`, running on another thread, has finished (a password's key being
    // derived). Without a window this blocks; a window keeps painting meanwhile and takes no
    // input, so nothing can change the document while the engine waits.
    virtual void AwaitWork(WorkSignal& work) { work.Wait(); }
};

// Answers every dialog with Cancel (or the default) and shows nothing: the state before any
// real implementation is installed.
class SilentPrompts final : public Prompts {
public:
    int Dialog(const QString&, const QString&, CMessageType, TMsgDlgButtons) override {
        return mrCancel;
    }
    bool InputQuery(const QString&, const QString&, QString&, bool, QChar) override {
        return false;
    }
    QString Input(const QString&, const QString&, const QString& defaultValue, bool, QChar,
                  bool) override {
        return defaultValue;
    }
    QString InputCombo(const QString&, const QString&, const QStringList&) override { return {}; }
};

// The five-slot message queue and the message log of the main window.
class Messages {
public:
    virtual ~Messages() = default;
    virtual void NewMessageToQueue(const QString& text, bool minimised) = 0;
    virtual void MsLog(const QString& text, int importance, int picture, bool sound) = 0;
};

// Repaint and window requests of the engine. Where there is no window they do nothing.
class ViewHooks {
public:
    virtual ~ViewHooks() = default;
    virtual void FullRedraw(int /*TRedrawMode*/) {}
    // The grid must stop drawing and show this notice instead (a runaway logic code). The engine
    // has already stored it in ViewState::StopNotice and set ViewState::DrawStopped.
    virtual void StopDrawEngine(bool /*allowretry*/, TColor /*color*/, const QString& /*icon*/,
                                const QString& /*line1*/, const QString& /*line2*/) {}
    // Loads the document's background picture (PicturePath) after a document was read.
    virtual void LoadBackGroundImage() {}
    // Ends the work indicator's running animation (it ignores WorkMode calls while it runs).
    virtual void StopProgressAnimation() {}
    // The main window's usual closing (console "exit").
    virtual void CloseMainWindow() {}
    // False while a modal window keeps the main window disabled.
    virtual bool MainWindowEnabled() { return true; }
    // The enabled state of the Undo and Redo commands.
    virtual void SetUndoRedoEnabled(bool /*undo*/, bool /*redo*/) {}
    // The main window's work indicator.
    virtual void WorkMode(bool /*work*/, const QString& /*text*/, bool /*marquee*/,
                          int /*position*/, bool /*showPercent*/, int /*color*/) {}
};

} // namespace tabrino
