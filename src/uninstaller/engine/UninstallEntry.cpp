/*
 * Writes and applies the maintenance commands an installer runs before any window exists.
 * RunMaintenance first strips every --machine-registry= option and hands its folder to
 * SetRegistryLocations, then checks whether the first remaining parameter is --register-entry, and
 * if so calls WriteUninstallEntry with the next three parameters. WriteUninstallEntry writes a
 * fixed set of string values under the name's uninstall key and deletes the key again when any
 * write throws.
 */
#include "uninstaller/engine/UninstallEntry.h"

#include "kit/registry/WinReg.h"
#include "platform/OSError.h"
#include "uninstaller/engine/RemovalSafety.h"
#include "uninstaller/engine/SysConsole.h"
#include "uninstaller/engine/UninstallSteps.h"

#include <QDir>

namespace tabrino {

namespace {

const QString RegisterEntry = QStringLiteral("--register-entry");
const QString MachineRegistry = QStringLiteral("--machine-registry=");

} // namespace

bool WriteUninstallEntry(const QString& Name, const QString& Version, const QString& Folder,
                         QString* Error) {
    // Checked before the key path is built, so a name that is not plain never reaches the
    // registry.
    if (!IsPlainName(Name)) {
        if (Error) *Error = QStringLiteral("\"%1\" is not a plain name.").arg(Name);
        return false;
    }
    const QString key = UninstallKeyPath(Name);
    // For Folder "/opt/app" the uninstall string is "/opt/app/velsweep" and the quiet one
    // "/opt/app/velsweep -silent".
    const QString program = QDir(Folder).filePath(QStringLiteral("velsweep"));
    WinReg::SetRegMode(2);
    try {
        WinReg::WriteStringValue(QStringLiteral("DisplayName"), key, Name, HKEY_LOCAL_MACHINE);
        WinReg::WriteStringValue(QStringLiteral("DisplayVersion"), key, Version,
                                 HKEY_LOCAL_MACHINE);
        WinReg::WriteStringValue(QStringLiteral("Publisher"), key,
                                 QStringLiteral("Velmor Software"), HKEY_LOCAL_MACHINE);
        WinReg::WriteStringValue(QStringLiteral("InstallLocation"), key, Folder,
                                 HKEY_LOCAL_MACHINE);
        WinReg::WriteStringValue(QStringLiteral("UninstallString"), key, program,
                                 HKEY_LOCAL_MACHINE);
        WinReg::WriteStringValue(QStringLiteral("QuietUninstallString"), key,
                                 program + QStringLiteral(" -silent"), HKEY_LOCAL_MACHINE);
    } catch (const EOSError& error) {
        // Leave no half-written entry behind.
        WinReg::DeleteKey(key, HKEY_LOCAL_MACHINE, false);
        if (Error) *Error = error.Message();
        return false;
    }
    return true;
}

bool AsksForMaintenance(const QStringList& Parameters) {
    return !Parameters.isEmpty() && Parameters.first() == RegisterEntry;
}

// Walking backwards lets removeAt drop an entry without shifting the ones still to be visited;
// with several such options, the earliest one's call is made last. Stripping happens before the
// maintenance test, so "--machine-registry=X --register-entry ..." still counts as maintenance.
std::optional<int> RunMaintenance(QStringList& Parameters) {
    for (qsizetype i = Parameters.size() - 1; i >= 0; --i) {
        if (!Parameters[i].startsWith(MachineRegistry)) continue;
        // mid skips the 19 characters of "--machine-registry=", so "--machine-registry=/tmp/hive"
        // gives "/tmp/hive".
        SetRegistryLocations({QString(), Parameters[i].mid(MachineRegistry.size())});
        Parameters.removeAt(i);
    }
    if (!AsksForMaintenance(Parameters)) return std::nullopt;
    // Four parameters: the option itself and NAME, VERSION, FOLDER.
    if (Parameters.size() != 4) {
        WriteErrorLine(QStringLiteral("usage: velsweep --register-entry NAME VERSION FOLDER"));
        return 2;
    }
    QString error;
    if (!WriteUninstallEntry(Parameters[1], Parameters[2], Parameters[3], &error)) {
        WriteErrorLine(QStringLiteral("The uninstall entry was not written: ") + error);
        return 3;
    }
    return 0;
}

} // namespace tabrino
