// The main window's shortcut keys and what its commands show: every key of the window reaches
// its command through the action table, the new keys do their work, and the table shows the
// engine's result at once.
#include "view/main/TGUI.h"

#include "engine/grid/Mgr.h"
#include "view/console/TCommandForm.h"
#include "view/editors/CellEditing.h"
#include "view/editors/TCordEdit.h"
#include "view/editors/TSelEdit.h"
#include "view/grid/GridArea.h"
#include "view/grid/GridSurface.h"
#include "view/main/Ribbon.h"
#include "view/status/StatusBand.h"
#include "view/messages/TMessagesAll.h"

#include "services/TempHome.h"
#include "view/WaitFor.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

class MainWindowKeysTest : public ::testing::Test {
protected:
    MainWindowKeysTest() {
        Mgr::ArraySize() = {6, 40};
        Mgr::SetArrayLimits();
        for (int y = 0; y < 40; ++y)
            Mgr::Doc().Cells.SetText(y, 0, QStringLiteral("line %1").arg(y, 2, 10, QChar(u'0')));
        UserSettings().AutomaticLineSizing = false;
        Window.ApplySettings();
        Window.resize(1000, 700);
        Window.show();
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        Window.GHold().setFocus();
        EXPECT_EVENTUALLY(Window.GHold().GridArea()->hasFocus());
    }

    // Sends the key (portable text, e.g. "Shift+Alt+L") to the widget that has the focus.
    static void Press(const char* keys) {
        const QKeyCombination key = QKeySequence(QString::fromLatin1(keys))[0];
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << keys;
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }

    // The table as it is shown, and as a redraw of every cell from the document paints it.
    bool TableShowsTheDocument() {
        TGridArea& grid = Window.Grid();
        const QImage shown = grid.TableBuffer().copy();
        grid.FullRedraw(rmTableFull);
        return shown == grid.TableBuffer();
    }

    test::TempHome Home;
    TGUI Window{UserSettings()};
};

// The shortcut keys of the main window; `now` is false for the commands whose windows come later
// (their keys are bound and the command stays disabled).
struct ShortcutCase {
    const char* Keys;
    bool Now;
};

constexpr ShortcutCase Shortcuts[] = {
    {"Ctrl+P", true},        {"Ctrl+Shift+P", true},    {"Ctrl+S", true},
    {"Ctrl+Shift+S", true},  {"Ctrl+F", true},          {"Ctrl+Z", true},
    {"Ctrl+Y", true},        {"Ctrl+A", true},          {"Ctrl+X", true},
    {"Ctrl+C", true},        {"Ctrl+V", true},          {"Ctrl+Alt+C", true},
    {"Shift+Alt+Up", true},  {"Shift+Alt+Down", true},  {"Shift+Alt+L", true},
    {"Ctrl+T", true},        {"Ctrl+Shift+C", true},    {"Del", true},
    {"F1", true},            {"F2", true},             {"F5", true},
    {"F6", true},            {"F7", true},              {"F8", true},
};

TEST_F(MainWindowKeysTest, EveryShortcutKeyReachesItsCommandThroughTheTable) {
    ActionTable& table = Window.Actions();
    Window.SetUndoRedoEnabled(true, true);
    QStringList ran;
    table.BeforeRun = [&ran](const QString& id) {
        ran.append(id);
        return false; // the walk checks where each key goes, not what the commands do
    };
    for (const ShortcutCase& c : Shortcuts) {
        const QKeySequence key(QString::fromLatin1(c.Keys));
        QList<const ActionEntry*> owners;
        for (const ActionEntry* entry : table.Entries())
            if (entry->Keys.contains(key)) owners.append(entry);
        ASSERT_EQ(owners.size(), 1) << c.Keys << ": one command of the table carries the key";
        const ActionEntry& owner = *owners.first();
        EXPECT_EQ(owner.Action->isEnabled(), c.Now) << c.Keys;
        ran.clear();
        Press(c.Keys);
        EXPECT_EQ(ran, c.Now ? QStringList{owner.Id} : QStringList{}) << c.Keys;
    }
    // The grid's own key acts only where the grid has the focus.
    Window.MenuHold().SearchBox()->setFocus();
    EXPECT_EVENTUALLY(Window.MenuHold().SearchBox()->hasFocus());
    ran.clear();
    Press("Del");
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(MainWindowKeysTest, SelectAllMoveAndSwitchFocusKeysDoTheirWork) {
    ViewState& v = Mgr::View();
    Press("Ctrl+A");
    EXPECT_EQ(v.SelectionAnchor, (TPoint{0, 0}));
    EXPECT_EQ(v.SelectionEnd, (TPoint{Mgr::GridSettings().Sheet.Colons - 1, 39}));
    Press("Escape");

    // Shift+Alt+Down and Up move the current line, and the table shows the move at once.
    Window.Grid().FullRedraw(rmComplete);
    v.vpos = 1;
    Press("Shift+Alt+Down");
    EXPECT_EQ(Mgr::GetCell(2, 0, true), u"line 01");
    EXPECT_EQ(Mgr::GetCell(1, 0, true), u"line 02");
    EXPECT_EQ(v.vpos, 2);
    EXPECT_TRUE(TableShowsTheDocument());
    Press("Shift+Alt+Up");
    EXPECT_EQ(Mgr::GetCell(1, 0, true), u"line 01");
    EXPECT_EQ(v.vpos, 1);
    EXPECT_TRUE(TableShowsTheDocument());

    // Shift+Alt+L asks where the current line goes.
    Home.Prompts.QueryAnswers = {QStringLiteral("5")};
    Press("Shift+Alt+L");
    EXPECT_EQ(Mgr::GetCell(5, 0, true), u"line 01");
    EXPECT_EQ(Mgr::GetCell(1, 0, true), u"line 02");
    EXPECT_TRUE(TableShowsTheDocument());
    // Without a current row the keys that act on it do nothing.
    v.vpos = -1;
    Press("Shift+Alt+Up");
    EXPECT_EQ(Mgr::GetCell(0, 0, true), u"line 00");

    // F5 paints every cell again.
    Window.Grid().FullRedraw(rmTable);
    Press("F5");
    const TSheetSettings& sheet = Mgr::GridSettings().Sheet;
    EXPECT_EQ(Window.Grid().LastRepaintedCells(), sheet.Colons * (sheet.Lines + 1));

    // Ctrl+T goes from the grid to the ribbon and back.
    Press("Ctrl+T");
    EXPECT_EVENTUALLY(Window.MenuHold().Tabs()->hasFocus());
    Press("Ctrl+T");
    EXPECT_EVENTUALLY(Window.GHold().GridArea()->hasFocus());
}

TEST_F(MainWindowKeysTest, SortingShowsTheNewOrderAtOnceWithClockCellsOnScreen) {
    // A cell whose value the clock gives stays marked and is repainted at every redraw; the
    // sorted lines around it must not be left showing the old order.
    for (int y = 0; y < 6; ++y)
        Mgr::Doc().Cells.SetText(y, 1, QString(QChar(u'f' - y)));
    Mgr::Doc().Cells.SetText(2, 2, QStringLiteral("=year"));
    Window.Grid().FullRedraw(rmComplete);
    const QImage before = Window.Grid().TableBuffer().copy();

    Home.Prompts.QueryAnswers = {QStringLiteral("1")};
    ASSERT_TRUE(Window.Actions().Run(QStringLiteral("Sort1")));
    ASSERT_EQ(Mgr::GetCell(0, 1, true), u"a");
    ASSERT_EQ(Mgr::GetCell(0, 0, true), u"line 05");
    EXPECT_NE(Window.Grid().TableBuffer(), before);
    EXPECT_TRUE(TableShowsTheDocument());

    // The sort's finished progress is not shown as work, now or after later actions.
    Window.OnMsTick();
    EXPECT_FALSE(Window.Work().Visible());
    Window.Actions().Run(QStringLiteral("Ac_Redraw"));
    Window.OnMsTick();
    EXPECT_FALSE(Window.Work().Visible());
    // Reported progress is shown until it reaches 100.
    Mgr::View().WorkProgress = 40;
    Window.OnMsTick();
    EXPECT_TRUE(Window.Work().Visible());
    EXPECT_EQ(Window.Work().Position(), 40);
    Mgr::View().WorkProgress = 100;
    Window.OnMsTick();
    EXPECT_EQ(Window.Work().Caption(), u"Idle");
}

TEST_F(MainWindowKeysTest, TheStatusBandFollowsTheViewAndStartsWithItsDesignText) {
    EXPECT_EQ(Window.BottomInfo().PointerText(), u"X:0 Y:0 Mouse on line 0");
    Window.Grid().ScrollToLine(7);
    EXPECT_EQ(Window.BottomInfo().LineText(), u"  Line Postion 7  ");
    // Something else moved the view (an import, a reload): the next tick shows it.
    Mgr::View().CurrentMinLine = 0;
    Window.OnMsTick();
    EXPECT_EQ(Window.BottomInfo().LineText(), u"  Line Postion 0  ");
    EXPECT_EQ(Window.Grid().ScrollPosition(), 0);
}

TEST_F(MainWindowKeysTest, WindowsOpenCentredOverTheMainWindow) {
    // Centred up to the few pixels a window frame may shift it by.
    const auto centred = [this](QWidget* form) {
        if (form == nullptr || !form->isVisible()) return false;
        const QPoint d = form->frameGeometry().center() - Window.frameGeometry().center();
        EXPECT_LE(d.manhattanLength(), 6) << form->metaObject()->className() << " at "
                                          << form->frameGeometry().x() << "," << form->frameGeometry().y();
        return d.manhattanLength() <= 6;
    };
    Window.Actions().Run(QStringLiteral("Ac_InstantDataSet"));
    EXPECT_TRUE(centred(Window.Grid().Editing().SelectionEditor()));

    UserSettings().EditorMethod = 1; // the coordinate editor
    Window.ApplySettings();
    Window.Actions().Run(QStringLiteral("Ac_EditCoord"));
    EXPECT_TRUE(centred(Window.Grid().Editing().CoordinateEditor()));

    Window.ShowMessagesWindow();
    EXPECT_TRUE(centred(Window.MessagesWindow()));
    Window.StartCommandForm();
    EXPECT_TRUE(centred(Window.CommandForm()));
}

TEST(ActionTableTest, RetranslatesInEachCommandsFormAndFallsBackToEnglish) {
    test::EnsureApp();
    ActionTable table;
    ActionEntry line;
    line.Id = QStringLiteral("Ac_DelLine");
    line.Caption = QStringLiteral("&Delete Line        ");
    line.Hint = QStringLiteral("Delete a line");
    line.CaptionPosition = 20;
    line.HintPosition = 74;
    line.CaptionForm = QStringLiteral("&%1           ");
    table.Add(line);
    ActionEntry later;
    later.Id = QStringLiteral("Ac_Help");
    later.Caption = QStringLiteral("&Help Page");
    later.Hint = QStringLiteral("Open the help centre");
    later.LaterNote = QStringLiteral(" (The help centre comes in a later version)");
    later.CaptionPosition = 35;
    later.HintPosition = 83;
    table.Add(later);
    EXPECT_EQ(table.Action(QStringLiteral("Ac_Help"))->toolTip(),
              u"Open the help centre (The help centre comes in a later version)");

    const QHash<int, QString> german = {{20, QStringLiteral("Zeile löschen")},
                                        {35, QStringLiteral("&Hilfe")},
                                        {83, QStringLiteral("Hilfe öffnen")}};
    table.Retranslate([&german](int position) { return german.value(position); });
    EXPECT_EQ(table.Entry(QStringLiteral("Ac_DelLine"))->Caption, u"&Zeile löschen           ");
    EXPECT_EQ(table.Action(QStringLiteral("Ac_DelLine"))->text(), u"Zeile löschen");
    EXPECT_EQ(table.Action(QStringLiteral("Ac_DelLine"))->toolTip(), u"Delete a line"); // no text
    EXPECT_EQ(table.Action(QStringLiteral("Ac_Help"))->toolTip(),
              u"Hilfe öffnen (The help centre comes in a later version)");
    EXPECT_EQ(table.Matching(QStringLiteral("zeile")).size(), 0); // no picture: not searched

    table.Retranslate([](int) { return QString(); });
    EXPECT_EQ(table.Entry(QStringLiteral("Ac_DelLine"))->Caption, u"&Delete Line        ");
    EXPECT_EQ(table.Action(QStringLiteral("Ac_Help"))->text(), u"Help Page");
}

TEST_F(MainWindowKeysTest, RetranslatingInEnglishChangesNothing) {
    const auto texts = [this] {
        QStringList all{Window.windowTitle()};
        for (const ActionEntry* e : Window.Actions().Entries())
            all << e->Caption << e->Hint << e->Action->text() << e->Action->toolTip();
        all << Window.MenuHold().VisibleTabs() << Window.MenuHold().SearchBox()->placeholderText();
        for (QAction* a : Window.Grid().TableMenu()->findChildren<QAction*>()) all << a->text();
        return all;
    };
    const QStringList before = texts();
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&Window, &change);
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(Window.windowTitle(), u"  Tabrino - Main GUI");
}

} // namespace
} // namespace tabrino
