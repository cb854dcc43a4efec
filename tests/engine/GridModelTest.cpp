/*
 * Checks the grid model that the static Mgr calls expose over the current engine's document. It
 * covers the default size, how emptiness and colours come from text and enabled style flags, and
 * how SetArrayLimits resizes cells, column titles, favourite lines and dirty marks. It also covers
 * ClearDataBase, the bounds helpers and ChangesMade. Each test opens its own EngineScope, and the
 * last test shows that a nested scope gives Mgr a fresh document and restores the outer one when
 * it ends.
 */
#include "engine/grid/Mgr.h"

#include <gtest/gtest.h>

#include <new>

using namespace tabrino;

namespace {

// The only enabled flag is the cell border, so a cell with this style and no text still counts as
// non-empty.
TCellStyling BorderOnly() {
    TCellStyling s;
    s.enb_cellborder = true;
    return s;
}

TEST(GridModel, FreshDocumentIsEightByEighteenHundredEmptyCells) {
    EngineScope engine;
    EXPECT_EQ(Mgr::ArraySize(), (TPoint{8, 1728}));
    EXPECT_EQ(engine.Doc().Cells.Columns(), 8);
    EXPECT_EQ(engine.Doc().Cells.LineCount(), 1728);
    EXPECT_EQ(engine.Doc().ColumnTitles.size(), 8);
    EXPECT_EQ(engine.Doc().FavoriteLines.size(), 1728);
    EXPECT_EQ(engine.View().DirtyCells.Columns(), 8);
    // The dirty map has one entry per cell column but only 13 rows for 1728 lines, so its rows do
    // not match the document lines one to one.
    EXPECT_EQ(engine.View().DirtyCells.Rows(), 13);
    // Scans all 8 x 1728 = 13824 cells; ASSERT stops at the first non-empty one instead of
    // reporting thousands of failures.
    for (int y = 0; y < 1728; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_TRUE(Mgr::CellIsEmpty(y, x)) << x << "," << y;
    // A fresh document is neither modified nor asking for a snapshot; ChangesMade is what turns
    // both on together.
    EXPECT_FALSE(engine.Doc().DocumentModified);
    EXPECT_FALSE(engine.Doc().SnapshotRequested);
}

TEST(GridModel, EmptinessFollowsTextAndVisibleFlagsOnly) {
    EngineScope engine;
    CellGrid& cells = engine.Doc().Cells;
    cells.SetStyle(0, 0, BorderOnly());
    EXPECT_FALSE(Mgr::CellIsEmpty(0, 0));

    // Values set without their enable flag are stored and read back, but they make nothing
    // visible, so the cell stays empty.
    TCellStyling fontOnly;
    fontOnly.customfontnm = QStringLiteral("Consolas"); // kept, but not enabled
    fontOnly.customcellborderthick = 3;
    cells.SetStyle(1, 0, fontOnly);
    EXPECT_TRUE(Mgr::CellIsEmpty(1, 0));
    EXPECT_EQ(cells.Style(1, 0).customfontnm, QStringLiteral("Consolas"));

    cells.SetText(2, 0, u"x");
    EXPECT_FALSE(Mgr::CellIsEmpty(2, 0));
    // Removing the text leaves no visible style behind, so the cell is empty again.
    Mgr::ClearCellContents(2, 0);
    EXPECT_TRUE(Mgr::CellIsEmpty(2, 0));

    cells.SetCell(3, 1, u"t", BorderOnly());
    // ClearCell drops the style too, and neither clearing call marks the document as modified.
    Mgr::ClearCell(3, 1);
    EXPECT_TRUE(Mgr::CellIsEmpty(3, 1));
    EXPECT_TRUE(cells.Style(3, 1).IsEmptyStyle());
    EXPECT_FALSE(engine.Doc().DocumentModified) << "clearing does not mark the document";
}

TEST(GridModel, ColoursFollowTheDocumentUnlessOverridden) {
    EngineScope engine;
    TCellStyling red;
    red.enb_cellcolor = true;
    red.customcellcolor = 0x0000FF;
    red.enb_fontcolor = true;
    red.customfontcolor = 0x00FF00;
    // Enables both the custom cell colour and the custom font colour on cell (0, 1).
    engine.Doc().Cells.SetStyle(0, 1, red);

    // Same custom values, but with both flags off, so cell (0, 2) must fall back to the document
    // colours.
    TCellStyling disabled = red;
    disabled.enb_cellcolor = disabled.enb_fontcolor = false;
    engine.Doc().Cells.SetStyle(0, 2, disabled);

    Mgr::GridSettings().Colors.BackGround = 0x123456;
    Mgr::GridSettings().Colors.Text = 0x654321;
    EXPECT_EQ(Mgr::GetCellColor(0, 0), 0x123456);
    EXPECT_EQ(Mgr::GetCellFontColor(0, 0), 0x654321);
    EXPECT_EQ(Mgr::GetCellColor(0, 2), 0x123456);
    EXPECT_EQ(Mgr::GetCellColor(0, 1), 0x0000FF);
    EXPECT_EQ(Mgr::GetCellFontColor(0, 1), 0x00FF00);
    // Changing the document background afterwards changes undecorated cells at once, so colours
    // are resolved when asked for rather than copied into cells.
    Mgr::GridSettings().Colors.BackGround = 0x111111;
    EXPECT_EQ(Mgr::GetCellColor(0, 0), 0x111111);
    EXPECT_EQ(Mgr::GetCellColor(0, 1), 0x0000FF);
}

TEST(GridModel, ShrinkAndGrowDropsWhatDidNotFit) {
    EngineScope engine;
    Document& doc = engine.Doc();
    for (int x = 0; x < 8; ++x) {
        doc.Cells.SetCell(4, x, QString::number(x), BorderOnly());
        doc.ColumnTitles[x] = QStringLiteral("T%1").arg(x);
    }
    doc.FavoriteLines[1700] = true;
    doc.Cells.SetText(1700, 2, u"deep");

    // Resizing takes two steps: set ArraySize, then SetArrayLimits applies it to cells, titles and
    // favourites.
    doc.ArraySize = {5, 100};
    Mgr::SetArrayLimits();
    EXPECT_EQ(doc.ColumnTitles.size(), 5);
    EXPECT_EQ(doc.FavoriteLines.size(), 100);
    doc.ArraySize = {8, 1728};
    Mgr::SetArrayLimits();

    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(Mgr::GetCell(4, x, true), QString::number(x));
        EXPECT_TRUE(doc.Cells.Style(4, x).enb_cellborder);
        EXPECT_EQ(doc.ColumnTitles[x], QStringLiteral("T%1").arg(x));
    }
    for (int x = 5; x < 8; ++x) {
        EXPECT_TRUE(Mgr::CellIsEmpty(4, x)) << x;
        EXPECT_TRUE(doc.Cells.Style(4, x).IsEmptyStyle()) << x;
        EXPECT_TRUE(doc.ColumnTitles.at(x).isEmpty()) << x;
    }
    EXPECT_TRUE(Mgr::CellIsEmpty(1700, 2));
    EXPECT_FALSE(doc.FavoriteLines[1700]);
}

TEST(GridModel, ClearDataBaseKeepsSizeAndFavourites) {
    EngineScope engine;
    Document& doc = engine.Doc();
    doc.ArraySize = {3, 10};
    Mgr::SetArrayLimits();
    doc.Cells.SetCell(9, 2, u"x", BorderOnly());
    doc.ColumnTitles[2] = QStringLiteral("title");
    doc.FavoriteLines[9] = true;
    // Text, styles and stored titles go, but the dimensions, the logical title count and the
    // favourite marks stay.
    Mgr::ClearDataBase();
    EXPECT_EQ(doc.Cells.LineCount(), 10);
    EXPECT_EQ(doc.Cells.Columns(), 3);
    EXPECT_TRUE(Mgr::CellIsEmpty(9, 2));
    EXPECT_TRUE(doc.Cells.Style(9, 2).IsEmptyStyle());
    EXPECT_EQ(doc.ColumnTitles.size(), 3);
    // size() still reports 3 while nothing is stored, so titles are kept sparsely with size as the
    // logical length.
    EXPECT_TRUE(doc.ColumnTitles.Stored().empty());
    EXPECT_TRUE(doc.FavoriteLines[9]);
}

TEST(GridModel, SidesAboveTheLimitFailAsAllocationFailures) {
    EngineScope engine;
    engine.Doc().Cells.SetText(0, 0, u"kept");
    // Sides just above MaxGridSide, a huge side and a negative side must all fail as
    // std::bad_alloc.
    for (TPoint size : {TPoint{8, MaxGridSide + 1}, TPoint{MaxGridSide + 1, 8},
                        TPoint{8, 2'000'000'000}, TPoint{-1, 5}}) {
        engine.Doc().ArraySize = size;
        EXPECT_THROW(Mgr::SetArrayLimits(), std::bad_alloc) << size.X << " x " << size.Y;
    }
    engine.Doc().ArraySize = {8, 1728};
    // The sheet's Colons setting is checked against the limit on its own, even with a valid
    // ArraySize.
    engine.Doc().GridSettings.Sheet.Colons = MaxGridSide + 1;
    EXPECT_THROW(Mgr::SetArrayLimits(), std::bad_alloc);
    engine.Doc().GridSettings.Sheet = {};
    Mgr::SetArrayLimits();
    // The text written before the failed attempts is still there, so a refused resize leaves the
    // grid as it was.
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QStringLiteral("kept"));
}

TEST(GridModel, LinesAndColumnsThatHoldNothingCostNoMemoryEach) {
    EngineScope engine;
    Document& doc = engine.Doc();
    doc.ArraySize = {MaxGridSide, MaxGridSide};
    doc.GridSettings.Sheet.Colons = MaxGridSide;
    doc.GridSettings.Sheet.Lines = MaxGridSide;
    Mgr::SetArrayLimits();
    const int last = MaxGridSide - 1;
    // At MaxGridSide on both sides the cells take under 1 MiB, so empty lines and columns are not
    // allocated one by one.
    EXPECT_LT(doc.Cells.MemoryBytes(), size_t(1) << 20);
    EXPECT_EQ(doc.ColumnTitles.size(), MaxGridSide);
    EXPECT_EQ(doc.FavoriteLines.size(), MaxGridSide);

    doc.ColumnTitles[last] = QStringLiteral("end");
    doc.FavoriteLines[last] = true;
    ViewState& v = engine.View();
    v.MarkDirty(last, last + 1);
    EXPECT_EQ(doc.ColumnTitles.at(last), QStringLiteral("end"));
    EXPECT_TRUE(doc.FavoriteLines.at(last));
    EXPECT_TRUE(v.IsDirty(last, last + 1));
    EXPECT_FALSE(v.IsDirty(last - 1, last + 1));
    // Reading an entry stores nothing.
    EXPECT_TRUE(doc.ColumnTitles.at(0).isEmpty());
    // Only the one written title and the one set favourite are stored; the read of title 0 added
    // nothing.
    EXPECT_EQ(doc.ColumnTitles.Stored().size(), 1u);
    EXPECT_EQ(doc.FavoriteLines.Stored().size(), 1u);

    // Every dirty entry is marked before the shrink to 5 x 5 (sheet 5 x 4) and the growth back, so
    // the checks below show which marks survive the round trip.
    v.DirtyCells.MarkAll();
    EXPECT_TRUE(v.IsDirty(0, 0));
    // Shrinking drops what no longer fits; growing again brings unmarked, empty entries.
    doc.ArraySize = {5, 5};
    doc.GridSettings.Sheet.Colons = 5;
    doc.GridSettings.Sheet.Lines = 4;
    Mgr::SetArrayLimits();
    doc.ArraySize = {MaxGridSide, MaxGridSide};
    doc.GridSettings.Sheet.Colons = MaxGridSide;
    doc.GridSettings.Sheet.Lines = MaxGridSide;
    Mgr::SetArrayLimits();
    EXPECT_TRUE(doc.ColumnTitles.at(last).isEmpty());
    EXPECT_FALSE(doc.FavoriteLines.at(last));
    EXPECT_TRUE(v.IsDirty(4, 4));
    EXPECT_FALSE(v.IsDirty(5, 0));
    EXPECT_FALSE(v.IsDirty(last, last + 1));
}

TEST(GridModel, BoundsAndRectangles) {
    EngineScope engine;
    const TPoint s = Mgr::ArraySize();
    struct Case {
        int x, y;
        bool in;
    } cases[] = {{s.X, 0, false}, {-1, 0, false},           {0, -1, false},
                 {0, s.Y, false}, {s.X - 1, s.Y - 1, true}, {0, 0, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mgr::InBounds(c.x, c.y), c.in) << c.x << "," << c.y;
        EXPECT_EQ(Mgr::CellIsValid(c.x, c.y), c.in);
    }
    // PointToValidRect orders two corners into left, top, right, bottom: {5,2} and {1,7} give
    // {1,2,5,7}.
    EXPECT_EQ(Mgr::PointToValidRect({5, 2}, {1, 7}), (TRect{1, 2, 5, 7}));
    // These cases give the larger of the two arguments.
    EXPECT_EQ(Mgr::minint(3, 5), 5);
    EXPECT_EQ(Mgr::minint(7, 5), 7);
    // These cases match the larger of the first two summed and the third: 2+2=4 gives 5, and 4+2=6
    // gives 6.
    EXPECT_EQ(Mgr::mininc(2, 2, 5), 5);
    EXPECT_EQ(Mgr::mininc(4, 2, 5), 6);
}

TEST(GridModel, ChangesMadeSetsBothFlags) {
    EngineScope engine;
    Mgr::ChangesMade();
    EXPECT_TRUE(engine.Doc().DocumentModified);
    EXPECT_TRUE(engine.Doc().SnapshotRequested);
}

TEST(GridModel, ScopesRestoreThePreviousEngine) {
    EngineScope outer;
    Mgr::SetCell(QStringLiteral("outer"), 0, 0, false);
    {
        // The inner scope starts with an empty document; after it ends, Mgr reads the outer
        // document's text again.
        EngineScope inner;
        EXPECT_TRUE(Mgr::CellIsEmpty(0, 0));
        Mgr::SetCell(QStringLiteral("inner"), 0, 0, false);
    }
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QStringLiteral("outer"));
}

} // namespace
