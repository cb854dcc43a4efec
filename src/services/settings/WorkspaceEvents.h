#pragma once
// Who follows the workspace when the settings window moves it (backups, the project list):
// they register here and are called after a successful move, on the user-interface thread.
#include <QString>

#include <functional>

namespace tabrino {

using WorkspaceMovedListener = std::function<void(const QString& oldFolder, const QString& newFolder)>;

// Returns an id for RemoveWorkspaceMovedListener.
int AddWorkspaceMovedListener(WorkspaceMovedListener listener);
void RemoveWorkspaceMovedListener(int id);
// Tells every listener, in the order they registered, that the workspace moved.
void WorkspaceMoved(const QString& oldFolder, const QString& newFolder);

} // namespace tabrino
