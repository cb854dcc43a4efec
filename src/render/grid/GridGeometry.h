#pragma once
// The table's pixel geometry, the rows drawn, scroll positions and hit testing: plain arithmetic
// over sizes in device-independent pixels, shared by the painters, the pointer handling and the
// print path.
#include "engine/grid/CellStyling.h"

namespace tabrino {

// Round half to even, as the rounding of the original geometry.
int RoundEven(double value);

// The first shown line and the sub-line shift of scroll bar position P (tenths of a line).
struct TScrollPosition {
    int MinLine = 0;
    double Fraction = 0; // in (-1, 0]
};
TScrollPosition ScrollPositionOf(int position);

// Column and row edges of a W x H surface showing C columns and L rows shifted by `Fraction`.
class TGridGeometry {
public:
    TGridGeometry(int width, int height, int columns, int lines, double fraction);

    int Width() const { return W; }
    int Height() const { return H; }
    int Columns() const { return C; }
    int Lines() const { return L; }
    bool IsEmpty() const { return W <= 0 || H <= 0 || C <= 0 || L <= 0; }
    double ColumnWidth() const { return double(W) / C; }
    double RowHeight() const { return double(H) / L; }
    // The row offset in pixels: 0 or negative.
    int Offset() const { return Off; }
    // Trunc(W / C x i): the left edge of column i (the right edge of column i - 1).
    int ColumnEdge(int i) const { return static_cast<int>(double(W) / C * i); }
    // off + Trunc(H / L x j): the top edge of visible row j.
    int RowEdge(int j) const { return Off + static_cast<int>(double(H) / L * j); }

private:
    int W, H, C, L, Off;
};

// The last visible row drawn: L while a partly visible row follows the whole ones, L - 1 at the
// end of the document, and never a row past the last line; -1 when nothing is drawn.
int LastRowDrawn(int lines, int minLine, int arrayLines);

// Point size of cell texts and line numbers for a surface `height` high showing `lines` rows.
int GetFontSizing(int height, int lines);

// The visible row under y (the last matching row wins), or `previous` when none matches.
int HitRow(int y, int height, int lines, double fraction, int previous);
// The column under x, held to 0..columns - 1.
int HitColumn(int x, int width, int columns);
// The column under x in the top box; the number bar's part is estimated from the digit count of
// the last shown line number, as the title hit test always did.
int TitleColumnAt(int x, int boxWidth, int columns, bool numberPane, int lastShownLine);

// Where a line must be scrolled so that line `y` shows: the new first line, or -1 when it is
// already visible.
int ScrollTargetFor(int y, int minLine, int lines, int arrayLines);

} // namespace tabrino
