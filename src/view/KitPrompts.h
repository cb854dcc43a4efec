#pragma once
// The editor's Prompts: the engine's dialogs shown with the kit's themed dialogs, with the
// editor's look (the buttons follow the application-wide button style). When a themed dialog
// fails, the platform's standard dialog with the same buttons stands in for it.
#include "engine/seams/Seams.h"

namespace tabrino {

class KitPrompts : public Prompts {
public:
    int Dialog(const QString& caption, const QString& text, CMessageType kind,
               TMsgDlgButtons buttons) override;
    bool InputQuery(const QString& caption, const QString& text, QString& value, bool numbersOnly,
                    QChar passwordChar) override;
    QString Input(const QString& caption, const QString& text, const QString& defaultValue,
                  bool numbersOnly, QChar passwordChar, bool canCancel) override;
    QString InputCombo(const QString& caption, const QString& prompt,
                       const QStringList& items) override;
    // Runs the event loop without user input until the work has finished: the windows keep
    // painting (and their timers run) while a password's key is derived.
    void AwaitWork(WorkSignal& work) override;

    // The texts of the standard dialogs that stand in for a failed themed dialog: the caption
    // of the input boxes, their prompt, and the message dialog's text.
    static QString FallbackCaption();
    static QString FallbackPrompt(const QString& text);
    static QString FallbackMessage(const QString& text);
};

} // namespace tabrino
