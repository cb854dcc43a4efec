/*
 * Carries out the three removal steps that Tick runs in turn: launcher files, the install and data
 * folders, and the uninstall entry. Each step first checks that the application name or folder is
 * acceptable and reports what it leaves through the ProblemReport callback rather than stopping
 * the run. Only RemoveFolders returns a result, and it is the only step that can fail a run. The
 * uninstall key path built here is the one WriteUninstallEntry uses, so both steps address the
 * same entry.
 */
#include "uninstaller/engine/UninstallSteps.h"

#include "kit/paths/Paths.h"
#include "kit/registry/WinReg.h"
#include "uninstaller/engine/FolderRemoval.h"
#include "uninstaller/engine/RemovalSafety.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tabrino {

namespace {

constexpr int ProgramsShellFolder = 13;
constexpr int DesktopShellFolder = 5;

QString LauncherIn(int shellFolder, const QString& appName) {
    // For the name "App" this gives the user shell folder followed by "/App.desktop".
    return UserShellFolder(shellFolder) + u'/' + appName + QStringLiteral(".desktop");
}

void RemoveLauncher(const QString& path, const ProblemReport& report) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // lstat rather than stat, so a symbolic link is judged itself and unlink removes the link, not
    // its target; a launcher that does not exist is passed over without a report.
    if (::lstat(name.constData(), &info) != 0) return;
    if (S_ISDIR(info.st_mode)) {
        report(QStringLiteral("The launcher \"%1\" is a folder and was left in place.").arg(path));
        return;
    }
    if (::unlink(name.constData()) != 0)
        report(QStringLiteral("Could not remove the launcher \"%1\": %2")
                   .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace

QString UninstallKeyPath(const QString& AppName) {
    return QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + AppName;
}

QString MenuLauncherPath(const QString& AppName) {
    return LauncherIn(ProgramsShellFolder, AppName);
}

QString DesktopLauncherPath(const QString& AppName) {
    return LauncherIn(DesktopShellFolder, AppName);
}

void RemoveLaunchers(const AppOptions& Options, const ProblemReport& Report) {
    if (!Options.CreateStartMenu && !Options.CreateDesktop) return;
    // Checked before any path is built, so a name holding path separators cannot point the removal
    // outside the launcher folders.
    if (!IsPlainName(Options.AppName)) {
        Report(QStringLiteral("The application name \"%1\" is not a plain file name, so no "
                              "launcher was removed.")
                   .arg(Options.AppName));
        return;
    }
    if (Options.CreateStartMenu) RemoveLauncher(MenuLauncherPath(Options.AppName), Report);
    if (Options.CreateDesktop) RemoveLauncher(DesktopLauncherPath(Options.AppName), Report);
}

bool RemoveFolders(const AppOptions& Options, bool RemoveData, const ProblemReport& Report) {
    QStringList folders{Options.InstallPath};
    if (RemoveData) folders.append(Options.AppDataPath);
    QStringList toRemove;
    bool refused = false;
    // Every folder is checked before any is removed, so a refusal of either one leaves both in
    // place. Any other verdict than Refused or Remove drops the folder silently.
    for (const QString& folder : folders) {
        const FolderVerdict verdict = CheckFolderForRemoval(folder);
        if (verdict.Check == FolderCheck::Refused) {
            Report(verdict.Reason);
            refused = true;
        } else if (verdict.Check == FolderCheck::Remove) {
            toRemove.append(folder);
        }
    }
    if (refused) return false;
    bool complete = true;
    for (const QString& folder : toRemove) {
        // The data folder may lie inside the install folder and be gone already.
        if (CheckFolderForRemoval(folder).Check != FolderCheck::Remove) continue;
        const FolderRemoval removal = RemoveFolderTree(folder);
        // Whatever RemoveFolderTree could not delete is listed in Left, one path per line of the
        // report.
        if (removal.Gone) continue;
        complete = false;
        Report(QStringLiteral("Some files could not be removed from \"%1\":\n%2")
                   .arg(folder, removal.Left.join(u'\n')));
    }
    return complete;
}

void RemoveUninstallRecord(const QString& AppName) {
    // The registry mode is set before the name check, so it is set even when nothing is deleted.
    WinReg::SetRegMode(2);
    if (!IsPlainName(AppName)) return;
    WinReg::DeleteKey(UninstallKeyPath(AppName), HKEY_LOCAL_MACHINE, false);
}

} // namespace tabrino
