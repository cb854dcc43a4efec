/*
 * Pure layout arithmetic for the table, with no state of its own. It turns a scroll position into
 * a first line and a fraction, and gives the number of rows drawn and the font size for a row
 * height. It also finds the row, column or title column under a point, and the first line to
 * scroll to.
 */
#include "render/grid/GridGeometry.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace tabrino {

int RoundEven(double value) {
    return static_cast<int>(std::nearbyint(value)); // the default rounding mode: half to even
}

TScrollPosition ScrollPositionOf(int position) {
    const int minLine = position / 10;
    return {minLine, minLine - position / 10.0};
}

TGridGeometry::TGridGeometry(int width, int height, int columns, int lines, double fraction)
    : W(width), H(height), C(columns), L(lines),
      Off(lines > 0 ? static_cast<int>(double(height) / lines * fraction) : 0) {}

int LastRowDrawn(int lines, int minLine, int arrayLines) {
    int last = minLine + lines < arrayLines ? lines : lines - 1;
    return std::min(last, arrayLines - minLine - 1);
}

int GetFontSizing(int height, int lines) {
    return lines > 0 ? static_cast<int>(height / double(lines) / 2.2) : 0;
}

int HitRow(int y, int height, int lines, double fraction, int previous) {
    if (lines <= 0) return previous;
    // Rows are tested with the rounded height, not with the truncated edges of RowEdge.
    // Neighbouring ranges share their border pixel, and a y on a border picks the row below.
    const double h = double(height) / lines;
    const int rh = RoundEven(h);
    const int off = static_cast<int>(h * fraction);
    int row = previous;
    for (int l = 0; l <= lines; ++l)
        if (off + rh * l <= y && y <= off + rh * (l + 1)) row = l;
    return row;
}

int HitColumn(int x, int width, int columns) {
    if (width <= 0 || columns <= 0) return 0;
    const int c = static_cast<int>(double(x) / width * columns);
    return std::clamp(c, 0, columns - 1);
}

int TitleColumnAt(int x, int boxWidth, int columns, bool numberPane, int lastShownLine) {
    if (!numberPane) return boxWidth > 0 ? static_cast<int>(double(x) / boxWidth * columns) : 0;
    const int b = 10 * int(QString::number(lastShownLine).size());
    const int span = boxWidth - b - 10;
    return span > 0 ? static_cast<int>(double(x - b - 10) / span * columns) : 0;
}

int ScrollTargetFor(int y, int minLine, int lines, int arrayLines) {
    if (y >= minLine && y <= minLine + lines - 1) return -1;
    if (y < minLine) return y;
    // When scrolling down, y becomes the first line, but never past the point where the last page
    // fills the view.
    return y + lines > arrayLines ? std::max(0, arrayLines - lines) : y;
}

} // namespace tabrino
