// The console interpreter: one command line in, the text to show out. Exact commands are
// compared with the whole line, then prefix commands with its start, each in its table order.
#include "engine/grid/ColorText.h"
#include "engine/console/ConsoleCommands.h"
#include "engine/console/ConsoleRun.h"
#include "engine/grid/Mgr.h"

#include <functional>

namespace tabrino {

using namespace console;

namespace {

// A cell position of the command, or the refusal to show when it lies outside the grid.
QString OutsideGrid(int x, int y) {
    // An empty string means the cell is inside; the callers test isEmpty() rather than a flag.
    if (Mgr::InBounds(x, y)) return {};
    return QStringLiteral("Cell [%1, %2] lies outside the document (%3 columns, %4 lines)!")
        .arg(x)
        .arg(y)
        .arg(Mgr::ArraySize().X)
        .arg(Mgr::ArraySize().Y);
}

// Texts that would break the next saved file are not stored.
QString ReservedText(const QString& value) {
    // Any one of the two separators, a carriage return or a line feed is enough to refuse; an
    // empty string means the value may be stored.
    if (!value.contains(QStringLiteral("\u2800|\u2800")) &&
        !value.contains(QStringLiteral("<|=")) && !value.contains(u'\r') && !value.contains(u'\n'))
        return {};
    return QStringLiteral("The text holds a reserved separator (\"\u2800|\u2800\", \"<|=\") or a "
                          "line break and was not stored!");
}

void AllDirty() {
    Mgr::View().DirtyCells.MarkAll();
}

// One row per line of the sheet's visible size (Lines by Colons), not of the whole document, with
// "X " for a dirty cell and "O " for a clean one; rows are joined by the same #13 marker that
// joins output lines elsewhere here.
QString OutputDirty() {
    QString out = QStringLiteral("=== Dirty Cells ===");
    const TSheetSettings& sheet = Mgr::GridSettings().Sheet;
    for (int r = 0; r < sheet.Lines; ++r) {
        out += QStringLiteral("#13");
        for (int c = 0; c < sheet.Colons; ++c)
            out += Mgr::View().IsDirty(c, r) ? QStringLiteral("X ") : QStringLiteral("O ");
    }
    return out;
}

QString VersionText() {
    return VersionLogo().join(QStringLiteral("#13")) + QStringLiteral("#13#13#LSP") +
           QStringLiteral(TABRINO_PRODUCT_NAME "#13Version: " TABRINO_VERSION_TEXT);
}

// The second member set to true marks the outcome as a refusal; RunConsoleCommand keeps its text
// as given.
ConsoleOutcome Refusal(const QString& text) {
    return {text, true};
}

struct ExactCommand {
    QStringList Names;
    std::function<QString()> Run;
};

// Built once on first call; a line matches only when it equals one of a command's names. Lambdas
// that return an empty string get the generic success text from RunConsoleCommand.
const QList<ExactCommand>& ExactCommands() {
    static const QList<ExactCommand> table = {
        {{QStringLiteral("ver"), QStringLiteral("version")}, VersionText},
        {{QStringLiteral("output_ansii")},
         [] { return AnsiiArt().join(QStringLiteral("#13")) + QStringLiteral("#13"); }},
        {{QStringLiteral("exit"), QStringLiteral("terminate")},
         [] {
             Mgr::Hooks().CloseMainWindow();
             return QString();
         }},
        {{QStringLiteral("redraw")},
         [] {
             Mgr::Hooks().FullRedraw(rmComplete);
             return QString();
         }},
        {{QStringLiteral("mark_dirty"), QStringLiteral("clear_dirty")},
         [] {
             AllDirty();
             return QString();
         }},
        {{QStringLiteral("changes_made"), QStringLiteral("mark_change"), QStringLiteral("changes")},
         [] {
             Mgr::ChangesMade();
             return QString();
         }},
        {{QStringLiteral("clear_undo")},
         [] {
             Mgr::ClearUndoRedo();
             return QString();
         }},
        {{QStringLiteral("undo")},
         [] {
             Mgr::Undo();
             return QString();
         }},
        {{QStringLiteral("redo")},
         [] {
             Mgr::Redo();
             return QString();
         }},
        {{QStringLiteral("cls")}, [] { return QStringLiteral("#CLS"); }},
        {{QStringLiteral("output_history")}, [] { return QStringLiteral("#HIS"); }},
        {{QStringLiteral("clear_history")}, [] { return QStringLiteral("#CLHIS"); }},
        {{QStringLiteral("hello_world")},
         [] {
             Mgr::HelloWorld();
             return QString();
         }},
        {{QStringLiteral("output_dirty")}, OutputDirty},
        {{QStringLiteral("get_scroll")},
         [] {
             return QStringLiteral("CurrentMinLine = ") +
                    QString::number(Mgr::View().CurrentMinLine);
         }},
        {{QStringLiteral("wow")},
         [] { return QStringLiteral("WOW INDEED#13NEWLINEHERE#13#13So Cool!"); }},
    };
    return table;
}

struct PrefixCommand {
    QString Prefix;
    std::function<ConsoleOutcome(const CommandLine&)> Run;
};

// For "color 255 0 some text" this gives "#CLR#13255#130#13some text": the head, the first two
// arguments and everything after the third blank.
QString ColorResult(const char* head, const CommandLine& c) {
    return QLatin1StringView(head) + QStringLiteral("#13") + c.Arg(1) + QStringLiteral("#13") +
           c.Arg(2) + QStringLiteral("#13") + c.Rest(3);
}

// setcell, setcell_full, setcell_legacy: X, Y and the value.
ConsoleOutcome StoreCell(const CommandLine& c,
                         const std::function<void(const QString&, int, int)>& store) {
    // OutsideGrid is checked before ReservedText, so a bad position is reported even when the text
    // is bad too.
    const int x = c.Number(1);
    const int y = c.Number(2);
    const QString value = c.Rest(3);
    QString refusal = OutsideGrid(x, y);
    if (refusal.isEmpty()) refusal = ReservedText(value);
    if (!refusal.isEmpty()) return Refusal(refusal);
    // `store` takes the line before the column, the order Mgr::SetCell and Cells.SetText use.
    store(value, y, x);
    return {};
}

// getcell and its two variants: X and Y, shown as they were typed.
ConsoleOutcome ShowCell(const CommandLine& c, const std::function<QString(int, int)>& read) {
    const int x = c.Number(1);
    // Y is read from everything after the second blank, and the echo shows Arg(1) and Rest(2) as
    // typed rather than the parsed numbers.
    const int y = c.RestNumber(2);
    if (const QString refusal = OutsideGrid(x, y); !refusal.isEmpty()) return Refusal(refusal);
    return u'[' + c.Arg(1) + QStringLiteral(", ") + c.Rest(2) + QStringLiteral("] = \"") +
           read(x, y) + u'"';
}

const QList<PrefixCommand>& PrefixCommands() {
    static const QList<PrefixCommand> table = {
        {QStringLiteral("help"),
         [](const CommandLine& c) {
             // The topic is everything after the first blank; a bare "help" has no blank and
             // passes an empty topic.
             const qsizetype blank = c.Text().indexOf(u' ');
             return HelpText(blank < 0 ? QString() : c.Text().mid(blank + 1));
         }},
        {QStringLiteral("message "),
         [](const CommandLine& c) {
             Mgr::cbdialog(QStringLiteral("Message"), c.Rest(1), ctInformation, Buttons(mbOK));
             return QString();
         }},
        {QStringLiteral("echo "), [](const CommandLine& c) { return c.Rest(1); }},
        {QStringLiteral("set_scroll "),
         [](const CommandLine& c) {
             const int n = c.RestNumber(1);
             // The highest first line still fills the sheet: with 100 lines and 30 shown,
             // positions 0 to 70 are allowed; a document shorter than the sheet allows only 0.
             const int last = std::max(0, Mgr::ArraySize().Y - Mgr::GridSettings().Sheet.Lines);
             if (n < 0 || n > last)
                 return Refusal(
                     QStringLiteral("Scroll position %1 lies outside 0 to %2!").arg(n).arg(last));
             Mgr::View().CurrentMinLine = n;
             return ConsoleOutcome();
         }},
        {QStringLiteral("color "), [](const CommandLine& c) { return ColorResult("#CLR", c); }},
        {QStringLiteral("background_color "),
         [](const CommandLine& c) { return ColorResult("#CLR#B", c); }},
        {QStringLiteral("queue_msg "),
         [](const CommandLine& c) {
             Mgr::NewMessageToQueue(c.Rest(1), false);
             return QString();
         }},
        {QStringLiteral("fill "),
         [](const CommandLine& c) {
             // The arguments come line first (y1 x1 y2 x2), while DelZone takes points as {x, y}.
             const int y1 = c.Number(1);
             const int x1 = c.Number(2);
             const int y2 = c.Number(3);
             const int x2 = c.Number(4);
             const QString value = c.Rest(5);
             if (const QString refusal = ReservedText(value); !refusal.isEmpty())
                 return Refusal(refusal);
             Mgr::DelZone({x1, y1}, {x2, y2}, value, false);
             return ConsoleOutcome();
         }},
        {QStringLiteral("setcell "),
         [](const CommandLine& c) {
             // setcell and setcell_full differ only in the last flag passed to Mgr::SetCell;
             // setcell_legacy writes straight to the document's cells without Mgr::SetCell.
             return StoreCell(c,
                              [](const QString& v, int y, int x) { Mgr::SetCell(v, y, x, true); });
         }},
        {QStringLiteral("setcell_full "),
         [](const CommandLine& c) {
             return StoreCell(c,
                              [](const QString& v, int y, int x) { Mgr::SetCell(v, y, x, false); });
         }},
        {QStringLiteral("setcell_legacy "),
         [](const CommandLine& c) {
             return StoreCell(
                 c, [](const QString& v, int y, int x) { Mgr::Doc().Cells.SetText(y, x, v); });
         }},
        {QStringLiteral("getcell "),
         [](const CommandLine& c) {
             return ShowCell(c, [](int x, int y) { return Mgr::GetCell(y, x, true); });
         }},
        {QStringLiteral("getcell_text "),
         [](const CommandLine& c) {
             return ShowCell(c, [](int x, int y) {
                 // The raw cell text from GetCell is passed through ParseItemCode with the cell's
                 // point before it is shown.
                 return Mgr::ParseItemCode(Mgr::GetCell(y, x, true), TPoint{x, y}, 0);
             });
         }},
        {QStringLiteral("getcell_full "),
         [](const CommandLine& c) {
             return ShowCell(c, [](int x, int y) { return Mgr::GetCell(y, x, false); });
         }},
    };
    return table;
}

} // namespace

namespace console {

// Every blank is recorded, so two blanks in a row give an empty argument between them; "setcell 2
// 3 a" records blanks at 7, 9 and 11.
CommandLine::CommandLine(const QString& cmd) : Cmd(cmd) {
    for (qsizetype i = 0; i < cmd.size(); ++i)
        if (cmd[i] == u' ') Blanks.push_back(i);
}

QString CommandLine::Arg(int n) const {
    // The argument lies between the positions Blank(n) and Blank(n + 1); when either is negative
    // the argument is empty.
    const qsizetype from = Blank(n);
    const qsizetype to = Blank(n + 1);
    if (from < 0 || to < 0) return {};
    return Cmd.mid(from + 1, to - from - 1);
}

QString CommandLine::Rest(int n) const {
    const qsizetype from = Blank(n);
    // When the blank does not exist, the whole line is returned, not an empty string.
    return from < 0 ? Cmd : Cmd.mid(from + 1);
}

int CommandLine::Number(int n) const {
    return StrToInt(Arg(n));
}

int CommandLine::RestNumber(int n) const {
    return StrToInt(Rest(n));
}

} // namespace console

ConsoleOutcome RunConsoleCommand(const QString& cmd) {
    // Only a line without blanks is lowered, so one-word commands ignore case ("VER" runs ver),
    // while a command with arguments keeps the case of its arguments but must be typed in lower
    // case itself.
    const QString line = cmd.contains(u' ') ? cmd : cmd.toLower();
    ConsoleOutcome result;
    bool handled = false;
    // Exact names are tried before any prefix, and the first table entry that matches wins.
    for (const ExactCommand& command : ExactCommands()) {
        if (command.Names.contains(line)) {
            result = command.Run();
            handled = true;
            break;
        }
    }
    if (!handled) {
        for (const PrefixCommand& command : PrefixCommands()) {
            // The trailing blank in most prefixes keeps "setcell " from matching a "setcell_full
            // ..." line.
            if (line.startsWith(command.Prefix)) {
                result = command.Run(CommandLine(line));
                handled = true;
                break;
            }
        }
    }
    if (!handled) return Refusal(QStringLiteral("Invalid Command!"));
    // A handler that returns nothing shows the generic success text; markers such as "#CLS" are
    // kept as returned.
    if (result.Text.isEmpty()) result.Text = QStringLiteral("Command executed successfully!");
    return result;
}

QString Mgr::RunCommand(const QString& cmd) {
    // Only the text is returned; the refusal flag of the outcome is dropped here.
    return RunConsoleCommand(cmd).Text;
}

void Mgr::HelloWorld() {
    Prompt().Dialog(QStringLiteral(TABRINO_PRODUCT_NAME), QStringLiteral("Hello World!"),
                    ctInformation, Buttons(mbOK));
}

} // namespace tabrino
