#pragma once
// Conversions between the kit's 0x00BBGGRR colours and Qt's, and the system colours as the
// active palette shows them.
#include "base/Color.h"

#include <QColor>

namespace tabrino {

// The colour of a TColor. A system colour (0xFF0000nn) is first resolved with ResolveKitColor.
QColor ToQColor(TColor Color);
// The 0x00BBGGRR value of a QColor (alpha dropped).
TColor ToTColor(const QColor& Color);

// A system colour as the application's palette shows it (button face, window, text, highlight,
// ...); without a running QGuiApplication, or for indexes the palette has no role for, the fixed
// light theme of ResolveSystemColor. Other colours are returned unchanged.
TColor ResolveKitColor(TColor Color);

// The active style's button-face colour: the background of dialogs and panels.
TColor ButtonFaceColor();

// True when the application palette is a dark one (its window colour is darker than its text).
bool PaletteIsDark();

} // namespace tabrino
