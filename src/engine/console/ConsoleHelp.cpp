// The console's help: its heading, the optional search query and the 32 help lines.
#include "engine/console/ConsoleCommands.h"

namespace tabrino::console {

// A shared, once-built static list; HelpText filters it in this stored order, so a new command's
// line appears in help exactly where it is placed here.
const QStringList& HelpLines() {
    // Each entry reads "command - description", and a query is matched against the whole entry,
    // description included.
    static const QStringList lines = {
        QStringLiteral("background_color <R> <G> <B> - Set the terminal text color the the RGB "
                       "color value provided"),
        QStringLiteral("changes_made / mark_changes / changes - Notifies the program that some "
                       "changes have been made"),
        QStringLiteral("cls - Clears the console output"),
        QStringLiteral("clear_dirty - Marks the entire grid as clean"),
        QStringLiteral("color <R> <G> <B> - Set the terminal text color the the RGB color value "
                       "provided"),
        QStringLiteral("clear_history - Clear the terminal history"),
        QStringLiteral("clear_undo - Clear the changes(undo/redo) array"),
        QStringLiteral("echo <string> - Outputs the text written"),
        QStringLiteral("exit - Exits Tabrino"),
        QStringLiteral("fill <X1> <Y1> <X2> <Y2> <VALUE> - Fills all cells in the rectange with "
                       "<VALUE>"),
        QStringLiteral("get_cell <X> <Y> - Outputs the value of the requested cell"),
        QStringLiteral("get_cell_text <X> <Y> - Outputs the modified value by logic items of the "
                       "requested cell"),
        QStringLiteral("get_cell_full <X> <Y> - Outputs the complete cell value including styling "
                       "options as saved in the file"),
        QStringLiteral("get_scroll - Outputs the current scroll position"),
        QStringLiteral("hello_world - Executes RIZivuder.Manager.HelloWorld procedure"),
        QStringLiteral("help / help <topic> - Outputs a list of all commands/comands with <topic> "
                       "keywords"),
        QStringLiteral("mark_dirty - Marks the entire grid as dirty, and needs to be redrawn"),
        QStringLiteral("message <TEXT> - Outputs a message dialog with the text <TEXT>"),
        QStringLiteral("output_ansii - Outputs tabrino ANSII art"),
        QStringLiteral("output_dirty - Outputs the DirtyCells array as a 2D plane"),
        QStringLiteral("output_history - Outputs the terminal history"),
        QStringLiteral("queue_msg <TEXT> - Adds the message <TEXT> to the Tabrino messaging queue"),
        QStringLiteral("redo - Redo last Undo"),
        QStringLiteral("redraw - Send a redraw signal to the the grid"),
        QStringLiteral("set_scroll <integer> - Sets the scrollbar position to a certain value"),
        QStringLiteral("setcell <X> <Y> <VALUE> - Sets the text value of the cell (X, Y) to "
                       "<VALUE>"),
        QStringLiteral("setcell_full <X> <Y> <VALUE> - Sets the cell (X, Y) to <VALUE> including "
                       "styling options"),
        QStringLiteral("setcell_legacy <X> <Y> <VALUE> - Sets the cell to <VALUE> directly to the "
                       "array, without reporting changes"),
        QStringLiteral("terminate - Force quits Tabrino"),
        QStringLiteral("undo - Undo last change, works only if a change has been marked with "
                       "\"mark_changes\""),
        QStringLiteral("ver / version - Displays the tabrino version"),
        QStringLiteral("wow - Wow"),
    };
    return lines;
}

// Builds markup for ShowConsoleResult: a heading, the query line only when the query is not empty,
// a column heading, each matching help line indented by two blanks, then a closing notice when
// nothing matched; every "#LSP" puts a rule under the line before it.
QString HelpText(const QString& query) {
    QString result = QStringLiteral("Help with Commands#13#LSP");
    if (!query.isEmpty())
        result += QStringLiteral("Search Query: \"") + query + QStringLiteral("\"#13#LSP");
    result += QStringLiteral("   Command        Help#13#LSP");
    // Tracks whether any line matched, since the heading lines are written whatever the query.
    bool any = false;
    for (const QString& line : HelpLines()) {
        // QString::contains is case-sensitive and an empty query is contained in every line, so
        // plain "help" lists them all; "help undo" lists only the clear_undo and undo lines, since
        // the redo line has "Undo" with a capital.
        if (!line.contains(query)) continue;
        // Each matched line ends with "#13", so a listing with matches ends in an empty last line
        // once ShowConsoleResult splits it.
        result += QStringLiteral("  ") + line + QStringLiteral("#13");
        any = true;
    }
    // Appended with no "#13" after it, so it is the final line, directly below the column
    // heading's rule.
    if (!any) result += QStringLiteral("No matches for the search term were found!");
    return result;
}

} // namespace tabrino::console
