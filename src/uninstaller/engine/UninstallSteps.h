#pragma once
// The three removal steps of a run. Problems are told through Report; what fails the run is
// the result.
#include "uninstaller/engine/AppOptions.h"

#include <QString>

#include <functional>

namespace tabrino {

using ProblemReport = std::function<void(const QString& Message)>;

// The uninstall entry's key below the machine hive's root.
QString UninstallKeyPath(const QString& AppName);

// The launcher files: AppName + ".desktop" in the applications menu and on the desktop.
QString MenuLauncherPath(const QString& AppName);
QString DesktopLauncherPath(const QString& AppName);

// Step 1: the launchers the report says were made. A launcher that cannot be removed is
// reported and the run goes on; so is a name that is not a plain file name (nothing is
// removed for it).
void RemoveLaunchers(const AppOptions& Options, const ProblemReport& Report);

// Step 2: the install folder, then (with RemoveData) the data folder. Both are checked first
// (CheckFolderForRemoval); a refused folder is reported and nothing is removed. False when a
// folder was refused or could not be removed completely (what is left is reported).
bool RemoveFolders(const AppOptions& Options, bool RemoveData, const ProblemReport& Report);

// Step 3: the uninstall entry in the machine hive's 64-bit view, with all its sub-keys and
// values. Only for a plain, non-empty name; a missing or protected entry is not reported.
void RemoveUninstallRecord(const QString& AppName);

} // namespace tabrino
