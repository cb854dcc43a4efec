#pragma once
// The backups of the workspace: dated copies of the workspace folder and the project list in
// the backup folder, made, listed, measured, aged out, deleted and restored. Plain code that
// runs on any one thread at a time; the backup window runs it on the engine's worker pool.
//
// Nothing is ever lost, wherever the process stops:
// - a backup is built in a hidden staging folder of the backup folder and takes its name only
//   once complete and synced, so a name never holds part of a copy;
// - a restore copies the backup beside the workspace first, then keeps the current workspace
//   as an automatic backup (complete, under its name), and only then swaps the two folders in
//   one atomic exchange; the old workspace is removed last and the project list is replaced
//   through a temporary file. The workspace path always holds either the old or the restored
//   workspace, whole.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace tabrino {

struct TBackupPlaces {
    QString BackupFolder; // the data folder + "Backups/"
    QString Workspace;    // the workspace folder
    QString ProjectList;  // the data folder's "docsstore.cfg"
};

enum class TBackupStatus {
    Done,
    FolderFailed, // the backup folder could not be made
    Exists,       // a backup of that name exists (two within a minute)
    NoSpace,      // not enough free room; Detail holds the room needed, Extra the room free
    CopyFailed,   // Detail the entry, Extra the system's reason; nothing kept under the name
    NotAFolder,   // the folder to restore does not exist
    Refused,      // the folder to restore is the workspace, inside it, holds it or the backups
    DataInside,   // the workspace holds the backup folder: a restore would replace it
};

struct TBackupResult {
    TBackupStatus Status = TBackupStatus::Done;
    QString Name;   // the backup made (for a restore: the one keeping the old workspace)
    QString Detail;
    QString Extra;
    bool ListKept = false; // a restore whose backup held no project list kept the current one
    bool Replaced = false; // a restore put the backup in place of the workspace
};

// The backup timer's period for a backup period setting of 0 to 4 (5, 15, 30 minutes, 1 and 2
// hours); 0 for -1 (off) and for any other value.
int BackupPeriodMs(int setting);

// Set while a restore may replace the workspace: writers of documents in the workspace (the
// auto-save) wait until it is over.
bool WorkspaceBusy();
void SetWorkspaceBusy(bool busy);

// The points a backup and a restore pass, for tests that stop the process at each.
enum class TBackupHook {
    Entry,            // before each entry of a tree is copied
    StagingCopied,    // a staging copy is complete and synced, not yet named
    Named,            // a backup took its name
    PreRestoreReady,  // the old workspace is kept as a backup, not yet swapped
    Swapped,          // the restored workspace is in place, the old one beside it
    OldRemoved,       // the old workspace is gone from beside the new one
    ListReplaced,     // the project list is the backup's
};

class BackupStore {
public:
    explicit BackupStore(TBackupPlaces places);

    // Seams: the clock, the free room of the file system holding a path, the hooks, and the
    // progress of a copy (bytes copied, bytes in all), called on the thread that copies.
    std::function<QDateTime()> Now;
    std::function<qint64(const QString& path)> FreeBytes;
    std::function<void(TBackupHook)> Hook;
    std::function<void(qint64 done, qint64 total)> Progress;

    const TBackupPlaces& Places() const { return Where; }

    // The names of the backups (the direct sub-folders of the backup folder, hidden ones left
    // out), in the order the file system gives them; empty when the folder does not exist.
    QStringList List() const;
    // The bytes of all files under the backup folder; -1 when it does not exist.
    qint64 StorageUsed() const;

    // Makes a backup named with `prefix` and the time now: the workspace (without the backup
    // folder when the workspace holds it) and, when it exists, the project list.
    TBackupResult MakeBackup(const QString& prefix);

    // Why `folder` may not be restored (Refused, DataInside), or Done when it may.
    TBackupStatus CheckRestore(const QString& folder) const;
    // Restores the backup `folder` over the workspace. The old workspace is kept first as a
    // backup named with `keepPrefix`; `addToKept` (may be empty) is called with that backup's
    // staging folder before it takes its name, to write what else it must hold (the unsaved
    // document). A backup without a project list keeps the current list (ListKept).
    TBackupResult Restore(const QString& folder, const QString& keepPrefix,
                          const std::function<void(const QString& keptStaging)>& addToKept = {});

    // Deletes the backup `name`; false with the reason when it could not.
    bool Delete(const QString& name, QString* reason = nullptr);
    // Deletes the dated backups older than `days` whole days; returns the names deleted.
    QStringList DeleteOlderThan(int days);
    // Removes what an interrupted backup or restore left in hidden staging folders. They only
    // ever hold copies of what is kept elsewhere.
    void RemoveLeftovers();

    // The staging folder of a restore, beside the workspace.
    QString RestoreStaging() const;

private:
    TBackupPlaces Where;
    void Call(TBackupHook hook) const {
        if (Hook) Hook(hook);
    }
    // Copies `source` into a staging folder of the backup folder and names it `name`.
    TBackupResult CopyIn(const QString& source, const QString& name, bool withList,
                         const std::function<void(const QString&)>& addToStaging);
    QString StagingFor(const QString& name) const;
};

} // namespace tabrino
