/*
 * Expands path text and finds per-user and per-program folders. ExpandPath replaces shell:Name
 * tokens with the platform's shell folders, then hands the result to ExpandEnvironment for %NAME%
 * variables. ExpandPathFixed instead maps a fixed set of %...% tokens to desktop folders.
 * FolderSize and FolderSizeText add up the files below an expanded path, and
 * CanWriteMachineRegistry probes write access with a throwaway key.
 */
#include "kit/paths/Paths.h"

#include "kit/registry/WinReg.h"
#include "base/SizeText.h"
#include "platform/OSError.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>

#include <utility>

namespace tabrino {
namespace {

// The value of the variable named (without regard to case) by name, if one is set.
std::optional<QString> VariableNamed(const QProcessEnvironment& environment, const QString& name) {
    if (name.isEmpty()) return std::nullopt;
    // An exact match wins. Otherwise the keys are sorted, so that among names differing only in
    // case the same one is picked every time.
    if (environment.contains(name)) return environment.value(name);
    QStringList keys = environment.keys();
    keys.sort();
    for (const QString& key : std::as_const(keys))
        if (key.compare(name, Qt::CaseInsensitive) == 0) return environment.value(key);
    return std::nullopt;
}

QString WithSlash(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

void ReplaceAll(QString& text, const QString& token, const QString& value) {
    text.replace(token, value, Qt::CaseInsensitive);
}

} // namespace

QString ExpandEnvironment(const QString& Path) {
    if (!Path.contains(u'%')) return Path;
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString result;
    qsizetype from = 0;
    while (from < Path.size()) {
        // Each pass copies the text before the next %, then the value named up to the following %,
        // or the token itself when no variable has that name. With HOME set to /home/a, "%HOME%/x"
        // gives "/home/a/x", while "%NOPE%/x" stays as it is.
        const qsizetype open = Path.indexOf(u'%', from);
        const qsizetype close = open < 0 ? -1 : Path.indexOf(u'%', open + 1);
        // A % with no partner ends the loop, and the rest, including that %, is copied unchanged,
        // so "50%" stays "50%".
        if (close < 0) break;
        result += QStringView(Path).mid(from, open - from);
        const QString name = Path.mid(open + 1, close - open - 1);
        if (const auto value = VariableNamed(environment, name))
            result += *value;
        else
            result += QStringView(Path).mid(open, close - open + 1);
        from = close + 1;
    }
    result += QStringView(Path).mid(from);
    return result;
}

QString ExpandPath(const QString& Path) {
    QString result = Path;
    if (result.contains(QStringLiteral("shell:"), Qt::CaseInsensitive)) {
        // Machine folders are replaced before user folders, and case is ignored, so "SHELL:"
        // matches too.
        for (const auto& folders : {MachineShellFolders(), UserShellFolders()})
            for (const ShellFolder& folder : folders)
                ReplaceAll(result, QStringLiteral("shell:") + folder.Name, folder.Path);
    }
    return ExpandEnvironment(result);
}

QString ExpandPathFixed(const QString& Path) {
    QString result = Path;
    // Quotes are dropped anywhere in the text, not only around it.
    result.remove(u'"');
    if (!result.contains(u'%')) return result;
    const QString home = WithSlash(HomeFolder());
    const std::pair<const char*, QString> table[] = {
        {"%AppData%", UserConfigFolder()},
        {"%LocalAppData%", UserDataFolder()},
        {"%Public%", HomeFolder()},
        {"%Temp%", TempFolder()},
        {"%Tmp%", TempFolder()},
        {"%HomePath%", home},
        {"%UserProfile%", home},
        {"%AllUsersProfile%", MachineDataFolder()},
        {"%ProgramData%", MachineDataFolder()},
        {"%CommonProgramFiles%", QStringLiteral("/usr/local/lib")},
        {"%CommonProgramFiles(x86)%", QStringLiteral("/usr/local/lib")},
        {"%HomeDrive%", QStringLiteral("/")},
        {"%ProgramFiles%", ProgramsFolder()},
        {"%ProgramFiles(x86)%", ProgramsFolder()},
        {"%SystemDrive%", QString()},
        {"%SystemRoot%", QStringLiteral("/usr")},
        {"%OneDrive%", home + QStringLiteral("OneDrive/")},
        {"%OneDriveConsumer%", home + QStringLiteral("OneDrive/")},
        {"%WindowsApps%", QStringLiteral("/var/lib/flatpak/app")},
        {"%UserWindowsApps%", UserDataFolder() + QStringLiteral("/flatpak/app/")},
    };
    // Each whole token, % signs included, is replaced ignoring case, and tokens not in the table
    // stay. For example, "%SystemDrive%/x" becomes "/x" and "%Foo%" is kept.
    for (const auto& [token, folder] : table)
        ReplaceAll(result, QLatin1StringView(token), folder);
    return result;
}

QString UserShellFolder(int Index) {
    switch (Index) {
    case 0:
        return HomeFolder();
    case 1:
        return UserConfigFolder();
    case 2:
        return UserDataFolder();
    case 3:
        return DocumentsFolder();
    case 4:
        return PicturesFolder();
    case 5:
        return DesktopFolder();
    case 6:
        return MusicFolder();
    case 7:
        return VideosFolder();
    case 8:
        return PublicShareFolder();
    case 9:
        return RecentFolder();
    case 10:
    // Indexes 10 and 13 give the same folder, and any index outside 0..13 raises EOSError.
    case 13:
        return ApplicationsFolder();
    case 11:
        return AutostartFolder();
    case 12:
        return DownloadsFolder();
    default:
        throw EOSError(ERROR_INVALID_PARAMETER);
    }
}

QString AppDataFolder(const QString& FolderName, bool WithMakerFolder, bool CreateFolders,
                      int Kind) {
    QString folder;
    switch (Kind) {
    case 0:
        folder = UserDataFolder();
        break;
    case 1:
        folder = UserConfigFolder();
        break;
    case 2:
        folder = UserStateFolder();
        break;
    default:
        throw EOSError(ERROR_INVALID_PARAMETER);
    }
    // The result always ends with '/': the base folder, then the maker folder if WithMakerFolder
    // is set, then FolderName, each followed by '/'. With CreateFolders, each missing level is
    // created, and a failed mkpath raises an access-denied EOSError naming that folder.
    folder = WithSlash(folder);
    const auto enter = [&](const QString& name) {
        folder += name + u'/';
        if (CreateFolders && !QFileInfo::exists(folder) && !QDir().mkpath(folder))
            throw EOSError(ERROR_ACCESS_DENIED, SystemErrorText(ERROR_ACCESS_DENIED) +
                                                    QStringLiteral(" (") + folder + u')');
    };
    if (WithMakerFolder) enter(QStringLiteral("VelmorSoftware"));
    enter(FolderName);
    return folder;
}

qint64 FolderSize(const QString& Path) {
    const QString folder = ExpandPath(Path);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return 0;
    qint64 total = 0;
    // Walks all subfolders, counts hidden files, and leaves out symbolic links.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isFile() && !info.isSymLink()) total += info.size();
    }
    return total;
}

QString FolderSizeText(const QString& Path) {
    const QString folder = ExpandPath(Path);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return QStringLiteral("NaN");
    // FolderSize gets the unexpanded Path and expands it again itself.
    return SizeToText(2, FolderSize(Path));
}

qint64 FileSizeOf(const QString& Path) {
    const QFileInfo info(Path);
    // -1 marks a missing path or a folder, so it is not confused with an empty file, which gives
    // 0.
    return info.exists() && info.isFile() ? info.size() : -1;
}

bool CanWriteMachineRegistry() {
    // A key that is there already is never the probe: deleting it would lose someone's data.
    QString key;
    bool existed = true;
    // Up to 16 random names from Software\1000 to Software\9998 are tried until one does not
    // exist; bounded excludes its upper bound.
    for (int attempt = 0; attempt < 16 && existed; ++attempt) {
        key = QStringLiteral("Software\\") +
              QString::number(QRandomGenerator::global()->bounded(1000, 9999));
        existed = WinReg::KeyExists(key, HKEY_LOCAL_MACHINE, false);
    }
    const bool created = WinReg::CreateKey(key, HKEY_LOCAL_MACHINE, false);
    // Only a key this probe created is deleted. If all 16 names existed, nothing is deleted and
    // the result is what CreateKey returned for the last one.
    if (created && !existed) WinReg::DeleteKey(key, HKEY_LOCAL_MACHINE, false);
    return created;
}

} // namespace tabrino
