/*
 * A console window. The constructor builds an output area and a command box and fills the output
 * with the greeting. RunCmd adds the box's text to the history, passes it to the engine's
 * interpreter and hands the result to AddToTerminal, which applies any colour change and the clear
 * flags the display rules return. An event filter on both widgets runs commands on Enter, walks
 * the history with Up and Down, and sends typing in the output on to the command box.
 */
#include "view/console/TCommandForm.h"

#include "engine/console/ConsoleDisplay.h"
#include "engine/grid/Mgr.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTime>
#include <QVBoxLayout>

namespace tabrino {

TCommandForm::TCommandForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Command Console"));
    // The window deletes itself when closed, so a pointer held to it is not usable afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(720, 440);

    OutPutLines = new QPlainTextEdit;
    OutPutLines->setObjectName(QStringLiteral("OutPutLines"));
    OutPutLines->setReadOnly(true);
    OutPutLines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(15);
    OutPutLines->setFont(mono);
    // Key presses in the output area and in the command box both reach this form's eventFilter.
    OutPutLines->installEventFilter(this);

    ComText = new QLineEdit;
    ComText->setPlaceholderText(QStringLiteral("Type Command Here"));
    ComText->setFont(mono);
    ComText->installEventFilter(this);

    Exec = new QPushButton(QStringLiteral("Execute"));
    connect(Exec, &QPushButton::clicked, this, [this] { RunCmd(); });

    auto* row = new QHBoxLayout;
    row->addWidget(ComText, 1);
    row->addWidget(Exec);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(OutPutLines, 1);
    layout->addLayout(row);
    ApplyColors();
    // Set as one text: appending lines to an empty area would drop its leading empty lines.
    OutPutLines->setPlainText(Greeting().join(u'\n'));
    ComText->setFocus();
}

const QStringList& TCommandForm::Greeting() {
    const QString rule(50, u'=');
    static const QStringList lines = {
        QString(),
        QString(),
        QStringLiteral("░▒▐  ▀█▀ ▄▀▄ █▀▄ █▀▄ ▀█▀ █▄ █ ▄▀▄"),
        QStringLiteral("░▒▐   █  █▀█ █▀▄ █▀▄  █  █ ▀█ █ █"),
        QStringLiteral("░▒▐   ▀  ▀ ▀ ▀▀  ▀ ▀ ▀▀▀ ▀  ▀  ▀"),
        QString(),
        QString(),
        QStringLiteral("Tabrino Debug Terminal"),
        QString(),
        rule,
        QStringLiteral("Version " TABRINO_VERSION_TEXT),
        rule,
    };
    return lines;
}

void TCommandForm::ApplyColors() {
    QPalette p = OutPutLines->palette();
    p.setColor(QPalette::Base, BackColor);
    p.setColor(QPalette::Text, TextColor);
    OutPutLines->setPalette(p);
    OutPutLines->setStyleSheet(QStringLiteral("QPlainTextEdit#OutPutLines { background: %1; color: %2; }")
                                   .arg(BackColor.name(), TextColor.name()));
}

QString TCommandForm::OutputText() const { return OutPutLines->toPlainText(); }

void TCommandForm::AddToTerminal(const QString& text) {
    const ConsoleShow show = ShowConsoleResult(text, CommandHistory);
    if (show.Target != ConsoleShow::NoColor) {
        // The colour is packed with red in the lowest byte, green next and blue above: 0x00FF00
        // gives pure green, 0x0000FF pure red.
        const QColor color(int(show.Color & 0xFF), int((show.Color >> 8) & 0xFF),
                           int((show.Color >> 16) & 0xFF));
        (show.Target == ConsoleShow::BackgroundColor ? BackColor : TextColor) = color;
        ApplyColors();
    }
    for (const QString& line : show.Lines)
        OutPutLines->appendPlainText(line);
    if (show.ClearOutput) OutPutLines->clear();
    if (show.ClearHistory) {
        CommandHistory.clear();
        HistoryIndex = 0;
    }
    // Scrolls to the end so the newest output stays in view.
    OutPutLines->verticalScrollBar()->setValue(OutPutLines->verticalScrollBar()->maximum());
}

void TCommandForm::RunCmd() {
    const QString command = ComText->text();
    if (command.isEmpty()) return;
    CommandHistory.append(command);
    // The index one past the end makes the next Up show this command and the next Down show an
    // empty box.
    HistoryIndex = int(CommandHistory.size());
    // An empty line separates each command's output from the previous one.
    OutPutLines->appendPlainText(QString());
    try {
        AddToTerminal(Mgr::RunCommand(command));
    } catch (...) {
        OutPutLines->appendPlainText(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat) +
                                     QStringLiteral(" > EXCEPTION OCCURED! COMMAND FAILED. E5"));
    }
    // A command may have changed the document; the main window takes its snapshot now.
    if (Mgr::Doc().SnapshotRequested) Mgr::TakeRequestedSnapshot();
    ComText->clear();
}

bool TCommandForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == ComText) {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            RunCmd();
            return true;
        case Qt::Key_Up:
            if (!CommandHistory.isEmpty()) {
                // Clamped at 0: repeated Up stays on the oldest command.
                HistoryIndex = qMax(0, HistoryIndex - 1);
                ComText->setText(CommandHistory[HistoryIndex]);
            }
            return true;
        case Qt::Key_Down:
            if (!CommandHistory.isEmpty()) {
                // Down may reach the history's size, which stands for the empty box after the
                // newest command.
                HistoryIndex = qMin(int(CommandHistory.size()), HistoryIndex + 1);
                ComText->setText(HistoryIndex < CommandHistory.size() ? CommandHistory[HistoryIndex]
                                                                      : QString());
            }
            return true;
        default:
            break;
        }
    } else if (watched == OutPutLines && key->modifiers() == Qt::NoModifier &&
               !key->text().isEmpty()) {
        // Typing in the output goes to the command box.
        ComText->setFocus();
        // The key event itself is re-sent to the box, so the first character typed is not lost;
        // only unmodified keys that produce text come here, so Ctrl shortcuts still act on the
        // output.
        QCoreApplication::sendEvent(ComText, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tabrino
