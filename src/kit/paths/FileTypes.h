#pragma once
// File-type registration, the desktop's way: a shared-mime-info type for the extension and a
// desktop entry that opens the program with the file, per user (CurrentUser) or for the whole
// system. The files and folders are those of platform/DesktopFileTypes.h.
#include <QString>

namespace tabrino {

// Ext without its dot ("tabrino"); Description names the type ("Tabrino Database File");
// IconPath becomes the entry's icon; ExePath is the program the file opens with. Raises
// EOSError when a file cannot be written (system-wide without the rights: access denied) or
// the extension is not a plain name.
void RegisterFileType(const QString& Ext, const QString& Description, const QString& IconPath,
                      bool CurrentUser, const QString& ExePath);

// Both the type and the desktop entry exist; false for an extension that is not a plain name.
bool FileTypeRegistered(const QString& Ext, bool CurrentUser);

// Removes both; raises EOSError when one exists but cannot be removed.
void UnregisterFileType(const QString& Ext, bool CurrentUser);

} // namespace tabrino
