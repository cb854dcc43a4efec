#pragma once
// The grid of cell texts and styles: a table of shared lines plus the interned style table.
//
// Copying a CellGrid (or taking a GridSnapshot) copies the line table only; lines are shared
// until one side changes them. The style table is shared by all copies and only grows.
#include "engine/GridLine.h"

#include <memory>
#include <vector>

namespace tabrino {

// An immutable view of the grid at one moment, safe to read on another thread while the
// user-interface thread keeps editing the live grid.
class GridSnapshot {
public:
    GridSnapshot() = default;
    int Columns() const { return Width; }
    int LineCount() const { return static_cast<int>(Lines.size()); }
    QString Text(int y, int x) const { return Lines[size_t(y)].Text(x); }
    const TCellStyling& Style(int y, int x) const { return Styles->Get(Lines[size_t(y)].Style(x)); }
    const LineRef& Line(int y) const { return Lines[size_t(y)]; }

private:
    friend class CellGrid;
    std::vector<LineRef> Lines;
    int Width = 0;
    std::shared_ptr<const StyleTable> Styles;
};

class CellGrid {
public:
    CellGrid();

    int Columns() const { return Width; }
    int LineCount() const { return static_cast<int>(Lines.size()); }

    // Resizes to `columns` x `lines`, keeping every cell that still fits; new cells are empty.
    // Raises std::bad_alloc when the line table cannot be allocated.
    void Resize(int columns, int lines);
    // Every cell empty with the empty style; the size stays.
    void Clear();

    QString Text(int y, int x) const { return Lines[size_t(y)].Text(x); }
    bool TextIsEmpty(int y, int x) const { return Lines[size_t(y)].TextIsEmpty(x); }
    StyleId StyleIdAt(int y, int x) const { return Lines[size_t(y)].Style(x); }
    const TCellStyling& Style(int y, int x) const { return Styles->Get(StyleIdAt(y, x)); }

    void SetText(int y, int x, QStringView text) { Lines[size_t(y)].SetText(x, text); }
    void SetStyle(int y, int x, const TCellStyling& style) {
        Lines[size_t(y)].SetStyle(x, Styles->Intern(style));
    }
    void SetStyleId(int y, int x, StyleId id) { Lines[size_t(y)].SetStyle(x, id); }
    void SetCell(int y, int x, QStringView text, const TCellStyling& style) {
        Lines[size_t(y)].SetCell(x, text, Styles->Intern(style));
    }

    // Whole lines, shared: a line copied this way costs one reference.
    const LineRef& Line(int y) const { return Lines[size_t(y)]; }
    void SetLine(int y, LineRef line);
    StyleTable& Styling() { return *Styles; }
    const StyleTable& Styling() const { return *Styles; }

    GridSnapshot Snapshot() const;
    // Replaces the whole grid by a snapshot's content (its size included).
    void Restore(const GridSnapshot& snapshot);

    // Approximate bytes held by the grid: the line table, the line blocks and the style table.
    size_t MemoryBytes() const;

private:
    std::vector<LineRef> Lines;
    int Width = 0;
    std::shared_ptr<StyleTable> Styles;
};

} // namespace tabrino
