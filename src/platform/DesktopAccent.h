#pragma once
// The desktop's accent colour, where the desktop tells it.
#include "base/Color.h"

#include <optional>

namespace tabrino {

// The accent colour chosen in the desktop's settings: KDE Plasma's "AccentColor" of the
// [General] group in the first "kdeglobals" of the XDG configuration folders. Nothing when no
// desktop setting names one (GNOME keeps its accent in the binary dconf database, which is not
// read here).
std::optional<TColor> ReadDesktopAccentColor();

} // namespace tabrino
