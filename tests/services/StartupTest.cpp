/*
 * Tests the start-up services: the command-line reader and its restore prompt, the counter-driven
 * start-up sequence and its wait for the welcome window, window placement, the last-file record,
 * the single-instance name and hand-off, the close query and first-run initialization. Most tests
 * make a TempHome, so the folders, settings and engine are fresh. In those tests each prompt takes
 * its answer from the scripted lists in order, and each question asked is recorded in
 * Prompts.Asked for checking afterwards.
 */
#include "services/startup/AppLifetime.h"
#include "services/startup/CommandLine.h"
#include "services/startup/SingleInstance.h"
#include "services/startup/StartupSequence.h"
#include "services/startup/WindowPlacement.h"

#include "TempHome.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

TEST(CommandLineTest, TakesTheLastExistingFileAndTheSwitches) {
    test::TempHome home;
    const QString a = home.Path(QStringLiteral("a.tabrino"));
    const QString b = home.Path(QStringLiteral("b.tabrino"));
    test::TempHome::WriteFile(a, "x");
    test::TempHome::WriteFile(b, "x");
    int prompts = 0;
    // The prompt counts its calls and answers false, so asking it never ends the program.
    const auto prompt = [&prompts] {
        ++prompts;
        return false;
    };

    // The middle path does not exist, so b, the last existing file, becomes the start document. A
    // document argument alone does not set quick start.
    TCommandLine files = ExamineCommandLine({a, QStringLiteral("missing.tabrino"), b}, prompt);
    EXPECT_EQ(files.StartDocument, b);
    EXPECT_FALSE(files.QuickStart);

    // /debug sets both the debug and the quick-start flags.
    TCommandLine debug = ExamineCommandLine({QStringLiteral("/debug")}, prompt);
    EXPECT_TRUE(debug.Debug);
    EXPECT_TRUE(debug.QuickStart);

    // "/reset" asks the prompt once, and "/Quick" differs in case from the switch, so it is not
    // applied.
    TCommandLine other = ExamineCommandLine({QStringLiteral("/Quick"), QStringLiteral("/reset")}, prompt);
    EXPECT_FALSE(other.QuickStart); // switches are compared exactly
    EXPECT_FALSE(other.EndProgram); // the prompt was closed otherwise: start-up goes on
    EXPECT_EQ(prompts, 1);
}

// Each row scripts the restore dialog's answers and gives the expected outcome: whether start-up
// ends, whether the data folder is gone, and whether the site was opened. In this table Yes
// deletes the data, No ends without deleting, and Help opens the site, after which neither Yes nor
// No deletes anything. Only Cancel lets start-up go on.
TEST(CommandLineTest, RestorePromptAnswers) {
    const struct {
        QList<int> answers;
        bool ends;
        bool dataDeleted;
        bool siteOpened;
    } cases[] = {
        {{mrYes}, true, true, false},
        {{mrNo}, true, false, false},
        {{mrHelp, mrYes}, true, false, true},
        {{mrHelp, mrNo}, true, false, false},
        {{mrCancel}, false, false, false},
    };
    for (const auto& c : cases) {
        test::TempHome home;
        const QString data = home.MakeAppData();
        // With a file inside it, the data folder is not empty when Yes removes it.
        test::TempHome::WriteFile(data + QStringLiteral("useroptions.cfg"), "x");
        home.Prompts.DialogAnswers = c.answers;
        QString opened;
        const bool ends = RunRestorePrompt(data, [&opened](const QString& url) { opened = url; });
        // The first answer and the number of answers tell the rows apart in a failure message.
        EXPECT_EQ(ends, c.ends) << c.answers.first() << " " << c.answers.size();
        EXPECT_EQ(!QFileInfo::exists(data), c.dataDeleted) << c.answers.first() << " " << c.answers.size();
        EXPECT_EQ(!opened.isEmpty(), c.siteOpened) << c.answers.first() << " " << c.answers.size();
        EXPECT_EQ(home.Prompts.Asked[0].Caption, u"Tabrino Restore");
        EXPECT_EQ(home.Prompts.Asked[0].Buttons, Buttons(mbYes, mbNo, mbHelp));
    }
}

// /reset comes first and its prompt ends the program, so the /quick that follows is not applied.
TEST(CommandLineTest, ResetBeforeQuickEndsBeforeAnyStep) {
    test::TempHome home;
    home.Prompts.DialogAnswers = {mrNo};
    const TCommandLine cmd = ExamineCommandLine(
        {QStringLiteral("/reset"), QStringLiteral("/quick")},
        [] { return RunRestorePrompt(AppData(), nullptr); });
    EXPECT_TRUE(cmd.EndProgram);
    EXPECT_FALSE(cmd.QuickStart);
}

// Records each status text and step number that a StartupSequence reports. RunStep answers true
// only for the FirstRun step while WaitAtFirstRun is set, which makes the sequence wait there.
struct SequenceRecorder {
    StartupSequence Sequence;
    QStringList Statuses;
    QList<int> Steps;
    bool WaitAtFirstRun = false;
    SequenceRecorder() {
        Sequence.ShowStatus = [this](const QString& s) { Statuses << s; };
        Sequence.RunStep = [this](int step) {
            Steps << step;
            return step == StartupSequence::FirstRun && WaitAtFirstRun;
        };
    }
    // Each call stands for one firing of the sequence's timer.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Sequence.Tick();
    }
};

// After 21 ticks the counter stands at 105. Steps 1 to 5 have each run once, in order, and six
// status texts were shown.
TEST(StartupSequenceTest, RunsTheStepsAtTheirCounterValues) {
    SequenceRecorder r;
    r.Ticks(21); // counter 0 to 100; the finish stops the timer
    EXPECT_EQ(r.Sequence.Counter(), 105);
    EXPECT_EQ(r.Steps, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(r.Statuses, (QStringList{QStringLiteral("Starting Up"), QStringLiteral("Loading Language Files"),
                                       QStringLiteral("Detecting Settings"), QStringLiteral("Loading Settings"),
                                       QStringLiteral("Loading RUZ"),
                                       QStringLiteral("Loading Graphical User Interface")}));
}

// With the welcome window pending, the counter stays at 55 after step 2, however many more ticks
// come. Only ResumeAfterWait lets later ticks run steps 3 to 5.
TEST(StartupSequenceTest, WaitsAtFiftyFiveForTheWelcomeWindow) {
    SequenceRecorder r;
    r.WaitAtFirstRun = true;
    r.Ticks(40);
    EXPECT_EQ(r.Sequence.Counter(), 55);
    EXPECT_EQ(r.Steps, (QList<int>{1, 2}));
    r.Sequence.ResumeAfterWait();
    r.Ticks(10);
    EXPECT_EQ(r.Steps, (QList<int>{1, 2, 3, 4, 5}));
}

// RunAllSteps runs the steps directly, with no ticks, and stops at the same wait after step 2.
// Resuming then hands over to the timed sequence, which starts again from its first step.
TEST(StartupSequenceTest, QuickStartWaitingForWelcomeRunsTheTimedSequenceAfter) {
    SequenceRecorder r;
    r.WaitAtFirstRun = true;
    r.Sequence.RunAllSteps();
    EXPECT_EQ(r.Steps, (QList<int>{1, 2}));
    r.WaitAtFirstRun = false;
    r.Sequence.ResumeAfterWait();
    r.Ticks(21);
    // The language files are loaded a second time, the other steps once.
    EXPECT_EQ(r.Steps, (QList<int>{1, 2, 1, 2, 3, 4, 5}));
}

// The file's lines are, in order, left, top, height and width. Reading stops at the first line
// that is not a number, and any value not read keeps the window's current one. In these rows a
// left of 0, an unreadable top and a missing position all come out centred. Lines after the
// fourth, like "none", are not used.
TEST(PlacementTest, PlacesFromTheFileUpToItsFirstBadLine) {
    test::TempHome home;
    const QString path = home.Path(QStringLiteral("position.dat"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const struct {
        QByteArray file;
        QRect expected; // -1: centred
    } cases[] = {
        {"0\r\n40\r\n500\r\n700\r\nnone\r\n", QRect(-1, 40, 700, 500)},
        {"100\r\n50\r\n450\r\n", QRect(100, 50, 800, 450)},
        {"120\r\nabc\r\n450\r\n900\r\n", QRect(120, -1, 800, 400)},
        {"", QRect(-1, -1, 800, 400)},
    };
    for (const auto& c : cases) {
        QWidget window;
        // Each row starts from the same geometry, so any size not read from the file shows up as
        // 800 by 400.
        window.setGeometry(0, 0, 800, 400);
        test::TempHome::WriteFile(path, c.file);
        LoadPlacement(window, path);
        // The centred position is worked out from the starting 800 by 400 size, even in the first
        // row, where the file sets 700 by 500.
        const QRect centred(screen.width() / 2 - 400, screen.height() / 2 - 200, 800, 400);
        EXPECT_EQ(window.x(), c.expected.x() == -1 ? centred.x() : c.expected.x()) << c.file.constData();
        EXPECT_EQ(window.y(), c.expected.y() == -1 ? centred.y() : c.expected.y()) << c.file.constData();
        EXPECT_EQ(window.width(), c.expected.width()) << c.file.constData();
        EXPECT_EQ(window.height(), c.expected.height()) << c.file.constData();
    }
}

// A path with non-ASCII letters and spaces comes back unchanged. Reading a file that does not
// exist gives a null string.
TEST(PlacementTest, LastFileKeepsAnyPath) {
    test::TempHome home;
    const QString path = home.Path(QStringLiteral("lastfile.dat"));
    const QString document = QStringLiteral("/home/ünï/Données/base de données.tabrino");
    ASSERT_TRUE(WriteLastFile(path, document));
    EXPECT_EQ(ReadLastFile(path), document);
    EXPECT_EQ(ReadLastFile(home.Path(QStringLiteral("none.dat"))), QString());
}

// In the name, slashes, backslashes and dots become underscores and spaces stay. The drive's colon
// is not kept: "C:\" becomes "C_".
TEST(SingleInstanceTest, NameFollowsTheRule) {
    EXPECT_EQ(InstanceName(QStringLiteral("C:\\Program Files\\Tabrino\\tabrino.exe")),
              QStringLiteral("C_Program Files_Tabrino_tabrino_exe"));
    EXPECT_EQ(InstanceName(QStringLiteral("/usr/bin/tabrino")), QStringLiteral("_usr_bin_tabrino"));
    // The path is 1 + 150 + 12 = 163 characters long. The name is the 100 characters that come
    // just before its last one.
    const QString longPath = u'/' + QString(150, u'a') + QStringLiteral("/tabrino.bin");
    const QString full = InstanceName(longPath);
    const QString cut = InstanceName(longPath);
    ASSERT_EQ(cut.size(), 100);
    QString whole = longPath;
    whole.replace(u'/', u'_').replace(u'.', u'_');
    // With 163 characters, mid(62, 100) takes indices 62 to 161 and leaves out index 162, the
    // final 'n'.
    EXPECT_EQ(cut, whole.mid(whole.size() - 101, 100));
    EXPECT_FALSE(full.endsWith(u'n')); // the last character is left out
}

TEST(SingleInstanceTest, SecondInstanceAsksTheFirstToRaise) {
    test::TempHome home;
    // The process id in the name keeps concurrent test processes from sharing the instance.
    const QString name = QStringLiteral("tabrino_test_instance_") + QString::number(QCoreApplication::applicationPid());
    SingleInstance first(name, home.Path(QString()));
    int raised = 0;
    // The first instance takes the name and registers the callback that runs when a later instance
    // asks it to raise.
    ASSERT_TRUE(first.Acquire([&raised] { ++raised; }));
    SingleInstance second(name, home.Path(QString()));
    EXPECT_FALSE(second.Acquire(nullptr));
    // Events are processed in slices of up to 10 ms, at most 200 times, until the first instance
    // has handled the request.
    for (int i = 0; i < 200 && raised == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(raised, 1);
}

// The editor's Save as the close query calls it: the document written over its own path.
bool SaveInPlace() {
    // The document is written over CurrentDocument. The modified flag is cleared only when the
    // write succeeds, so a failed save leaves it set, which the failed-save test checks.
    if (!Mgr::WriteSaveData(Mgr::Doc().CurrentDocument, true)) return false;
    Mgr::Doc().DocumentModified = false;
    return true;
}

TEST(CloseQueryTest, WritesItsFilesInEveryCaseAndCancelKeepsTheWindowOpen) {
    const struct {
        QList<int> answers;
        bool closes;
        bool saved;
    } cases[] = {
        {{mrCancel}, false, false},
        {{mrNo}, true, false},
        {{mrYes}, true, true},
    };
    for (const auto& c : cases) {
        test::TempHome home;
        const QString data = home.MakeAppData();
        const QString document = home.Path(QStringLiteral("doc.tabrino"));
        Mgr::Doc().CurrentDocument = document;
        // Setting a cell and calling ChangesMade marks the document modified, so the close query
        // asks about saving.
        Mgr::SetCell(QStringLiteral("kept"), 0, 0, false);
        Mgr::ChangesMade();
        home.Prompts.DialogAnswers = c.answers;
        QWidget window;
        window.setGeometry(30, 40, 700, 400);
        EXPECT_EQ(FormCloseQuery(window, SaveInPlace), c.closes);
        EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("position.dat")));
        EXPECT_EQ(ReadLastFile(data + QStringLiteral("lastfile.dat")), document);
        EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("useroptions.cfg")));
        EXPECT_EQ(QFileInfo::exists(document), c.saved);
        EXPECT_EQ(home.Prompts.Asked[0].Caption, u"Save Changes?");
    }
}

// The document's folder does not exist, so the save after Yes fails. The window then stays open
// and the document is still marked modified.
TEST(CloseQueryTest, AFailedSaveKeepsTheWindowOpenAndTheChanges) {
    test::TempHome home;
    home.MakeAppData();
    Mgr::Doc().CurrentDocument = home.Path(QStringLiteral("no/such/folder/doc.tabrino"));
    Mgr::ChangesMade();
    home.Prompts.DialogAnswers = {mrYes};
    QWidget window;
    EXPECT_FALSE(FormCloseQuery(window, SaveInPlace));
    EXPECT_TRUE(Mgr::Doc().DocumentModified);
}

// With no document given and nothing remembered, initialization makes the workspace docs/Tabrino/
// in the documents folder that TempHome's user-dirs.dirs names. It also makes a Templates folder
// there and starts on an empty database.tabrino in the workspace.
TEST(InitializeApplicationTest, StartsEmptyInTheWorkspaceDocumentWhenNothingIsRemembered) {
    test::TempHome home;
    InitializeApplication(QString());
    const QString workspace = home.Path(QStringLiteral("docs/Tabrino/"));
    EXPECT_EQ(UserSettings().Workspace, workspace);
    EXPECT_TRUE(QFileInfo(workspace + QStringLiteral("Templates")).isDir());
    EXPECT_EQ(Mgr::Doc().CurrentDocument, workspace + QStringLiteral("database.tabrino"));
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QString());
}

// A plain file where the workspace folder belongs is renamed with ".moved-aside" and keeps its
// content. The workspace folder is then made in its place.
TEST(InitializeApplicationTest, AFileInTheWorkspacesPlaceIsKeptAside) {
    test::TempHome home;
    const QString workspace = home.Path(QStringLiteral("docs/Tabrino"));
    test::TempHome::WriteFile(workspace, "the user's notes");
    InitializeApplication(QString());
    EXPECT_TRUE(QFileInfo(workspace).isDir());
    EXPECT_EQ(test::TempHome::ReadFile(workspace + QStringLiteral(".moved-aside")), "the user's notes");
}

} // namespace
} // namespace tabrino
