/*
 * Tests of the grid's line and cell editing in Mgr: moving, switching, cloning and deleting lines,
 * making room, exchanging cells, filling rectangles and bounded edits. Each test opens its own
 * EngineScope and sizes the grid with SizeGrid(columns, lines). It then fills column 0, runs one
 * operation and checks the column texts, the cell styles, the dirty marks of the view, or the
 * messages and prompts the engine produced.
 */
#include "GridFixtures.h"
#include "ScriptedPrompts.h"
#include "engine/seams/MessageTables.h"

#include <gtest/gtest.h>

using namespace tabrino;
using namespace tabrino::test;

namespace {

// A style with bold enabled, used as a marker to see where a cell's style ends up.
TCellStyling Bold() {
    TCellStyling s;
    s.enb_fontbold = true;
    return s;
}

// The line is taken out, then inserted at mvto in the shortened list: for {0, 3}, removing A
// leaves B,C,D and inserting at 3 gives B,C,D,A; {2, 2} changes nothing.
TEST(EditingOps, MoveLineToTakesOutAndInserts) {
    struct Case {
        int line, mvto;
        const char* expected;
    } cases[] = {{3, 0, "D,A,B,C"},
                 {0, 3, "B,C,D,A"},
                 {1, 2, "A,C,B,D"},
                 {2, 2, "A,B,C,D"},
                 {2, 1, "A,C,B,D"}};
    for (const Case& c : cases) {
        EngineScope engine;
        SizeGrid(2, 4);
        FillColumn(0, Split("A,B,C,D"));
        // The marker goes in column 1 of the moving line, so finding it at mvto shows that whole
        // lines move, styles included.
        Mgr::Doc().Cells.SetStyle(c.line, 1, Bold());
        Mgr::MoveLineTo(c.line, c.mvto);
        EXPECT_EQ(Column(0), Split(c.expected)) << c.line << "->" << c.mvto;
        EXPECT_TRUE(Mgr::Doc().Cells.Style(c.mvto, 1).enb_fontbold) << "styles move with the line";
    }
}

TEST(EditingOps, MoveLineToOutOfRangeQueuesAMessage) {
    EngineScope engine;
    SizeGrid(1, 4);
    FillColumn(0, Split("A,B,C,D"));
    Mgr::MoveLineTo(4, 0);
    EXPECT_EQ(Column(0), Split("A,B,C,D"));
    EXPECT_EQ(engine.Queue().Slots()[0].Text, DIALOGS(40));
    EXPECT_TRUE(engine.Queue().Slots()[0].Minimised);
}

TEST(EditingOps, MoveAllDownMakesRoomUnlessTheLastLineHasText) {
    EngineScope engine;
    SizeGrid(1, 4);
    FillColumn(0, Split("A,B,C,"));
    Mgr::Doc().Cells.SetStyle(3, 0, Bold()); // styles of the last line do not count
    EXPECT_TRUE(Mgr::MoveAllDown(0));
    EXPECT_EQ(Column(0), Split("A,A,B,C")) << "from 0 acts as from 1";
    EXPECT_FALSE(Mgr::MoveAllDown(2));
    EXPECT_EQ(Column(0), Split("A,A,B,C"));
}

TEST(EditingOps, SwitchAndCloneLines) {
    EngineScope engine;
    SizeGrid(1, 6);
    FillColumn(0, Split("a,b,c,d,e,f"));
    Mgr::SwitchLines(2, 5, true);
    EXPECT_EQ(Column(0), Split("a,b,c,d,e,c"));
    Mgr::SwitchLines(0, 1, false);
    EXPECT_EQ(Column(0), Split("b,a,c,d,e,c"));
}

TEST(EditingOps, LineOperationsMarkTheVisibleRowsTheyChange) {
    // 20 lines, lines 5..16 shown (12 rows and the partly visible one below): a redraw of the
    // marked cells after the operation shows its result.
    struct Case {
        const char* name;
        void (*run)();
        const char* rows; // the marked rows, "." unmarked, "x" marked, row 0 first
    } cases[] = {
        {"move 7 to 10", [] { Mgr::MoveLineTo(7, 10); }, "..xxxx......."},
        {"move 2 to 8", [] { Mgr::MoveLineTo(2, 8); }, "xxxx........."},
        {"switch 6 and 19", [] { Mgr::SwitchLines(6, 19, false); }, ".x..........."},
        {"clone 6 over 9", [] { Mgr::SwitchLines(6, 9, true); }, "....x........"},
        {"room from 14", [] { Mgr::MoveAllDown(14); }, ".........xxxx"},
        // Reversed into order: line 9 is the middle one and stays where it is.
        {"sort", [] { Mgr::SortArrray(0, false, false); }, "xxxx.xxxxxxxx"},
    };
    for (const Case& c : cases) {
        EngineScope engine;
        SizeGrid(3, 20);
        QStringList texts;
        for (int y = 0; y < 19; ++y) texts << QString(QChar(u'z' - y)); // the last line empty
        texts << QString();
        FillColumn(0, texts);
        Mgr::View().CurrentMinLine = 5;
        // Cleared so that only the marks made by the operation under test are seen.
        Mgr::View().DirtyCells.Clear();
        c.run();
        QString marked;
        for (int row = 0; row < 13; ++row) marked += Mgr::View().IsDirty(0, row) ? u'x' : u'.';
        EXPECT_EQ(marked, QString::fromLatin1(c.rows)) << c.name;
        // Comparing column 2 with column 0 checks that a marked row is marked across its whole
        // width.
        EXPECT_EQ(Mgr::View().IsDirty(2, 0), Mgr::View().IsDirty(0, 0)) << c.name << ": whole rows";
    }
}

TEST(EditingOps, DelLineShiftsUpAndDropsDisabledStyleValues) {
    EngineScope engine;
    SizeGrid(2, 4);
    FillColumn(0, Split("A,B,C,D"));
    TCellStyling hidden = Bold();
    hidden.customcellcolor = 0x123456; // kept in the record, but not enabled
    Mgr::Doc().Cells.SetStyle(2, 1, hidden);
    // A stored text that looks like a style code stays as it is while it moves.
    Mgr::Doc().Cells.SetText(3, 1, u"{$STR-ITM:FonAlg\"x\"}tail");
    Mgr::DelLine(1);
    EXPECT_EQ(Column(0), Split("A,C,D,"));
    EXPECT_TRUE(Mgr::Doc().Cells.Style(1, 1).enb_fontbold);
    EXPECT_EQ(Mgr::Doc().Cells.Style(1, 1).customcellcolor, 0);
    EXPECT_EQ(Mgr::GetCell(2, 1, true), QStringLiteral("{$STR-ITM:FonAlg\"x\"}tail"));
    EXPECT_TRUE(engine.View().IsDirty(0, 1));

    Mgr::DelLine(3);
    EXPECT_EQ(Column(0), Split("A,C,D,")) << "deleting the last line clears it only";
}

// GetCell with false returns the style code with the text, so the code travelling with "one" shows
// the style was exchanged too.
TEST(EditingOps, SwitchCellsExchangesTextsAndStyles) {
    EngineScope engine;
    SizeGrid(3, 3);
    Mgr::SetCell(QStringLiteral("{$STR-ITM:FonSty\"bold\"}one"), 0, 0, false);
    Mgr::SetCell(QStringLiteral("two"), 2, 2, false);
    Mgr::SwitchCells(0, 0, 2, 2);
    EXPECT_EQ(Mgr::GetCell(0, 0, false), QStringLiteral("two"));
    EXPECT_EQ(Mgr::GetCell(2, 2, false), QStringLiteral("{$STR-ITM:FonSty\"bold\"}one"));
}

TEST(EditingOps, DelZoneFillsTheClampedRectangle) {
    EngineScope engine;
    SizeGrid(8, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 8; ++x)
            Mgr::SetCell(QStringLiteral("{$STR-ITM:FonSty\"bold\"}v"), y, x, false);
    Mgr::DelZone({7, 9}, {2, 4}, QString(), false);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x <= 7 && y >= 4 && y <= 9;
            EXPECT_EQ(Mgr::CellIsEmpty(y, x), inside) << x << "," << y;
        }
    // A rectangle wholly beyond the right edge is cut to the last column.
    Mgr::DelZone({20, 0}, {30, 1}, QStringLiteral("z"), true);
    // Column 7 keeps its bold code under the new text "z", while column 6, outside the clamped
    // rectangle, keeps "v".
    EXPECT_EQ(Mgr::GetCell(0, 7, false), QStringLiteral("{$STR-ITM:FonSty\"bold\"}z"));
    EXPECT_EQ(Mgr::GetCell(1, 7, true), QStringLiteral("z"));
    EXPECT_EQ(Mgr::GetCell(0, 6, true), QStringLiteral("v"));
    // A style code in the text styles every cell of the rectangle.
    Mgr::DelZone({0, 10}, {1, 11}, QStringLiteral("{$STR-ITM:FonAlg\"2\"}c"), true);
    EXPECT_EQ(Mgr::GetCell(11, 1, false), QStringLiteral("{$STR-ITM:FonAlg\"2\"}c"));
}

// EditDB(line, column, text) replaces the text and keeps the cell's existing style. A column or
// line of 3 in a 3x3 grid, or a negative one, gives exactly one error prompt instead.
TEST(EditingOps, EditDBChecksBounds) {
    ScriptedPrompts prompts;
    EngineScope engine(&prompts);
    SizeGrid(3, 3);
    Mgr::SetCell(QStringLiteral("{$STR-ITM:FonSty\"bold\"}old"), 1, 1, false);
    Mgr::EditDB(1, 1, QStringLiteral("new"));
    EXPECT_EQ(Mgr::GetCell(1, 1, false), QStringLiteral("{$STR-ITM:FonSty\"bold\"}new"));
    for (TPoint bad : {TPoint{3, 0}, TPoint{0, 3}, TPoint{-1, 0}}) {
        prompts.Asked.clear();
        Mgr::EditDB(bad.Y, bad.X, QStringLiteral("x"));
        ASSERT_EQ(prompts.Asked.size(), 1);
        EXPECT_EQ(prompts.Asked[0].Caption, QStringLiteral("Eroare"));
        EXPECT_EQ(prompts.Asked[0].Text, DIALOGS(61) + QStringLiteral(" E1"));
        EXPECT_EQ(prompts.Asked[0].MessageKind, ctError);
    }
}

} // namespace
