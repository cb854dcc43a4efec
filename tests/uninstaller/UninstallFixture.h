/*
 * Builds the sandbox each uninstaller test runs in and restores the environment and file marks
 * when its objects go out of scope. A TempHome must exist before an Install, which takes its
 * folders from it. Install::Lay writes the files, launchers and registry keys that a run then
 * removes. RecordingSurface keeps every window call in public fields for later checks. Registry
 * access switches WinReg's mode to 2 and back to 0, and TempHome sets 0 at both ends.
 */
#pragma once
// A temporary home for the uninstaller's tests: HOME and the XDG folders point into a temporary
// folder (the desktop folder through user-dirs.dirs, as the desktop writes it), the registry's
// hives live there too, and an install (program folder, data folder, launchers, uninstall
// entry, report) can be laid out in it. RecordingSurface stands in for the window.
#include "kit/registry/WinReg.h"
#include "platform/RegistryStore.h"
#include "uninstaller/engine/UninstallRun.h"
#include "uninstaller/engine/UninstallSteps.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tabrino::test {

// Sets environment variables for its lifetime and restores them after.
class ScopedEnvironment {
public:
    // Only the first Set of a name saves the old value, or the fact that it was unset. Restoring
    // therefore returns to the state before this object existed, even after several Sets.
    void Set(const char* name, const QString& value) {
        if (!saved_.contains(QByteArray(name)))
            saved_.insert(QByteArray(name), qEnvironmentVariableIsSet(name)
                                                ? std::optional(qgetenv(name))
                                                : std::nullopt);
        qputenv(name, value.toLocal8Bit());
    }
    // A variable that was unset before is removed again rather than left empty.
    ~ScopedEnvironment() {
        for (auto it = saved_.cbegin(); it != saved_.cend(); ++it) {
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
        }
    }

private:
    QHash<QByteArray, std::optional<QByteArray>> saved_;
};

// Parent folders are created first. A failed open makes the ASSERT return from this helper only,
// so the calling test goes on.
inline void WriteFile(const QString& path, const QByteArray& bytes = "x") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Marks a file immutable (not even the administrator can remove it) for its lifetime. Set()
// fails on file systems or in containers that do not allow the mark.
class ImmutableFile {
public:
    // The path is kept in the file system's encoding for the raw open call.
    explicit ImmutableFile(const QString& path) : path_(QFile::encodeName(path)) {}
    // Clears the mark only if Set succeeded. The tests declare this object after their TempHome,
    // so the mark is gone before the temporary folder is deleted.
    ~ImmutableFile() {
        if (set_) Change(false);
    }
    bool Set() { return set_ = Change(true); }

private:
    // Reads the file's inode flags, changes only the immutable bit and writes the flags back. A
    // failing open or ioctl returns false, and after a successful open the descriptor is always
    // closed.
    bool Change(bool on) {
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }
    QByteArray path_;
    bool set_ = false;
};

class TempHome {
public:
    // canonicalPath resolves any link in the temporary folder's own path, so paths built from root
    // equal their resolved forms. Every XDG folder is pointed inside home.
    TempHome() {
        root = QDir(dir.path()).canonicalPath();
        home = root + QStringLiteral("/home");
        env.Set("HOME", home);
        env.Set("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
        env.Set("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
        env.Set("XDG_STATE_HOME", home + QStringLiteral("/.local/state"));
        env.Set("XDG_CACHE_HOME", home + QStringLiteral("/.cache"));
        desktop = home + QStringLiteral("/Schreibtisch");
        applications = home + QStringLiteral("/.local/share/applications");
        QDir().mkpath(desktop);
        QDir().mkpath(applications);
        // The desktop folder is named in user-dirs.dirs relative to $HOME, so its name only
        // resolves if that file is read.
        WriteFile(home + QStringLiteral("/.config/user-dirs.dirs"),
                  "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
        machineHive = root + QStringLiteral("/machine-registry");
        // Points the registry's user and machine hives into the temporary tree for this object's
        // lifetime.
        registry.emplace(RegistryLocations{
            home + QStringLiteral("/.config/VelmorSoftware/registry"), machineHive});
        WinReg::SetRegMode(0);
    }
    ~TempHome() { WinReg::SetRegMode(0); }

    // dir is declared first, so it exists before root is computed and is destroyed last, after the
    // environment and registry are restored.
    QTemporaryDir dir;
    ScopedEnvironment env;
    QString root;
    QString home;
    QString desktop;
    QString applications;
    QString machineHive;
    std::optional<ScopedRegistryLocations> registry;
};

// An installed application: its folder with a program and the report, a data folder, both
// launchers and the uninstall entry.
struct Install {
    // startMenu and desktop go into the report as text, so tests can set values such as 'True' or
    // '-1' to probe how the flags are read.
    QString name = QStringLiteral("Test App");
    QString folder;
    QString data;
    QString startMenu = QStringLiteral("true");
    QString desktop = QStringLiteral("true");

    explicit Install(const TempHome& home)
        : folder(home.home + QStringLiteral("/Apps/Test App")),
          data(home.home + QStringLiteral("/.local/share/TestApp")) {}

    // Two heading lines, then the six values in the order the reader expects, with ExeLocation
    // inside the install folder and a closing tag last.
    QString Report() const {
        return QStringLiteral("<?xml version=\"1.0\"?>\n<InstallReport>\nAppName:%1\n"
                              "InstallPath:%2\nAppDataPath:%3\nCreateStartMenu:%4\n"
                              "CreateDesktop:%5\nExeLocation:%2/testapp\n</InstallReport>\n")
            .arg(name, folder, data, startMenu, desktop);
    }

    // With withData false the data folder is missing, which hides the data option in the run.
    void Lay(bool withData = true) const {
        WriteFile(folder + QStringLiteral("/testapp"), "program");
        WriteFile(folder + QStringLiteral("/lib/part.so"), "part");
        WriteFile(folder + QStringLiteral("/InstallReport.xml"), Report().toUtf8());
        if (withData) WriteFile(data + QStringLiteral("/settings.cfg"), "settings");
        WriteFile(MenuLauncherPath(name), "[Desktop Entry]\n");
        WriteFile(DesktopLauncherPath(name), "[Desktop Entry]\n");
        // The uninstall entry gets a value on its own key and on a Sub key below it, so removing
        // the entry must take the whole subtree.
        WinReg::SetRegMode(2);
        WinReg::WriteStringValue(QStringLiteral("DisplayName"), UninstallKeyPath(name), name,
                                 HKEY_LOCAL_MACHINE);
        WinReg::WriteStringValue(QStringLiteral("Leaf"),
                                 UninstallKeyPath(name) + QStringLiteral("\\Sub"), name,
                                 HKEY_LOCAL_MACHINE);
        WinReg::SetRegMode(0);
    }

    // Looks in the machine hive under mode 2 and restores mode 0 before returning.
    static bool EntryExists(const QString& name) {
        WinReg::SetRegMode(2);
        const bool exists = WinReg::KeyExists(UninstallKeyPath(name), HKEY_LOCAL_MACHINE);
        WinReg::SetRegMode(0);
        return exists;
    }
};

// Records what the run asks of its window.
class RecordingSurface : public UninstallSurface {
public:
    QString appName;
    bool dataOptionVisible = true;
    QList<std::pair<int, int>> slides; // new page, old page
    bool uninstallVisible = true;
    bool closeVisible = false;
    bool busyVisible = false;
    QList<int> progress;
    bool timerOn = false;
    // Empty until CloseWindow is called, so tests can tell a run that never closed from a close
    // with a 0 ms delay.
    std::optional<int> closedAfter;
    QStringList errors;
    QStringList parameterLists;

    void ShowAppName(const QString& AppName) override { appName = AppName; }
    void SetDataOptionVisible(bool Visible) override { dataOptionVisible = Visible; }
    void SlidePage(int NewPage, int OldPage) override { slides.append({NewPage, OldPage}); }
    void SetNavigation(bool UninstallVisible, bool CloseVisible) override {
        uninstallVisible = UninstallVisible;
        closeVisible = CloseVisible;
    }
    void SetBusyVisible(bool Visible) override { busyVisible = Visible; }
    void SetProgress(int Position) override { progress.append(Position); }
    void SetTickTimer(bool On) override { timerOn = On; }
    void CloseWindow(int DelayMs) override { closedAfter = DelayMs; }
    // Only the message text is kept; the title is dropped.
    void ShowError(const QString&, const QString& Text) override { errors.append(Text); }
    void ShowParameterList(const QString& List) override { parameterLists.append(List); }
};

} // namespace tabrino::test
