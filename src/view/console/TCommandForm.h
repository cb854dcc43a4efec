#pragma once
// The command console: an output area (white text on black), a command box with its history
// (Up and Down), and "Execute". Each command runs through the engine's interpreter; its markup
// is shown by the console display rules.
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tabrino {

class TCommandForm : public QWidget {
public:
    explicit TCommandForm(QWidget* parent = nullptr);

    // The output area's opening lines: the block-letter name, the title and the version.
    static const QStringList& Greeting();

    // Runs the command in the command box (Enter and "Execute").
    void RunCmd();
    // Shows a result text of the interpreter. Raises EConvertError on a bad colour line.
    void AddToTerminal(const QString& text);

    QLineEdit* CommandBox() const { return ComText; }
    QPlainTextEdit* Output() const { return OutPutLines; }
    const QStringList& History() const { return CommandHistory; }
    QString OutputText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyColors();

    QPlainTextEdit* OutPutLines = nullptr;
    QLineEdit* ComText = nullptr;
    QPushButton* Exec = nullptr;
    QStringList CommandHistory;
    int HistoryIndex = 0;
    QColor TextColor = Qt::white;
    QColor BackColor = Qt::black;
};

} // namespace tabrino
