#pragma once
// The grid's clipboard texts and the commands built on them (copy, cut, paste, copy item,
// clone), as plain functions over the engine's current document and view state. They never touch
// the system clipboard: the caller hands in the text it read and puts on the clipboard the text
// these functions return (ClipboardAccess does both for the main window).
//
// Two text forms travel:
// - the line form: the marker "TABBRINO-ITEM//", then every cell of one line followed by the cell
//   separator;
// - the block form: the lines of a rectangle joined by one carriage return, the cells of a line
//   joined by the cell separator.
// Both carry each cell with its style code in front of its text.
#include "engine/grid/CellStyling.h"

#include <QString>
#include <QStringList>

namespace tabrino {

class ClipboardForms {
public:
    ClipboardForms() = delete;

    static const QString& LineMarker();    // "TABBRINO-ITEM//"
    static const QString& CellSeparator(); // U+2800 "|" U+2800

    // The line form of document line `line`.
    static QString LineForm(int line);
    // The block form of the rectangle (already normalised), clipped to the array.
    static QString BlockForm(TRect rect);

    // Whether a selection exists, and the selection normalised.
    static bool HasSelection();
    static TRect SelectionRect();

    // Copy: the block form of the selection, or the line form of `contextLine` without one.
    static QString CopyText(int contextLine);
    // Cut: the text Copy gives; then the selection's cells are emptied (texts and styles) or,
    // without a selection, the line is deleted and the lines below move up.
    static QString Cut(int contextLine);
    // Copy Item: the stored text of one cell, without its style code.
    static QString CopyItem(int column, int line);

    // Paste of clipboard text `text` exactly as the editor's forms define it (lines split at
    // carriage returns only; text from other programs goes through FromForeignText first). `fromShortcut` is the Ctrl+V path: `contextLine` is set
    // to the current line first, and line-form text must begin with the marker. Returns false
    // when the array had no room (the message has been logged) or nothing could be written.
    static bool Paste(const QString& text, int& contextLine, bool fromShortcut);
    // Clone: the line copied onto the next one (or onto the previous one from the last line),
    // inserting room below when the neighbour holds text.
    static bool Clone(int contextLine);

    // Whether the line holds text in any column.
    static bool LineHasText(int line);
    // Logs the message about the array's full last item (importance 3, with sound).
    static void ReportFullArray();

    // Exchange with spreadsheets. The rectangle's cell texts (no style codes) as tab-separated
    // lines, quoted where a text holds a tab, a line break or a leading quote, lines ended by LF.
    static QString TabSeparated(TRect rect);
    // The rectangle as an HTML table of the cells as the grid shows them (logic codes evaluated
    // unless True Values is on), the form spreadsheets paste as cells.
    static QString HtmlTable(TRect rect);
    // Converts text from another program into the block form: line breaks (CR LF, LF or CR)
    // become carriage returns; when the text holds no cell separator and no line marker, tabs
    // split cells and quoted fields ("a""b", or a quoted field spanning a line break) are read as
    // spreadsheets write them. Text already in one of this editor's forms is returned unchanged.
    static QString FromForeignText(const QString& text);
};

} // namespace tabrino
