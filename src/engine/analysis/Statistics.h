#pragma once
// The statistics counts over the grid. Both run on a snapshot, so they may run on worker
// threads while the user keeps editing.
#include "engine/grid/CellGrid.h"

#include <QString>
#include <QStringList>

namespace tabrino {

struct GridCounts {
    qint32 rows = 0, colons = 0, cells = 0, erows = 0, ecells = 0;
    // 100 - Trunc(ecells / cells x 100); 0 for a grid without cells.
    int PercentFilled() const;
};

struct TextCounts {
    qint64 spc = 0, wrd = 0, caract = 0, nrs = 0;
};

// Empty lines and cells: a line is empty when all its texts are; styles do not count.
GridCounts CountGrid(const GridSnapshot& grid);
// Blanks, words (a blank after a non-blank within one text), UTF-16 characters and numbers (a
// digit run followed by a non-digit; the run carries across cells and lines).
TextCounts CountText(const GridSnapshot& grid);
// Both counts at once, on two threads.
std::pair<GridCounts, TextCounts> CountAll(const GridSnapshot& grid);

// The ten statistic names, in order; the language loader may replace them.
QStringList& StatisticNames();
// The ten lines as the statistics window shows them.
QStringList StatisticLines(const GridCounts& g, const TextCounts& t, const QString& storage);

} // namespace tabrino
