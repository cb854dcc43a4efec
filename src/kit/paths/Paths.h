#pragma once
// Folders, paths and sizes of the system. Folders are the XDG base and user directories (see
// platform/UserFolders.h); paths use "/".
#include "platform/SystemInfo.h"

#include <QString>

namespace tabrino {

// Every %NAME% token of Path whose environment variable is set is replaced by its value. Tokens
// pair each "%" with the next one; a token of an unset variable stays as it is. Names match
// without regard to letter case: an exact match first, else the first of the matching names in
// sorted order.
QString ExpandEnvironment(const QString& Path);

// "shell:" + a shell-folder name (platform/UserFolders.h: the machine's names, then the user's;
// letter case ignored, every occurrence) is replaced by the folder, then ExpandEnvironment.
QString ExpandPath(const QString& Path);

// The uninstaller's expansion: double quotes removed, then the fixed folder tokens replaced
// (letter case ignored, every occurrence) by this system's folders; the table is in
// docs/paths.md. The environment is not consulted.
QString ExpandPathFixed(const QString& Path);

// A folder of the user by index: 0 home, 1 configuration, 2 data, 3 documents, 4 pictures,
// 5 desktop, 6 music, 7 videos, 8 public share, 9 recent documents, 10 applications menu,
// 11 autostart, 12 downloads, 13 applications menu. Raises EOSError(ERROR_INVALID_PARAMETER)
// for any other index.
QString UserShellFolder(int Index);
constexpr int UserShellFolderCount = 14;

// The known-folder routine. Kind 0 the user's data folder, 1 the configuration folder, 2 the
// user's state folder ($XDG_STATE_HOME, for data of lower worth that may be lost); then, with
// WithMakerFolder, "VelmorSoftware/", then FolderName + "/". With CreateFolders each missing
// folder is created with its parents. Any other Kind raises EOSError(ERROR_INVALID_PARAMETER).
QString AppDataFolder(const QString& FolderName, bool WithMakerFolder, bool CreateFolders,
                      int Kind);

// The total size of the files below the folder (ExpandPath first), recursively. Symbolic links
// are not followed, so nothing is counted twice and no loop can form; unreadable entries are
// skipped. 0 for a missing folder.
qint64 FolderSize(const QString& Path);

// SizeToText(2, FolderSize(Path)) when the (expanded) folder exists, else "NaN".
QString FolderSizeText(const QString& Path);

// The size of the file, or -1 when there is no such file.
qint64 FileSizeOf(const QString& Path);

// Whether the machine's registry hive can be written: creates "Software\" + a random number from
// 1000 to 9998 under the local machine's root, deletes it again and reports the creation.
bool CanWriteMachineRegistry();

} // namespace tabrino
