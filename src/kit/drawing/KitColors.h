#pragma once
// The kit's colours: the conversions to and from Qt's colours (from the render library, which
// the grid's painters share) and the look of the active style.
#include "render/colors/QtColors.h"

namespace tabrino {

// The active style's button-face colour: the background of dialogs and panels.
TColor ButtonFaceColor();

// True when the application palette is a dark one (its window colour is darker than its text).
bool PaletteIsDark();

} // namespace tabrino
