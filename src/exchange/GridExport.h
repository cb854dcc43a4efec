#pragma once
// The current document's cells as an export sees them: the values of a block from the first
// cell to the last one that holds something, line by line, with logic codes evaluated (unless
// True Values is on) exactly as the grid shows them.
#include "engine/grid/CellStyling.h"
#include "engine/grid/StyleTable.h"
#include "engine/logic/NumberText.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tabrino {

class ExportRows {
public:
    // `withStyles`: a cell with a visible style and no text also counts as holding something.
    explicit ExportRows(bool withStyles);
    int Rows() const { return RowCount; }
    int Columns() const { return ColumnCount; }
    // The values of line `y` (Columns() cells) as UTF-8. A cell without a logic code is a view
    // of the grid's own storage (valid until the grid changes); the others are built in `Text`.
    // Evaluating a logic code may raise its errors (ESilentAbort for a runaway code,
    // EUserNameError).
    struct Utf8Line {
        std::string Text;
        std::vector<std::string_view> Cells;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> Built; // (cell, start in Text)
        std::string_view Cell(int x) const { return Cells[size_t(x)]; }
    };
    const Utf8Line& Utf8Values(int y);
    StyleId Style(int y, int x) const;
    const TCellStyling& StyleOf(StyleId id) const;

private:
    DecimalSeparatorScope Separator; // one locale look-up for the whole export
    int RowCount = 0;
    int ColumnCount = 0;
    Utf8Line Bytes;
};

// Reports progress as the percentage of lines done, once for each new percentage.
class ExportProgress {
public:
    ExportProgress(int rows, std::function<void(int)> report)
        : Rows(rows), Report(std::move(report)) {}
    void LineDone(int y);

private:
    int Rows;
    std::function<void(int)> Report;
    int Last = -1;
};

} // namespace tabrino
