/*
 * Implements the chunked line table and the grid built on it. Every write goes through Mutable,
 * which creates a missing chunk or copies a chunk still shared with a snapshot before handing out
 * the line, so snapshots keep their old lines. The grid keeps no line wider than its width:
 * SetLine, Resize and Restore cut longer lines. Restore also re-interns styles when the snapshot
 * came from another style table.
 */
#include "engine/grid/CellGrid.h"

#include <algorithm>
#include <new>

namespace tabrino {

const LineRef& LineTable::EmptyLine() {
    static const LineRef empty;
    return empty;
}

// A use count above one means a snapshot or another table still holds this chunk, so it is copied
// first and their view stays unchanged. For example, y = 2050 lands in chunk 2050 >> 10 = 2, slot
// 2050 & 1023 = 2.
LineRef& LineTable::Mutable(int y) {
    auto& chunk = Chunks[size_t(y) >> ChunkBits];
    if (!chunk)
        chunk = std::make_shared<Chunk>();
    else if (chunk.use_count() > 1)
        chunk = std::make_shared<Chunk>(*chunk);
    return (*chunk)[size_t(y) & (ChunkSize - 1)];
}

void LineTable::Resize(int lines) {
    // A negative count is raised as std::bad_alloc, the same error as a failed allocation.
    if (lines < 0) throw std::bad_alloc();
    // Rounds up, so 1025 lines need 2 chunks and 0 lines need none.
    const size_t chunks = (size_t(lines) + ChunkSize - 1) >> ChunkBits;
    // Lines beyond the new end inside the last kept chunk must read as empty when regrown.
    for (int y = lines; y < Lines && (size_t(y) >> ChunkBits) < chunks; ++y)
        if (!At(y).IsNull()) Mutable(y) = LineRef();
    Chunks.resize(chunks);
    Lines = lines;
}

void LineTable::Clear() {
    for (auto& chunk : Chunks)
        chunk.reset();
}

void LineTable::TruncateLines(int cells) {
    // Only chunks that hold lines are looked at: empty lines cost nothing here either.
    for (size_t c = 0; c < Chunks.size(); ++c) {
        if (!Chunks[c]) continue;
        const int first = int(c << ChunkBits);
        // The last chunk may be only partly inside the table, so the scan stops at Lines.
        const int last = std::min(Lines, first + ChunkSize);
        for (int y = first; y < last; ++y)
            if (At(y).StoredCells() > cells) Mutable(y).Truncate(cells);
    }
}

void LineTable::MoveLine(int from, int to) {
    if (from == to) return;
    LineRef moving = At(from);
    const int step = from < to ? 1 : -1;
    // A slot is written only when its old or new line is non-null, so moving across empty lines
    // creates no chunks for them.
    for (int y = from; y != to; y += step) {
        const LineRef& next = At(y + step);
        if (!next.IsNull() || !At(y).IsNull()) Mutable(y) = next;
    }
    if (!moving.IsNull() || !At(to).IsNull()) Mutable(to) = std::move(moving);
}

size_t LineTable::MemoryBytes() const {
    size_t bytes = Chunks.capacity() * sizeof(Chunks[0]);
    for (const auto& chunk : Chunks) {
        if (!chunk) continue;
        bytes += sizeof(Chunk);
        for (const LineRef& line : *chunk)
            bytes += line.BlockBytes();
    }
    return bytes;
}

CellGrid::CellGrid() : Styles(std::make_shared<StyleTable>()) {}

void CellGrid::Resize(int columns, int lines) {
    if (columns < 0 || lines < 0) throw std::bad_alloc();
    Table.Resize(lines);
    if (columns < Width) Table.TruncateLines(columns);
    Width = columns;
}

void CellGrid::Clear() {
    Table.Clear();
}

void CellGrid::SetLine(int y, LineRef line) {
    if (line.StoredCells() > Width) line.Truncate(Width);
    // Storing a null line over a null line is skipped, so a run of empty lines can stay a null
    // chunk.
    if (line.IsNull() && Table.At(y).IsNull()) return;
    Table.Mutable(y) = std::move(line);
}

GridSnapshot CellGrid::Snapshot() const {
    GridSnapshot s;
    s.Table = Table;
    s.Width = Width;
    s.Styles = Styles;
    return s;
}

void CellGrid::Restore(const GridSnapshot& snapshot) {
    const int lines = Table.Count();
    Table = snapshot.Table;
    // The snapshot's table is taken whole, then brought back to this grid's line count.
    Table.Resize(lines);
    // Only a snapshot wider than this grid can hold cells past Width.
    if (snapshot.Width > Width) Table.TruncateLines(Width);
    if (!snapshot.Styles || snapshot.Styles == Styles) return;
    // A snapshot of another grid: its style ids mean nothing here, so intern its styles anew.
    for (int y = 0; y < Table.Count(); ++y) {
        const LineRef& line = Table.At(y);
        for (int x = 0; x < line.StoredCells(); ++x) {
            const StyleId id = line.Style(x);
            if (id != EmptyStyleId)
                Table.Mutable(y).SetStyle(x, Styles->Intern(snapshot.Styles->Get(id)));
        }
    }
}

size_t CellGrid::MemoryBytes() const {
    // Counts each style at the size of one record, without the heap bytes of its font name.
    return Table.MemoryBytes() + size_t(Styles->Count()) * sizeof(TCellStyling);
}

} // namespace tabrino
