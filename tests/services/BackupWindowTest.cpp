/*
 * Drives the backup window end to end over a temporary home. BackupWindow makes the user's
 * workspace, writes real documents through the engine and counts finished background jobs through
 * JobFinished. Each test starts a copy with BackupNow or LoadBackup and waits until the count
 * reaches the number of jobs started so far. It then checks the workspace tree, the backup list
 * widget and the prompts the home recorded. The store's clock is pinned so backup names can be
 * checked exactly.
 */
#include "services/backups/TBackupForm.h"

#include "engine/file/DocumentImage.h"
#include "services/settings/SettingsIO.h"
#include "services/startup/AppFolders.h"

#include "TempHome.h"
#include "TreeFixtures.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

// A backup window over a temporary home whose workspace holds documents.
struct BackupWindow {
    test::TempHome Home;
    // Read from the temporary home's settings, so Home must be declared before it.
    QString Workspace = UserSettings().Workspace;
    QString Backups = Home.MakeAppData() + QStringLiteral("Backups/");
    std::unique_ptr<TBackupForm> Form;
    int Finished = 0;

    BackupWindow() {
        QDir().mkpath(Workspace);
        // The form is made only after the workspace exists.
        Form = std::make_unique<TBackupForm>();
        Form->Store().Now = [] { return QDateTime(QDate(2022, 2, 3), QTime(9, 5)); };
        // Wait depends on this counter, which never resets, so tests pass the total of jobs
        // started so far.
        Form->JobFinished = [this] { ++Finished; };
    }
    void Document(const QString& name, const QString& cell) {
        EngineScope scope(&Home.Prompts);
        // The cell holds the document's own name, so each file differs and a reloaded document can
        // be told apart.
        Mgr::SetCell(cell, 0, 0, false);
        ASSERT_TRUE(WriteDocumentImage(TakeDocumentImage(Mgr::Doc()), Workspace + name).Written);
    }
    // Waits for the copy started last.
    bool Wait(int jobs) { return QTest::qWaitFor([&] { return Finished >= jobs; }, 20000); }
};

// Back up, delete one document, restore, and find all three again.
TEST(BackupWindowTest, ANewUserBacksUpDeletesARestoresAndFindsAllThree) {
    BackupWindow w;
    for (const char* name : {"database0.tabrino", "database1.tabrino", "database2.tabrino"})
        w.Document(QString::fromUtf8(name), QString::fromUtf8(name));
    const test::Tree before = test::ReadTree(w.Workspace);

    ASSERT_TRUE(w.Form->BackupNow(0));
    // The buttons are off while the copy runs; a second request is refused.
    auto* now = w.Form->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now->isEnabled());
    // A second request while the copy runs is refused and starts nothing.
    EXPECT_FALSE(w.Form->BackupNow(0));
    ASSERT_TRUE(w.Wait(1));
    EXPECT_TRUE(now->isEnabled());
    ASSERT_EQ(w.Form->List()->count(), 1);
    const QString name = w.Form->List()->item(0)->text();
    EXPECT_EQ(name, QStringLiteral("Workspace Manual-Backup 3-2-2022 9.5"));
    // Once a backup exists the storage text is a real figure rather than "NaN".
    EXPECT_NE(w.Form->StorageText(), QStringLiteral("NaN"));

    QFile::remove(w.Workspace + QStringLiteral("database1.tabrino"));
    // The open document has unsaved changes: they go into the backup of the old workspace.
    Mgr::Doc().CurrentDocument = w.Workspace + QStringLiteral("database0.tabrino");
    Mgr::SetCell(QStringLiteral("unsaved"), 0, 0, false);
    Mgr::ChangesMade();
    // The single reload question is answered Yes.
    w.Home.Prompts.DialogAnswers = {mrYes}; // reload the document
    // One minute later, so the kept backup's name ends in 9.6, as checked below.
    w.Form->Store().Now = [] { return QDateTime(QDate(2022, 2, 3), QTime(9, 6)); };
    ASSERT_TRUE(w.Form->LoadBackup(w.Backups + name));
    ASSERT_TRUE(w.Wait(2));
    // The deleted database1 is back and every file matches the first state.
    EXPECT_EQ(test::ReadTree(w.Workspace), before);
    ASSERT_EQ(w.Home.Prompts.Asked.size(), 1);
    EXPECT_EQ(w.Home.Prompts.Asked[0].Caption, QStringLiteral("Reload open docuemnt?"));
    // The reloaded document shows its saved cell, not the unsaved edit.
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QStringLiteral("database0.tabrino"));
    EXPECT_FALSE(Mgr::Doc().DocumentModified);
    const QString kept = w.Backups + QStringLiteral("Workspace Auto-Backup 3-2-2022 9.6/database0.tabrino");
    // The unsaved edit went into the backup of the old workspace.
    EXPECT_TRUE(test::TempHome::ReadFile(kept).contains("unsaved"));
    EXPECT_EQ(w.Form->List()->count(), 2);
}

// Each refusal shows one prompt and leaves the workspace as it was.
TEST(BackupWindowTest, RefusalsAndShortSpaceAreShownAndChangeNothing) {
    BackupWindow w;
    w.Document(QStringLiteral("a.tabrino"), QStringLiteral("a"));
    const test::Tree before = test::ReadTree(w.Workspace);
    QDir().mkpath(w.Backups);
    const struct {
        QString folder;
        const char* says;
    } cases[] = {
        {w.Workspace, "cannot be loaded as a backup"},
        {QFileInfo(QDir::cleanPath(w.Workspace)).absolutePath(), "cannot be loaded as a backup"},
        {w.Backups, "cannot be loaded as a backup"},
        {w.Home.Path(QStringLiteral("missing")), "Error creating directory. E3 Path: "},
    };
    // LoadBackup returns false for each case and starts no job.
    for (const auto& c : cases) {
        w.Home.Prompts.Asked.clear();
        EXPECT_FALSE(w.Form->LoadBackup(c.folder));
        ASSERT_EQ(w.Home.Prompts.Asked.size(), 1) << c.folder.toStdString();
        EXPECT_TRUE(w.Home.Prompts.Asked[0].Text.contains(QString::fromUtf8(c.says)))
            << w.Home.Prompts.Asked[0].Text.toStdString();
    }
    EXPECT_EQ(test::ReadTree(w.Workspace), before);

    w.Home.Prompts.Asked.clear();
    // No free space, so the copy fails in the background.
    w.Form->Store().FreeBytes = [](const QString&) { return qint64(0); };
    // The job starts and reports its failure when it ends, with one prompt whose text ends in "
    // E8".
    ASSERT_TRUE(w.Form->BackupNow(1));
    ASSERT_TRUE(w.Wait(1));
    ASSERT_EQ(w.Home.Prompts.Asked.size(), 1);
    EXPECT_TRUE(w.Home.Prompts.Asked[0].Text.endsWith(QStringLiteral(" E8")));
    EXPECT_EQ(w.Form->List()->count(), 0);
}

// Each slider value sets the timer and is saved to the settings file straight away.
TEST(BackupWindowTest, ThePeriodIsWrittenAtOnceAndDrivesTheTimer) {
    BackupWindow w;
    auto* period = w.Form->findChild<QSlider*>(QStringLiteral("AutoSaveInterval"));
    ASSERT_NE(period, nullptr);
    const struct {
        int value;
        bool active;
        int interval;
    } cases[] = {{0, true, 300000}, {4, true, 7200000}, {-1, false, 7200000}, {2, true, 1800000}};
    for (const auto& c : cases) {
        period->setValue(c.value);
        EXPECT_EQ(w.Form->BackupTM().isActive(), c.active) << c.value;
        EXPECT_EQ(w.Form->BackupTM().interval(), c.interval) << c.value;
        // Written to the settings file at once.
        ResetUserSettings();
        SettingsIO(false);
        EXPECT_EQ(UserSettings().BackupInterval, c.value);
    }
}

} // namespace
} // namespace tabrino
