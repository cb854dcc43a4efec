#pragma once
// The process's settings and the operations around "useroptions.cfg": the reset of the grid
// settings, reading and writing the file with its repair, and the appearance values handed to
// the kit.
#include "base/Color.h"
#include "engine/grid/GridSettings.h"
#include "services/settings/UserSettings.h"

namespace tabrino {

// The settings of this run. Starts at the defaults, with the default workspace.
TUserSettings& UserSettings();
// Back to the defaults (tests, "/reset").
void ResetUserSettings();

// The grid settings record reset to its defaults; EnableNumberBoxLines and InfoTextBold stay.
void SetDefaultSettings(TGridSettings& settings);

// false: reads AppData() + "useroptions.cfg" (a missing file changes nothing). A short or
// damaged file is applied up to its first bad line, message 91 is queued (minimised) and the
// file is written anew at once. Then the values that live elsewhere follow (interface style,
// engine options, grid lines).
// true: writes the file; a data folder that cannot be created gives the "Could not save user
// settings!" warning and nothing is written. Returns false when the write failed.
bool SettingsIO(bool saveMode);

// The settings that other parts keep their own copy of: the engine's undo options and the grid
// settings lines.
void PushSettingsToEngine(const TUserSettings& settings);

// Accent colour of "Color ID" 1..6 (0x00BBGGRR); other values give the default (2).
TColor AccentColorOfID(int id);
// The kit's global button preset switched on and set from "Theme ID Selection", and both the
// button accent and the custom accent set from "Color ID".
void ApplyAppearance(const TUserSettings& settings);

} // namespace tabrino
