/*
 * Tests for backup names, the backup store and tree removal, run against throwaway folders. Places
 * builds a data folder holding the Backups folder and the project list, puts a workspace beside
 * it, and pins the store's clock so every backup name is known in advance. The tests drive the
 * store through MakeBackup, Restore, CheckRestore, DeleteOlderThan and Delete. They then read
 * whole folders back with ReadTree and compare them with expected Tree maps. The store's Now and
 * FreeBytes hooks are swapped per test to force name clashes and short-space failures.
 */
#include "services/backups/BackupNames.h"
#include "services/backups/BackupStore.h"
#include "services/backups/TreeCopy.h"

#include "TempHome.h"
#include "TreeFixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

using test::ReadTree;
using test::Tree;

// A data folder, a workspace beside it, and a store over them with a fixed clock.
struct Places {
    // Declared first because the paths below are built from it, and members are initialised in
    // declaration order.
    QTemporaryDir Dir;
    // Data keeps its trailing slash so Backups and List can be made by plain concatenation.
    QString Data = Dir.filePath(QStringLiteral("data/"));
    QString Workspace = Dir.filePath(QStringLiteral("docs/Tabrino"));
    QString Backups = Data + QStringLiteral("Backups/");
    QString List = Data + QStringLiteral("docsstore.cfg");
    // Built from the three paths above, so it must stay after them in the member list or it would
    // be given empty strings.
    BackupStore Store{{Backups, Workspace, List}};
    // Tests may reassign Clock after construction; the store sees the change because Now reads it
    // through this on every call.
    QDateTime Clock{QDate(2022, 2, 3), QTime(9, 5)};

    Places() {
        // Only the data folder is made here; the workspace and the Backups folder are left to each
        // test or to the store.
        QDir().mkpath(Data);
        // The lambda captures this, so a Places must never be copied or moved while the store can
        // still call Now.
        Store.Now = [this] { return Clock; };
    }
};

// In the fixture format "<dir>" marks an empty folder and a leading "->" marks a symbolic link to
// the rest of the string; dangling points nowhere, so a copy that read through links would fail on
// it.
const Tree Old = {{"a.tabrino", "old a"},
                  {"sub/b.tabrino", "old b"},
                  {"sub/deep/c.txt", "c"},
                  {"empty", "<dir>"},
                  {"link", "->a.tabrino"},
                  {"dangling", "->/nowhere/at/all"}};
// Shares a.tabrino with Old and adds a file Old lacks, so a restore over it shows both the
// replaced file and what the kept backup saved.
const Tree New = {{"a.tabrino", "new a"}, {"made-later.tabrino", "later"}};

// Names put the day, month, year, hour and minute without zero padding, so 9:05 becomes "9.5".
TEST(BackupNamesTest, NamesAndTheAgeRule) {
    EXPECT_EQ(BackupName(QStringLiteral("Workspace Manual-Backup"),
                         QDateTime(QDate(2022, 2, 3), QTime(9, 5))),
              QStringLiteral("Workspace Manual-Backup 3-2-2022 9.5"));
    EXPECT_EQ(BackupName(QStringLiteral("P"), QDateTime(QDate(2022, 12, 31), QTime(23, 59))),
              QStringLiteral("P 31-12-2022 23.59"));

    // Reference time for every age case below.
    const QDateTime now(QDate(2022, 2, 10), QTime(12, 0));
    const struct {
        const char* name;
        int days;
        bool old;
    } cases[] = {
        {"Workspace Auto-Backup 3-2-2022 9.5", 7, false},  // exactly 7 days
        {"Workspace Auto-Backup 2-2-2022 23.59", 7, true},  // 8 days
        {"Any Prefix 2-2-2022 0.0", 8, false},
        {"Workspace Auto-Backup 10-2-2022 11.0", 0, false}, // today
        {"Workspace Auto-Backup 11-2-2022 11.0", 0, false}, // tomorrow is never old
        {"Workspace Auto-Backup 31-2-2021 9.5", 1, false},  // no such date
        {"Workspace Auto-Backup 3-2-2021 24.5", 1, false},  // no such time
        {"Workspace Auto-Backup 3-2-2021", 1, false},       // no time
        {"3-2-2021 9.5", 1, false},                         // no prefix
        {"my old stuff 2019", 1, false},
        {"Workspace Auto-Backup 3-2-2021 9.5 (2)", 1, false},
    };
    // Age is counted in calendar days between the name's date and now, not in elapsed hours: a
    // date seven days back is not older than 7 and one day earlier is. Names with any prefix
    // count, while names in the future or with an impossible date or time, no time, no prefix, or
    // a trailing " (2)" are never old.
    for (const auto& c : cases)
        EXPECT_EQ(BackupIsOlderThan(QString::fromUtf8(c.name), now, c.days), c.old) << c.name;

    // Only whole numbers of zero or more are accepted, with surrounding spaces trimmed; negatives,
    // words and a null string give no limit.
    EXPECT_EQ(BackupDayLimit(QStringLiteral("7")), 7);
    EXPECT_EQ(BackupDayLimit(QStringLiteral(" 0 ")), 0);
    EXPECT_EQ(BackupDayLimit(QStringLiteral("-1")), std::nullopt);
    EXPECT_EQ(BackupDayLimit(QStringLiteral("seven")), std::nullopt);
    EXPECT_EQ(BackupDayLimit(QString()), std::nullopt);
}

// A backup is a copy of the workspace with the project list added at its top as docsstore.cfg.
TEST(BackupStoreTest, BackupHoldsTheWorkspaceWithLinksAsLinksAndTheList) {
    Places p;
    test::MakeTree(p.Workspace, Old);
    test::TempHome::WriteFile(p.List, "%DOCSSTORE%\r\n");
    // With no backup yet, StorageUsed reports -1 rather than zero.
    EXPECT_EQ(p.Store.StorageUsed(), -1);

    // The name is the given prefix followed by the pinned clock's time.
    const TBackupResult made = p.Store.MakeBackup(QStringLiteral("Workspace Manual-Backup"));
    ASSERT_EQ(made.Status, TBackupStatus::Done);
    EXPECT_EQ(made.Name, QStringLiteral("Workspace Manual-Backup 3-2-2022 9.5"));
    Tree expected = Old;
    expected["docsstore.cfg"] = "%DOCSSTORE%\r\n";
    EXPECT_EQ(ReadTree(p.Backups + made.Name), expected);
    EXPECT_EQ(p.Store.List(), QStringList{made.Name});
    // Only file bytes count: 5 for old a, 5 for old b, 1 for c and 13 for the list; folders and
    // both links add nothing.
    EXPECT_EQ(p.Store.StorageUsed(), qint64(5 + 5 + 1 + 13));

    // Within the same minute: refused, the first one stays.
    test::TempHome::WriteFile(p.Workspace + QStringLiteral("/a.tabrino"), "changed");
    // The same prefix within the same minute gives the same name, so the store answers Exists
    // instead of overwriting.
    EXPECT_EQ(p.Store.MakeBackup(QStringLiteral("Workspace Manual-Backup")).Status,
              TBackupStatus::Exists);
    // The first backup still holds the old a.tabrino, not the changed one.
    EXPECT_EQ(ReadTree(p.Backups + made.Name), expected);
}

// Three failure kinds, each leaving no backup listed.
TEST(BackupStoreTest, FailuresLeaveNothingUnderABackupName) {
    {
        Places p;
        test::MakeTree(p.Workspace, Old);
        // The tree holds fewer than 100 bytes, yet this is refused, so the space check asks for
        // more than the bare file sizes.
        p.Store.FreeBytes = [](const QString&) { return qint64(100); };
        const TBackupResult r = p.Store.MakeBackup(QStringLiteral("B"));
        EXPECT_EQ(r.Status, TBackupStatus::NoSpace);
        EXPECT_TRUE(p.Store.List().isEmpty());
    }
    {
        // A workspace that already holds a project list: the list's copy would overwrite it.
        Places p;
        // The workspace already has a file with the list's name, so adding the list to the copy
        // clashes.
        test::MakeTree(p.Workspace, {{"docsstore.cfg", "mine"}});
        test::TempHome::WriteFile(p.List, "%DOCSSTORE%\r\n");
        EXPECT_EQ(p.Store.MakeBackup(QStringLiteral("B")).Status, TBackupStatus::CopyFailed);
        EXPECT_TRUE(p.Store.List().isEmpty());
        // Not even a hidden or partial folder is left in Backups.
        EXPECT_TRUE(QDir(p.Backups).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
    {
        // An unreadable file in the workspace.
        Places p;
        test::MakeTree(p.Workspace, Old);
        // Empty permissions make the file unreadable to its owner.
        QFile::setPermissions(p.Workspace + QStringLiteral("/sub/b.tabrino"), {});
        const TBackupResult r = p.Store.MakeBackup(QStringLiteral("B"));
        // Permissions are put back before any check so the temporary folder can still be removed.
        QFile::setPermissions(p.Workspace + QStringLiteral("/sub/b.tabrino"),
                              QFile::ReadOwner | QFile::WriteOwner);
        // Root reads files whatever their permission bits, so these checks hold only for other
        // users.
        if (::geteuid() != 0) {
            EXPECT_EQ(r.Status, TBackupStatus::CopyFailed);
            // Detail names the file that could not be copied.
            EXPECT_TRUE(r.Detail.endsWith(QStringLiteral("sub/b.tabrino"))) << r.Detail.toStdString();
            EXPECT_TRUE(p.Store.List().isEmpty());
        }
    }
}

// Here the workspace is the home folder and the data folder, with its backups, lies inside it.
TEST(BackupStoreTest, AWorkspaceHoldingTheDataFolderIsBackedUpWithoutTheBackups) {
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral(".local/share/Tabrino/"));
    QDir().mkpath(data);
    test::MakeTree(home.path(), {{"doc.tabrino", "d"}});
    BackupStore store({data + QStringLiteral("Backups/"), home.path(), data + QStringLiteral("docsstore.cfg")});
    const TBackupResult first = store.MakeBackup(QStringLiteral("First"));
    ASSERT_EQ(first.Status, TBackupStatus::Done);
    // Without the exclusion this second backup would contain the first one.
    const TBackupResult second = store.MakeBackup(QStringLiteral("Second"));
    ASSERT_EQ(second.Status, TBackupStatus::Done);
    const Tree copy = ReadTree(data + QStringLiteral("Backups/") + second.Name);
    EXPECT_EQ(copy.value("doc.tabrino"), "d");
    // No path in the copy may mention Backups at any depth.
    for (auto it = copy.cbegin(); it != copy.cend(); ++it)
        EXPECT_FALSE(it.key().contains("Backups")) << it.key().constData();
    // Restoring would replace the backups themselves.
    EXPECT_EQ(store.CheckRestore(data + QStringLiteral("Backups/") + first.Name),
              TBackupStatus::DataInside);
}

// Restore first saves the current workspace as a new backup, then replaces it from the source.
TEST(BackupStoreTest, RestoreKeepsTheOldWorkspaceAndNeverDeletesFirst) {
    Places p;
    test::MakeTree(p.Workspace, New);
    // The current list gets an extra entry so the kept backup can show the list as it was.
    test::TempHome::WriteFile(p.List, "%DOCSSTORE%\r\nnow $-|-$ 0 $-|-$ x $-|-$ \r\n");
    // The source lies outside the data folder, so CheckRestore accepts it.
    const QString source = p.Dir.filePath(QStringLiteral("elsewhere/backup"));
    Tree backup = Old;
    backup["docsstore.cfg"] = "%DOCSSTORE%\r\n";
    test::MakeTree(source, backup);

    QStringList added;
    // The callback is given the staging folder that holds the old workspace before it is kept,
    // which is where unsaved edits are written; here it adds one.
    const TBackupResult r = p.Store.Restore(source, QStringLiteral("Workspace Auto-Backup"),
                                            [&](const QString& staging) {
                                                added.append(staging);
                                                test::TempHome::WriteFile(staging + QStringLiteral("/a.tabrino"), "unsaved");
                                            });
    ASSERT_EQ(r.Status, TBackupStatus::Done) << r.Detail.toStdString();
    // The workspace matches Old exactly, without docsstore.cfg, because the backup's list was
    // moved to the data folder.
    EXPECT_EQ(ReadTree(p.Workspace), Old); // the list went to the data folder
    EXPECT_EQ(test::TempHome::ReadFile(p.List), "%DOCSSTORE%\r\n");
    // ListKept is false because the backup brought its own list.
    EXPECT_FALSE(r.ListKept);
    ASSERT_EQ(added.size(), 1);
    // The documents made after the backup are in the backup of the old workspace, with the
    // unsaved changes and the list as it was.
    EXPECT_EQ(r.Name, QStringLiteral("Workspace Auto-Backup 3-2-2022 9.5"));
    const Tree kept = ReadTree(p.Backups + r.Name);
    EXPECT_EQ(kept.value("made-later.tabrino"), "later");
    EXPECT_EQ(kept.value("a.tabrino"), "unsaved");
    EXPECT_EQ(kept.value("docsstore.cfg"), "%DOCSSTORE%\r\nnow $-|-$ 0 $-|-$ x $-|-$ \r\n");
    // The source backup is copied, not moved, so it is left as it was.
    EXPECT_EQ(ReadTree(source), backup);
    // The staging folder is gone once the restore is done.
    EXPECT_FALSE(QFileInfo::exists(p.Store.RestoreStaging()));

    // Again within the minute: the kept backup gets a number instead of failing, and a backup
    // without a list keeps the current one.
    const QString second = p.Dir.filePath(QStringLiteral("elsewhere/second"));
    test::MakeTree(second, New);
    // Called without a callback, so no unsaved edits are added.
    const TBackupResult again = p.Store.Restore(second, QStringLiteral("Workspace Auto-Backup"));
    ASSERT_EQ(again.Status, TBackupStatus::Done);
    // Unlike MakeBackup, a clash in the same minute adds " (2)" to the name.
    EXPECT_EQ(again.Name, QStringLiteral("Workspace Auto-Backup 3-2-2022 9.5 (2)"));
    EXPECT_TRUE(again.ListKept);
    EXPECT_EQ(ReadTree(p.Workspace), New);
    // This backup has no list, so the list from the first restore stays.
    EXPECT_EQ(test::TempHome::ReadFile(p.List), "%DOCSSTORE%\r\n");
}

// Refusals must leave the workspace untouched.
TEST(BackupStoreTest, RestoreRefusesFoldersThatWouldLoseData) {
    Places p;
    test::MakeTree(p.Workspace, Old);
    // An ordinary backup folder inside Backups, the one case that may be restored.
    QDir().mkpath(p.Backups + QStringLiteral("Some backup"));
    // The workspace, anything inside it, any folder above it, and the Backups and data folders are
    // refused; a missing path or an empty string is not a folder.
    const struct {
        QString folder;
        TBackupStatus status;
    } cases[] = {
        {p.Workspace, TBackupStatus::Refused},
        {p.Workspace + QStringLiteral("/sub"), TBackupStatus::Refused},
        {p.Dir.filePath(QStringLiteral("docs")), TBackupStatus::Refused},
        {p.Dir.path(), TBackupStatus::Refused},
        {p.Backups, TBackupStatus::Refused},
        {p.Data, TBackupStatus::Refused},
        {p.Dir.filePath(QStringLiteral("missing")), TBackupStatus::NotAFolder},
        {QString(), TBackupStatus::NotAFolder},
        {p.Backups + QStringLiteral("Some backup"), TBackupStatus::Done},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(p.Store.CheckRestore(c.folder), c.status) << c.folder.toStdString();
        // Restore runs only for refused cases, so the workspace must still equal Old afterwards.
        if (c.status != TBackupStatus::Done) {
            EXPECT_EQ(p.Store.Restore(c.folder, QStringLiteral("K")).Status, c.status);
        }
    }
    EXPECT_EQ(ReadTree(p.Workspace), Old);

    // Not enough room beside the workspace: nothing changes.
    p.Store.FreeBytes = [](const QString&) { return qint64(10); };
    const QString source = p.Dir.filePath(QStringLiteral("elsewhere"));
    test::MakeTree(source, New);
    EXPECT_EQ(p.Store.Restore(source, QStringLiteral("K")).Status, TBackupStatus::NoSpace);
    EXPECT_EQ(ReadTree(p.Workspace), Old);
    // No backup of the old workspace was kept, so only the prepared folder is listed.
    EXPECT_TRUE(p.Store.List() == QStringList{QStringLiteral("Some backup")});
}

// Only names that parse as dated and are old enough are removed.
TEST(BackupStoreTest, AgeRuleDeletesOnlyOldDatedBackups) {
    Places p;
    // Seven and eight calendar days after the two auto-backup dates.
    p.Clock = QDateTime(QDate(2022, 2, 10), QTime(12, 0));
    for (const char* name : {"Workspace Auto-Backup 3-2-2022 9.5", "Workspace Auto-Backup 2-2-2022 9.5",
                             "Workspace Manual-Backup 1-1-2020 0.0", "Foreign folder", "31-1-2020 oops"})
        QDir().mkpath(p.Backups + QString::fromUtf8(name));
    // A negative limit deletes nothing.
    EXPECT_TRUE(p.Store.DeleteOlderThan(-1).isEmpty());
    // The order of the results is not relied on, so both lists are sorted before comparing.
    QStringList deleted = p.Store.DeleteOlderThan(7);
    deleted.sort();
    EXPECT_EQ(deleted, (QStringList{QStringLiteral("Workspace Auto-Backup 2-2-2022 9.5"),
                                    QStringLiteral("Workspace Manual-Backup 1-1-2020 0.0")}));
    QStringList left = p.Store.List();
    left.sort();
    // The foreign folder and a name with a date but no prefix survive the age rule.
    EXPECT_EQ(left, (QStringList{QStringLiteral("31-1-2020 oops"), QStringLiteral("Foreign folder"),
                                 QStringLiteral("Workspace Auto-Backup 3-2-2022 9.5")}));

    // A foreign folder restores like any backup and deletes by name only.
    EXPECT_FALSE(p.Store.Delete(QStringLiteral("../data")));
    EXPECT_TRUE(p.Store.Delete(QStringLiteral("Foreign folder")));
}

// RemoveTree must delete links themselves and never what they point at.
TEST(TreeCopyTest, RemovingNeverFollowsLinks) {
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("outside"));
    test::MakeTree(outside, {{"keep.txt", "keep"}});
    const QString tree = dir.filePath(QStringLiteral("tree"));
    // One link nested in a subfolder and one at the top both point at the outside folder.
    test::MakeTree(tree, {{"x/y.txt", "y"}, {"x/out", "->" + outside.toUtf8()}, {"top", "->" + outside.toUtf8()}});
    RemoveTree(tree);
    EXPECT_FALSE(QFileInfo::exists(tree));
    // The outside folder still has its file after the tree is gone.
    EXPECT_EQ(ReadTree(outside), (Tree{{"keep.txt", "keep"}}));
    // A link given as the tree itself is removed as a link.
    QFile::link(outside, dir.filePath(QStringLiteral("alias")));
    RemoveTree(dir.filePath(QStringLiteral("alias")));
    EXPECT_EQ(ReadTree(outside), (Tree{{"keep.txt", "keep"}}));
}

} // namespace
} // namespace tabrino
