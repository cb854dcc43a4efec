/*
 * Turns the markup text a console command returns into a ConsoleShow: "#LSP" becomes a
 * 50-character rule ending its own line, and "#13" cuts lines. A text starting "#CLR" instead
 * gives a colour and its target, "#HIS" lists the history numbered from 0, and "#CLS" and "#CLHIS"
 * only set flags.
 */
#include "engine/console/ConsoleDisplay.h"

#include "engine/grid/ColorText.h"

namespace tabrino {

namespace {

const QString Rule = QString(50, u'=');

int ColorPart(const QStringList& lines, int index) {
    const int value = StrToInt(lines.value(index));
    // Wraps any integer into 0..255, negatives included: 300 gives 44 and -1 gives 255, where a
    // plain % would leave -1.
    return ((value % 256) + 256) % 256;
}

} // namespace

ConsoleShow ShowConsoleResult(const QString& text, const QStringList& history) {
    ConsoleShow show;
    QString expanded = text;
    expanded.replace(QStringLiteral("#LSP"), Rule + QStringLiteral("#13"));
    show.Lines = expanded.split(QStringLiteral("#13"));
    if (text.startsWith(QStringLiteral("#CLR"))) {
        const QStringList lines = show.Lines;
        show.Color = ColorPart(lines, 1) + 256 * ColorPart(lines, 2) + 65536 * ColorPart(lines, 3);
        show.Target = text.startsWith(QStringLiteral("#CLR#B")) ? ConsoleShow::BackgroundColor
                                                                : ConsoleShow::TextColor;
        show.Lines = {QStringLiteral("Color Applied Successfully!")};
    }
    if (text == QStringLiteral("#HIS")) {
        show.Lines = {QStringLiteral("Terminal History"), Rule};
        for (qsizetype i = 0; i < history.size(); ++i)
            show.Lines.append(QString::number(i) + QStringLiteral(". ") + history[i]);
    }
    show.ClearOutput = text == QStringLiteral("#CLS");
    show.ClearHistory = text == QStringLiteral("#CLHIS");
    return show;
}

} // namespace tabrino
