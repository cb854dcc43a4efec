#pragma once
// What an installer needs from the uninstaller: writing the uninstall entry that a later run
// removes, and pointing the registry store's machine hive elsewhere. Reached through options
// that start with "--", which the switch table never recognises:
//   velsweep --register-entry NAME VERSION FOLDER
//       writes the entry for NAME (0), or tells why it cannot (3: the machine hive cannot be
//       written, as for an ordinary user; 2: wrong use);
//   --machine-registry=FOLDER (with any run)
//       keeps the machine hive in FOLDER instead of the system's folder (tests, staged installs).
#include <QString>
#include <QStringList>

#include <optional>

namespace tabrino {

// Writes DisplayName, DisplayVersion, Publisher, InstallLocation, UninstallString and
// QuietUninstallString under the uninstall key of Name in the machine hive's 64-bit view. Name
// must be a plain name. False with the reason in Error when it cannot be written.
bool WriteUninstallEntry(const QString& Name, const QString& Version, const QString& Folder,
                         QString* Error);

// Takes the maintenance options out of Parameters and applies --machine-registry. When the
// parameters ask for a maintenance command it is run and its exit status returned.
std::optional<int> RunMaintenance(QStringList& Parameters);

// Whether the parameters ask for a maintenance command (no window is needed for it).
bool AsksForMaintenance(const QStringList& Parameters);

} // namespace tabrino
