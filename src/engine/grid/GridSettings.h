#pragma once
// The document's visible window, font and colours. One instance belongs to the document; the
// print path paints from a copy with its own values.
#include "base/Color.h"

#include <QString>

namespace tabrino {

struct TSheetSettings {
    bool EnableTopInfoBox = true;
    int Colons = 8; // columns shown across the table
    int Lines = 12; // lines shown down the table
    bool EnableNumberBoxLines = false;
    bool EnableTopBoxLines = true;
    bool EnableVertLines = true;
    bool EnableHorizLines = true;
    bool operator==(const TSheetSettings&) const = default;
};

struct TFontSettings {
    QString FontName = QStringLiteral("Tahoma");
    bool InfoTextBold = false;
    bool operator==(const TFontSettings&) const = default;
};

struct TColorSettings {
    TColor BackGround = 0xF3F3F3;
    TColor TopBox = 0xD1D1D1;
    TColor Text = 0x000000;
    TColor InfoText = 0x000000;
    TColor Lines = 0x808080;
    TColor CellHigh = 0xD7821A;
    TColor LineHigh = 0xFFFF00;
    bool operator==(const TColorSettings&) const = default;
};

struct TGridSettings {
    TSheetSettings Sheet;
    TFontSettings Font;
    TColorSettings Colors;
    bool OverrideDirtyStatus = false;
    bool AllowDrawSelection = true;
    bool operator==(const TGridSettings&) const = default;
};

enum TRedrawMode { rmComplete, rmTable, rmTableFull, rmBox, rmHighlight };

} // namespace tabrino
