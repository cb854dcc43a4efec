/*
 * Builds and reads the text forms of the grid's clipboard and applies cut, paste and clone to the
 * grid through Mgr. A single line travels as the line form: a marker followed by every cell, each
 * ended by the cell separator. A block travels as rows joined by a carriage return, with cells
 * joined by the separator. TabSeparated and HtmlTable render a rectangle for other programs, and
 * FromForeignText turns tab-separated or plain text into the block form, so Paste handles only the
 * two forms. Each editing command that changes cells marks the change and asks for a full table
 * redraw.
 */
#include "view/clipboard/ClipboardForms.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "view/common/SelectionRange.h"

#include <algorithm>

namespace tabrino {

namespace {

// Separates the rows of the block form; foreign line ends are converted to it.
constexpr QChar LineBreak = u'\r';

// Line operations move whole lines without marking them; the visible table is repainted whole.
void MarkVisibleDirty() {
    Mgr::View().DirtyCells.MarkAll();
}

// Writes the line form's contents (after the marker) into `line`.
void WriteLineContents(const QString& text, int line) {
    const QString& sep = ClipboardForms::CellSeparator();
    // The starting offset assumes the marker begins the text.
    qsizetype at = ClipboardForms::LineMarker().size();
    const int columns = Mgr::ArraySize().X;
    for (int x = 0; x < columns; ++x) {
        QString content;
        // Once the text is used up, at lies past its end, so every remaining column is set to an
        // empty string. The trailing separator of the line form makes the last piece empty in the
        // same way.
        if (at <= text.size()) {
            const qsizetype end = text.indexOf(sep, at);
            if (end < 0) {
                content = text.mid(at);
                at = text.size() + 1;
            } else {
                content = text.mid(at, end - at);
                at = end + sep.size();
            }
        }
        Mgr::SetCell(content, line, x, false);
    }
}

QString HtmlEscaped(const QString& text) {
    QString out = text.toHtmlEscaped();
    // CR LF is replaced first so that it becomes one break rather than two.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    out.replace(u'\n', QStringLiteral("<br>"));
    out.replace(u'\r', QStringLiteral("<br>"));
    return out;
}

QString TsvField(const QString& text) {
    // Quotes matter only at a field's start. For example, a"b stays as it is, while "x becomes
    // """x".
    const bool quote = text.contains(u'\t') || text.contains(u'\n') || text.contains(u'\r') ||
                       text.startsWith(u'"');
    if (!quote) return text;
    QString out = text;
    out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

// Reads tab-separated text as spreadsheets write it into rows of fields. A field that starts
// with a quote is read up to its closing quote ("" inside stands for one quote) and may span line
// breaks; when anything but a tab or a line break follows the closing quote, the field is taken
// literally instead.
QList<QStringList> ReadTabSeparated(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool rowOpen = false;
    while (i < n) {
        QString field;
        qsizetype next = i;
        bool quoted = false;
        if (text.at(i) == u'"') {
            qsizetype j = i + 1;
            QString value;
            bool closed = false;
            while (j < n) {
                if (text.at(j) == u'"') {
                    if (j + 1 < n && text.at(j + 1) == u'"') {
                        value += u'"';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                value += text.at(j++);
            }
            // An unclosed quote, or a closing quote followed by other text, falls through to the
            // plain read: "a"b, a tab, then c gives the fields "a"b and c.
            if (closed && (j == n || text.at(j) == u'\t' || text.at(j) == u'\n' ||
                           text.at(j) == u'\r')) {
                field = value;
                next = j;
                quoted = true;
            }
        }
        if (!quoted) {
            qsizetype j = i;
            while (j < n && text.at(j) != u'\t' && text.at(j) != u'\n' && text.at(j) != u'\r') ++j;
            field = text.mid(i, j - i);
            next = j;
        }
        row.append(field);
        rowOpen = true;
        i = next;
        if (i >= n) break;
        const QChar c = text.at(i);
        if (c == u'\t') {
            ++i;
            // A tab at the very end still opens one more, empty, field.
            if (i == n) row.append(QString());
            continue;
        }
        // A line break: CR LF, LF or CR.
        i += (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ? 2 : 1;
        // A line break at the end closes the row without starting another, so a, tab, b, LF yields
        // one row of two fields, and empty text yields no rows.
        rows.append(row);
        row.clear();
        rowOpen = false;
    }
    if (rowOpen) rows.append(row);
    return rows;
}

} // namespace

const QString& ClipboardForms::LineMarker() {
    static const QString marker = QStringLiteral("TABBRINO-ITEM//");
    return marker;
}

const QString& ClipboardForms::CellSeparator() {
    static const QString separator = QStringLiteral("\u2800|\u2800");
    return separator;
}

QString ClipboardForms::LineForm(int line) {
    QString text = LineMarker();
    // A line outside the array gives the marker alone, which WriteLineContents would turn into a
    // line of empty cells.
    if (line < 0 || line >= Mgr::ArraySize().Y) return text;
    for (int x = 0; x < Mgr::ArraySize().X; ++x) {
        text += Mgr::GetCell(line, x, false);
        text += CellSeparator();
    }
    return text;
}

QString ClipboardForms::BlockForm(TRect rect) {
    const TRect r = ClipToArray(rect);
    QString text;
    for (int y = r.Top; y <= r.Bottom; ++y) {
        // Unlike the line form, there is no separator after a row's last cell and no break after
        // the last row.
        if (y != r.Top) text += LineBreak;
        for (int x = r.Left; x <= r.Right; ++x) {
            if (x != r.Left) text += CellSeparator();
            text += Mgr::GetCell(y, x, false);
        }
    }
    return text;
}

bool ClipboardForms::HasSelection() {
    return tabrino::HasSelection();
}

TRect ClipboardForms::SelectionRect() {
    return tabrino::GetSelRect();
}

QString ClipboardForms::CopyText(int contextLine) {
    return HasSelection() ? BlockForm(SelectionRect()) : LineForm(contextLine);
}

QString ClipboardForms::Cut(int contextLine) {
    // The text is taken before anything is deleted.
    const QString text = CopyText(contextLine);
    if (HasSelection()) {
        const TRect r = SelectionRect();
        Mgr::DelZone({r.Left, r.Top}, {r.Right, r.Bottom}, QString(), false);
    } else {
        // An out-of-range line deletes nothing and marks no change, yet still returns the line
        // form.
        if (contextLine < 0 || contextLine >= Mgr::ArraySize().Y) return text;
        Mgr::DelLine(contextLine);
        MarkVisibleDirty();
    }
    Mgr::ChangesMade();
    Mgr::Hooks().FullRedraw(rmTable);
    return text;
}

QString ClipboardForms::CopyItem(int column, int line) {
    // InBounds takes the column first, while GetCell takes the line first.
    if (!Mgr::InBounds(column, line)) return QString();
    return Mgr::GetCell(line, column, true);
}

bool ClipboardForms::LineHasText(int line) {
    const CellGrid& cells = Mgr::Doc().Cells;
    for (int x = 0; x < Mgr::ArraySize().X; ++x)
        if (!cells.TextIsEmpty(line, x)) return true;
    return false;
}

void ClipboardForms::ReportFullArray() {
    // The number shown is the last line index, Y - 1.
    Mgr::Message().MsLog(DIALOGS(18) + QString::number(Mgr::ArraySize().Y - 1) + DIALOGS(19), 3,
                         -1, true);
}

bool ClipboardForms::Paste(const QString& text, int& contextLine, bool fromShortcut) {
    ViewState& v = Mgr::View();
    const TPoint size = Mgr::ArraySize();
    if (!text.contains(LineMarker())) {
        // Block form or any other text: into the current cell and the cells right and below.
        const int top = v.CurrentMinLine + v.vpos;
        if (text.isEmpty() || v.hpos < 0 || v.hpos >= size.X || v.vpos < 0 || top >= size.Y)
            return false;
        const QString& block = text;
        const QString& sep = CellSeparator();
        qsizetype lineStart = 0;
        qsizetype e = -1; // separators of the first line
        for (int i = 0;; ++i) {
            const int line = top + i;
            if (line >= size.Y || lineStart > block.size()) break;
            qsizetype lineEnd = block.indexOf(LineBreak, lineStart);
            if (lineEnd < 0) lineEnd = block.size();
            const QStringView row = QStringView(block).mid(lineStart, lineEnd - lineStart);
            // Only the first row's separator count fixes the width; later rows with more cells are
            // cut to it.
            if (e < 0) e = row.count(sep);
            // The width is clipped to the array's right edge. With hpos 8, ten columns and a first
            // row of a, b and c, lastColumn is min(2, 1) = 1: a and b land in columns 8 and 9, and
            // c is dropped.
            const int lastColumn = int(std::min<qsizetype>(e, size.X - v.hpos - 1));
            qsizetype at = 0;
            for (int j = 0; j <= lastColumn && at <= row.size(); ++j) {
                qsizetype end = row.indexOf(sep, at);
                if (end < 0) end = row.size();
                const QStringView piece = row.mid(at, end - at);
                // An empty piece leaves the target cell as it was rather than clearing it.
                if (!piece.isEmpty()) Mgr::SetCell(piece.toString(), line, v.hpos + j, false);
                at = end + sep.size();
            }
            // After the last row, lineEnd equals the text's size, so lineStart passes it and the
            // loop ends. A trailing CR adds one empty row that writes nothing.
            lineStart = lineEnd + 1;
        }
        Mgr::ChangesMade();
        Mgr::Hooks().FullRedraw(rmTable);
        return true;
    }

    // The line form.
    if (fromShortcut) {
        // This writes through the reference, so the caller's context line changes too.
        contextLine = v.vpos + v.CurrentMinLine;
        if (!text.startsWith(LineMarker())) return false;
    }
    if (contextLine < 0 || contextLine >= size.Y) return false;
    // An empty target line is overwritten in place. Otherwise the lines below are moved down to
    // free the next line, and the text goes there. If that fails, the full-array message is shown
    // and nothing is written.
    if (!LineHasText(contextLine)) {
        WriteLineContents(text, contextLine);
    } else if (Mgr::MoveAllDown(contextLine + 1) && contextLine + 1 < size.Y) {
        WriteLineContents(text, contextLine + 1);
        MarkVisibleDirty();
    } else {
        ReportFullArray();
        return false;
    }
    Mgr::ChangesMade();
    Mgr::Hooks().FullRedraw(rmTable);
    return true;
}

bool ClipboardForms::Clone(int contextLine) {
    const int lines = Mgr::ArraySize().Y;
    if (contextLine < 0 || contextLine >= lines) return false;
    const int neighbour = contextLine == lines - 1 ? contextLine - 1 : contextLine + 1;
    if (neighbour < 0) return false; // a one-line array has nowhere to clone to
    // A neighbour that holds text must first be moved down to free it.
    if (LineHasText(neighbour) && !Mgr::MoveAllDown(neighbour)) {
        ReportFullArray();
        return false;
    }
    Mgr::SwitchLines(contextLine, neighbour, true);
    MarkVisibleDirty();
    Mgr::ChangesMade();
    Mgr::Hooks().FullRedraw(rmTable);
    return true;
}

QString ClipboardForms::TabSeparated(TRect rect) {
    const TRect r = ClipToArray(rect);
    QString text;
    for (int y = r.Top; y <= r.Bottom; ++y) {
        for (int x = r.Left; x <= r.Right; ++x) {
            if (x != r.Left) text += u'\t';
            // Fields go through TsvField, so tabs and breaks inside a cell survive being read back
            // by ReadTabSeparated.
            text += TsvField(Mgr::GetCell(y, x, true));
        }
        // Every row ends with a line feed, the last one included.
        text += u'\n';
    }
    return text;
}

QString ClipboardForms::HtmlTable(TRect rect) {
    const TRect r = ClipToArray(rect);
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table>");
    for (int y = r.Top; y <= r.Bottom; ++y) {
        html += QStringLiteral("<tr>");
        for (int x = r.Left; x <= r.Right; ++x) {
            // What the grid shows, as Export writes it: a spreadsheet cannot evaluate the
            // editor's logic codes. A shown text that starts like a formula is marked as text
            // (LibreOffice's number format "@"), or Calc would evaluate it as one of its own.
            const QString shown = Mgr::ParseItemCode(Mgr::GetCell(y, x, true), TPoint{x, y}, 0);
            html += shown.startsWith(u'=') ? QStringLiteral("<td sdnum=\"1033;0;@\">")
                                           : QStringLiteral("<td>");
            html += HtmlEscaped(shown);
            html += QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></body></html>");
    return html;
}

QString ClipboardForms::FromForeignText(const QString& text) {
    // Text already in one of the editor's forms passes through unchanged.
    if (text.contains(LineMarker()) || text.contains(CellSeparator())) return text;
    if (!text.contains(u'\t')) {
        QString out = text;
        // Without tabs, each line becomes a one-cell row: a, CR LF, b, LF, c turns into a, b and c
        // joined by CR.
        out.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        out.replace(u'\n', LineBreak);
        return out;
    }
    const QList<QStringList> rows = ReadTabSeparated(text);
    QString out;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i != 0) out += LineBreak;
        QStringList cells = rows[i];
        // A line break inside a quoted field stays in the cell, as a line feed.
        for (QString& cell : cells) cell.replace(u'\r', u'\n');
        // For example, the rows [a, b] and [c] become a, separator, b, CR, c.
        out += cells.join(CellSeparator());
    }
    return out;
}

} // namespace tabrino
