#include "view/editors/EquationWriter.h"
#include "render/grid/GridGeometry.h"
#include "view/grid/GridInput.h"

#include <gtest/gtest.h>

namespace tabrino {
namespace {

TEST(GridGeometry, RowsDrawnStopAtTheLastLine) {
    struct Case {
        int MinLine, ArrayLines, Last;
    } cases[] = {
        {0, 100, 12},  // a partly visible row follows the whole ones
        {87, 100, 12}, // 87 + 12 < 100
        {88, 100, 11}, // the bottom of the document: L rows only
        {95, 100, 4},  // never a row past the last line
        {0, 5, 4},     // a document shorter than the window
        {0, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LastRowDrawn(12, c.MinLine, c.ArrayLines), c.Last) << c.MinLine << "/" << c.ArrayLines;
}

TEST(GridGeometry, ScrollOfTenthsShiftsRowsUp) {
    const TScrollPosition p = ScrollPositionOf(125);
    EXPECT_EQ(p.MinLine, 12);
    EXPECT_DOUBLE_EQ(p.Fraction, -0.5);
    const TGridGeometry g(800, 480, 8, 12, p.Fraction);
    EXPECT_EQ(g.Offset(), -20); // Trunc(480 / 12 x -0.5)
    EXPECT_EQ(g.RowEdge(0), -20);
    EXPECT_EQ(g.RowEdge(1), 20);
    EXPECT_EQ(g.ColumnEdge(3), 300);
    // Edges truncate: 7 columns over 800 pixels.
    const TGridGeometry odd(800, 500, 7, 12, 0);
    EXPECT_EQ(odd.ColumnEdge(1), 114);
    EXPECT_EQ(odd.ColumnEdge(6), 685);
    EXPECT_EQ(odd.RowEdge(5), 208);
    EXPECT_EQ(GetFontSizing(480, 12), 18); // Trunc(40 / 2.2)
}

TEST(GridGeometry, HitTestingFollowsTheShiftedRows) {
    // Rows are 40 high; with half a line scrolled they start at -20.
    EXPECT_EQ(HitRow(10, 480, 12, 0, -1), 0);
    EXPECT_EQ(HitRow(40, 480, 12, 0, -1), 1); // on the edge the lower row wins
    EXPECT_EQ(HitRow(10, 480, 12, -0.5, -1), 0);
    EXPECT_EQ(HitRow(25, 480, 12, -0.5, -1), 1);
    EXPECT_EQ(HitRow(-500, 480, 12, 0, 7), 7); // outside every row: kept
    EXPECT_EQ(HitColumn(799, 800, 8), 7);
    EXPECT_EQ(HitColumn(5000, 800, 8), 7);
    EXPECT_EQ(HitColumn(-3, 800, 8), 0);
    // The top box leaves room for the number bar by the digits of the last shown line.
    EXPECT_EQ(TitleColumnAt(130, 830, 8, true, 11), 1); // b = 20: (130 - 30) / 800 x 8
    EXPECT_EQ(TitleColumnAt(130, 800, 8, false, 11), 1);
}

TEST(GridGeometry, ScrollTargetBringsALineIntoView) {
    EXPECT_EQ(ScrollTargetFor(5, 0, 12, 100), -1);
    EXPECT_EQ(ScrollTargetFor(40, 0, 12, 100), 40);
    EXPECT_EQ(ScrollTargetFor(3, 20, 12, 100), 3);
    EXPECT_EQ(ScrollTargetFor(95, 0, 12, 100), 88); // never past the end
}

TEST(ScrollAnimator, StepCounts) {
    struct Case {
        const char* Name;
        int Steps, Size;
        bool Instant;
        int Ticks, Moved;
    } cases[] = {
        {"wheel notch, multiplier 5", 5, 3, false, 5, 15},
        {"wheel notch with Ctrl", 5, 10, false, 5, 50},
        {"instant", 5, 3, true, 1, 15},
        {"wheel up", -5, 3, false, 5, -15},
        {"page down, 12 lines", 24, 5, false, 24, 120},
        {"arrow at the edge", 10, 1, false, 10, 10},
    };
    for (const Case& c : cases) {
        TScrollAnimator a;
        a.Start(c.Steps, c.Size);
        int ticks = 0, moved = 0;
        while (a.Running()) {
            moved += a.Tick(c.Instant);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.Ticks) << c.Name;
        EXPECT_EQ(moved, c.Moved) << c.Name;
    }
    TScrollAnimator page;
    EXPECT_TRUE(page.StartPage(1, 12));
    page.Tick(false);
    EXPECT_FALSE(page.StartPage(1, 12)); // a second page during the animation is ignored
    EXPECT_EQ(page.ScrollSteps, 23);
    page.StartWheel(-1, 5, true); // other starts overwrite the counters
    EXPECT_EQ(page.ScrollSteps, -5);
    EXPECT_EQ(page.ScrollStepSize, 10);
}

TEST(GridKeys, KeyTable) {
    TGridKeyState s;
    s.vpos = 3;
    s.hpos = 2;
    using A = TGridKeyAction;
    struct Case {
        int Key;
        Qt::KeyboardModifiers Mods;
        int Vpos;
        bool JustClosed, Editor;
        A Action;
    } cases[] = {
        {Qt::Key_PageDown, {}, 3, false, false, A::PageDown},
        {Qt::Key_PageUp, {}, 3, false, false, A::PageUp},
        {Qt::Key_Up, {}, 3, false, false, A::Up},
        {Qt::Key_Up, {}, 0, false, false, A::ScrollUp},
        {Qt::Key_Down, {}, 10, false, false, A::Down},
        {Qt::Key_Down, {}, 11, false, false, A::ScrollDown},
        {Qt::Key_Down, Qt::AltModifier, 3, false, false, A::None},
        {Qt::Key_Left, {}, 3, false, false, A::Left},
        {Qt::Key_Menu, {}, 0, false, false, A::None}, // the first row opens no menu
        {Qt::Key_Menu, {}, 1, false, false, A::ContextMenu},
        {Qt::Key_Delete, {}, -1, false, false, A::None},
        {Qt::Key_Delete, {}, 2, false, false, A::Delete},
        {Qt::Key_Escape, {}, 2, false, false, A::Escape},
        {Qt::Key_Return, {}, 2, false, false, A::Enter},
        {Qt::Key_Return, {}, 2, true, false, A::None}, // the Enter that closed a dialog
        {Qt::Key_Return, {}, 2, false, true, A::None}, // the in-place editor takes it
        {Qt::Key_Return, {}, -1, false, false, A::None},
    };
    for (const Case& c : cases) {
        s.vpos = c.Vpos;
        s.DialogJustClosed = c.JustClosed;
        s.EditorShown = c.Editor;
        EXPECT_EQ(GridKeyAction(c.Key, c.Mods, s), c.Action) << c.Key << " at row " << c.Vpos;
    }
}

TEST(TablePress, ClickOrDrag) {
    TTablePress p;
    p.Press({50, 20}, 0, 0, false);
    EXPECT_TRUE(p.SelectMode); // a plain press selects
    EXPECT_FALSE(p.Move({60, 55}, 40, 100)); // within one row and column
    EXPECT_TRUE(p.IsClick(0, 12));
    EXPECT_TRUE(p.Move({60, 61}, 40, 100));
    EXPECT_FALSE(p.IsClick(0, 12));
    p.Press({50, 20}, 0, 1, false);
    EXPECT_FALSE(p.SelectMode); // Ctrl drags lines
    p.Cancel();
    EXPECT_TRUE(p.DragCancelled);
    EXPECT_FALSE(p.IsClick(0, 12));
    p.Press({50, 20}, 0, 0, true);
    EXPECT_FALSE(p.SelectMode); // "drag over selection": a plain press drags
}

TEST(EquationWriter, CellsInReadingOrder) {
    EXPECT_EQ(EquationText({0, 0, 1, 1}, 1), QStringLiteral("=eq([0,0] + [1,0] + [0,1] + [1,1])"));
    EXPECT_EQ(EquationText({2, 3, 2, 3}, 1), QStringLiteral("=eq([2,3])"));
    EXPECT_EQ(EquationText({4, 1, 5, 1}, 2), QStringLiteral("=eq([4,1] * [5,1])"));
    EXPECT_EQ(LogicTemplateText(11), QStringLiteral("eq([X1,Y1]+[X2,Y2])"));
    EXPECT_TRUE(LogicTemplateText(5).isEmpty());
}

} // namespace
} // namespace tabrino
