#pragma once
// What the formatting picker writes into the styles of the selected cells. Each writer walks the
// selection normalised, column by column and within a column line by line, changes the fields of
// its kind in every cell's style, and marks the document changed for each cell; the changes of
// one writer are one undo step (the snapshot is taken once, after the command). Without a
// selection the writers do nothing.
#include "base/Color.h"
#include "engine/grid/CellStyling.h"

#include <QString>

#include <functional>
#include <optional>

namespace tabrino {

// The picker's pages, in order.
enum TPickUI {
    puSetCellColor,
    puSelectCellFont,
    puSetFontStyle,
    puSetBorderStyle,
    puSetBorderColor,
    puSetBorderThick,
    puSetFontAlign
};

struct TFontChoice {
    bool CustomFont = false;
    QString FontName;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
};

class PickWriters {
public:
    PickWriters() = delete;

    // Applies `change` to the style of every selected cell; the number of cells changed.
    static int ForEachSelected(const std::function<void(TCellStyling&)>& change);

    static int ApplyCellColor(TColor color, bool clear);
    static int ApplyFontColor(TColor color, bool clear);
    static int ApplyFontStyle(const TFontChoice& font);
    // -1 switches the border off and keeps the stored style code; 1..5 set the code. A thickness
    // of 0 becomes 2.
    static int ApplyBorderStyle(int code);
    // A thickness of 0 becomes 1; `clear` switches the border off.
    static int ApplyBorderColor(TColor color, bool clear);
    // `clear`: border off, thickness 1.
    static int ApplyBorderThickness(int value, bool clear);
    // 1 left, 2 centre, 3 right; `clear`: off and 0.
    static int ApplyAlignment(int value, bool clear);
    // Clear All: every selected cell gets the empty style; texts stay. Marks the visible
    // selected cells for repainting, one ChangesMade, FullRedraw(rmTable).
    static int ClearAll();

    // The anchor cell's font settings, for presetting the font page.
    static TFontChoice AnchorFont();
    // Reads the "X..." thickness text: a whole number, or nothing (nothing is written then).
    static std::optional<int> ReadThickness(const QString& text);
};

} // namespace tabrino
