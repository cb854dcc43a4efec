#pragma once
// What a workbook's cell formats say about a cell: whether its number is a date or time, and the
// cell's look as a cell style (fill colour, font colour, bold, single underline, italic,
// strike-out). The rules are those of a spreadsheet application answering for one cell: no fill
// is white, an automatic font colour is black, and white fill and black text count as no colour.
#include "engine/grid/CellStyling.h"

#include <QByteArray>
#include <QList>

#include <array>

namespace tabrino {

// Colours of the workbook's theme, by theme index (light 1 first, as cells refer to them).
using ThemeColors = std::array<TColor, 12>;

struct CellFormat {
    bool IsDate = false; // its number format shows dates or times
    TCellStyling Style;  // the cell's look as the grid stores it
};

class WorkbookStyles {
public:
    WorkbookStyles();
    // Reads the theme part (call before ReadStyles; without one the default theme applies).
    void ReadTheme(const QByteArray& xml);
    // Reads the styles part. Raises EExchangeError when it is malformed.
    void ReadStyles(const QByteArray& xml);

    qsizetype Count() const { return Formats.size(); }
    // The format of cell format index `xf`; the default one for an index out of range.
    const CellFormat& Format(qsizetype xf) const {
        return xf >= 0 && xf < Formats.size() ? Formats[xf] : Default;
    }

private:
    friend class StylesHandler;
    ThemeColors Theme;
    QList<CellFormat> Formats;
    CellFormat Default;
};

// True when a number format code shows a date or a time (text in quotes, escaped characters and
// bracketed colours or locales do not count; elapsed-time brackets do).
bool FormatCodeIsDate(QStringView code);
// True for the built-in number format ids that show dates or times.
bool BuiltInFormatIsDate(int id);
// A colour after a theme tint in [-1, 1]: darker towards -1, lighter towards 1.
TColor ApplyTint(TColor color, double tint);

} // namespace tabrino
