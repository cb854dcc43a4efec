/*
 * Writes the picker's choices into the styles of the selected cells of the document that Mgr
 * holds. Each Apply method passes a lambda that sets only its own fields to ForEachSelected, which
 * reads, changes and stores back one style per cell. ClearAll walks the rectangle itself: it
 * resets styles to the default and marks the shown cells for repainting. AnchorFont reads the
 * other way, from the anchor cell's style into a TFontChoice.
 */
#include "view/picker/PickWriters.h"

#include "engine/grid/ColorText.h"
#include "engine/grid/Mgr.h"
#include "view/common/SelectionRange.h"

#include <algorithm>

namespace tabrino {

int PickWriters::ForEachSelected(const std::function<void(TCellStyling&)>& change) {
    if (!HasSelection()) return 0;
    const TRect r = ClipToArray(GetSelRect());
    CellGrid& cells = Mgr::Doc().Cells;
    int count = 0;
    for (int x = r.Left; x <= r.Right; ++x) {
        for (int y = r.Top; y <= r.Bottom; ++y) {
            // Style and SetStyle take the line first and the column second, the reverse of the
            // loop order.
            TCellStyling style = cells.Style(y, x);
            change(style);
            cells.SetStyle(y, x, style);
            Mgr::ChangesMade();
            ++count;
        }
    }
    return count;
}

int PickWriters::ApplyCellColor(TColor color, bool clear) {
    return ForEachSelected([&](TCellStyling& s) {
        s.enb_cellcolor = !clear;
        // Clearing also zeroes the stored colour, so the old colour is not kept behind a disabled
        // flag.
        s.customcellcolor = clear ? 0 : color;
    });
}

int PickWriters::ApplyFontColor(TColor color, bool clear) {
    return ForEachSelected([&](TCellStyling& s) {
        s.enb_fontcolor = !clear;
        s.customfontcolor = clear ? 0 : color;
    });
}

int PickWriters::ApplyFontStyle(const TFontChoice& font) {
    return ForEachSelected([&](TCellStyling& s) {
        s.enb_fontnm = font.CustomFont;
        s.customfontnm = font.FontName;
        s.enb_fontbold = font.Bold;
        s.enb_fontitalic = font.Italic;
        s.enb_fontuline = font.Underline;
        s.enb_fontustrike = font.StrikeOut;
    });
}

int PickWriters::ApplyBorderStyle(int code) {
    return ForEachSelected([&](TCellStyling& s) {
        s.enb_cellborder = code != -1;
        if (code >= 0) s.customcellborder = code;
        if (s.customcellborderthick == 0) s.customcellborderthick = 2;
    });
}

int PickWriters::ApplyBorderColor(TColor color, bool clear) {
    return ForEachSelected([&](TCellStyling& s) {
        s.enb_cellborder = !clear;
        // The border colour field is a signed 32-bit value, hence the cast.
        s.customcellbordercolor = clear ? 0 : qint32(color);
        if (s.customcellborderthick == 0) s.customcellborderthick = 1;
    });
}

int PickWriters::ApplyBorderThickness(int value, bool clear) {
    return ForEachSelected([&](TCellStyling& s) {
        s.enb_cellborder = !clear;
        s.customcellborderthick = clear ? 1 : value;
    });
}

int PickWriters::ApplyAlignment(int value, bool clear) {
    return ForEachSelected([&](TCellStyling& s) {
        s.enb_fontalign = !clear;
        s.customfontalign = clear ? 0 : value;
    });
}

int PickWriters::ClearAll() {
    if (!HasSelection()) return 0;
    // The visible selected cells are repainted.
    ViewState& v = Mgr::View();
    const TRect r = ClipToArray(GetSelRect());
    const int colons = Mgr::GridSettings().Sheet.Colons;
    const int lines = Mgr::GridSettings().Sheet.Lines;
    for (int x = r.Left; x <= std::min(r.Right, colons - 1); ++x)
        for (int y = std::max(r.Top, v.CurrentMinLine);
             y <= std::min(r.Bottom, v.CurrentMinLine + lines); ++y)
            v.MarkDirty(x, y - v.CurrentMinLine);
    CellGrid& cells = Mgr::Doc().Cells;
    int count = 0;
    for (int x = r.Left; x <= r.Right; ++x)
        for (int y = r.Top; y <= r.Bottom; ++y, ++count) cells.SetStyle(y, x, TCellStyling{});
    Mgr::ChangesMade();
    Mgr::Hooks().FullRedraw(rmTable);
    return count;
}

TFontChoice PickWriters::AnchorFont() {
    TFontChoice font;
    const TPoint a = Mgr::View().SelectionAnchor;
    // An anchor outside the array gives the default TFontChoice: no custom font, an empty name and
    // every style off.
    if (!Mgr::InBounds(a.X, a.Y)) return font;
    const TCellStyling& s = Mgr::Doc().Cells.Style(a.Y, a.X);
    font.CustomFont = s.enb_fontnm;
    font.FontName = s.customfontnm;
    font.Bold = s.enb_fontbold;
    font.Italic = s.enb_fontitalic;
    font.Underline = s.enb_fontuline;
    font.StrikeOut = s.enb_fontustrike;
    return font;
}

std::optional<int> PickWriters::ReadThickness(const QString& text) {
    return ReadInteger(text);
}

} // namespace tabrino
