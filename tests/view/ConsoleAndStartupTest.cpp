/*
 * Drives the debug console and the editor's startup sequence through their public entry points and
 * checks what they leave behind. The console test types lines into the command box and reads back
 * the output text, the grid cells reached through Mgr and the command history. The startup fixture
 * replaces EndProgram, so an ending start only records its exit code, and places the executable
 * path inside a temporary home. Each startup test calls Start with an argument list, then waits
 * with EXPECT_EVENTUALLY for the main window. Mgr's document is static state that every test
 * reads, writes and clears directly.
 */
#include "view/console/TCommandForm.h"
#include "view/main/EditorStartup.h"
#include "view/main/Ribbon.h"
#include "view/main/TGUI.h"

#include "engine/grid/Mgr.h"
#include "services/startup/AppFolders.h"
#include "services/startup/TInitScreen.h"

#include "services/TempHome.h"
#include "view/messages/MessageCenter.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include "view/WaitFor.h"

#include <gtest/gtest.h>

namespace tabrino {
namespace {

// Sets the text and presses Return, so the command runs through the same key handling a user
// triggers.
void RunLine(TCommandForm& console, const QString& command) {
    console.CommandBox()->setText(command);
    QTest::keyClick(console.CommandBox(), Qt::Key_Return);
}

TEST(CommandFormTest, RunsCommandsShowsMarkupAndKeepsHistory) {
    test::TempHome home;
    TCommandForm console;
    // It opens with its greeting: the block-letter name, the title and the version.
    const QStringList greeting = console.OutputText().split(u'\n');
    ASSERT_EQ(greeting, TCommandForm::Greeting());
    EXPECT_EQ(greeting.mid(0, 2), (QStringList{QString(), QString()}));
    EXPECT_EQ(greeting.indexOf(QStringLiteral("Tabrino Debug Terminal")), 7);
    EXPECT_EQ(greeting.at(9), QString(50, u'='));
    EXPECT_EQ(greeting.at(10), u"Version 0.42.0");
    for (int i = 2; i < 5; ++i) {
        EXPECT_FALSE(greeting.at(i).trimmed().isEmpty());
        // Streaming the code point makes a failure name the character that is not one of the
        // allowed block characters.
        for (const QChar c : greeting.at(i)) EXPECT_TRUE(QStringLiteral(" ▒▐█▀▄░").contains(c)) << int(c.unicode());
    }
    RunLine(console, QStringLiteral("echo Hello World"));
    // Each command's result is appended after an empty line, so the output becomes the greeting, a
    // blank line, then the echoed text.
    EXPECT_EQ(console.OutputText(), greeting.join(u'\n') + QStringLiteral("\n\nHello World"));
    RunLine(console, QStringLiteral("setcell 2 5 abc"));
    // setcell takes the column before the line, while GetCell takes the line first: "setcell 2 5"
    // is read back as GetCell(5, 2).
    EXPECT_EQ(Mgr::GetCell(5, 2, true), u"abc");
    EXPECT_FALSE(Mgr::Doc().SnapshotRequested); // taken right after the command
    // Two colour components are one too few. The console reports the failure, with its code, at
    // the end of the output instead of applying a colour.
    RunLine(console, QStringLiteral("color 255 0"));
    EXPECT_TRUE(console.OutputText().endsWith(u" > EXCEPTION OCCURED! COMMAND FAILED. E5"));
    RunLine(console, QStringLiteral("color 255 0 0"));
    EXPECT_TRUE(console.OutputText().endsWith(u"Color Applied Successfully!"));
    // The failed command still counts: echo, setcell and both color lines make four.
    EXPECT_EQ(console.History().size(), 4);

    // Up walks back from the newest entry and Down walks forward again, so Up, Up, Down lands on
    // the newest command once more.
    QTest::keyClick(console.CommandBox(), Qt::Key_Up);
    EXPECT_EQ(console.CommandBox()->text(), u"color 255 0 0");
    QTest::keyClick(console.CommandBox(), Qt::Key_Up);
    EXPECT_EQ(console.CommandBox()->text(), u"color 255 0");
    QTest::keyClick(console.CommandBox(), Qt::Key_Down);
    EXPECT_EQ(console.CommandBox()->text(), u"color 255 0 0");

    // cls empties only the output. History keeps its entries until clear_history, which then
    // leaves just its own marker in the output.
    RunLine(console, QStringLiteral("cls"));
    EXPECT_TRUE(console.OutputText().isEmpty());
    RunLine(console, QStringLiteral("clear_history"));
    EXPECT_TRUE(console.History().isEmpty());
    EXPECT_EQ(console.OutputText(), u"#CLHIS");
    RunLine(console, QString()); // an empty box does nothing
    EXPECT_TRUE(console.History().isEmpty());
}

// SetUp runs before each test. Capturing EndProgram keeps the test process alive and lets a test
// check whether startup tried to end the program.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Startup.EndProgram = [this](int code) { Ended = code; };
        Startup.ExecutablePath = Home.Path(QStringLiteral("bin/tabrino"));
    }
    test::TempHome Home;
    EditorStartup Startup;
    // -1 means EndProgram was never called.
    int Ended = -1;
};

TEST_F(StartupTest, DebugStartsAtOnceWithTheDebugPage) {
    // The app data folder is made first, so this run is not a first run and no welcome window is
    // expected. Compare the next test, which skips this step.
    Home.MakeAppData();
    ASSERT_TRUE(Startup.Start({QStringLiteral("/debug")}));
    EXPECT_TRUE(Startup.Gui().isVisible());
    EXPECT_FALSE(Startup.InitScreen().isVisible());
    EXPECT_TRUE(Startup.Gui().MenuHold().VisibleTabs().contains(QStringLiteral(" Debug ")));
    EXPECT_TRUE(Startup.Gui().Timers().Running());
    // With /debug there is no startup screen. The main window shows at once with its timers
    // running, and the HideMForm timer stays idle.
    EXPECT_FALSE(Startup.Gui().Timers().HideMForm.isActive());
    // No remembered document: the workspace's default document, empty.
    EXPECT_EQ(Mgr::Doc().CurrentDocument,
              Home.Path(QStringLiteral("docs/Tabrino/database.tabrino")));
}

TEST_F(StartupTest, FirstQuickRunWaitsForTheWelcomeWindowThenOpensOnce) {
    // Without app data, /quick only shows the welcome window. The startup screen's load timer does
    // not run and the app data folder does not exist until the choices are given.
    ASSERT_TRUE(Startup.Start({QStringLiteral("/quick")}));
    TWelcomeForm* welcome = Startup.Welcome();
    ASSERT_NE(welcome, nullptr);
    if (welcome != nullptr) {
        EXPECT_TRUE(welcome->isVisible());
    }
    EXPECT_FALSE(Startup.InitScreen().LoadTM().isActive()); // nothing ticks while it waits
    EXPECT_FALSE(Startup.Gui().isVisible());
    EXPECT_FALSE(QFileInfo::exists(AppData()));

    WelcomeChoices choices;
    choices.FileAssociations = false;
    choices.OpenLastDocument = false;
    choices.CheckForUpdates = true;
    // Finishing the welcome creates the folders, queues the theme hint and opens the main window.
    // Each choice maps onto a setting or a timer: OpenLastDocument false clears
    // AutoOpenLastDocument, and CheckForUpdates arms DelayedUpdateCheck.
    Startup.WelcomeFinish(choices);
    EXPECT_TRUE(QFileInfo(AppData() + QStringLiteral("Temp")).isDir());
    EXPECT_EQ(Startup.Gui().Messages().Lines().first(),
              u"ℹ Welcome! Did you know, you can select a program theme in settings.");
    EXPECT_EVENTUALLY(Startup.Gui().isVisible());
    EXPECT_EQ(Startup.LanguageLoads(), 2);
    EXPECT_FALSE(UserSettings().AutoOpenLastDocument);
    EXPECT_TRUE(Startup.Gui().Timers().DelayedUpdateCheck.isActive());
    EXPECT_EQ(Ended, -1);
}

TEST_F(StartupTest, TheStartupScreenRunsToTheMainWindow) {
    Home.MakeAppData();
    // With no arguments the startup screen shows first. Its load timer drives progress to 100,
    // then the screen hides as the main window appears.
    ASSERT_TRUE(Startup.Start({}));
    EXPECT_TRUE(Startup.InitScreen().isVisible());
    EXPECT_EVENTUALLY(Startup.Gui().isVisible());
    EXPECT_FALSE(Startup.InitScreen().isVisible());
    EXPECT_FALSE(Startup.InitScreen().LoadTM().isActive());
    EXPECT_EQ(Startup.InitScreen().Progress(), 100);
}

TEST_F(StartupTest, SavesOnCloseAndReopensTheLastDocumentNextTime) {
    Home.MakeAppData();
    const QString path = Home.Path(QStringLiteral("plans.tabrino"));
    // The file must exist before Start, which gets its path together with /quick and opens it
    // directly.
    ASSERT_TRUE(Mgr::WriteSaveData(path, true));
    ASSERT_TRUE(Startup.Start({path, QStringLiteral("/quick")}));
    EXPECT_EQ(Mgr::Doc().CurrentDocument, path);
    Mgr::SetCell(QStringLiteral("kept across runs"), 3, 1, false);
    Mgr::ChangesMade();
    // The close asks whether to save changes. The scripted yes saves, and close returning true
    // with DocumentModified cleared proves the save ran.
    Home.Prompts.DialogAnswers = {mrYes}; // "Save Changes?"
    EXPECT_TRUE(Startup.Gui().close());
    EXPECT_FALSE(Mgr::Doc().DocumentModified);

    // The next run, without arguments, opens the remembered document.
    Mgr::ClearDataBase();
    EditorStartup next;
    next.EndProgram = [](int) {};
    // No path is given this time, so the document opened is the one the first run remembered.
    ASSERT_TRUE(next.Start({QStringLiteral("/quick")}));
    EXPECT_EQ(Mgr::Doc().CurrentDocument, path);
    EXPECT_EQ(Mgr::GetCell(3, 1, true), u"kept across runs");
}

TEST_F(StartupTest, TheFirstEditOfTheOpenedDocumentCanBeUndone) {
    Home.MakeAppData();
    const QString path = Home.Path(QStringLiteral("opened.tabrino"));
    Mgr::SetCell(QStringLiteral("as opened"), 2, 1, false);
    ASSERT_TRUE(Mgr::WriteSaveData(path, true));
    Mgr::ClearDataBase();
    ASSERT_TRUE(Startup.Start({path, QStringLiteral("/quick")}));
    TGUI& gui = Startup.Gui();
    // Waiting until SnapshotRequested clears means the snapshot of the document as opened exists
    // before the edit. Ctrl+Z must return to that state.
    EXPECT_EVENTUALLY(gui.isVisible() && !Mgr::Doc().SnapshotRequested);
    ASSERT_EQ(Mgr::GetCell(2, 1, true), u"as opened");

    Mgr::SetCell(QStringLiteral("first edit"), 2, 1, false);
    Mgr::ChangesMade();
    // Starts the Ms work that snapshots the edit. The wait below lets that snapshot finish before
    // undo is pressed.
    gui.Timers().ScheduleMs();
    EXPECT_EVENTUALLY(!Mgr::Doc().SnapshotRequested);
    gui.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&gui));
    // The shortcut reaches the window only when it is active. The key goes to the focused widget
    // when there is one, else to the window itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &gui, Qt::Key_Z,
                    Qt::ControlModifier);
    EXPECT_EQ(Mgr::GetCell(2, 1, true), u"as opened");
}

} // namespace
} // namespace tabrino
