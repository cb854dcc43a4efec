#pragma once
// The non-interactive seams of tabrino-cli: every question and message goes to standard error
// with its caption, and questions are answered from the command line's options.
#include "engine/seams/Seams.h"

#include <QTextStream>

#include <optional>

namespace tabrino::cli {

class CliPrompts final : public Prompts {
public:
    // `yes`: answer Yes where a question offers it; otherwise No, or Cancel where there is no No.
    // `password`: the answer to the password question (a wrong one then fails like Cancel).
    CliPrompts(QTextStream& err, bool yes, std::optional<QString> password);

    int Dialog(const QString& caption, const QString& text, CMessageType kind,
               TMsgDlgButtons buttons) override;
    bool InputQuery(const QString& caption, const QString& text, QString& value, bool numbersOnly,
                    QChar passwordChar) override;
    QString Input(const QString& caption, const QString& text, const QString& defaultValue,
                  bool numbersOnly, QChar passwordChar, bool canCancel) override;
    QString InputCombo(const QString& caption, const QString& prompt,
                       const QStringList& items) override;

private:
    QTextStream& Err;
    bool Yes;
    std::optional<QString> Password;
    void Show(const QString& caption, const QString& text);
    void Answered(const QString& answer);
};

class CliMessages final : public Messages {
public:
    explicit CliMessages(QTextStream& err) : Err(err) {}
    void NewMessageToQueue(const QString& text, bool minimised) override;
    void MsLog(const QString& text, int importance, int picture, bool sound) override;

private:
    QTextStream& Err;
};

// A text with CR LF and lone CR line breaks turned into LF, for a terminal.
QString TerminalText(QString text);

} // namespace tabrino::cli
