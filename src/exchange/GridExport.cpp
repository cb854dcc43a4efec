#include "exchange/GridExport.h"

#include "engine/grid/Mgr.h"

#include <algorithm>

namespace tabrino {

ExportRows::ExportRows(bool withStyles) {
    const CellGrid& cells = Mgr::Doc().Cells;
    const int lines = std::min(cells.LineCount(), Mgr::ArraySize().Y);
    const int columns = std::min(cells.Columns(), Mgr::ArraySize().X);
    for (int y = 0; y < lines; ++y) {
        const LineRef& line = cells.Line(y);
        for (int x = std::min(line.StoredCells(), columns) - 1; x >= 0; --x) {
            if (!line.TextIsEmpty(x) ||
                (withStyles && cells.Styling().Get(line.Style(x)).HasVisibleFlag())) {
                RowCount = y + 1;
                ColumnCount = std::max(ColumnCount, x + 1);
                break;
            }
        }
    }
    Line.resize(ColumnCount);
}

const QList<QString>& ExportRows::Values(int y) {
    const LineRef& line = Mgr::Doc().Cells.Line(y);
    for (int x = 0; x < ColumnCount; ++x) {
        if (line.TextIsEmpty(x)) {
            Line[x].clear();
            continue;
        }
        Line[x] = Mgr::ParseItemCode(line.Text(x), TPoint{x, y}, 0);
    }
    return Line;
}

StyleId ExportRows::Style(int y, int x) const {
    return Mgr::Doc().Cells.Line(y).Style(x);
}

const TCellStyling& ExportRows::StyleOf(StyleId id) const {
    return Mgr::Doc().Cells.Styling().Get(id);
}

void ExportProgress::LineDone(int y) {
    if (!Report) return;
    // The share of lines done, as a whole percentage; a single line is done at once.
    const int p = Rows > 1 ? int(qint64(y) * 100 / (Rows - 1)) : 100;
    if (p != Last) {
        Last = p;
        Report(p);
    }
}

} // namespace tabrino
