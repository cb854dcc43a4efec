/*
 * Tests for the main window's helpers: the message queue and log, the work indicator, the ribbon,
 * the action table, the search box, auto-save and its timers, the column counter, the progress
 * banner and the project button's position. Each test gets a test::TempHome, whose Prompts record
 * every dialog asked (Asked) and answer queries from QueryAnswers, so no dialog waits for a
 * person. Most tests build a TGUI on UserSettings() and drive it through its action table or by
 * calling its tick directly. Timers and the auto-save worker thread finish later, so those checks
 * wait with EXPECT_EVENTUALLY.
 */
#include "view/main/TGUI.h"

#include "engine/grid/Mgr.h"
#include "services/settings/SettingsIO.h"
#include "view/actions/RibbonPictures.h"
#include "view/status/ProgressBanner.h"
#include "view/main/ProjectButton.h"
#include "view/main/Ribbon.h"
#include "view/main/SearchPane.h"
#include "view/messages/TMessagesAll.h"

#include "services/TempHome.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include "view/WaitFor.h"
#include <QToolButton>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace tabrino {
namespace {

// Six messages go into a five-slot queue, and the second is queued minimised; draining logs five
// lines numbered 1/5 to 5/5 but opens dialogs only for slots 1, 3, 4 and 5.
TEST(MessageQueueTest, DrainsFiveSlotsInOrderAndDropsTheSixth) {
    test::TempHome home;
    MessageCenter messages;
    // A negative sound index keeps draining silent, as the log test below shows.
    messages.SetSoundIndex(-1);
    for (int i = 1; i <= 6; ++i)
        messages.NewMessageToQueue(QStringLiteral("m") + QString::number(i), i == 2);
    EXPECT_EQ(messages.DrainQueue(), 5);
    ASSERT_EQ(messages.Lines().size(), 5);
    EXPECT_EQ(messages.Lines()[0], u"➔ [Queue Mesage 1/5] m1");
    EXPECT_EQ(messages.Lines()[4], u"➔ [Queue Mesage 5/5] m5");
    // Slot 2 was queued minimised: four dialogs, in slot order.
    ASSERT_EQ(home.Prompts.Asked.size(), 4);
    EXPECT_EQ(home.Prompts.Asked[0].Caption, u"New message!");
    // The dialog text puts the slot header and the message on separate lines, joined by a carriage
    // return.
    EXPECT_EQ(home.Prompts.Asked[0].Text, u"[Queue Msg. - slot 1/5]\rm1");
    EXPECT_EQ(home.Prompts.Asked[1].Text, u"[Queue Msg. - slot 3/5]\rm3");
    EXPECT_TRUE(messages.QueueEmpty());
    // A second drain of the now empty queue logs nothing and returns 0.
    EXPECT_EQ(messages.DrainQueue(), 0);
}

// The second argument of MsLog picks the symbol that starts the line in the window text: 0 gives
// ➔, 1 ℹ, 2 ⚠, 3 🗷.
TEST(MessageLogTest, SymbolsSoundsAndMute) {
    test::TempHome home;
    MessageCenter messages;
    messages.SetSoundIndex(-1);
    messages.MsLog(QStringLiteral("a"), 0, -1, true);
    EXPECT_EQ(messages.SoundsPlayed(), 0); // a negative sound setting plays nothing
    messages.SetSoundIndex(1);
    messages.MsLog(QStringLiteral("b"), 1, -1, true);
    messages.MsLog(QStringLiteral("c"), 2, -1, false);
    // Of "b" (flag true) and "c" (flag false), logged after the sound index became 1, only one
    // sound is counted.
    EXPECT_EQ(messages.SoundsPlayed(), 1);

    TMessagesAll window(messages);
    window.MuteButton()->click();
    // The mute button set in the window silences "d" even though its flag is true.
    messages.MsLog(QStringLiteral("d"), 3, -1, true);
    EXPECT_EQ(messages.SoundsPlayed(), 1);
    window.Refresh();
    EXPECT_EQ(window.Text(), QStringLiteral("➔ a\nℹ b\n⚠ c\n🗷 d"));
    window.ClearButton()->click();
    window.Refresh();
    // Clearing empties the shown text, but the centre stays muted.
    EXPECT_TRUE(window.Text().isEmpty());
    EXPECT_TRUE(messages.Muted());
    // With -1 as the second argument, kind 2 maps to picture 40; a given picture such as 37 comes
    // back unchanged.
    EXPECT_EQ(MessageCenter::BalloonPicture(2, -1), 40);
    EXPECT_EQ(MessageCenter::BalloonPicture(2, 37), 37);
}

TEST(WorkIndicatorTest, ReturnsToIdleAndRunsTheFakeProgress) {
    test::EnsureApp();
    WorkIndicator work;
    // A visible indicator at 40 with the text id "defaulttextid" reads "Working40%" and starts a
    // 5000 ms return-to-idle timer.
    work.WorkMode(true, QStringLiteral("defaulttextid"), false, 40, true, WorkIndicator::WorkColor);
    EXPECT_TRUE(work.Visible());
    EXPECT_EQ(work.DisplayText(), u"Working40%");
    EXPECT_EQ(work.ReturnIdleTimer().interval(), 5000);
    EXPECT_TRUE(work.ReturnIdleTimer().isActive());
    // The timer is cut to 1 ms so the return to "Idle" happens within the test's wait.
    work.ReturnIdleTimer().setInterval(1);
    work.ReturnIdleTimer().start();
    EXPECT_EVENTUALLY(!work.Visible());
    EXPECT_EQ(work.Caption(), u"Idle");

    // The third argument starts the fake progress animation, during which further WorkMode calls
    // are ignored.
    work.WorkMode(true, QStringLiteral("Saving... "), true, 0, true, WorkIndicator::WorkColor);
    EXPECT_TRUE(work.Animating());
    // Calls during the animation are ignored.
    work.WorkMode(false, QString(), false, 0, false, WorkIndicator::WorkColor);
    EXPECT_TRUE(work.Visible());
    // With a zero interval the animation runs straight to 100 and "Done!", then starts the
    // return-to-idle timer again.
    work.AnimationTimer().setInterval(0);
    work.AnimationTimer().start();
    EXPECT_EVENTUALLY(!work.Animating());
    EXPECT_EQ(work.Position(), 100);
    EXPECT_EQ(work.DisplayText(), u"Done!");
    EXPECT_TRUE(work.ReturnIdleTimer().isActive());
}

// Home is declared before Window, so the temporary home exists before TGUI reads UserSettings(),
// and it outlives the window on teardown.
class MainWindowTest : public ::testing::Test {
protected:
    test::TempHome Home;
    TGUI Window{UserSettings()};
};

TEST_F(MainWindowTest, RibbonTabsInOrderWithDebugOnlyInDebugMode) {
    const QStringList visible = {QStringLiteral("  File  "), QStringLiteral("  Edit  "),
                                 QStringLiteral("Personalise"), QStringLiteral("Logic"),
                                 QStringLiteral("  View  "), QStringLiteral("  Tools  "),
                                 QStringLiteral("  Manage  "), QStringLiteral("  Help  ")};
    EXPECT_EQ(Window.MenuHold().VisibleTabs(), visible);
    EXPECT_EQ(Window.MenuHold().Tabs()->tabText(Window.MenuHold().Tabs()->currentIndex()),
              u"  Edit  ");
    // Debug mode appends the " Debug " tab after "  Help  " and makes it the current tab.
    Window.SetDebugMode(true);
    EXPECT_EQ(Window.MenuHold().VisibleTabs(), visible + QStringList{QStringLiteral(" Debug ")});
    EXPECT_EQ(Window.MenuHold().Tabs()->tabText(Window.MenuHold().Tabs()->currentIndex()),
              u" Debug ");
    EXPECT_EQ(Window.windowTitle(), u"  Tabrino - Main GUI");

    Ribbon& ribbon = Window.MenuHold();
    // The button's arrows are drawn, not taken from a font that may lack them.
    const auto drawn = [&ribbon] {
        const QImage image = ribbon.CollapseButton()->icon().pixmap(QSize(16, 16)).toImage();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 128;
        return inked;
    };
    const int expandedInk = drawn();
    EXPECT_GT(expandedInk, 20);
    // Collapsing shrinks the ribbon to CollapsedHeight, shows 🡻 and stores MinimisedMenu in the
    // settings.
    ribbon.CollapseButton()->click();
    EXPECT_EQ(ribbon.height(), Ribbon::CollapsedHeight);
    EXPECT_EQ(ribbon.CollapseButton()->text(), u"🡻");
    EXPECT_GT(drawn(), 20);
    EXPECT_NE(drawn(), expandedInk);
    EXPECT_TRUE(UserSettings().MinimisedMenu);
    ribbon.Expand(); // the pointer entered the tabs
    EXPECT_EQ(ribbon.height(), Ribbon::FullHeight);
    // The second click undoes the collapse: ▼ is shown and MinimisedMenu is cleared.
    ribbon.CollapseButton()->click();
    EXPECT_EQ(ribbon.CollapseButton()->text(), u"▼");
    EXPECT_FALSE(UserSettings().MinimisedMenu);
}

TEST_F(MainWindowTest, EveryCommandIsInTheTableAndLaterOnesSaySo) {
    ActionTable& t = Window.Actions();
    EXPECT_EQ(t.Action(QStringLiteral("Ac_Save"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(t.Action(QStringLiteral("Ac_CommandForm"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    // Commands listed here must be present, disabled, and say "later" in their tooltip; the next
    // list must be enabled and must not.
    for (const char* id : {"Mn_Language"}) {
        QAction* a = t.Action(QString::fromLatin1(id));
        ASSERT_NE(a, nullptr) << id;
        EXPECT_FALSE(a->isEnabled()) << id;
        EXPECT_TRUE(a->toolTip().contains(u"later")) << id;
    }
    for (const char* id : {"Ac_New", "Mn_SavePreset", "Ac_LayoutManager", "Print1", "extPrintto1",
                           "AdvancedPrintingOptions1", "Mn_Print_Adv"}) {
        QAction* a = t.Action(QString::fromLatin1(id));
        ASSERT_NE(a, nullptr) << id;
        EXPECT_TRUE(a->isEnabled()) << id;
        EXPECT_FALSE(a->toolTip().contains(u"later")) << id;
    }
    // Every entry that names a ribbon picture must resolve to a non-null picture.
    for (const ActionEntry* e : t.Entries()) {
        if (!e->Picture.isEmpty()) {
            EXPECT_FALSE(RibbonPicture(e->Picture).isNull()) << e->Picture.toStdString();
        }
    }
}

TEST_F(MainWindowTest, SearchBoxFindsActionsAndCells) {
    // SetCell takes the text, then the line (Y), then the column (X), so "Saving plan" sits at X
    // 1, Y 7.
    Mgr::SetCell(QStringLiteral("Saving plan"), 7, 1, false);
    Mgr::SetCell(QStringLiteral("sav"), 9, 2, false);
    Window.show();
    // "SAV" matches the actions Save and Save As and both cells, regardless of case; the caption
    // is the first line of each action item.
    Window.Search().InvokeSearch(QStringLiteral("SAV"));
    QStringList captions;
    for (int i = 0; i < Window.Search().ActionList()->count(); ++i)
        captions << Window.Search().ActionList()->item(i)->text().section(u'\n', 0, 0);
    EXPECT_TRUE(captions.contains(QStringLiteral("Save")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Save As")));
    EXPECT_TRUE(Window.Search().isVisible());
    // Cell matches arrive from a separate search, so the list is read only after it finishes.
    Window.Search().WaitForTextSearch();
    QListWidget* texts = Window.Search().TextList();
    ASSERT_EQ(texts->count(), 2);
    EXPECT_EQ(texts->item(0)->text(), u"Saving plan\nX: 1, Y:7");
    EXPECT_TRUE(texts->item(1)->text().endsWith(u"✔"));

    // A double click on a match scrolls its line to the top.
    Q_EMIT texts->itemDoubleClicked(texts->item(1));
    EXPECT_EQ(Mgr::View().CurrentMinLine, 9);
    EXPECT_FALSE(Window.Search().isVisible());
}

TEST_F(MainWindowTest, ChangesAreSnapshotAndAutoSaveFollowsTheSetting) {
    // Once the timers run, a recorded change and a scheduled ms tick clear the snapshot request.
    Window.Timers().SetRunning(true);
    Mgr::SetCell(QStringLiteral("x"), 0, 0, false);
    Mgr::ChangesMade();
    Window.Timers().ScheduleMs();
    EXPECT_EVENTUALLY(!Mgr::Doc().SnapshotRequested);

    // Each tick reads AutoSaveInterval: 0 stops the auto-save timer, and 60000 starts it with that
    // interval.
    UserSettings().AutoSaveInterval = 0;
    Window.OnMsTick();
    EXPECT_FALSE(Window.Timers().AutoSave.isActive());
    UserSettings().AutoSaveInterval = 60000;
    Window.OnMsTick();
    EXPECT_TRUE(Window.Timers().AutoSave.isActive());
    EXPECT_EQ(Window.Timers().AutoSave.interval(), 60000);

    // The auto-save writes the document on a worker thread and logs it when done.
    Mgr::Doc().CurrentDocument = Home.Path(QStringLiteral("auto.tabrino"));
    Mgr::Doc().DocumentModified = true;
    // The timeout is fired directly instead of waiting a minute.
    QMetaObject::invokeMethod(&Window.Timers().AutoSave, "timeout");
    EXPECT_EVENTUALLY(!Window.Commands().AutoSaveWriter().Busy());
    EXPECT_TRUE(QFileInfo::exists(Mgr::Doc().CurrentDocument));
    EXPECT_FALSE(Mgr::Doc().DocumentModified);
    EXPECT_EQ(Window.Messages().Lines().last(), u"➔ Auto-Save Initialized...");
}

TEST_F(MainWindowTest, AutoSaveWritesWhatWasThereAndKeepsLaterChangesMarked) {
    const QString path = Home.Path(QStringLiteral("auto.tabrino"));
    Mgr::Doc().CurrentDocument = path;
    Mgr::SetCell(QStringLiteral("before"), 0, 0, false);
    Mgr::ChangesMade();
    // The writer waits at its first step until the test has edited and ticked again.
    std::mutex lock;
    std::condition_variable go;
    bool edited = false;
    // The Step hook runs on the writer thread; at the Opened step it blocks until the test has
    // made its second edit, so that edit lands mid-write.
    Window.Commands().AutoSaveWriter().Step = [&](TWriteStep step) {
        if (step != TWriteStep::Opened) return;
        std::unique_lock guard(lock);
        go.wait(guard, [&] { return edited; });
    };
    ASSERT_TRUE(Window.Commands().AutoSave());
    Mgr::SetCell(QStringLiteral("during"), 0, 0, false);
    Mgr::ChangesMade();
    // A write is still running, so this call does not start another one.
    EXPECT_FALSE(Window.Commands().AutoSave()); // a tick during a write is skipped
    {
        std::lock_guard guard(lock);
        edited = true;
    }
    go.notify_all();
    EXPECT_EVENTUALLY(!Window.Commands().AutoSaveWriter().Busy());
    // The hook is removed so the failing write below does not block.
    Window.Commands().AutoSaveWriter().Step = {};
    // "during" was changed after the writer took its copy, so the document stays marked modified.
    EXPECT_TRUE(Mgr::Doc().DocumentModified); // "during" is not in the file
    const QByteArray written = test::TempHome::ReadFile(path);
    EXPECT_TRUE(written.contains("before"));
    EXPECT_FALSE(written.contains("during"));

    // A failed write is shown with the writer's dialog and leaves the mark.
    Mgr::Doc().CurrentDocument = Home.Path(QStringLiteral("no/such/folder/auto.tabrino"));
    ASSERT_TRUE(Window.Commands().AutoSave());
    EXPECT_EVENTUALLY(!Window.Commands().AutoSaveWriter().Busy());
    EXPECT_TRUE(Mgr::Doc().DocumentModified);
    ASSERT_FALSE(Home.Prompts.Asked.isEmpty());
    EXPECT_TRUE(Home.Prompts.Asked.last().Text.endsWith(QStringLiteral(" E03")));
}

TEST_F(MainWindowTest, QueuedMessagesWakeTheSecondTickWhichStopsWhenIdle) {
    Window.Timers().SetRunning(true);
    // With an empty queue, the one-second tick does not run.
    EXPECT_FALSE(Window.Timers().NonPriority1s.isActive());
    Mgr::NewMessageToQueue(QStringLiteral("later"), true);
    EXPECT_TRUE(Window.Timers().NonPriority1s.isActive());
    // Queueing a message started the tick; a 1 ms interval lets it drain the queue quickly, and it
    // stops once nothing is left.
    Window.Timers().NonPriority1s.setInterval(1);
    EXPECT_EVENTUALLY(!Window.Timers().NonPriority1s.isActive());
    EXPECT_EQ(Window.Messages().Lines().last(), u"➔ [Queue Mesage 1/5] later");
}

TEST_F(MainWindowTest, ColumnCounterAddsUpAColumn) {
    Mgr::SetCell(QStringLiteral("12"), 0, 3, false);
    Mgr::SetCell(QStringLiteral("3"), 5, 3, false);
    Home.Prompts.QueryAnswers = {QStringLiteral("3")};
    Window.Actions().Run(QStringLiteral("Ac_LineCounter"));
    ASSERT_GE(Home.Prompts.Asked.size(), 2);
    EXPECT_EQ(Home.Prompts.Asked.last().Caption, u"Done!");
    EXPECT_TRUE(Window.Messages().Lines().last().contains(u"The result is 15."))
        << Window.Messages().Lines().last().toStdString();
}

TEST_F(MainWindowTest, ColumnCounterRefusesAColumnOutsideTheGrid) {
    // -1 is inside the input's range but names no column: refused, nothing read.
    Home.Prompts.QueryAnswers = {QStringLiteral("-1")};
    Window.Actions().Run(QStringLiteral("Ac_LineCounter"));
    EXPECT_EQ(Window.Messages().Lines().last(), u"🗷 The number you entered is invalid");
    EXPECT_EQ(Home.Prompts.Asked.size(), 1);
}

TEST(ProgressBannerTest, LeavesRoomForItsPictureAndSitsOnTheWindowsMiddle) {
    test::EnsureApp();
    QWidget window;
    window.setGeometry(100, 100, 800, 400);
    QPixmap picture(30, 16);
    picture.fill(Qt::white);
    ProgressBanner banner(&window, QStringLiteral("Exporting"), picture, 50);
    // With a picture, three extra spaces precede the padded text; with a null picture and -1, only
    // the padding remains.
    EXPECT_EQ(banner.Text(), QStringLiteral("   ") + QStringLiteral("   Exporting   "));
    // The banner's horizontal centre is the window's middle in screen coordinates: local x 400 of
    // an 800-wide window.
    EXPECT_EQ(banner.x() + banner.width() / 2, window.mapToGlobal(QPoint(400, 0)).x());
    ProgressBanner plain(&window, QStringLiteral("Busy"), QPixmap(), -1);
    EXPECT_EQ(plain.Text(), u"   Busy   ");
}

TEST(ProjectButtonTest, SitsOnTheMainWindowsCorner) {
    // With the second argument false, the button sits 8 pixels up and left of the window's corner,
    // (100,200) → (92,192); with true it sits at (0,0).
    EXPECT_EQ(ProjectButtonPosition(QRect(100, 200, 800, 500), false, 40), QPoint(92, 192));
    EXPECT_EQ(ProjectButtonPosition(QRect(0, 0, 1600, 1000), true, 40), QPoint(0, 0));
}

} // namespace
} // namespace tabrino
