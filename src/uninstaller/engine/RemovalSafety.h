#pragma once
// Which folders the uninstaller may remove. The folders come from a file anyone could have
// edited, so a folder is removed only when it is an absolute path to an existing folder, is not
// itself a symbolic link, and neither its path nor the folder it really is (links along the way
// resolved) is a protected one:
// - "/" and every folder directly below it (/usr, /etc, /home, /opt, /tmp, ...);
// - the folders directly below the system's trees /usr, /var, /etc, /home, /boot, /bin, /sbin,
//   /lib*, /mnt, /media, /snap (the system's own parts, other users' homes, mounted drives);
// - anything below /proc, /sys, /dev and /run;
// - the user's home folder and personal folders (configuration, data, state, cache, documents,
//   pictures, desktop, music, videos, downloads, public share, templates, applications menu,
//   autostart, temporary folder) and the registry store's folders, and any folder that holds
//   one of them.
#include <QString>

namespace tabrino {

enum class FolderCheck {
    Remove,  // may be removed
    Absent,  // nothing to do: empty, missing, or not a folder
    Refused, // must not be removed; Reason says why
};

struct FolderVerdict {
    FolderCheck Check = FolderCheck::Absent;
    QString Reason; // with Refused: the whole message, naming the path
};

FolderVerdict CheckFolderForRemoval(const QString& Path);

// Whether an absolute, clean path is protected by the rules above (links not resolved).
bool IsProtectedFolder(const QString& CleanPath);

// Whether a name from the report can be used as one file or key name: not empty, no "/" or "\",
// no control characters, not "." or "..".
bool IsPlainName(const QString& Name);

} // namespace tabrino
