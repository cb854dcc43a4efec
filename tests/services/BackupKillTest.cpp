// The backup, the restore and the document write killed (SIGKILL) at every point they pass: a
// child process runs each and kills itself at its n-th hook, for n = 1, 2, ... until it
// finishes. Whatever n, nothing is lost: the workspace is the old or the restored one, whole;
// every named backup is a whole copy; the document file is the old or the new one, whole.
#include "engine/file/DocumentImage.h"
#include "engine/grid/Mgr.h"
#include "services/backups/BackupStore.h"

#include "TempHome.h"
#include "TreeFixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

using test::ReadTree;
using test::Tree;

// Old is the workspace every run starts from and Saved the tree held in the backup being restored;
// each list below pairs with its tree.
const Tree Old = {{"a.tabrino", "old a"}, {"sub/b.tabrino", "old b"}, {"sub/c", "<dir>"},
                  {"link", "->a.tabrino"}, {"z.txt", QByteArray(200000, 'z')}};
const Tree Saved = {{"a.tabrino", "saved a"}, {"later.tabrino", "later"}, {"link", "->later.tabrino"}};
// Contents of docsstore.cfg in the data folder; a backup holds its list next to the tree.
const QByteArray OldList = "%DOCSSTORE%\r\nold $-|-$ 0 $-|-$ /x $-|-$ \r\n";
const QByteArray SavedList = "%DOCSSTORE%\r\nsaved $-|-$ 1 $-|-$ /y $-|-$ \r\n";

// Every iteration builds a new KillPlaces with its own temporary folder, so nothing left by a
// killed child reaches the next run; Data ends in '/', so Backups and List are plain
// concatenations.
struct KillPlaces {
    QTemporaryDir Dir;
    QString Data = Dir.filePath(QStringLiteral("data/"));
    QString Workspace = Dir.filePath(QStringLiteral("docs/Tabrino"));
    QString Backups = Data + QStringLiteral("Backups/");
    QString List = Data + QStringLiteral("docsstore.cfg");

    // A fixed clock makes backup names the same in every run; each call returns a fresh store over
    // the same paths.
    BackupStore Store() const {
        BackupStore store({Backups, Workspace, List});
        store.Now = [] { return QDateTime(QDate(2022, 2, 3), QTime(9, 5)); };
        return store;
    }
};

// A whole backup is the workspace tree plus the list file at its root.
Tree WithList(Tree tree, const QByteArray& list) {
    tree["docsstore.cfg"] = list;
    return tree;
}

// RunKilledAt is true when the child died at hook n, false when it finished before reaching it;
// the loop stops at the first run that finishes.
TEST(BackupKillTest, BackupKilledAnywhereLeavesNoPartialBackup) {
    int n = 1;
    for (;; ++n) {
        KillPlaces p;
        QDir().mkpath(p.Data);
        test::MakeTree(p.Workspace, Old);
        test::TempHome::WriteFile(p.List, OldList);
        const bool killed = test::RunKilledAt(n, [&](const std::function<void()>& hook) {
            BackupStore store = p.Store();
            // Every hook kind counts, so each step of the backup is a place to be killed.
            store.Hook = [&](TBackupHook) { hook(); };
            store.MakeBackup(QStringLiteral("Workspace Manual-Backup"));
        });
        BackupStore store = p.Store();
        EXPECT_EQ(ReadTree(p.Workspace), Old) << "killed at " << n;
        // Any backup the store lists must be a complete copy, whatever n was.
        for (const QString& name : store.List())
            EXPECT_EQ(ReadTree(p.Backups + name), WithList(Old, OldList)) << "killed at " << n;
        // After clean-up, the folder holds exactly the listed backups, hidden entries included.
        store.RemoveLeftovers();
        const QStringList all = QDir(p.Backups).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(all, store.List()) << "killed at " << n;
        if (!killed) {
            EXPECT_EQ(store.List().size(), 1);
            break;
        }
    }
    EXPECT_GT(n, 6); // every entry and step was a point of the kill
}

TEST(BackupKillTest, RestoreKilledAnywhereLeavesTheOldOrTheRestoredWorkspace) {
    int n = 1;
    for (;; ++n) {
        KillPlaces p;
        QDir().mkpath(p.Data);
        test::MakeTree(p.Workspace, Old);
        test::TempHome::WriteFile(p.List, OldList);
        // This backup already exists before the restore and holds Saved with SavedList.
        const QString backup = p.Backups + QStringLiteral("Workspace Manual-Backup 1-2-2022 8.0");
        test::MakeTree(backup, WithList(Saved, SavedList));
        const bool killed = test::RunKilledAt(n, [&](const std::function<void()>& hook) {
            BackupStore store = p.Store();
            store.Hook = [&](TBackupHook) { hook(); };
            store.Restore(backup, QStringLiteral("Workspace Auto-Backup"));
        });
        // The same check runs before and after RemoveLeftovers, since both states must be whole.
        const auto check = [&](const char* when) {
            const Tree now = ReadTree(p.Workspace);
            EXPECT_TRUE(now == Old || now == Saved) << when << " killed at " << n;
            const QByteArray list = test::TempHome::ReadFile(p.List);
            EXPECT_TRUE(list == OldList || list == SavedList) << when << " killed at " << n;
            BackupStore store = p.Store();
            for (const QString& name : store.List()) {
                const Tree kept = ReadTree(p.Backups + name);
                EXPECT_TRUE(kept == WithList(Old, OldList) || kept == WithList(Saved, SavedList))
                    << when << " killed at " << n << " in " << name.toStdString();
            }
            // Once the workspace is replaced, the old one is kept under a name.
            if (now == Saved) {
                // Two: the backup restored from, plus the one holding Old.
                EXPECT_EQ(store.List().size(), 2) << when << " killed at " << n;
            }
        };
        check("before clean-up");
        p.Store().RemoveLeftovers();
        check("after clean-up");
        // Clean-up also removes the restore's staging folder.
        EXPECT_FALSE(QFileInfo::exists(p.Store().RestoreStaging()));
        if (!killed) {
            EXPECT_EQ(ReadTree(p.Workspace), Saved);
            EXPECT_EQ(test::TempHome::ReadFile(p.List), SavedList);
            break;
        }
    }
    EXPECT_GT(n, 10);
}

TEST(BackupKillTest, DocumentWriteKilledAnywhereLeavesTheOldOrTheNewFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.tabrino"));
    // 20000 lines, each with one text in column y % 3, so the file takes many writes.
    const auto fill = [](const QString& text) {
        Mgr::ArraySize() = {3, 20000};
        Mgr::SetArrayLimits();
        for (int y = 0; y < 20000; ++y)
            Mgr::Doc().Cells.SetText(y, y % 3, text + QString::number(y));
    };
    QByteArray oldBytes, newBytes;
    {
        test::TempHome home;
        fill(QStringLiteral("old"));
        ASSERT_TRUE(WriteDocumentImage(TakeDocumentImage(Mgr::Doc()), path).Written);
        oldBytes = test::TempHome::ReadFile(path);
        fill(QStringLiteral("new"));
        const QString other = dir.filePath(QStringLiteral("new.tabrino"));
        ASSERT_TRUE(WriteDocumentImage(TakeDocumentImage(Mgr::Doc()), other).Written);
        newBytes = test::TempHome::ReadFile(other);
        QFile::remove(other);
    }
    // The two images must differ, or the check could not tell them apart.
    ASSERT_NE(oldBytes, newBytes);
    int n = 1;
    for (;; ++n) {
        // Every run starts from the old file.
        QFile::remove(path);
        test::TempHome::WriteFile(path, oldBytes);
        const bool killed = test::RunKilledAt(n, [&](const std::function<void()>& hook) {
            test::TempHome home;
            fill(QStringLiteral("new"));
            // Each write step calls the hook, so the child can be killed at any one of them.
            WriteDocumentImage(TakeDocumentImage(Mgr::Doc()), path, [&](TWriteStep) { hook(); });
        });
        const QByteArray now = test::TempHome::ReadFile(path);
        EXPECT_TRUE(now == oldBytes || now == newBytes) << "killed at " << n;
        if (!killed) {
            EXPECT_EQ(now, newBytes);
            break;
        }
    }
    // Five hooks, so the run at n = 6 is the first to finish.
    EXPECT_EQ(n, 6); // opened, header, lines, committed, folder synced, then done
}

} // namespace
} // namespace tabrino
