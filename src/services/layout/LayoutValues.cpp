/*
 * Converts between the layout manager's record and where its values live: LayoutValuesOf reads
 * them from the document and settings, and WriteLayoutValues writes the same fields back, both
 * walking the swatches through the SwatchColors member pointers.
 */
#include "services/layout/LayoutValues.h"

#include "engine/grid/Document.h"
#include "services/settings/UserSettings.h"

#include <algorithm>

namespace tabrino {

TLayoutValues LayoutValuesOf(const Document& doc, const TUserSettings& settings) {
    const TGridSettings& g = doc.GridSettings;
    TLayoutValues v;
    v.FontName = g.Font.FontName;
    v.InfoTextBold = g.Font.InfoTextBold;
    v.Colons = g.Sheet.Colons;
    v.Lines = g.Sheet.Lines;
    // The grid size goes out as text: 200 by 5000 becomes "200" and "5000".
    v.Columns = QString::number(doc.ArraySize.X);
    v.Rows = QString::number(doc.ArraySize.Y);
    for (int i = 0; i < SwatchCount; ++i) v.Colors[i] = g.Colors.*SwatchColors[i];
    v.BottomPane = settings.BottomPane;
    v.EnableTopInfoBox = g.Sheet.EnableTopInfoBox;
    v.CellHoverHighlight = doc.CellHoverHighlight;
    v.LineHighlight = doc.LineHighlight;
    // Clamped on reading only, so a stored 10 shows as 25 and 300 as 215; writing keeps what the
    // record holds.
    v.HoverOpacity = std::clamp(doc.HoverOpacity, HoverOpacityMin, HoverOpacityMax);
    v.EnableNumberBoxLines = g.Sheet.EnableNumberBoxLines;
    v.PictureEnabled = doc.PictureEnabled;
    v.PicturePath = doc.PicturePath;
    return v;
}

// Leaves ArraySize alone: ApplyLayout reads the size texts and resizes the grid after this call.
void WriteLayoutValues(const TLayoutValues& v, Document& doc, TUserSettings& settings) {
    TGridSettings& g = doc.GridSettings;
    g.Font.FontName = v.FontName;
    g.Font.InfoTextBold = v.InfoTextBold;
    g.Sheet.Colons = v.Colons;
    g.Sheet.Lines = v.Lines;
    for (int i = 0; i < SwatchCount; ++i) g.Colors.*SwatchColors[i] = v.Colors[i];
    settings.BottomPane = v.BottomPane;
    g.Sheet.EnableTopInfoBox = v.EnableTopInfoBox;
    doc.CellHoverHighlight = v.CellHoverHighlight;
    doc.LineHighlight = v.LineHighlight;
    doc.HoverOpacity = v.HoverOpacity;
    g.Sheet.EnableNumberBoxLines = v.EnableNumberBoxLines;
    settings.NumberBoxLines = v.EnableNumberBoxLines;
    doc.PictureEnabled = v.PictureEnabled;
    doc.PicturePath = v.PicturePath;
}

} // namespace tabrino
