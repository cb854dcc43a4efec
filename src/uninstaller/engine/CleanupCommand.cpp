/*
 * Builds and launches the delayed removal of the install folder. CleanupCommand turns a Remove
 * verdict from CheckFolderForRemoval into a sleep-then-rm shell command, and StartDetached runs it
 * with null standard streams so it outlives this process.
 */
#include "uninstaller/engine/CleanupCommand.h"

#include "uninstaller/engine/RemovalSafety.h"

#include <QDir>
#include <QProcess>

namespace tabrino {

std::optional<ShellCommand> CleanupCommand(const QString& InstallPath, int DelaySeconds) {
    // Only a Remove verdict gives a command; Absent and Refused both give nothing.
    if (CheckFolderForRemoval(InstallPath).Check != FolderCheck::Remove) return std::nullopt;
    const QString script =
        QStringLiteral("sleep %1; exec rm -rf --one-file-system -- \"$1\"").arg(DelaySeconds);
    // With "sh -c", the argument after the script becomes $0 and the cleaned path becomes $1.
    return ShellCommand{QStringLiteral("/bin/sh"),
                        {QStringLiteral("-c"), script, QStringLiteral("velsweep-cleanup"),
                         QDir::cleanPath(InstallPath)}};
}

bool StartDetached(const ShellCommand& Command) {
    QProcess process;
    process.setProgram(Command.Program);
    process.setArguments(Command.Arguments);
    process.setWorkingDirectory(QStringLiteral("/"));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace tabrino
