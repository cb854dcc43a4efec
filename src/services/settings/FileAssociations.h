#pragma once
// The ".tabrino" file association of the settings window: a desktop file type (MIME type and
// desktop entry) for the current user or for the whole system.
#include <QString>

namespace tabrino {

enum class TAssociationChange { Done, EscalationRequired, Failed };

class FileAssociations {
public:
    // The association exists (both files) for the user (`currentUserOnly`) or the system.
    static bool Status(bool currentUserOnly);
    // Whether this process may write the system-wide files: a file with a random name is made
    // and removed in the system's data folder.
    static bool CanWriteSystemWide();
    // Writes the type "Tabrino Database File" (DIALOGS 126) opening with `executable`. System-wide
    // without the right to write there: EscalationRequired and nothing changes.
    static TAssociationChange Enable(bool currentUserOnly, const QString& executable);
    static TAssociationChange Disable(bool currentUserOnly);
    // The program folder's "Bin/filetype.ico" when it exists, else the shipped program icon,
    // else the executable.
    static QString IconPath(const QString& executable);
};

} // namespace tabrino
