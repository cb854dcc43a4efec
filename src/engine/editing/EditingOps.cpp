// Operations that change more than one cell: exchanging, moving, inserting and deleting lines,
// filling a rectangle, writing a checked cell. Every visible cell they change is marked for
// repainting, so that the table redraw that follows them shows the result.
//
// Lines that move keep their texts and styles exactly (whole lines are shared, not copied).
// Cells that the operations pass through the style code (exchanged cells, the lines below a
// deleted one) lose the style values whose flag is off, as a written and re-read cell does, but
// their texts never change: a text that merely looks like a style code is not re-parsed.
#include "engine/seams/MessageTables.h"
#include "engine/grid/Mgr.h"
#include "engine/grid/StyleCode.h"

#include <QHash>

#include <algorithm>

namespace tabrino {

namespace {

int LastLine() {
    return Mgr::ArraySize().Y - 1;
}
bool LineExists(int y) {
    return y >= 0 && y <= LastLine();
}

// The line as it is after travelling through the style code; shared when nothing changes.
class TravelStyles {
public:
    explicit TravelStyles(StyleTable& styles) : Styles(styles) {}

    StyleId Of(StyleId id) {
        if (id == EmptyStyleId) return id;
        auto it = Cache.constFind(id);
        if (it == Cache.constEnd())
            it = Cache.insert(id, Styles.Intern(StyleAfterTravel(Styles.Get(id))));
        return it.value();
    }

    LineRef Line(const LineRef& line) {
        const int cells = line.StoredCells();
        int x = 0;
        while (x < cells && Of(line.Style(x)) == line.Style(x))
            ++x;
        if (x == cells) return line;
        LineRef copy = line;
        for (; x < cells; ++x)
            copy.SetStyle(x, Of(line.Style(x)));
        return copy;
    }

private:
    StyleTable& Styles;
    QHash<StyleId, StyleId> Cache;
};

} // namespace

void Mgr::SwitchCells(int Y1, int X1, int Y2, int X2) {
    if (!InBounds(X1, Y1) || !InBounds(X2, Y2)) return;
    CellGrid& cells = Doc().Cells;
    TravelStyles travel(cells.Styling());
    const QString a = cells.Text(Y1, X1), b = cells.Text(Y2, X2);
    const StyleId sa = travel.Of(cells.StyleIdAt(Y1, X1)), sb = travel.Of(cells.StyleIdAt(Y2, X2));
    cells.SetCellId(Y1, X1, b, sb);
    MarkCellDirty(Y1, X1);
    cells.SetCellId(Y2, X2, a, sa);
    MarkCellDirty(Y2, X2);
}

void Mgr::SwitchLines(int line1, int line2, bool clonemode) {
    if (!LineExists(line1) || !LineExists(line2)) return;
    CellGrid& cells = Doc().Cells;
    const LineRef buffer = cells.Line(line2);
    cells.SetLine(line2, cells.Line(line1));
    Mgr::MarkLinesDirty(line2, line2);
    if (!clonemode) {
        cells.SetLine(line1, buffer);
        Mgr::MarkLinesDirty(line1, line1);
    }
}

bool Mgr::MoveAllDown(int from) {
    from = std::max(from, 1);
    CellGrid& cells = Doc().Cells;
    const int last = LastLine();
    if (last < 0) return true;
    for (int x = 0; x < cells.Columns(); ++x)
        if (!cells.TextIsEmpty(last, x)) return false;
    if (from > last) return true;
    // The last line drops out at `from`; then `from` becomes a copy of the line above it.
    cells.MoveLine(last, from);
    cells.SetLine(from, cells.Line(from - 1));
    Mgr::MarkLinesDirty(from, last);
    return true;
}

void Mgr::MoveLineTo(int line, int mvto) {
    if (line > LastLine() || mvto > LastLine()) {
        NewMessageToQueue(DIALOGS(40), true);
        return;
    }
    if (line < 0 || mvto < 0) return;
    Doc().Cells.MoveLine(line, mvto);
    Mgr::MarkLinesDirty(std::min(line, mvto), std::max(line, mvto));
}

void Mgr::DelLine(int y) {
    if (!LineExists(y)) return;
    CellGrid& cells = Doc().Cells;
    const int last = LastLine();
    cells.MoveLine(y, last);
    cells.SetLine(last, LineRef());
    TravelStyles travel(cells.Styling());
    for (int j = y; j < last; ++j) {
        const LineRef& line = cells.Line(j);
        if (!line.IsNull()) cells.SetLine(j, travel.Line(line));
    }
    Mgr::MarkLinesDirty(y, last - 1);
}

void Mgr::DelZone(TPoint fromXY, TPoint toXY, const QString& withtext, bool keepstyle) {
    TRect r = PointToValidRect(fromXY, toXY);
    const TPoint size = ArraySize();
    if (size.X < 1 || size.Y < 1) return;
    r.Left = std::clamp(r.Left, 0, size.X - 1);
    r.Right = std::clamp(r.Right, 0, size.X - 1);
    r.Top = std::clamp(r.Top, 0, size.Y - 1);
    r.Bottom = std::clamp(r.Bottom, 0, size.Y - 1);

    // The first cell goes through the style code (which may raise for a bad alignment value);
    // every other cell then receives the same result.
    SetCell(withtext, r.Top, r.Left, keepstyle);
    CellGrid& cells = Doc().Cells;
    const QString text = cells.Text(r.Top, r.Left);
    const StyleId style = cells.StyleIdAt(r.Top, r.Left);
    const bool hasCode = withtext.contains(QStringLiteral("{$STR-ITM:")) && withtext.contains(u'}');
    for (int x = r.Left; x <= r.Right; ++x)
        for (int y = r.Top; y <= r.Bottom; ++y) {
            if (x == r.Left && y == r.Top) continue;
            if (keepstyle && !hasCode)
                cells.SetText(y, x, text);
            else
                cells.SetCellId(y, x, text, style);
            MarkCellDirty(y, x);
        }
}

void Mgr::EditDB(int y, int x, const QString& dat) {
    if (!InBounds(x, y)) {
        cbdialog(OBJECTDATA(8), DIALOGS(61) + QStringLiteral(" E1"), ctError, Buttons(mbOK));
        return;
    }
    SetCell(dat, y, x, true);
}

} // namespace tabrino
