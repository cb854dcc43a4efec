#pragma once
// The values the layout manager edits, as one record: filled from the open document and the
// user settings when the window opens, written back when it is saved. The grid size travels as
// the two texts the user typed; the check (LayoutCheck.h) reads them as numbers.
#include "base/Color.h"
#include "engine/grid/GridSettings.h"

#include <QString>

#include <array>

namespace tabrino {

struct Document;
struct TUserSettings;

inline constexpr int SwatchCount = 7;

// The swatches Col_1 to Col_7 and the colours they carry, in order.
inline constexpr std::array<TColor TColorSettings::*, SwatchCount> SwatchColors = {
    &TColorSettings::BackGround, &TColorSettings::Lines,   &TColorSettings::Text,
    &TColorSettings::InfoText,   &TColorSettings::TopBox,  &TColorSettings::LineHigh,
    &TColorSettings::CellHigh,
};

inline constexpr int HoverOpacityMin = 25;
inline constexpr int HoverOpacityMax = 215;
inline constexpr int ColonsMin = 1, ColonsMax = 60;
inline constexpr int LinesMin = 10, LinesMax = 100;

struct TLayoutValues {
    QString FontName;
    bool InfoTextBold = false;
    int Colons = 8; // columns shown on one page
    int Lines = 12; // lines shown on one page
    QString Columns; // the grid's columns as typed ("Xdata")
    QString Rows;    // the grid's lines as typed ("Ydata")
    std::array<TColor, SwatchCount> Colors{};
    bool BottomPane = true; // the user setting "Hide Bottom Pane: "
    bool EnableTopInfoBox = true;
    bool CellHoverHighlight = true;
    bool LineHighlight = true;
    int HoverOpacity = 150;
    bool EnableNumberBoxLines = false; // "Enable Top Box Lines"
    bool PictureEnabled = false;
    QString PicturePath;
    bool operator==(const TLayoutValues&) const = default;
};

// The values as `doc` and `settings` hold them.
TLayoutValues LayoutValuesOf(const Document& doc, const TUserSettings& settings);

// Writes every value but the grid size into `doc` and `settings`. "Enable Top Box Lines" goes to
// the settings too: their line "No Line on Nr. bar: " carries the same switch, and the settings
// file is written after a layout is applied, so it must not put the old value back at the next
// start.
void WriteLayoutValues(const TLayoutValues& values, Document& doc, TUserSettings& settings);

} // namespace tabrino
