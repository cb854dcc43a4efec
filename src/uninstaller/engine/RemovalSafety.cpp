/*
 * Decides whether a folder named in the report may be removed. CheckFolderForRemoval checks the
 * path text, looks at the last element without following links, and tests both the clean path and
 * its canonical form with IsProtectedFolder. That test combines fixed top-level rules with
 * ProtectedFolders' user and registry folders. IsPlainName separately checks single names.
 */
#include "uninstaller/engine/RemovalSafety.h"

#include "platform/RegistryStore.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

namespace tabrino {

namespace {

// A clean path has no "." or ".." parts and no doubled slashes, so the count is its depth: "/"
// gives 0 parts, "/opt" 1 and "/opt/app" 2.
QStringList Parts(const QString& cleanPath) {
    return cleanPath.split(u'/', Qt::SkipEmptyParts);
}

// The added "/" keeps "/opt/ab" from counting as below "/opt/a".
bool IsSameOrBelow(const QString& path, const QString& ancestor) {
    if (ancestor == QLatin1String("/")) return true;
    return path == ancestor || path.startsWith(ancestor + u'/');
}

// The user's folders and the registry's hives, as named and as they really are.
QStringList ProtectedFolders() {
    const RegistryLocations hives = CurrentRegistryLocations();
    const QStringList named = {
        hives.UserFolder,  hives.MachineFolder, HomeFolder(),      UserConfigFolder(),
        UserDataFolder(),  UserStateFolder(),   UserCacheFolder(), DocumentsFolder(),
        PicturesFolder(),  DesktopFolder(),     MusicFolder(),     VideosFolder(),
        DownloadsFolder(), PublicShareFolder(), TemplatesFolder(), ApplicationsFolder(),
        AutostartFolder(), TempFolder(),
    };
    QStringList all;
    for (const QString& folder : named) {
        // A folder the system does not report adds nothing.
        if (folder.isEmpty()) continue;
        all.append(QDir::cleanPath(folder));
        // canonicalFilePath is empty for a folder that does not exist, so only the cleaned name is
        // kept then.
        const QString real = QFileInfo(folder).canonicalFilePath();
        if (!real.isEmpty()) all.append(real);
    }
    return all;
}

QString Refusal(const QString& path, const QString& why) {
    return QStringLiteral("The folder \"%1\" was not removed: %2.").arg(path, why);
}

} // namespace

bool IsProtectedFolder(const QString& CleanPath) {
    const QStringList parts = Parts(CleanPath);
    // Zero or one part: "/" itself and every folder directly below it.
    if (parts.size() <= 1) return true;
    static const char* const pseudo[] = {"proc", "sys", "dev", "run"};
    for (const char* top : pseudo)
        if (parts[0] == QLatin1String(top)) return true;
    static const char* const trees[] = {"usr", "var",   "etc",   "home",   "boot", "bin",   "sbin",
                                        "lib", "lib32", "lib64", "libx32", "mnt",  "media", "snap"};
    // Only at exactly two parts: "/usr/local" is protected by this rule, "/usr/local/app" is not.
    if (parts.size() == 2)
        for (const char* top : trees)
            if (parts[0] == QLatin1String(top)) return true;
    // The protected folder is tested as lying at or below the candidate, so any candidate that
    // holds one is refused. With home "/home/u", "/home/u" and "/home" are refused and
    // "/home/u/app" passes. The list is rebuilt on every call.
    for (const QString& kept : ProtectedFolders())
        if (IsSameOrBelow(kept, CleanPath)) return true;
    return false;
}

FolderVerdict CheckFolderForRemoval(const QString& Path) {
    // An empty path is Absent, with no message.
    if (Path.isEmpty()) return {};
    if (Path.contains(QChar(0)))
        return {FolderCheck::Refused, Refusal(Path, QStringLiteral("the path is not valid"))};
    if (!Path.startsWith(u'/'))
        return {FolderCheck::Refused,
                Refusal(Path, QStringLiteral("the path does not start at the root folder"))};
    // The clean path: with a trailing "/" the system would look through a link at the end.
    const QString clean = QDir::cleanPath(Path);
    struct stat info {};
    // lstat looks at the last element itself; failure, such as a missing path, counts as Absent.
    if (::lstat(QFile::encodeName(clean).constData(), &info) != 0) return {};
    if (S_ISLNK(info.st_mode))
        return {FolderCheck::Refused,
                Refusal(Path, QStringLiteral("it is a symbolic link, not the folder itself"))};
    // An existing entry that is not a folder is also Absent.
    if (!S_ISDIR(info.st_mode)) return {};
    const QString real = QFileInfo(clean).canonicalFilePath();
    // The real path resolves links along the way, so "/opt/x" that is a link chain into home is
    // refused; an empty real path, where resolution failed, is refused too.
    if (IsProtectedFolder(clean) || real.isEmpty() || IsProtectedFolder(real))
        return {FolderCheck::Refused,
                Refusal(Path, QStringLiteral("it is a system folder or one of your personal "
                                             "folders, or holds one"))};
    return {FolderCheck::Remove, {}};
}

bool IsPlainName(const QString& Name) {
    if (Name.isEmpty() || Name == QLatin1String(".") || Name == QLatin1String("..")) return false;
    for (const QChar c : Name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

} // namespace tabrino
