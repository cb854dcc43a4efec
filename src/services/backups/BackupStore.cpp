/*
 * Implements the backup store on top of the tree helpers: measuring, copying, removing, renaming
 * without replacing, exchanging and syncing. CopyIn is the only place that names a backup. It
 * measures the tree, checks the free room, copies into a staging folder, syncs, and renames
 * without replacing. Restore checks the room needed by both the incoming copy and the kept
 * workspace, stages the incoming copy, keeps the old workspace through CopyIn, swaps the two,
 * removes the old tree and replaces the project list. A failed copy removes its staging tree.
 * RemoveLeftovers clears what a stopped process left, and the Hook seam is called at each stage.
 */
#include "services/backups/BackupStore.h"

#include "services/backups/BackupNames.h"
#include "services/backups/TreeCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace tabrino {
namespace {

// A trailing slash lets callers append a name directly, as in BackupFolder + name. An empty path
// stays empty.
QString WithSlash(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    return folder;
}

// A relative path is made absolute against the current directory before it is cleaned.
QString Clean(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

const QString ListName = QStringLiteral("docsstore.cfg");
const QString StagingPrefix = QStringLiteral(".staging-");

TBackupResult Failed(TBackupStatus status, const QString& detail = {}, const QString& extra = {}) {
    TBackupResult r;
    r.Status = status;
    r.Detail = detail;
    r.Extra = extra;
    return r;
}

// The flag is atomic because the restore runs on a worker thread while the auto-save reads the
// flag from another thread.
std::atomic<bool> busyWorkspace{false};

} // namespace

int BackupPeriodMs(int setting) {
    // Setting 0 gives 300000 ms (5 minutes) and setting 4 gives 7200000 ms (2 hours). The range
    // check keeps -1 and stray values out of the array.
    constexpr int periods[] = {300000, 900000, 1800000, 3600000, 7200000};
    return setting >= 0 && setting <= 4 ? periods[setting] : 0;
}

bool WorkspaceBusy() { return busyWorkspace.load(); }
void SetWorkspaceBusy(bool busy) { busyWorkspace.store(busy); }

BackupStore::BackupStore(TBackupPlaces places) : Where(std::move(places)) {
    Where.BackupFolder = WithSlash(Clean(Where.BackupFolder));
    Where.Workspace = WithSlash(Clean(Where.Workspace));
    // The default seams read the real clock and the disk. Tests replace them after construction.
    Now = [] { return QDateTime::currentDateTime(); };
    FreeBytes = DiskFreeBytes;
}

QStringList BackupStore::List() const {
    const QDir dir(Where.BackupFolder);
    if (!dir.exists()) return {};
    QStringList names;
    // Without QDir::Hidden, the dot-named staging folders are left out of the listing.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted))
        names.append(name);
    return names;
}

qint64 BackupStore::StorageUsed() const {
    if (!QFileInfo(Where.BackupFolder).isDir()) return -1;
    try {
        // Any unreadable entry in the tree makes the whole size unknown, so it reports -1 rather
        // than a partial sum.
        return MeasureTree(Where.BackupFolder).Bytes;
    } catch (const ETreeError&) {
        return -1;
    }
}

QString BackupStore::StagingFor(const QString& name) const {
    return Where.BackupFolder + StagingPrefix + name;
}

QString BackupStore::RestoreStaging() const {
    const QFileInfo ws(QDir::cleanPath(Where.Workspace));
    // For the workspace /data/Work this gives /data/.Work.restoring. It sits in the same parent
    // folder so that it can be renamed or exchanged with the workspace.
    return ws.absolutePath() + QStringLiteral("/.") + ws.fileName() + QStringLiteral(".restoring");
}

TBackupResult BackupStore::CopyIn(const QString& source, const QString& name, bool withList,
                                  const std::function<void(const QString&)>& addToStaging) {
    if (!QDir().mkpath(Where.BackupFolder)) return Failed(TBackupStatus::FolderFailed);
    const QString target = Where.BackupFolder + name;
    // A backup made within the same minute as an existing one is refused here, before anything is
    // measured or copied.
    if (QFileInfo::exists(target)) return Failed(TBackupStatus::Exists, name);

    // A workspace that holds the data folder holds the backups too: they are left out.
    TTreeWalk walk;
    // The folder is recognised by its identity rather than its path, so the backup folder is
    // skipped wherever it lies in the workspace.
    walk.SkipFolders.push_back(FolderIdOf(Where.BackupFolder));
    const bool list = withList && QFileInfo(Where.ProjectList).isFile();
    qint64 total = 0;
    try {
        const TTreeSize size = MeasureTree(source, walk);
        // The total includes the project list so that progress can reach 100%. The room check
        // compares against RoomNeeded instead.
        total = size.Bytes + (list ? QFileInfo(Where.ProjectList).size() : 0);
        const qint64 free = FreeBytes(Where.BackupFolder);
        // A negative free figure means the room is unknown, so the check is skipped rather than
        // refusing the backup.
        if (free >= 0 && free < size.RoomNeeded())
            return Failed(TBackupStatus::NoSpace, QString::number(size.RoomNeeded()),
                          QString::number(free));
    } catch (const ETreeError& e) {
        return Failed(TBackupStatus::CopyFailed, e.Path, e.Reason());
    }

    const QString staging = StagingFor(name);
    // The Entry hook and progress are set only after measuring, so they fire during the copy and
    // not during the size pass.
    walk.EachEntry = [this] { Call(TBackupHook::Entry); };
    if (Progress) walk.Progress = [this, total](qint64 done) { Progress(done, total); };
    try {
        // An interrupted backup of the same name could have left a staging tree. It is removed
        // first so that the copy starts empty.
        RemoveTree(staging); // left by an interrupted backup of the same name
        CopyTree(source, staging, walk);
        if (list) {
            // Never over a file of that name the workspace itself held.
            CopyOneFile(Where.ProjectList, staging + u'/' + ListName);
        }
        if (addToStaging) addToStaging(staging);
        // The staging tree is synced before the rename, so the name only ever appears on content
        // that is already on disk.
        SyncFolder(staging);
        Call(TBackupHook::StagingCopied);
        // RenameNoReplace fails instead of overwriting, so a folder that took the name during the
        // copy is never replaced.
        if (!RenameNoReplace(staging, target)) {
            const int error = errno;
            RemoveTree(staging);
            // The name was taken while copying, which is reported as Exists like the earlier
            // check. Other errors go through the catch below, which removes the staging tree.
            if (error == EEXIST || error == ENOTEMPTY) return Failed(TBackupStatus::Exists, name);
            throw ETreeError(target, error);
        }
        // Syncing the backup folder makes the new name itself durable.
        SyncFolder(Where.BackupFolder);
        Call(TBackupHook::Named);
    } catch (const ETreeError& e) {
        try {
            // A cleanup failure is ignored so that the original copy error is the one reported.
            RemoveTree(staging);
        } catch (const ETreeError&) {
        }
        return Failed(TBackupStatus::CopyFailed, e.Path, e.Reason());
    }
    TBackupResult done;
    done.Name = name;
    return done;
}

TBackupResult BackupStore::MakeBackup(const QString& prefix) {
    return CopyIn(Where.Workspace, BackupName(prefix, Now()), true, {});
}

TBackupStatus BackupStore::CheckRestore(const QString& folder) const {
    // Checked in order: first that the folder exists, then that the workspace does not hold the
    // backup folder, then that the folder does not overlap the workspace or hold the backups.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return TBackupStatus::NotAFolder;
    if (PathIsWithin(Where.BackupFolder, Where.Workspace)) return TBackupStatus::DataInside;
    if (PathIsWithin(folder, Where.Workspace) || PathIsWithin(Where.Workspace, folder) ||
        PathIsWithin(Where.BackupFolder, folder))
        return TBackupStatus::Refused;
    return TBackupStatus::Done;
}

TBackupResult BackupStore::Restore(const QString& folder, const QString& keepPrefix,
                                   const std::function<void(const QString&)>& addToKept) {
    if (const TBackupStatus check = CheckRestore(folder); check != TBackupStatus::Done)
        return Failed(check, folder);
    const QString workspace = QDir::cleanPath(Where.Workspace);
    const QString staging = RestoreStaging();
    // A missing workspace is restored with a plain rename, and nothing is kept.
    const bool hadWorkspace = QFileInfo(workspace).isDir();

    TTreeWalk walk;
    // The backup's project list is not copied into the workspace. It replaces the data folder's
    // list at the end instead.
    walk.SkipTopNames = {ListName};
    walk.EachEntry = [this] { Call(TBackupHook::Entry); };
    try {
        const TTreeSize incoming = MeasureTree(folder, walk);
        TTreeWalk own;
        own.SkipFolders.push_back(FolderIdOf(Where.BackupFolder));
        // The kept workspace is measured without the backup folder, as CopyIn will copy it.
        const TTreeSize kept = hadWorkspace ? MeasureTree(workspace, own) : TTreeSize{};
        const QString besideWorkspace = QFileInfo(workspace).absolutePath();
        const qint64 freeThere = FreeBytes(besideWorkspace);
        QDir().mkpath(Where.BackupFolder);
        const qint64 freeBackups = FreeBytes(Where.BackupFolder);
        // When the backup folder and the workspace's parent are on the same device, the staged
        // copy and the kept backup draw on the same room. For example, 100 MB incoming and 80 MB
        // kept need 180 MB there. On separate devices each side is checked on its own.
        const bool shared = FolderIdOf(besideWorkspace).Device == FolderIdOf(Where.BackupFolder).Device;
        const qint64 needThere = incoming.RoomNeeded() + (shared ? kept.RoomNeeded() : 0);
        if (freeThere >= 0 && freeThere < needThere)
            return Failed(TBackupStatus::NoSpace, QString::number(needThere),
                          QString::number(freeThere));
        if (!shared && freeBackups >= 0 && freeBackups < kept.RoomNeeded())
            return Failed(TBackupStatus::NoSpace, QString::number(kept.RoomNeeded()),
                          QString::number(freeBackups));
        if (Progress) {
            const qint64 total = incoming.Bytes + kept.Bytes;
            walk.Progress = [this, total](qint64 done) { Progress(done, total); };
        }
        // This staging tree is only a copy of the chosen backup, so one left by an earlier restore
        // can be dropped.
        RemoveTree(staging);
        CopyTree(folder, staging, walk);
        Call(TBackupHook::StagingCopied);
    } catch (const ETreeError& e) {
        try {
            RemoveTree(staging);
        } catch (const ETreeError&) {
        }
        return Failed(TBackupStatus::CopyFailed, e.Path, e.Reason());
    }

    // The current workspace, kept whole under a name before anything replaces it. A name
    // already taken (a backup within the same minute) gets a number.
    TBackupResult result;
    if (hadWorkspace) {
        const QString base = BackupName(keepPrefix, Now());
        // The first name is used as it is. Later attempts add " (2)" up to " (99)", and the loop
        // stops at the first result other than Exists.
        for (int n = 1;; ++n) {
            const QString name = n == 1 ? base : base + QStringLiteral(" (%1)").arg(n);
            result = CopyIn(workspace, name, true, addToKept);
            if (result.Status != TBackupStatus::Exists || n >= 99) break;
        }
        // The old workspace could not be kept, so the workspace is not touched. Only the staged
        // copy is removed.
        if (result.Status != TBackupStatus::Done) {
            try {
                RemoveTree(staging);
            } catch (const ETreeError&) {
            }
            return result;
        }
        Call(TBackupHook::PreRestoreReady);
    }

    const QString parent = QFileInfo(workspace).absolutePath();
    if (!hadWorkspace) {
        if (!RenameNoReplace(staging, workspace))
            return Failed(TBackupStatus::CopyFailed, workspace, qt_error_string(errno));
    } else if (!ExchangePaths(staging, workspace)) {
        if (errno != EINVAL && errno != ENOSYS) {
            const int error = errno;
            try {
                RemoveTree(staging); // the old workspace stays; its backup was made
            } catch (const ETreeError&) {
            }
            return Failed(TBackupStatus::CopyFailed, workspace, qt_error_string(error));
        }
        // A file system without the exchange: two renames, which RemoveLeftovers completes
        // when the process stops between them.
        const QString aside = parent + QStringLiteral("/.") + QFileInfo(workspace).fileName() +
                              QStringLiteral(".replaced");
        if (!RenameNoReplace(workspace, aside))
            return Failed(TBackupStatus::CopyFailed, workspace, qt_error_string(errno));
        if (!RenameNoReplace(staging, workspace)) {
            const int error = errno;
            // The old workspace is moved back to its path, so the path is not left empty.
            RenameNoReplace(aside, workspace);
            return Failed(TBackupStatus::CopyFailed, workspace, qt_error_string(error));
        }
        // Moving the old tree to the staging path makes both branches leave it in the same place
        // for the removal below.
        RenameNoReplace(aside, staging);
    }
    SyncFolder(parent);
    // From here on, Replaced stays true even if the list step fails. The caller uses this to tell
    // a failed restore from a restored workspace with the old list.
    result.Replaced = true;
    Call(TBackupHook::Swapped);
    try {
        // A failure here is ignored: the old tree is also held by the backup made above, and
        // RemoveLeftovers retries later.
        RemoveTree(staging); // the old workspace, kept in the backup made above
    } catch (const ETreeError&) {
    }
    Call(TBackupHook::OldRemoved);

    const QString list = QDir(folder).filePath(ListName);
    if (QFileInfo(list).isFile()) {
        // The copy goes to a temporary file first, and rename then replaces the list in one step.
        // A reader therefore sees either the old list or the new one, never a partial file.
        const QString temporary = Where.ProjectList + QStringLiteral(".restoring");
        try {
            QFile::remove(temporary);
            CopyOneFile(list, temporary);
            if (::rename(QFile::encodeName(temporary).constData(),
                         QFile::encodeName(Where.ProjectList).constData()) != 0)
                throw ETreeError(Where.ProjectList, errno);
            SyncFolder(QFileInfo(Where.ProjectList).absolutePath());
        } catch (const ETreeError& e) {
            QFile::remove(temporary);
            result.Status = TBackupStatus::CopyFailed;
            result.Detail = e.Path;
            result.Extra = e.Reason();
            return result;
        }
        Call(TBackupHook::ListReplaced);
    } else {
        result.ListKept = true;
    }
    return result;
}

bool BackupStore::Delete(const QString& name, QString* reason) {
    // Only a plain name directly inside the backup folder may be deleted. Empty names, "." and
    // ".." and names containing a slash are rejected with EINVAL.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/')) {
        if (reason) *reason = qt_error_string(EINVAL);
        return false;
    }
    const QString path = Where.BackupFolder + name;
    if (!QFileInfo(path).isDir()) {
        if (reason) *reason = qt_error_string(ENOENT);
        return false;
    }
    try {
        RemoveTree(path);
    } catch (const ETreeError& e) {
        if (reason) *reason = e.Reason();
        return false;
    }
    return true;
}

QStringList BackupStore::DeleteOlderThan(int days) {
    QStringList deleted;
    // A negative limit deletes nothing.
    if (days < 0) return deleted;
    const QDateTime now = Now();
    for (const QString& name : List())
        if (BackupIsOlderThan(name, now, days) && Delete(name)) deleted.append(name);
    return deleted;
}

void BackupStore::RemoveLeftovers() {
    const QString workspace = QDir::cleanPath(Where.Workspace);
    const QString aside = QFileInfo(workspace).absolutePath() + QStringLiteral("/.") +
                          QFileInfo(workspace).fileName() + QStringLiteral(".replaced");
    // Stopped between the two renames of a restore without the exchange: the old workspace
    // goes back.
    if (!QFileInfo::exists(workspace) && QFileInfo(aside).isDir()) RenameNoReplace(aside, workspace);
    const QStringList leftovers = [&] {
        QStringList paths{RestoreStaging(), aside};
        const QDir dir(Where.BackupFolder);
        // The staging names start with a dot, so QDir::Hidden is needed to find them.
        for (const QString& name :
             dir.entryList({StagingPrefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            paths.append(Where.BackupFolder + name);
        return paths;
    }();
    for (const QString& path : leftovers) {
        try {
            RemoveTree(path);
        } catch (const ETreeError&) {
        }
    }
    // A temporary list left by an interrupted list replacement is removed. The project list itself
    // is left as it is.
    QFile::remove(Where.ProjectList + QStringLiteral(".restoring"));
}

} // namespace tabrino
