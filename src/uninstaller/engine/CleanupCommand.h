#pragma once
// The clean-up command started when the user closes the window after a run: a detached shell
// that waits until the uninstaller has ended and then removes whatever is left of the install
// folder. The folder is passed to the shell as a positional parameter ("$1"), never as part of
// the script, so no character of it can reach the shell's parser; rm removes links inside the
// folder, never their targets, and stays on the folder's file system.
#include <QString>
#include <QStringList>

#include <optional>

namespace tabrino {

struct ShellCommand {
    QString Program;
    QStringList Arguments;
};

// The command for InstallPath after DelaySeconds, or nothing when the folder may not be removed
// (CheckFolderForRemoval) or is already gone.
std::optional<ShellCommand> CleanupCommand(const QString& InstallPath, int DelaySeconds = 5);

// Starts the command detached, from the root folder; false when it could not be started.
bool StartDetached(const ShellCommand& Command);

} // namespace tabrino
