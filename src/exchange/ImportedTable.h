#pragma once
// A table read from another format, ready to become the grid: `Rows` lines of `Columns` cells,
// built as grid lines whose styles are interned into the document's style table.
#include "engine/grid/GridLine.h"

#include <vector>

namespace tabrino {

struct ImportedTable {
    int Rows = 1;
    int Columns = 1;
    std::vector<LineRef> Lines; // Rows lines; a null line is a line of empty cells
};

} // namespace tabrino
