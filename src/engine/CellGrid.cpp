/*
 * Implements the cell grid: a vector of shared LineRef lines, a column width enforced on each line
 * it stores, and a style table shared with its snapshots. Snapshot copies the line handles and the
 * width; Restore puts them back and keeps the grid's own style table.
 */
#include "engine/CellGrid.h"

#include <new>

namespace tabrino {

CellGrid::CellGrid() : Styles(std::make_shared<StyleTable>()) {}

void CellGrid::Resize(int columns, int lines) {
    // Negative sizes raise the same std::bad_alloc as a failed allocation.
    if (columns < 0 || lines < 0) throw std::bad_alloc();
    Lines.resize(size_t(lines));
    // Only a narrower grid touches the lines; a wider one leaves them short, and cells past a
    // line's end read as empty.
    if (columns < Width)
        for (auto& line : Lines)
            line.Truncate(columns);
    Width = columns;
}

void CellGrid::Clear() {
    const size_t n = Lines.size();
    // Emptying then resizing leaves every line a null handle, which reads as empty text and the
    // empty style.
    Lines.clear();
    Lines.resize(n);
}

void CellGrid::SetLine(int y, LineRef line) {
    line.Truncate(Width);
    Lines[size_t(y)] = std::move(line);
}

GridSnapshot CellGrid::Snapshot() const {
    GridSnapshot s;
    s.Lines = Lines;
    s.Width = Width;
    s.Styles = Styles;
    return s;
}

void CellGrid::Restore(const GridSnapshot& snapshot) {
    Lines = snapshot.Lines;
    Width = snapshot.Width;
    // Snapshots always come from this grid, so they share its style table.
    Q_ASSERT(!snapshot.Styles || snapshot.Styles == Styles);
}

size_t CellGrid::MemoryBytes() const {
    size_t bytes = Lines.capacity() * sizeof(LineRef);
    for (const auto& line : Lines)
        bytes += line.BlockBytes();
    bytes += size_t(Styles->Count()) * sizeof(TCellStyling);
    return bytes;
}

} // namespace tabrino
