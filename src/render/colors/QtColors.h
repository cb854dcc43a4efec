#pragma once
// Conversions between the 0x00BBGGRR colours and Qt's, and the system colours as the active
// palette shows them: what the painters, the kit and the windows share. Qt Gui only.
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

} // namespace tabrino
