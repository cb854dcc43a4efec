/*
 * Turns the ".tabrino" association on or off through the platform's file type functions, and
 * decides when a system-wide change needs more rights. For a system-wide change, Enable and
 * Disable first probe the system data folder with CanWriteSystemWide; when the probe fails they
 * return EscalationRequired without calling the platform. An EOSError raised by the platform call
 * with ERROR_ACCESS_DENIED also becomes EscalationRequired; any other code becomes Failed.
 */
#include "services/settings/FileAssociations.h"

#include "engine/seams/MessageTables.h"
#include "kit/paths/FileTypes.h"
#include "platform/DesktopFileTypes.h"
#include "platform/OSError.h"
#include "services/startup/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace tabrino {
namespace {

const QString Extension = QStringLiteral("tabrino");

} // namespace

bool FileAssociations::Status(bool currentUserOnly) { return FileTypeRegistered(Extension, currentUserOnly); }

bool FileAssociations::CanWriteSystemWide() {
    const QString folder = CurrentFileTypeFolders().SystemDataFolder;
    // The folder cannot be made: no write right.
    if (!QDir().mkpath(folder)) return false;
    const QString probe = folder + QStringLiteral("/tabrino-write-check-") +
                          QString::number(QRandomGenerator::global()->bounded(1000, 10000));
    QFile file(probe);
    // NewOnly fails when a file with this name already exists, which also reads as "cannot write".
    if (!file.open(QIODevice::NewOnly | QIODevice::WriteOnly)) return false;
    file.close();
    // Making the file is not enough; it must also be removable.
    return file.remove();
}

QString FileAssociations::IconPath(const QString& executable) {
    const QString ico = ProgramDir() + QStringLiteral("Bin/filetype.ico");
    if (QFileInfo::exists(ico)) return ico;
    const QString shipped = ShippedDataDir() + QStringLiteral("icons/hicolor/scalable/apps/tabrino.svg");
    // Without the empty check, the shipped path would become a relative "icons/…" path.
    if (!ShippedDataDir().isEmpty() && QFileInfo::exists(shipped)) return shipped;
    return executable;
}

TAssociationChange FileAssociations::Enable(bool currentUserOnly, const QString& executable) {
    // A per-user change always goes ahead without the probe.
    if (!currentUserOnly && !CanWriteSystemWide()) return TAssociationChange::EscalationRequired;
    try {
        RegisterFileType(Extension, DIALOGS(126), IconPath(executable), currentUserOnly, executable);
        return TAssociationChange::Done;
    } catch (const EOSError& e) {
        return e.ErrorCode() == ERROR_ACCESS_DENIED ? TAssociationChange::EscalationRequired
                                                  : TAssociationChange::Failed;
    }
}

TAssociationChange FileAssociations::Disable(bool currentUserOnly) {
    if (!currentUserOnly && !CanWriteSystemWide()) return TAssociationChange::EscalationRequired;
    try {
        UnregisterFileType(Extension, currentUserOnly);
        return TAssociationChange::Done;
    } catch (const EOSError& e) {
        return e.ErrorCode() == ERROR_ACCESS_DENIED ? TAssociationChange::EscalationRequired
                                                  : TAssociationChange::Failed;
    }
}

} // namespace tabrino
