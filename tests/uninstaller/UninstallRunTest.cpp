/*
 * Drives UninstallRun through whole uninstalls in a real temporary home. FormCreate reads the
 * report and the switches and picks the first page, and UninstallClicked starts the timer. Each
 * Tick then runs one step in order: launchers, folders, the uninstall entry, then finishing. The
 * surface records the pages, progress and closing. The fixture replaces ErrorStream and
 * StartCommand, so errors from silent runs and the clean-up command built on Close are captured
 * rather than printed or run.
 */
#include "UninstallFixture.h"

#include "uninstaller/engine/InstallReport.h"

#include <QProcess>

using namespace tabrino;
using namespace tabrino::test;

namespace {

// Declaration order matters: home is built first, app takes its folders from it, and run is given
// surface, which is declared before it.
class UninstallRunTest : public ::testing::Test {
protected:
    TempHome home;
    Install app{home};
    RecordingSurface surface;
    UninstallRun run{surface};
    QStringList errors;
    QList<ShellCommand> commands;

    void SetUp() override {
        run.ErrorStream = [this](const QString& text) { errors.append(text); };
        // Records the clean-up command instead of starting it and reports that it started.
        run.StartCommand = [this](const ShellCommand& c) {
            commands.append(c);
            return true;
        };
    }

    UninstallRun::StartOutcome Start(const QStringList& parameters = {}) {
        return run.FormCreate(app.folder, parameters);
    }

    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            run.Tick();
    }
};

} // namespace

TEST_F(UninstallRunTest, InteractiveRunGoesThroughThePagesAndRemovesEverything) {
    app.Lay();
    ASSERT_FALSE(Start().End);
    EXPECT_EQ(surface.appName, app.name);
    EXPECT_TRUE(surface.dataOptionVisible);
    // An interactive run waits on page 1 and does not slide until Uninstall is clicked.
    EXPECT_EQ(run.CurrentPage, 1);
    EXPECT_TRUE(surface.slides.isEmpty());

    run.UninstallClicked();
    EXPECT_EQ(run.CurrentPage, 2);
    EXPECT_TRUE(surface.timerOn);
    EXPECT_FALSE(surface.uninstallVisible);
    EXPECT_FALSE(surface.closeVisible);

    // The first tick removes only the launchers; the folders are still there.
    run.Tick(); // launchers
    EXPECT_FALSE(QFile::exists(MenuLauncherPath(app.name)));
    EXPECT_FALSE(QFile::exists(DesktopLauncherPath(app.name)));
    EXPECT_TRUE(QFileInfo(app.folder).isDir());
    run.Tick(); // folders
    EXPECT_FALSE(QFileInfo::exists(app.folder));
    EXPECT_FALSE(QFileInfo::exists(app.data));
    EXPECT_TRUE(Install::EntryExists(app.name));
    // Busy shows at the third step and is hidden again when the fourth tick finishes.
    run.Tick(); // the entry
    EXPECT_TRUE(surface.busyVisible);
    EXPECT_FALSE(Install::EntryExists(app.name));
    EXPECT_EQ(run.CurrentPage, 2);
    run.Tick();
    // Progress goes in thirds, rounded: 0 when the steps begin, then 33, 67 and 100 after each of
    // the three steps (33.3 and 66.7 rounded).
    EXPECT_EQ(surface.progress, (QList<int>{0, 33, 67, 100}));
    EXPECT_EQ(run.CurrentPage, 3);
    EXPECT_FALSE(surface.timerOn);
    EXPECT_FALSE(surface.busyVisible);
    EXPECT_TRUE(surface.closeVisible);
    EXPECT_FALSE(surface.closedAfter);
    // Each pair is (new page, old page): 1 to 2 on Uninstall, then 2 to 3 when the run finishes.
    EXPECT_EQ(surface.slides, (QList<std::pair<int, int>>{{2, 1}, {3, 2}}));
    EXPECT_TRUE(surface.errors.isEmpty());
    EXPECT_EQ(run.ExitCode(), 0);

    // Close: nothing left to clean up, the window closes after 300 ms.
    run.CloseClicked();
    // With everything removed, no clean-up command is started.
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_EQ(surface.closedAfter, 300);
}

// A silent run skips page 1 and starts on page 2. -keepappdata clears RemoveProgramData, and
// silence also sets CloseAfterFinish.
TEST_F(UninstallRunTest, SilentKeepAppDataEndsAfterTheFourthTickWithoutCleanUp) {
    app.Lay();
    ASSERT_FALSE(Start({QStringLiteral("-SILENT"), QStringLiteral("-keepappdata")}).End);
    EXPECT_TRUE(run.Silent);
    EXPECT_TRUE(run.CloseAfterFinish);
    EXPECT_FALSE(run.RemoveProgramData);
    EXPECT_EQ(run.CurrentPage, 2);
    Ticks(3);
    EXPECT_FALSE(surface.closedAfter);
    run.Tick();
    // A silent finish closes the window with no delay, and the data folder's contents stay.
    EXPECT_EQ(surface.closedAfter, 0);
    EXPECT_EQ(run.ExitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(app.folder));
    EXPECT_TRUE(QFileInfo(app.data + QStringLiteral("/settings.cfg")).isFile());
    EXPECT_FALSE(Install::EntryExists(app.name));
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

// Each case lays the install again with new flags. 'True' leaves both launchers because only the
// exact values count, while '0' with '-1' removes only the desktop launcher.
TEST_F(UninstallRunTest, LaunchersFollowTheirFlagsAndTrueIsNotTrue) {
    const struct {
        const char* startMenu;
        const char* desktop;
        bool menuRemoved;
        bool desktopRemoved;
    } cases[] = {
        {"true", "false", true, false},
        {"True", "True", false, false},
        {"0", "-1", false, true},
    };
    for (const auto& c : cases) {
        app.startMenu = QLatin1String(c.startMenu);
        app.desktop = QLatin1String(c.desktop);
        app.Lay();
        RecordingSurface s;
        UninstallRun r(s);
        ASSERT_FALSE(r.FormCreate(app.folder, {}).End);
        r.UninstallClicked();
        // One tick is enough, since launchers are the first step.
        r.Tick();
        EXPECT_EQ(!QFile::exists(MenuLauncherPath(app.name)), c.menuRemoved) << c.startMenu;
        EXPECT_EQ(!QFile::exists(DesktopLauncherPath(app.name)), c.desktopRemoved) << c.desktop;
    }
}

// With no data folder the option is hidden but stays ticked, and the folders step must not touch
// other folders under the data home.
TEST_F(UninstallRunTest, MissingDataFolderHidesTheOptionAndOnlyTheInstallFolderGoes) {
    app.Lay(false);
    const QString neighbour = home.home + QStringLiteral("/.local/share/Other/keep.cfg");
    WriteFile(neighbour);
    // /start goes straight to page 2 without a click, and four ticks reach page 3.
    ASSERT_FALSE(Start({QStringLiteral("/start")}).End);
    EXPECT_FALSE(surface.dataOptionVisible);
    EXPECT_TRUE(run.RemoveProgramData); // still ticked
    Ticks(4);
    EXPECT_EQ(run.CurrentPage, 3);
    EXPECT_FALSE(QFileInfo::exists(app.folder));
    EXPECT_TRUE(QFile::exists(neighbour));
}

// A refused data folder makes step 2 fail before it removes anything. Step 3 still removes the
// entry, and the run ends on page 4 with exit code 1.
TEST_F(UninstallRunTest, AFailedStepTwoEndsOnPageFourAfterStepThreeRan) {
    // A data folder that may not be removed: the whole home folder.
    app.data = home.home;
    app.Lay(false);
    ASSERT_FALSE(Start({QStringLiteral("-silent")}).End);
    // Two ticks: the launchers, then the folders step that fails.
    Ticks(2);
    EXPECT_TRUE(run.UninstallFailed);
    // Nothing of step 2 was done once one folder was refused.
    EXPECT_TRUE(QFileInfo(app.folder).isDir());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(home.home)) << errors[0].toStdString();
    EXPECT_TRUE(Install::EntryExists(app.name));
    run.Tick(); // finishes, and still removes the entry
    EXPECT_EQ(run.CurrentPage, 4);
    EXPECT_FALSE(surface.busyVisible);
    EXPECT_FALSE(Install::EntryExists(app.name));
    // Progress stops at 67, the value after step 3; a failed finish adds no 100.
    EXPECT_EQ(surface.progress, (QList<int>{0, 33, 67}));
    EXPECT_EQ(surface.closedAfter, 0);
    EXPECT_EQ(run.ExitCode(), 1);
    // A file that TempHome wrote into the home shows the home folder was left untouched.
    EXPECT_TRUE(QFileInfo(home.home + QStringLiteral("/.config/user-dirs.dirs")).isFile());
}

// A folder that is only partly removable fails the run after everything else in step 2 has gone,
// and the error names the file that stayed.
TEST_F(UninstallRunTest, AFolderThatCannotBeRemovedFailsTheRun) {
    app.Lay();
    const QString stuck = app.folder + QStringLiteral("/in-use.bin");
    WriteFile(stuck);
    ImmutableFile guard(stuck);
    if (!guard.Set()) GTEST_SKIP() << "this file system cannot mark a file immutable";
    ASSERT_FALSE(Start({QStringLiteral("-start")}).End);
    Ticks(2);
    EXPECT_TRUE(run.UninstallFailed);
    EXPECT_FALSE(QFileInfo::exists(app.data)); // the rest of step 2 was done
    EXPECT_FALSE(QFileInfo::exists(app.folder + QStringLiteral("/testapp")));
    ASSERT_EQ(surface.errors.size(), 1);
    EXPECT_TRUE(surface.errors[0].contains(stuck));
    run.Tick();
    EXPECT_EQ(run.CurrentPage, 4);
    EXPECT_TRUE(surface.closeVisible);
    EXPECT_FALSE(Install::EntryExists(app.name));
    EXPECT_FALSE(surface.closedAfter); // an interactive run waits for Close
}

// A missing report ends the program with code 1. The error goes to a message box, or to
// ErrorStream when silent. A short report is shown, but an interactive run goes on.
TEST_F(UninstallRunTest, ReportsThatCannotStartTheRun) {
    // No report: an error, and the program ends (on standard error when silent).
    QDir().mkpath(app.folder);
    auto outcome = Start();
    EXPECT_TRUE(outcome.End);
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(surface.errors, QStringList{QStringLiteral(
                                  "The uninstaller cannot start as there is no Install Report "
                                  "file avalabile")});
    outcome = Start({QStringLiteral("-silent")});
    EXPECT_TRUE(outcome.End);
    EXPECT_EQ(errors.size(), 1);

    // A short report: the message, then page 1 without the name and without the switches.
    WriteFile(app.folder + QStringLiteral("/InstallReport.xml"),
              "1\n2\nAppName:X\nInstallPath:/x\n");
    surface.errors.clear();
    outcome = Start({QStringLiteral("-start")});
    EXPECT_FALSE(outcome.End);
    // The report stops after four lines, and the message is built with 5.
    EXPECT_EQ(surface.errors, QStringList{IncompleteReportMessage(5)});
    EXPECT_TRUE(surface.appName.isEmpty());
    // The switches are not applied after a short report, so -start slides to no page.
    EXPECT_TRUE(surface.slides.isEmpty());
    // A silent run cannot stop to show it: it ends with status 1, nothing removed.
    outcome = Start({QStringLiteral("-silent")});
    EXPECT_TRUE(outcome.End);
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(errors.last(), IncompleteReportMessage(5));
    EXPECT_TRUE(QFileInfo(app.folder).isDir());
}

// Names that are empty, hold a backslash or are '..' must not reach another key; the Other entry's
// Sub key survives each of them.
TEST_F(UninstallRunTest, EmptyOrCompoundNamesTouchNoOtherEntry) {
    WinReg::SetRegMode(2);
    const QString other = UninstallKeyPath(QStringLiteral("Other"));
    WinReg::WriteStringValue(QStringLiteral("DisplayName"), other + QStringLiteral("\\Sub"),
                             QStringLiteral("x"), HKEY_LOCAL_MACHINE);
    for (const char* name : {"", "Other\\Sub", "..", "Other\\"}) {
        RemoveUninstallRecord(QLatin1String(name));
        EXPECT_TRUE(WinReg::KeyExists(other + QStringLiteral("\\Sub"), HKEY_LOCAL_MACHINE)) << name;
    }
    // A plain name removes its whole key, while the parent Uninstall key stays.
    RemoveUninstallRecord(QStringLiteral("Other"));
    EXPECT_FALSE(WinReg::KeyExists(other, HKEY_LOCAL_MACHINE));
    EXPECT_TRUE(
        WinReg::KeyExists(QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"),
                          HKEY_LOCAL_MACHINE));
}

// The clean-up is a /bin/sh command. The folder must not appear in its second argument, so quotes,
// $(…), backticks or ; in the folder name cannot run as shell code.
TEST_F(UninstallRunTest, CloseStartsACleanUpThatNoPathCanEscape) {
    // A folder name full of what a shell would act on.
    const QString marker = home.root + QStringLiteral("/injected");
    app.folder = home.home + QStringLiteral("/Apps/a\"b'c $(touch ") + marker +
                 QStringLiteral(") `touch ") + marker + QStringLiteral("`; touch ") + marker;
    const QString outside = home.root + QStringLiteral("/outside/keep.txt");
    WriteFile(outside);
    WriteFile(app.folder + QStringLiteral("/left.bin"));
    ASSERT_TRUE(QFile::link(QFileInfo(outside).path(), app.folder + QStringLiteral("/link")));
    WriteFile(app.folder + QStringLiteral("/InstallReport.xml"), app.Report().toUtf8());
    ASSERT_FALSE(Start().End);
    // A zero delay lets the command do its work at once when the test runs it below.
    run.CleanupDelaySeconds = 0;
    run.CloseClicked();
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0].Program, QStringLiteral("/bin/sh"));
    EXPECT_FALSE(commands[0].Arguments[1].contains(app.folder));
    // The command really runs here: it must exit 0, remove the folder and everything in it, create
    // no marker, and not follow the link into the outside folder.
    EXPECT_EQ(QProcess::execute(commands[0].Program, commands[0].Arguments), 0);
    EXPECT_FALSE(QFileInfo::exists(app.folder));
    EXPECT_FALSE(QFileInfo::exists(marker));
    EXPECT_TRUE(QFile::exists(outside));

    // A folder that may not be removed gets no command at all.
    commands.clear();
    // With InstallPath pointing at the home, the folder is refused and Close starts no command.
    run.Options.InstallPath = home.home;
    run.CloseClicked();
    EXPECT_TRUE(commands.isEmpty());
}
