/*
 * Tests the text form of the user settings and how it is read and written. SettingsFile::Lines
 * turns a TUserSettings into 31 "Name: value" lines. ApplyLines reads them back in order, returns
 * how many it applied and stops at the first one it cannot use. SettingsIO reads or writes the
 * file under a temporary home's app data folder, queuing a message or showing a prompt when the
 * file is short or cannot be saved. The reset of the grid settings is checked last.
 */
#include "services/settings/SettingsFile.h"
#include "services/settings/SettingsIO.h"
#include "services/styles/InterfaceStyles.h"

#include "TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

// This style check is passed to ApplyLines, so a theme line is accepted only if InterfaceStyles
// knows the name.
bool AnyStyle(const QString& name) { return InterfaceStyles::Exists(name); }

// Builds file bytes the way the program writes them: UTF-8, with every line ending in CRLF, the
// last one included.
QByteArray FileOf(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

TEST(SettingsFileTest, WritesAndReadsBackEveryValue) {
    TUserSettings written;
    written.Workspace = QStringLiteral("/home/u/Work/");
    written.Theme = QStringLiteral("Glow");
    written.ScrollMultiplier = 12;
    written.BottomPane = false;
    written.AutoSaveInterval = 60000;
    written.EditorMethod = 0;
    written.BackupInterval = 3;
    written.ColorID = 5;
    written.ThemeIDSelection = 4;
    written.AutoDeleteBackupDays = QStringLiteral("30");
    written.MinimisedMenu = true;
    written.NotificationSound = -1;
    written.CheckUpdatesAtStartup = true;
    const QStringList lines = SettingsFile::Lines(written);
    ASSERT_EQ(lines.size(), 31);
    EXPECT_EQ(lines[0], u"WORKSPACE: /home/u/Work/");
    EXPECT_EQ(lines[3], u"Hide Bottom Pane: false");
    EXPECT_EQ(lines[30], u"Check for updates at startup: true");

    TUserSettings read;
    // All 31 lines apply, and writing the read values again gives the same lines, so no value is
    // lost or changed on the way.
    EXPECT_EQ(SettingsFile::ApplyLines(lines, read, AnyStyle), 31);
    EXPECT_EQ(SettingsFile::Lines(read), lines);
}

TEST(SettingsFileTest, ReadsBooleansAndLongWorkspacePathsWhole) {
    // Only the exact lowercase "true", "1" and "-1" read as true. Any other text, including "True"
    // and the empty string, reads as false.
    for (const auto& [text, value] : {std::pair{"true", true}, {"1", true}, {"-1", true},
                                      {"True", false}, {"yes", false}, {"", false}})
        EXPECT_EQ(SettingsFile::ReadBoolean(QString::fromLatin1(text)), value) << text;

    // A workspace longer than 100 characters, with a blank and a ": " inside, stays the same
    // folder after a write and a read.
    for (const QString& path : {u'/' + QString(119, u'w'), QStringLiteral("/home/u/My: Documents/") + QString(300, u'x') + u'/'}) {
        TUserSettings written;
        written.Workspace = path;
        TUserSettings read;
        EXPECT_EQ(SettingsFile::ApplyLines(SettingsFile::Lines(written), read, AnyStyle), 31);
        // A path without a final slash comes back with one added. The rest of the path, blanks and
        // ": " included, comes back whole.
        EXPECT_EQ(read.Workspace, path.endsWith(u'/') ? path : path + u'/');
    }
}

TEST(SettingsFileTest, StopsAtTheFirstBadLineKeepingWhatCameBefore) {
    const struct {
        int badLine; // 0-based
        QString text;
    } cases[] = {
        {1, QStringLiteral("Theme: No Such Style")},
        {2, QStringLiteral("Scroll Multiplier: five")},
        {16, QStringLiteral("Color ID: ")},
    };
    for (const auto& c : cases) {
        TUserSettings source;
        source.Workspace = QStringLiteral("/from/file/");
        source.DisableUndoAndRedo = true; // line 6, after every bad line but the last
        QStringList lines = SettingsFile::Lines(source);
        lines[c.badLine] = c.text;
        TUserSettings read;
        // ApplyLines returns the bad line's index, which equals the number of good lines before
        // it. Those lines stay applied.
        EXPECT_EQ(SettingsFile::ApplyLines(lines, read, AnyStyle), c.badLine) << c.text.toStdString();
        EXPECT_EQ(read.Workspace, u"/from/file/");
        // The undo line at index 6 is read only when the bad line comes after it, as with index
        // 16.
        EXPECT_EQ(read.DisableUndoAndRedo, c.badLine > 5) << c.text.toStdString();
        // Theme is the default "Windows" either way: it is rejected at index 1, or read from a
        // source that held the default.
        EXPECT_EQ(read.Theme, u"Windows");
    }
}

TEST(SettingsFileTest, AShortFileIsAppliedQueuesMessage91AndIsRewrittenWhole) {
    test::TempHome home;
    const QString path = home.MakeAppData() + QStringLiteral("useroptions.cfg");
    TUserSettings older;
    older.ScrollMultiplier = 9;
    older.NotificationSound = 1; // line 30, the last one an older version wrote
    QStringList lines = SettingsFile::Lines(older);
    // Dropping the last line leaves the 30 lines an older file had.
    lines.removeLast();
    test::TempHome::WriteFile(path, FileOf(lines));

    // Reading applies the 30 lines, queues a minimised message and rewrites the file whole, with
    // the missing line at its default.
    SettingsIO(false);
    EXPECT_EQ(UserSettings().ScrollMultiplier, 9);
    EXPECT_EQ(UserSettings().NotificationSound, 1);
    const auto& slots = home.Engine.Queue().Slots();
    EXPECT_TRUE(slots[0].Text.startsWith(u"The apps settings are corrupted \r"));
    EXPECT_TRUE(slots[0].Minimised);
    const QByteArray rewritten = test::TempHome::ReadFile(path);
    // 31 line ends mean 31 lines, the last one holding the default "false".
    EXPECT_EQ(rewritten.count("\r\n"), 31);
    EXPECT_TRUE(rewritten.endsWith("Check for updates at startup: false\r\n"));
}

TEST(SettingsFileTest, MissingFileKeepsDefaultsAndUnwritableFolderWarns) {
    test::TempHome home;
    SettingsIO(false);
    // With no file the defaults stay, here an auto-save interval of 300000, and no prompt is
    // shown.
    EXPECT_EQ(UserSettings().AutoSaveInterval, 300000);
    EXPECT_TRUE(home.Prompts.Asked.isEmpty());

    // The data folder's parent is a file: the folder cannot be made.
    test::TempHome::WriteFile(home.Path(QStringLiteral("data")), "not a folder");
    // SettingsIO(true) reports failure and shows exactly one prompt.
    EXPECT_FALSE(SettingsIO(true));
    ASSERT_EQ(home.Prompts.Asked.size(), 1);
    EXPECT_EQ(home.Prompts.Asked[0].Caption, u"Eroare");
    EXPECT_EQ(home.Prompts.Asked[0].Text, u"Could not save user settings!");
}

TEST(SettingsFileTest, GridSettingsResetLeavesNumberBoxLinesAndBoldAlone) {
    TGridSettings g;
    g.Sheet.Colons = 3;
    g.Sheet.EnableNumberBoxLines = true;
    g.Font.InfoTextBold = true;
    g.Colors.BackGround = 0x123456;
    // SetDefaultSettings returns every field to its default except number box lines and info text
    // bold, which keep the values set above.
    SetDefaultSettings(g);
    TGridSettings expected;
    expected.Sheet.EnableNumberBoxLines = true;
    expected.Font.InfoTextBold = true;
    EXPECT_EQ(g, expected);
}

} // namespace
} // namespace tabrino
