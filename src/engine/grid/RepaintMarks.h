#pragma once
// The repaint marks of the visible cells, addressed [visible column][visible row] within a
// window of Columns() x Rows(). Marks are kept as what was marked, not as a flag per cell, so a
// window as wide as a grid of ten million columns costs nothing until cells are marked: a single
// cell, a whole visible row, or everything at once.
#include <QtGlobal>

#include <map>
#include <set>

namespace tabrino {

class RepaintMarks {
public:
    int Columns() const { return Cols; }
    int Rows() const { return RowCount; }

    // Keeps the marks that still fit; cells that come into the window are not marked.
    void Resize(int columns, int rows);
    void Mark(int col, int row);
    // Marks the cells of columns from..to - 1 of a visible row.
    void MarkSpan(int row, int from, int to);
    // Marks the first `columns` cells of a visible row.
    void MarkRow(int row, int columns) { MarkSpan(row, 0, columns); }
    // Marks every cell of the window.
    void MarkAll();
    void Clear();
    bool IsDirty(int col, int row) const;
    // Whether any cell of the window is marked.
    bool Any() const;

private:
    int Cols = 0;
    int RowCount = 0;
    // Every cell of the window as it was at MarkAll (later growth is not marked).
    int AllCols = 0;
    int AllRows = 0;
    // Per row, disjoint spans of marked columns: first column -> one past the last.
    std::map<int, std::map<int, int>> RowMarks;
    std::set<quint64> CellMarks; // (col << 32) | row
};

} // namespace tabrino
