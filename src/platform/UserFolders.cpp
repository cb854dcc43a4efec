/*
 * Builds the user's and the machine's folder paths. The XDG base directories come from their
 * environment variables or from defaults under the home folder. The user directories come from
 * QStandardPaths, with a fallback under the home folder, and the machine folders are fixed paths.
 * Every computed path passes through Clean, which normalises it with QDir::cleanPath. The two
 * shell-folder lists pair names with these paths and sort them longest name first. Nothing is
 * cached, so each call reads the environment again.
 */
#include "platform/UserFolders.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

namespace tabrino {
namespace {

QString Clean(const QString& path) {
    // An empty path is passed through untouched; any other path loses doubled and trailing
    // separators and its "." and ".." parts.
    return path.isEmpty() ? path : QDir::cleanPath(path);
}

QString Location(QStandardPaths::StandardLocation location, const QString& fallback) {
    // writableLocation gives an empty string when Qt cannot determine the folder; the fallback
    // below the home folder is used then.
    const QString path = QStandardPaths::writableLocation(location);
    return Clean(path.isEmpty() ? fallback : path);
}

// An XDG base directory: the variable when it holds an absolute path (the XDG base directory rules
// say relative values are to be ignored), else the default below the home folder.
QString BaseFolder(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    // An unset variable reads as empty and also takes the default: with HOME=/home/u and no
    // XDG_CACHE_HOME, the cache folder is /home/u/.cache.
    if (value.startsWith(u'/')) return Clean(value);
    return Clean(HomeFolder() + u'/' + fallback);
}

QList<ShellFolder> LongestFirst(QList<ShellFolder> folders) {
    // Only length decides, and stable_sort keeps names of equal length (such as "Personal" and
    // "Programs") in the order they were listed, so every call returns the same order.
    std::stable_sort(
        folders.begin(), folders.end(),
        [](const ShellFolder& a, const ShellFolder& b) { return a.Name.size() > b.Name.size(); });
    return folders;
}

} // namespace

QString HomeFolder() {
    return Clean(QDir::homePath());
}
QString UserConfigFolder() {
    return BaseFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}
QString UserDataFolder() {
    return BaseFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}
QString UserStateFolder() {
    return BaseFolder("XDG_STATE_HOME", QStringLiteral(".local/state"));
}
QString UserCacheFolder() {
    return BaseFolder("XDG_CACHE_HOME", QStringLiteral(".cache"));
}

QString DocumentsFolder() {
    return Location(QStandardPaths::DocumentsLocation, HomeFolder() + QStringLiteral("/Documents"));
}
QString PicturesFolder() {
    return Location(QStandardPaths::PicturesLocation, HomeFolder() + QStringLiteral("/Pictures"));
}
QString DesktopFolder() {
    return Location(QStandardPaths::DesktopLocation, HomeFolder() + QStringLiteral("/Desktop"));
}
QString MusicFolder() {
    return Location(QStandardPaths::MusicLocation, HomeFolder() + QStringLiteral("/Music"));
}
QString VideosFolder() {
    return Location(QStandardPaths::MoviesLocation, HomeFolder() + QStringLiteral("/Videos"));
}
QString DownloadsFolder() {
    return Location(QStandardPaths::DownloadLocation, HomeFolder() + QStringLiteral("/Downloads"));
}
QString PublicShareFolder() {
    return Location(QStandardPaths::PublicShareLocation, HomeFolder() + QStringLiteral("/Public"));
}
QString TemplatesFolder() {
    return Location(QStandardPaths::TemplatesLocation, HomeFolder() + QStringLiteral("/Templates"));
}
QString ApplicationsFolder() {
    // The applications, recent and fonts folders are built on the data folder, so setting
    // XDG_DATA_HOME moves all of them with it.
    return UserDataFolder() + QStringLiteral("/applications");
}
QString AutostartFolder() {
    return UserConfigFolder() + QStringLiteral("/autostart");
}
QString RecentFolder() {
    return UserDataFolder() + QStringLiteral("/RecentDocuments");
}
QString TempFolder() {
    return Clean(QDir::tempPath());
}

QString MachineDataFolder() {
    // The machine folders are fixed and do not depend on the environment or on the user.
    return QStringLiteral("/var/lib");
}
QString MachineApplicationsFolder() {
    return QStringLiteral("/usr/local/share/applications");
}
QString MachineAutostartFolder() {
    return QStringLiteral("/etc/xdg/autostart");
}
QString ProgramsFolder() {
    return QStringLiteral("/opt");
}

QList<ShellFolder> MachineShellFolders() {
    // After sorting: "Common Start Menu" (17), "Common Programs" (15), then "Common AppData" and
    // "Common Startup" (14 each) in listed order. Start Menu and Programs both name the
    // applications folder.
    return LongestFirst({
        {QStringLiteral("Common AppData"), MachineDataFolder()},
        {QStringLiteral("Common Programs"), MachineApplicationsFolder()},
        {QStringLiteral("Common Start Menu"), MachineApplicationsFolder()},
        {QStringLiteral("Common Startup"), MachineAutostartFolder()},
    });
}

QList<ShellFolder> UserShellFolders() {
    // The braced downloads key is the longest name and comes first; "Local AppData" (13) comes
    // ahead of "AppData" (7). "Start Menu" and "Programs" both name the applications folder.
    return LongestFirst({
        {QStringLiteral("AppData"), UserConfigFolder()},
        {QStringLiteral("Local AppData"), UserDataFolder()},
        {QStringLiteral("Personal"), DocumentsFolder()},
        {QStringLiteral("My Pictures"), PicturesFolder()},
        {QStringLiteral("Desktop"), DesktopFolder()},
        {QStringLiteral("My Music"), MusicFolder()},
        {QStringLiteral("My Video"), VideosFolder()},
        {QStringLiteral("NetHood"), PublicShareFolder()},
        {QStringLiteral("Recent"), RecentFolder()},
        {QStringLiteral("Start Menu"), ApplicationsFolder()},
        {QStringLiteral("Startup"), AutostartFolder()},
        {QStringLiteral("{374DE290-123F-4565-9164-39C4925E467B}"), DownloadsFolder()},
        {QStringLiteral("Programs"), ApplicationsFolder()},
        {QStringLiteral("Templates"), TemplatesFolder()},
        {QStringLiteral("Cache"), UserCacheFolder()},
        {QStringLiteral("Fonts"), UserDataFolder() + QStringLiteral("/fonts")},
    });
}

} // namespace tabrino
