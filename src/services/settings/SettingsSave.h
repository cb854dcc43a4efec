#pragma once
// What the settings window's Save does beyond its controls: the workspace step (create the
// folder, ask whether to move the files, move them) and applying the values of an accepted
// window to the process's settings.
#include "services/settings/UserSettings.h"
#include "services/settings/WorkspaceMove.h"

#include <QString>

namespace tabrino {

// The workspace step of Save. `oldWorkspace` is the workspace when the window opened, `typed`
// the text of the workspace field. A missing folder is created (one level); when that fails the
// "Workspace cannot be created" warning is shown and false returned. The same folder (by
// canonical path) is accepted as it is. Another folder asks "Move files?": No accepts it, Yes
// moves the old workspace there (WorkspaceMove) and accepts it only when the move succeeded
// (then WorkspaceMoved(old, new) is called and the current document follows the files);
// a refused or failed move shows a warning and returns false; closing the question returns
// false. On true `workspace` is the folder to use, ending with "/".
bool ConfirmWorkspace(const QString& oldWorkspace, const QString& typed, QString& workspace,
                      const WorkspaceMoveOptions& moveOptions = {});

// Applies accepted window values to UserSettings(): the window's settings copied, the button
// style and accent colour handed to the kit (message 88 queued when the accent changed), the
// interface style switched, the engine's copies updated and "useroptions.cfg" written. A
// failure ends the program with message 89 and " E5".
void ApplyAcceptedSettings(const TUserSettings& values);

// `folder` with a final "/".
QString WithFinalSlash(QString folder);

} // namespace tabrino
