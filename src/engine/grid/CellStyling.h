#pragma once
// The style of one cell and a cell as a value.
#include "base/Color.h"

#include <QString>

namespace tabrino {

// Fields in their fixed order. A value or font name is kept while its enb_ flag is false; it then
// has no effect and the style code does not write it.
struct TCellStyling {
    bool enb_fontcolor = false;
    TColor customfontcolor = 0;
    bool enb_fontalign = false;
    qint32 customfontalign = 0; // 2 centred, 3 right, anything else left
    bool enb_fontnm = false;
    QString customfontnm;
    bool enb_fontbold = false;
    bool enb_fontuline = false;
    bool enb_fontustrike = false;
    bool enb_fontitalic = false;
    bool enb_cellcolor = false;
    TColor customcellcolor = 0;
    bool enb_cellborder = false;
    qint32 customcellborder = 0; // 3 dashed, 4 dotted, 5 dash-dot, anything else solid
    qint32 customcellbordercolor = 0;
    qint32 customcellborderthick = 0;

    bool operator==(const TCellStyling&) const = default;

    // True for the record whose flags are all false, numbers all 0 and font name empty.
    bool IsEmptyStyle() const { return *this == TCellStyling{}; }
    // True when any flag that changes how the cell looks is set (the emptiness rule of a cell).
    bool HasVisibleFlag() const {
        return enb_fontcolor || enb_fontnm || enb_fontalign || enb_fontbold || enb_fontuline ||
               enb_fontustrike || enb_fontitalic || enb_cellcolor || enb_cellborder;
    }
};

size_t qHash(const TCellStyling& s, size_t seed = 0) noexcept;

// One cell as a value: its text followed by its style.
struct TDatabaseData {
    QString Data;
    TCellStyling Styling;
    bool operator==(const TDatabaseData&) const = default;
};

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TRect&) const = default;
};

} // namespace tabrino
