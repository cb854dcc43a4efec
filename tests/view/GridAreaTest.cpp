#include "GridFixture.h"

#include "base/ColorRoutines.h"
#include "engine/seams/MessageTables.h"
#include "render/text/GlyphText.h"
#include "kit/drawing/KitColors.h"
#include "view/editors/CellEditing.h"
#include "view/editors/TIEdit.h"
#include "view/grid/DragPanel.h"
#include "view/grid/GridMarks.h"
#include "render/grid/GridPainters.h"

#include "kit/ModalDriver.h"

#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryFile>

namespace tabrino::test {
namespace {

using GridArea = GridFixture;

QColor Rgb(TColor c) {
    return ToQColor(c);
}

TEST_F(GridArea, RedrawModesRepaintWhatTheyMark) {
    const int all = 8 * 13; // 8 columns by 12 lines plus the partly visible row
    area->FullRedraw(rmTableFull);
    EXPECT_EQ(area->LastRepaintedCells(), all);
    area->FullRedraw(rmTable);
    EXPECT_EQ(area->LastRepaintedCells(), 0); // nothing marked
    Mgr::SetCell(QStringLiteral("new"), 3, 2, false);
    area->FullRedraw(rmTable);
    EXPECT_EQ(area->LastRepaintedCells(), 1);

    // A clock cell stays marked and repaints at every table redraw; its neighbours do not.
    Mgr::Doc().Cells.SetText(1, 1, QStringLiteral("=time"));
    Mgr::MarkCellDirty(1, 1);
    area->FullRedraw(rmTable);
    area->FullRedraw(rmTable);
    EXPECT_EQ(area->LastRepaintedCells(), 1);
    EXPECT_TRUE(Mgr::View().IsDirty(1, 1));

    // The hover and the top box repaint no cell.
    const QImage before = area->TableBuffer();
    Hover(At(4, 4));
    area->FullRedraw(rmBox);
    EXPECT_EQ(area->TableBuffer(), before);
}

TEST_F(GridArea, APaintTheAreaDidNotAskForRepaintsTheWholeTable) {
    // The table's paint event, as the window system delivers it.
    const auto paintTable = [this] {
        QImage screen(area->Table()->size(), QImage::Format_RGB32);
        QPainter painter(&screen);
        area->PaintSurface(area->Table(), painter);
    };
    area->FullRedraw(rmComplete);
    // A text changed without a repaint mark: the area's own repaints only copy the buffer...
    Mgr::Doc().Cells.SetText(0, 0, QStringLiteral("changed unseen"));
    const QImage before = area->TableBuffer().copy();
    area->UpdateTable();
    paintTable();
    EXPECT_EQ(area->TableBuffer(), before);
    // ...while one the window system asks for (exposure, a covering widget gone) paints afresh.
    paintTable();
    EXPECT_NE(area->TableBuffer(), before);
    EXPECT_EQ(area->LastRepaintedCells(), 13 * 8);
}

TEST_F(GridArea, FillsLinesAndInsets) {
    const TColorSettings& colors = Mgr::GridSettings().Colors;
    TCellStyling red;
    red.enb_cellcolor = true;
    red.customcellcolor = 0x0000FF;
    Mgr::Doc().Cells.SetStyle(2, 1, red);
    area->FullRedraw(rmTableFull);
    // Column 1 spans x 100..200, row 2 y 80..120; the grid lines lie on x = 100 and y = 120.
    EXPECT_EQ(TablePixel(100, 100), Rgb(colors.Lines));
    EXPECT_EQ(TablePixel(101, 81), Rgb(0x0000FF));
    EXPECT_EQ(TablePixel(199, 119), Rgb(0x0000FF));
    EXPECT_EQ(TablePixel(150, 120), Rgb(colors.Lines));
    EXPECT_EQ(TablePixel(150, 60), Rgb(colors.BackGround));

    // Vertical lines off: they vanish at the next complete redraw; the fill covers their pixel.
    Mgr::GridSettings().Sheet.EnableVertLines = false;
    area->FullRedraw(rmComplete);
    EXPECT_EQ(TablePixel(100, 100), Rgb(0x0000FF));
    EXPECT_EQ(TablePixel(300, 60), Rgb(colors.BackGround));
    EXPECT_EQ(TablePixel(150, 120), Rgb(colors.Lines));

    // With formatting disabled the cell is drawn plain.
    area->Mn_FormatingToggleChange(true);
    EXPECT_EQ(TablePixel(150, 100), Rgb(colors.BackGround));
}

TEST_F(GridArea, BorderIsInsetByItsThickness) {
    TCellStyling framed;
    framed.enb_cellborder = true;
    framed.customcellborder = 0;
    framed.customcellborderthick = 2;
    framed.customcellbordercolor = 0x00FF00;
    Mgr::Doc().Cells.SetStyle(0, 0, framed);
    Mgr::Doc().Cells.SetText(0, 0, QString());
    area->FullRedraw(rmTableFull);
    // h = 1: the outline runs from x = 0 + 2 + 0 + 1 = 3; a 2-pixel pen covers 2..3 or 3..4.
    EXPECT_EQ(TablePixel(3, 20), Rgb(0x00FF00));
    EXPECT_EQ(TablePixel(50, 3), Rgb(0x00FF00));
    EXPECT_NE(TablePixel(7, 20), Rgb(0x00FF00));
    EXPECT_NE(TablePixel(50, 20), Rgb(0x00FF00));
}

// Cell texts drawn from glyph tables come out as the shaper draws them: left, centred and
// right-aligned (ending at the same x), bold, italic, coloured, cut at the cell's inset, beside
// texts that must be shaped (a combining mark, Arabic, a ligature) and underlined ones.
TEST_F(GridArea, TextsFromGlyphTablesMatchShapedTexts) {
    const QStringList texts = {
        QStringLiteral("4012"), QStringLiteral("Müller Ødegaard"), QStringLiteral("223.21"),
        QStringLiteral("a long note that runs well past the edge of its cell"),
        QStringLiteral("cafe\u0301"), QStringLiteral("\u0645\u0631\u062D\u0628\u0627"),
        QStringLiteral("office"), QStringLiteral("WAVE Ty."),
    };
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 8; ++x) {
            Mgr::Doc().Cells.SetText(y, x, texts[(x + y) % texts.size()]);
            TCellStyling style;
            style.enb_fontalign = y % 3 != 0;
            style.customfontalign = y % 3 + 1; // left, centre, right
            style.enb_fontbold = x == 2;
            style.enb_fontitalic = x == 3;
            style.enb_fontuline = x == 4;
            style.enb_fontcolor = x == 5;
            style.customfontcolor = 0x2040C0;
            Mgr::Doc().Cells.SetStyle(y, x, style);
        }
    // The grid's font takes the glyph tables (kerning off).
    ASSERT_NE(GlyphFaceFor(GridFont(Mgr::GridSettings().Font.FontName, 12)), nullptr);
    area->FullRedraw(rmTableFull);
    const QImage tables = area->TableBuffer().copy();
    SetGlyphTextEnabled(false);
    const auto restore = qScopeGuard([] { SetGlyphTextEnabled(true); });
    area->FullRedraw(rmTableFull);
    area->FullRedraw(rmTableFull); // the second time from the cache of laid-out texts
    const QImage shaped = area->TableBuffer().copy();
    ASSERT_EQ(tables.size(), shaped.size());
    int differing = 0;
    for (int y = 0; y < tables.height(); ++y)
        for (int x = 0; x < tables.width(); ++x)
            differing += tables.pixel(x, y) != shaped.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

// A system colour as the highlight: the selection takes it as the active style shows it, as the
// hover overlay does, not from a fixed light theme.
TEST_F(GridArea, SelectionFillTakesSystemColoursFromTheStyle) {
    const QPalette saved = QGuiApplication::palette();
    QPalette dark = saved;
    dark.setColor(QPalette::Highlight, QColor(0x20, 0x40, 0x90));
    QApplication::setPalette(dark);
    const TColor fromStyle = SelectionFill(SystemColor(sciHighlight), 0xF3F3F3, 150);
    QApplication::setPalette(saved);
    EXPECT_EQ(fromStyle, SelectionFill(0x904020, 0xF3F3F3, 150));
}

TEST_F(GridArea, SelectionAndHoverBlend) {
    Mgr::Doc().HoverOpacity = 150;
    const TColorSettings& colors = Mgr::GridSettings().Colors;
    DragTo(At(3, 4), At(1, 2)); // bottom-right to top-left
    area->TableMouseUp(At(1, 2), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(GetSelRect(), (TRect{1, 2, 3, 4}));
    const QColor selected = Rgb(SelectionFill(colors.CellHigh, colors.BackGround, 150));
    EXPECT_EQ(TablePixel(250, 150), selected);
    EXPECT_EQ(TablePixel(150, 90), selected);
    EXPECT_EQ(TablePixel(450, 150), Rgb(colors.BackGround));

    // Dragged the other way: the same rectangle, cleared the same way.
    ClearSelections();
    area->FullRedraw(rmTable);
    EXPECT_EQ(TablePixel(250, 150), Rgb(colors.BackGround));
    DragTo(At(1, 2), At(3, 4));
    area->TableMouseUp(At(3, 4), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(GetSelRect(), (TRect{1, 2, 3, 4}));
    EXPECT_EQ(TablePixel(250, 150), selected);

    // The hover overlay blends over the copied buffer at the hover opacity.
    area->FullRedraw(rmTableFull);
    Hover(At(6, 7));
    const QImage shown = area->Table()->grab().toImage();
    QColor expect = Rgb(colors.BackGround);
    const QColor high = Rgb(colors.CellHigh);
    const auto mix = [](int top, int base) { return (top * 150 + base * (255 - 150) + 127) / 255; };
    expect = QColor(mix(high.red(), expect.red()), mix(high.green(), expect.green()),
                    mix(high.blue(), expect.blue()));
    const qreal r = shown.devicePixelRatio();
    const QColor got = shown.pixelColor(int(650 * r), int(300 * r));
    EXPECT_NEAR(got.red(), expect.red(), 2);
    EXPECT_NEAR(got.green(), expect.green(), 2);
    EXPECT_NEAR(got.blue(), expect.blue(), 2);
    const QColor line = shown.pixelColor(int(250 * r), int(300 * r)); // the rest of the row: the line colour
    EXPECT_GT(line.green(), 200);
    EXPECT_LT(line.red(), 150);
}

TEST_F(GridArea, ClickOpensTheEditorADragDoesNot) {
    Click(At(2, 3));
    ASSERT_TRUE(area->Editing().InPlaceEditorShown());
    EXPECT_EQ(area->Editing().EditCell, (TPoint{2, 3}));
    area->HideInPlaceEditor();

    DragTo(At(2, 3), At(2, 5));
    area->TableMouseUp(At(2, 5), Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(area->Editing().InPlaceEditorShown());
    EXPECT_TRUE(HasSelection());

    // Ctrl+click selects one cell and opens nothing.
    Click(At(5, 6), Qt::ControlModifier);
    EXPECT_FALSE(area->Editing().InPlaceEditorShown());
    EXPECT_EQ(GetSelRect(), (TRect{5, 6, 5, 6}));
}

TEST_F(GridArea, LineDragMovesSwitchesOrIsCancelled) {
    // Ctrl drags a line; released on another row it moves there.
    DragTo(At(1, 2), At(1, 6), Qt::ControlModifier);
    EXPECT_TRUE(area->DragToDelete()->isVisible());
    EXPECT_TRUE(area->CancelX()->isVisible());
    area->TableMouseUp(At(1, 6), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(Mgr::GetCell(6, 0, true), QStringLiteral("0.2"));
    EXPECT_FALSE(area->DragToDelete()->isVisible());
    EXPECT_FALSE(area->Editing().InPlaceEditorShown());

    // Escape during the drag: the release does nothing and opens nothing.
    DragTo(At(1, 2), At(1, 8), Qt::ControlModifier);
    area->GridKey(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(area->DragToDelete()->isVisible());
    const QString before = Mgr::GetCell(8, 0, true);
    area->TableMouseUp(At(1, 8), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(Mgr::GetCell(8, 0, true), before);
    EXPECT_FALSE(area->Editing().InPlaceEditorShown());

    // Dropped on the cross: cancelled.
    DragTo(At(1, 2), At(1, 9), Qt::ControlModifier);
    const QPoint cross = area->CancelX()->geometry().center() - area->Table()->pos();
    area->TableMouseMove(cross, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(area->CancelX()->Highlighted());
    area->TableMouseUp(cross, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(Mgr::GetCell(2, 0, true), QStringLiteral("0.3")); // unchanged since the move
    EXPECT_FALSE(Mgr::Doc().DocumentModified && Mgr::GetCell(9, 0, true) == QStringLiteral("0.3"));
}

TEST_F(GridArea, DropOnDeleteAsksFirst) {
    const QString line4 = Mgr::GetCell(4, 0, true);
    const auto dropOnDelete = [&] {
        DragTo(At(1, 4), At(1, 9), Qt::ControlModifier);
        const QPoint bin = area->DragToDelete()->geometry().center() - area->Table()->pos();
        area->TableMouseMove(bin, Qt::LeftButton, Qt::NoModifier);
        EXPECT_TRUE(area->DragToDelete()->Highlighted());
        area->TableMouseUp(bin, Qt::LeftButton, Qt::NoModifier);
    };
    WhenModal([](QDialog* d) { d->done(2); }); // Cancel
    dropOnDelete();
    EXPECT_EQ(Mgr::GetCell(4, 0, true), line4);
    WhenModal([](QDialog* d) { d->done(1); }); // Delete
    dropOnDelete();
    EXPECT_EQ(Mgr::GetCell(4, 0, true), QStringLiteral("0.5")); // the lines below moved up
    EXPECT_TRUE(Mgr::View().DialogJustClosed);
}

TEST_F(GridArea, WheelAndPageScroll) {
    Hover(At(1, 1));
    area->WheelNotch(1, Qt::NoModifier);
    EXPECT_EQ(RunScroll(), 5);
    EXPECT_EQ(area->ScrollPosition(), 15);
    EXPECT_EQ(Mgr::View().CurrentMinLine, 1);
    EXPECT_DOUBLE_EQ(Mgr::View().ScrollFraction, -0.5);
    area->WheelNotch(1, Qt::ControlModifier);
    RunScroll();
    EXPECT_EQ(area->ScrollPosition(), 65);

    area->GridKey(Qt::Key_PageDown, Qt::NoModifier);
    area->ScrollTimeTimer();
    area->GridKey(Qt::Key_PageDown, Qt::NoModifier); // ignored while the page runs
    EXPECT_EQ(RunScroll() + 1, 24);
    EXPECT_EQ(area->ScrollPosition(), 65 + 120);

    // The scroll bar clamps: never past the last page.
    area->SetScrollPosition(100000);
    EXPECT_EQ(area->ScrollPosition(), (100 - 12) * 10);
    EXPECT_EQ(Mgr::View().CurrentMinLine, 88);
}

TEST_F(GridArea, ArrowKeysAtTheEdges) {
    Hover(At(7, 11));
    area->GridKey(Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(Mgr::View().hpos, 7);
    area->GridKey(Qt::Key_Down, Qt::NoModifier); // last visible row: scroll one line
    EXPECT_EQ(RunScroll(), 10);
    EXPECT_EQ(Mgr::View().CurrentMinLine, 1);
    EXPECT_EQ(Mgr::View().vpos, 11);
    Hover(At(0, 0));
    area->GridKey(Qt::Key_Up, Qt::NoModifier);
    RunScroll();
    EXPECT_EQ(Mgr::View().CurrentMinLine, 0);
}

TEST_F(GridArea, EnterThatClosedADialogOpensNothing) {
    Hover(At(2, 2));
    // Renaming a column through its dialog sets the mark; the next Enter is swallowed.
    prompts.QueryAnswers = {QStringLiteral("Price")};
    area->TopBoxMouseMove({250, 10});
    area->TopBoxMouseUp({250, 10}, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(Mgr::Doc().ColumnTitles[2], QStringLiteral("Price"));
    area->GridKey(Qt::Key_Return, Qt::NoModifier);
    EXPECT_FALSE(area->Editing().InPlaceEditorShown());
    EXPECT_FALSE(Mgr::View().DialogJustClosed);
    area->GridKey(Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(area->Editing().InPlaceEditorShown());
}

TEST_F(GridArea, TopBoxSelectsAColumnAndRefusesSeparators) {
    area->TopBoxMouseMove({350, 10});
    area->TopBoxMouseUp({350, 10}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(GetSelRect(), (TRect{3, 0, 3, 99}));
    // A title holding the title separator would split the titles when the file is read.
    prompts.QueryAnswers = {QStringLiteral("a<|=b")};
    area->TopBoxMouseUp({350, 10}, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(Mgr::Doc().ColumnTitles.at(3).isEmpty());
    ASSERT_EQ(prompts.Asked.size(), 2);
    EXPECT_EQ(prompts.Asked[1].Caption, QStringLiteral("Attention!"));
}

TEST_F(GridArea, JumpToLine) {
    prompts.QueryAnswers = {QStringLiteral("x"), QStringLiteral("40")};
    prompts.DialogAnswers = {mrRetry};
    area->Ac_JumpToLineExecute();
    EXPECT_EQ(Mgr::View().CurrentMinLine, 40);
    EXPECT_EQ(area->ScrollPosition(), 400);
    EXPECT_EQ(prompts.Asked[1].Text, DIALOGS(15));
    prompts.QueryAnswers = {QStringLiteral("95")}; // past the last page: nothing
    area->Ac_JumpToLineExecute();
    EXPECT_EQ(Mgr::View().CurrentMinLine, 40);
}

TEST_F(GridArea, StopScreenUntilACompleteRedraw) {
    Mgr::Doc().Cells.SetText(0, 0, QStringLiteral("=eq([1,0]+1)"));
    Mgr::Doc().Cells.SetText(0, 1, QStringLiteral("=eq([0,0]+1)"));
    area->FullRedraw(rmTableFull);
    ASSERT_TRUE(Mgr::View().DrawStopped);
    EXPECT_EQ(TablePixel(450, 470), Rgb(0x000080));
    // A complete redraw retries; with True Values the codes are not evaluated and it draws.
    Mgr::View().TrueValues = true;
    area->FullRedraw(rmTable);
    EXPECT_TRUE(Mgr::View().DrawStopped);
    area->Mn_ToggleTrueValuesChange(true);
    EXPECT_FALSE(Mgr::View().DrawStopped);
    EXPECT_EQ(TablePixel(450, 470), Rgb(Mgr::GridSettings().Colors.BackGround));
}

} // namespace
} // namespace tabrino::test

namespace tabrino::test {
namespace {

TEST_F(GridArea, PictureBackground) {
    Document& d = Mgr::Doc();
    const auto queued = [&] {
        QStringList texts;
        for (const auto& slot : scope.Queue().Slots())
            if (!slot.Text.isEmpty()) texts.append(slot.Text);
        return texts;
    };
    // A path that does not exist: nothing loads, nothing is said.
    d.PictureEnabled = true;
    d.PicturePath = QStringLiteral("/nonexistent/picture.png");
    area->LoadBackGroundImage();
    EXPECT_TRUE(queued().isEmpty());
    // A file that is no picture: the background goes off with the queued message.
    QTemporaryFile junk;
    ASSERT_TRUE(junk.open());
    junk.write("not a picture");
    junk.close();
    d.PicturePath = junk.fileName();
    area->LoadBackGroundImage();
    EXPECT_FALSE(d.PictureEnabled);
    EXPECT_EQ(queued(), QStringList{DIALOGS(87)});

    // A picture shows through plain cells; filled cells cover it.
    QImage green(40, 40, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    area->PictureBackground().SetImageForTest(green);
    d.PictureEnabled = true;
    TCellStyling red;
    red.enb_cellcolor = true;
    red.customcellcolor = 0x0000FF;
    d.Cells.SetStyle(0, 0, red);
    area->FullRedraw(rmTableFull);
    EXPECT_EQ(TablePixel(150, 100), QColor(0, 200, 0));
    EXPECT_EQ(TablePixel(50, 20), Rgb(0x0000FF));
}

} // namespace
} // namespace tabrino::test
