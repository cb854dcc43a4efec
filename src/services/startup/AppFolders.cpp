#include "services/startup/AppFolders.h"

#include "kit/paths/Paths.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tabrino {
namespace {

QString& DataDirOverride() {
    static QString folder;
    return folder;
}

QString WithSlash(QString folder) {
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

// The marker that tells the shipped data folder from any other folder named "data".
bool IsShippedData(const QString& folder) {
    return QFileInfo::exists(folder + QStringLiteral("tabrino-data"));
}

} // namespace

QString AppData() { return AppDataFolder(QStringLiteral("Tabrino"), false, false, 0); }

QString DefaultWorkspace() { return WithSlash(DocumentsFolder()) + QStringLiteral("Tabrino/"); }

QString ProgramDir() {
    return WithSlash(QDir(QCoreApplication::applicationDirPath()).absolutePath());
}

QString ShippedDataDir() {
    if (!DataDirOverride().isEmpty()) return DataDirOverride();
    const QDir exe(QCoreApplication::applicationDirPath());
    // Installed: <prefix>/bin/tabrino and <prefix>/share/tabrino/data. Build tree: the build
    // folder holds a link "data" and the programs sit one or two levels below it.
    const QStringList candidates = {
        exe.filePath(QStringLiteral("../share/tabrino/data")),
        exe.filePath(QStringLiteral("data")),
        exe.filePath(QStringLiteral("../data")),
        exe.filePath(QStringLiteral("../../data")),
        exe.filePath(QStringLiteral("../../../data")),
    };
    for (const QString& candidate : candidates) {
        const QString folder = WithSlash(QDir::cleanPath(candidate));
        if (IsShippedData(folder)) return folder;
    }
    return {};
}

void SetShippedDataDir(const QString& folder) {
    DataDirOverride() = folder.isEmpty() ? QString() : WithSlash(folder);
}

} // namespace tabrino
