#pragma once
// The process-wide look values every control of the kit reads when it paints. The editor's
// settings set them; the uninstaller never changes them, so its buttons keep their own presets.
#include "kit/controls/ControlTypes.h"
#include "base/Color.h"

#include <QString>

namespace tabrino {

// When true, every CButton whose preset does not ignore the global sync takes
// ButtonGlobalPreset and ButtonGlobalColor each time it paints.
inline bool ButtonGlobalSync = false;
inline CButtonPreset ButtonGlobalPreset = cbprFluent;
inline TColor ButtonGlobalColor = 0xFF0000;
// The colour of controls whose accent mode is acAccentCustom.
inline TColor CustomAccentColor = 0xC57517;
// The name of the interface style in use ("" for the default style); set by the style loader.
inline QString ActiveStyleName;

} // namespace tabrino
