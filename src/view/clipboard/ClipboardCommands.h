#pragma once
// The clipboard commands of the grid (Copy, Cut, Paste, Copy Item, Clone) on the system
// clipboard, and their entries in the table's context menu.
//
// What goes on the clipboard: the editor's own text form as text/plain (exactly the line or block
// form), the same text under the editor's own type "application/x-tabrino-cells" so that a paste
// knows it is ours, and, for a block, the cells' texts as text/html (a table) for spreadsheets.
// A paste takes the editor's own type when present; otherwise text/plain, converted by
// ClipboardForms::FromForeignText (tab-separated cells, LF line ends).
#include <QString>

class QClipboard;
class QMenu;
class QMimeData;
class QWidget;

namespace tabrino {

class ClipboardCommands {
public:
    // The editor's own clipboard type; its data is the UTF-8 text of the line or block form.
    static const QString& OwnMimeType();

    // `clipboard` defaults to the application's.
    explicit ClipboardCommands(QClipboard* clipboard = nullptr);

    // The grid's context cell, which the menu entries and shortcuts act on (the grid area's
    // ContextLine and ContextColumn). Unbound, a local pair is used.
    void Bind(int& contextLine, int& contextColumn);
    int& ContextLine() { return *Line; }
    int& ContextColumn() { return *Column; }

    // The handlers. `fromShortcut` is the shortcut-key path: ContextLine becomes the current line
    // (vpos + CurrentMinLine) first.
    void Copy1Click(bool fromShortcut);
    void Cut1Click(bool fromShortcut);
    void Paste1Click(bool fromShortcut);
    void CopyBlock1Click();
    void Clone1Click(bool fromShortcut);

    // Whether the clipboard holds text ("Paste" is enabled only then).
    bool ClipboardHasText() const;
    // The text a paste uses, as described above.
    QString TextForPaste() const;
    // The data a copy puts on the clipboard for `text` (block: with the HTML table).
    static QMimeData* MakeMimeData(const QString& text, bool block);

    // Adds "Copy Item", "Cut", "Copy", "Paste" and "Clone" to the table's context menu (once,
    // after its separator named "ClipboardPlace", or at its end) and sets their state: with a
    // selection "Copy Item" and "Clone" are hidden; "Paste" is enabled when the clipboard holds
    // text. Call it each time before the menu shows.
    void ExtendContextMenu(QMenu& menu, bool hasSelection);

private:
    void SetCurrentLine();
    void Put(const QString& text, bool block);
    // Runs an engine command, reporting a refused style code in the message log.
    template <class F> void Guarded(F&& run);

    QClipboard* Board;
    int OwnLine = 0, OwnColumn = 0;
    int* Line = &OwnLine;
    int* Column = &OwnColumn;
};

} // namespace tabrino
