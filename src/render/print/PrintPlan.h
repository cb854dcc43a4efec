#pragma once
// What a print run covers: the range of lines, how many go on a page, the options, and the grid
// settings the pages are drawn with. Plain values; nothing here draws.
#include "engine/grid/GridSettings.h"

#include <QString>

#include <optional>

namespace tabrino {

enum class TPrintOrientation { Landscape = 1, Portrait = 2 };

struct TPrintOptions {
    bool Grayscale = false;
    bool TopBox = true; // the column header strip above each page's lines
    bool Footer = true; // the line with the program, the time and the document at the bottom
    TPrintOrientation Orientation = TPrintOrientation::Landscape;
};

// The pages of a range of lines. Every page holds a full page of lines, so the last one may show
// lines past the range's end.
struct TPrintPlan {
    qint64 FirstLine = 0;   // the range's first number
    qint64 RangeLength = 0; // the second number minus the first (at least 1)
    int LinesPerPage = 0;   // at least 1
    qint64 PageCount = 0;   // RangeLength / LinesPerPage, raised to a whole number
    qint64 PageFirstLine(qint64 page) const { return FirstLine + page * LinesPerPage; }
    bool operator==(const TPrintPlan&) const = default;
};

// Reads a range "FIRST-LAST" (blanks anywhere are ignored) and a lines-per-page number. Nothing
// when either cannot be read as whole numbers, when the range is shorter than one line, or when
// lines per page is 0 or less: a caller then keeps what it had.
std::optional<TPrintPlan> MakePrintPlan(const QString& rangeText, const QString& linesPerPageText);

// The settings the page bodies are drawn with: the document's columns and font, `linesPerPage`
// lines, both kinds of grid lines, no top box or number-bar lines, every cell drawn and no
// selection. Grayscale: a white background, black text, grey lines and every other colour 0;
// otherwise the document's colours.
TGridSettings PrintGridSettings(const TGridSettings& document, int linesPerPage, bool grayscale);

} // namespace tabrino
