#pragma once
// The plain rules behind the settings window: its pages, the auto-save bar's steps, which
// settings the window carries, and the check of a window's values before they are applied.
#include "services/settings/UserSettings.h"

#include <QString>

#include <optional>

namespace tabrino {

enum TSettingsPage : int { spUserInterface = 0, spPerformance, spStorage, spExperience, spSecurity };
inline constexpr int SettingsPageCount = 5;

// The auto-save bar: positions 1 to 6 are 0 (off), 1, 5, 10, 30 and 60 minutes. A stored value
// that is none of these shows position 5.
int AutoSavePositionOf(int milliseconds);
int AutoSaveIntervalOf(int position); // position held to 1..6

// Copies the settings the window shows from `from` to `to`; the others (bottom pane, backups,
// ribbon, update check) are not the window's and stay as `to` has them.
void CopyWindowSettings(const TUserSettings& from, TUserSettings& to);

// A value the window cannot apply: the page that shows it and the text to show.
struct SettingsProblem {
    TSettingsPage Page;
    QString Text;
};
// The first problem of a window's values, checked page by page, or none. `styleExists` tells
// whether an interface style name is known. The workspace must be an absolute folder path that
// is not a file; integers must be in their ranges.
std::optional<SettingsProblem> ValidateSettings(const TUserSettings& values,
                                                bool (*styleExists)(const QString&));

} // namespace tabrino
