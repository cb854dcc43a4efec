#pragma once
// Removing a folder with everything in it, without ever following a symbolic link: a link is
// removed itself and its target is left alone. The walk works on open folder handles
// (openat/unlinkat with O_NOFOLLOW), so a folder swapped for a link while the walk runs is not
// entered either. Entries on another file system (a mount inside the folder) are left in place.
// A folder that denies its owner writing is made writable first, as clearing a read-only mark;
// an entry that still cannot be removed is left in place and the walk goes on.
#include <QString>
#include <QStringList>

namespace tabrino {

struct FolderRemoval {
    bool Gone = false; // the folder no longer exists
    QStringList Left;  // entries left in place (the first few of them)
};

// Removes the folder Path (absolute; its last element must be a real folder, not a link).
FolderRemoval RemoveFolderTree(const QString& Path);

} // namespace tabrino
