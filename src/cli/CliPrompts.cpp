/*
 * Implements the command-line prompt and message seams: every question and message is printed to
 * the error stream with its caption, and answers are chosen without reading input. Dialog picks
 * Yes only with --yes, otherwise the first offered of No, Cancel, OK and Close. InputQuery answers
 * only the password question, from --password; every other input is answered as Cancel.
 */
#include "cli/CliPrompts.h"

#include "engine/seams/MessageTables.h"

namespace tabrino::cli {

QString TerminalText(QString text) {
    // CR LF is replaced before lone CR, so "a\r\nb\rc" becomes "a\nb\nc"; the other order would
    // turn each CR LF into two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

CliPrompts::CliPrompts(QTextStream& err, bool yes, std::optional<QString> password)
    : Err(err), Yes(yes), Password(std::move(password)) {}

void CliPrompts::Show(const QString& caption, const QString& text) {
    Err << TerminalText(caption) << ": " << TerminalText(text) << '\n';
    Err.flush();
}

void CliPrompts::Answered(const QString& answer) {
    Err << "  answered: " << answer << '\n';
    Err.flush();
}

int CliPrompts::Dialog(const QString& caption, const QString& text, CMessageType,
                       TMsgDlgButtons buttons) {
    Show(caption, text);
    const auto has = [buttons](TMsgDlgBtn b) { return (buttons & ButtonBit(b)) != 0; };
    TMsgDlgBtn choice = mbCancel;
    if (Yes && has(mbYes))
        choice = mbYes;
    else if (has(mbNo))
        choice = mbNo;
    else if (has(mbCancel))
        choice = mbCancel;
    else if (has(mbOK))
        choice = mbOK;
    else if (has(mbClose))
        choice = mbClose;
    // A message with a single button is only acknowledged; a question shows its answer.
    if (buttons & (buttons - 1)) Answered(MessageTables::Current().ButtonCaptions.value(choice));
    return ButtonResult(choice);
}

bool CliPrompts::InputQuery(const QString& caption, const QString& text, QString& value, bool,
                            QChar) {
    Show(caption, text);
    // Only the query whose caption equals DIALOGS(71) gets the --password value; any other query,
    // or that one without --password, returns false as a Cancel.
    if (Password && caption == DIALOGS(71)) {
        value = *Password;
        Answered(QStringLiteral("the password given with --password"));
        return true;
    }
    Answered(MessageTables::Current().ButtonCaptions.value(mbCancel));
    return false;
}

QString CliPrompts::Input(const QString& caption, const QString& text, const QString& defaultValue,
                          bool, QChar, bool) {
    Show(caption, text);
    Answered(MessageTables::Current().ButtonCaptions.value(mbCancel));
    // The caller gets its own default back, as though nothing was typed.
    return defaultValue;
}

QString CliPrompts::InputCombo(const QString& caption, const QString& prompt, const QStringList&) {
    Show(caption, prompt);
    Answered(MessageTables::Current().ButtonCaptions.value(mbCancel));
    return {};
}

void CliMessages::NewMessageToQueue(const QString& text, bool) {
    Err << "Message: " << TerminalText(text) << '\n';
    Err.flush();
}

void CliMessages::MsLog(const QString& text, int, int, bool) {
    Err << "Log: " << TerminalText(text) << '\n';
    Err.flush();
}

} // namespace tabrino::cli
