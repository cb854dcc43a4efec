/*
 * Repaint marks are kept in three layers: a rectangle from (0, 0) set by MarkAll, merged column
 * spans per row, and single cells packed into one 64-bit key. IsDirty checks the layers in that
 * order. Mark adds nothing to the cell set for a cell a rectangle or span already covers. Resize
 * trims all three layers to the new window, so no mark ever lies outside Columns() x Rows().
 */
#include "engine/grid/RepaintMarks.h"

#include <algorithm>

namespace tabrino {

namespace {

quint64 CellKey(int col, int row) {
    // Column in the high 32 bits, row in the low 32 bits; for example column 3, row 5 gives
    // 0x0000000300000005. Mark only stores non-negative pairs, so Resize can split a key back into
    // the same pair.
    return (quint64(quint32(col)) << 32) | quint32(row);
}

} // namespace

void RepaintMarks::Resize(int columns, int rows) {
    Cols = std::max(0, columns);
    RowCount = std::max(0, rows);
    // Shrinking also shrinks the MarkAll rectangle, and a later growth does not widen it again.
    AllCols = std::min(AllCols, Cols);
    AllRows = std::min(AllRows, RowCount);
    RowMarks.erase(RowMarks.lower_bound(RowCount), RowMarks.end());
    for (auto& [row, spans] : RowMarks) {
        spans.erase(spans.lower_bound(Cols), spans.end());
        if (!spans.empty()) {
            // Spans are disjoint and sorted, and those starting at or past Cols are already gone,
            // so only the last span can cross the new edge; with Cols 10, [8, 15) becomes [8, 10).
            int& end = std::prev(spans.end())->second;
            end = std::min(end, Cols);
        }
    }
    for (auto it = CellMarks.begin(); it != CellMarks.end();) {
        const int col = int(*it >> 32);
        const int row = int(*it & 0xFFFFFFFFu);
        it = col >= Cols || row >= RowCount ? CellMarks.erase(it) : std::next(it);
    }
}

void RepaintMarks::Mark(int col, int row) {
    if (col < 0 || col >= Cols || row < 0 || row >= RowCount || IsDirty(col, row)) return;
    CellMarks.insert(CellKey(col, row));
}

void RepaintMarks::MarkSpan(int row, int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, Cols);
    if (row < 0 || row >= RowCount || from >= to) return;
    std::map<int, int>& spans = RowMarks[row];
    // Merge with every span that overlaps or touches [from, to).
    auto it = spans.upper_bound(from);
    // Steps back to a span that starts before `from` and reaches it; with {[2, 5)}, marking [5, 8)
    // merges into [2, 8), since touching counts.
    if (it != spans.begin() && std::prev(it)->second >= from) --it;
    // A span starting exactly at `to` touches and is merged too.
    while (it != spans.end() && it->first <= to) {
        from = std::min(from, it->first);
        to = std::max(to, it->second);
        it = spans.erase(it);
    }
    spans.emplace(from, to);
}

void RepaintMarks::MarkAll() {
    AllCols = Cols;
    AllRows = RowCount;
}

void RepaintMarks::Clear() {
    AllCols = AllRows = 0;
    RowMarks.clear();
    CellMarks.clear();
}

bool RepaintMarks::Any() const {
    if (AllCols > 0 && AllRows > 0) return true;
    if (!CellMarks.empty()) return true;
    // Resize can leave a row with an empty span map, so every row is checked rather than just the
    // map's size.
    return std::any_of(RowMarks.begin(), RowMarks.end(),
                       [](const auto& row) { return !row.second.empty(); });
}

bool RepaintMarks::IsDirty(int col, int row) const {
    if (col < 0 || col >= Cols || row < 0 || row >= RowCount) return false;
    if (col < AllCols && row < AllRows) return true;
    if (const auto r = RowMarks.find(row); r != RowMarks.end()) {
        // The last span starting at or before `col` is the only one that can contain it.
        const auto it = r->second.upper_bound(col);
        if (it != r->second.begin() && col < std::prev(it)->second) return true;
    }
    return CellMarks.count(CellKey(col, row)) != 0;
}

} // namespace tabrino
