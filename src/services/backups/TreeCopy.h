#pragma once
// Copying, measuring and removing folder trees without ever following a symbolic link: every
// entry is opened relative to its folder's handle with O_NOFOLLOW, so a link is copied as a
// link (or removed as one) even when the tree changes while it is walked. Copies are durable
// when they return: every file and folder written is synced.
#include "base/FileWrites.h" // SyncFolder, which the copies use
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

#include <sys/types.h>

namespace tabrino {

// A copy, measure or removal that failed: the entry and the system's reason.
class ETreeError : public std::runtime_error {
public:
    ETreeError(const QString& path, int error);
    QString Path;
    int Error; // errno
    QString Reason() const;
};

// The identity of a folder, to leave it out of a walk wherever it appears.
struct TFolderId {
    dev_t Device = 0;
    ino_t Inode = 0;
    bool operator==(const TFolderId&) const = default;
};
// The identity of an existing folder (links along the path followed); Device 0 when missing.
TFolderId FolderIdOf(const QString& path);

struct TTreeWalk {
    std::vector<TFolderId> SkipFolders; // left out with everything in them
    QStringList SkipTopNames;           // entries of the top folder left out, by name
    // Called after each entry is copied with the bytes copied so far.
    std::function<void(qint64 bytesDone)> Progress;
    // Called before each entry is copied (tests stop the process here).
    std::function<void()> EachEntry;
    // Called after each regular file is copied and synced.
    std::function<void()> FileCopied;
    // Called for an entry that is no file, folder or link (a socket, pipe or device), which is
    // otherwise left out; it may raise to stop the copy.
    std::function<void(const QString& path)> OtherKind;
    // Folders are given their source's mode exactly; otherwise the owner's rights are added, so
    // that the copy can always be removed.
    bool KeepFolderModes = false;
};

struct TTreeSize {
    qint64 Bytes = 0;   // the sizes of the regular files
    qint64 Entries = 0; // files, links and folders
    // Room the entries take on a disk beyond their bytes: a block per entry.
    qint64 RoomNeeded() const { return Bytes + Entries * 4096; }
};

// The size of the tree at `root` under the walk's rules. Raises ETreeError when the top folder
// cannot be read; entries that cannot be read are left out.
TTreeSize MeasureTree(const QString& root, const TTreeWalk& walk = {});

// Copies the tree at `source` to `target`, which must not exist; its parent must. Regular files
// keep their permission bits and modification times, links are copied as links, other kinds of
// entries (sockets, pipes, devices) are left out. Every file and folder made is synced, the
// target's parent included. Raises ETreeError on the first failure, leaving what was copied.
void CopyTree(const QString& source, const QString& target, const TTreeWalk& walk = {});

// Copies the entries of `source` into the existing folder `target` as CopyTree does, and syncs
// `target`; its own mode and its parent are left as they are. Raises ETreeError.
void CopyTreeInto(const QString& source, const QString& target, const TTreeWalk& walk = {});

// Copies one regular file to `target`, which must not exist, and syncs it (not its folder).
// Raises ETreeError.
void CopyOneFile(const QString& source, const QString& target);

// Renames `from` to `to` when `to` does not exist; false with errno set otherwise.
bool RenameNoReplace(const QString& from, const QString& to);
// Swaps two existing entries of one file system in one step; false with errno set when the file
// system cannot (EINVAL) or it failed.
bool ExchangePaths(const QString& a, const QString& b);

// Removes the tree at `path` (a link at `path` itself is removed, not followed); a folder that
// denies its owner is given its owner's rights first. A missing path is no error. Raises
// ETreeError when an entry cannot be removed. `eachRemoved` is called after each entry is gone.
void RemoveTree(const QString& path, const std::function<void()>& eachRemoved = {});

// Free bytes for an ordinary user on the file system holding `path` (its nearest existing
// folder); -1 when that cannot be told.
qint64 DiskFreeBytes(const QString& path);

// True when `inner` is `outer` or lies inside it, by their real paths (links resolved).
bool PathIsWithin(const QString& inner, const QString& outer);

} // namespace tabrino
