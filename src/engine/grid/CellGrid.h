#pragma once
// The grid of cell texts and styles: a table of shared lines plus the interned style table.
//
// Lines are grouped in chunks of 1024; the grid holds a table of shared chunk pointers and a
// null chunk stands for 1024 empty lines. Copying the grid (a GridSnapshot) copies the chunk
// table only, about 8 bytes per 1024 lines; a change then detaches the one chunk and the one
// line it touches. The style table is shared by all copies and only grows.
#include "engine/grid/GridLine.h"

#include <array>
#include <memory>
#include <vector>

namespace tabrino {

class LineTable {
public:
    static constexpr int ChunkBits = 10;
    static constexpr int ChunkSize = 1 << ChunkBits;

    int Count() const { return Lines; }
    const LineRef& At(int y) const {
        const Chunk* c = Chunks[size_t(y) >> ChunkBits].get();
        return c ? (*c)[size_t(y) & (ChunkSize - 1)] : EmptyLine();
    }
    // The line for changing: detaches its chunk when another table shares it.
    LineRef& Mutable(int y);
    void Resize(int lines);
    void Clear();
    // Cuts every stored line to `cells` cells.
    void TruncateLines(int cells);
    // Moves line `from` to position `to`, the lines between shifting by one.
    void MoveLine(int from, int to);
    size_t MemoryBytes() const;

private:
    using Chunk = std::array<LineRef, ChunkSize>;
    std::vector<std::shared_ptr<Chunk>> Chunks;
    int Lines = 0;
    static const LineRef& EmptyLine();
};

// An immutable view of the grid at one moment, safe to read on another thread while the
// user-interface thread keeps editing the live grid.
class GridSnapshot {
public:
    GridSnapshot() = default;
    int Columns() const { return Width; }
    int LineCount() const { return Table.Count(); }
    QString Text(int y, int x) const { return Table.At(y).Text(x); }
    const TCellStyling& Style(int y, int x) const { return Styles->Get(Table.At(y).Style(x)); }
    const LineRef& Line(int y) const { return Table.At(y); }
    const TCellStyling& StyleOf(StyleId id) const { return Styles->Get(id); }
    bool IsNull() const { return !Styles; }

private:
    friend class CellGrid;
    LineTable Table;
    int Width = 0;
    std::shared_ptr<const StyleTable> Styles;
};

class CellGrid {
public:
    CellGrid();

    int Columns() const { return Width; }
    int LineCount() const { return Table.Count(); }

    // Resizes to `columns` x `lines`, keeping every cell that still fits; new cells are empty.
    // Raises std::bad_alloc when the line table cannot be allocated.
    void Resize(int columns, int lines);
    // Every cell empty with the empty style; the size stays.
    void Clear();

    QString Text(int y, int x) const { return Table.At(y).Text(x); }
    bool TextIsEmpty(int y, int x) const { return Table.At(y).TextIsEmpty(x); }
    StyleId StyleIdAt(int y, int x) const { return Table.At(y).Style(x); }
    const TCellStyling& Style(int y, int x) const { return Styles->Get(StyleIdAt(y, x)); }

    void SetText(int y, int x, QStringView text) { Table.Mutable(y).SetText(x, text); }
    void SetStyle(int y, int x, const TCellStyling& style) {
        Table.Mutable(y).SetStyle(x, Styles->Intern(style));
    }
    void SetStyleId(int y, int x, StyleId id) { Table.Mutable(y).SetStyle(x, id); }
    void SetCell(int y, int x, QStringView text, const TCellStyling& style) {
        Table.Mutable(y).SetCell(x, text, Styles->Intern(style));
    }
    void SetCellId(int y, int x, QStringView text, StyleId id) {
        Table.Mutable(y).SetCell(x, text, id);
    }

    // Whole lines, shared: a line copied this way costs one reference.
    const LineRef& Line(int y) const { return Table.At(y); }
    void SetLine(int y, LineRef line);
    void MoveLine(int from, int to) { Table.MoveLine(from, to); }
    StyleTable& Styling() { return *Styles; }
    const StyleTable& Styling() const { return *Styles; }

    GridSnapshot Snapshot() const;
    // Replaces every line by the snapshot's, then cuts or extends to this grid's size.
    void Restore(const GridSnapshot& snapshot);

    // Approximate bytes held by the grid: the line table, the line blocks and the style table.
    size_t MemoryBytes() const;

private:
    LineTable Table;
    int Width = 0;
    std::shared_ptr<StyleTable> Styles;
};

} // namespace tabrino
