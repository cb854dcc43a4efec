#pragma once
// The main window's texts that are not commands of the action table (the caption, the ribbon
// pages, the search box, the status band, the grid's context menus, the drop target), each with
// its item position in the language file's "GUI" branch and its English text.
#include <QString>

class QObject;

namespace tabrino {

// What of a named object a text sets.
enum class TextPart { Text, Hint, Placeholder };

struct WindowTextRow {
    int Position;
    const char* ObjectName;
    TextPart Part;
    const char* English; // UTF-8
};

// The caption's position, its English text and how it is shown (after two blanks).
constexpr int CaptionPosition = 0;
QString MainWindowCaption();

// The ribbon page's position for its tab id (the English caption); -1 when it has none.
int RibbonPagePosition(const QString& tab);
// The page's caption in the language in use.
QString RibbonPageCaption(const QString& tab);

// Sets every text of the table on the objects of that name under `root` (a QAction, a button, a
// label, a line edit or the drag target); objects not there (menus not made yet) are left out.
void ApplyWindowTexts(QObject& root);

} // namespace tabrino
