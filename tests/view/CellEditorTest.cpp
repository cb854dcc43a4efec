/*
 * Exercises the grid's cell editors through a GridFixture area: the in-place line editor, the
 * coordinate dialog, the selection editor and the delete-line confirmation. The fixture's cells
 * start out holding their own coordinates as "column.line". Mgr::GetCell takes the line first and
 * the column second, while TPoint and At take the column first, so GetCell(3, 2) reads the cell
 * "2.3". Scripted prompts record every message the editors raise and answer queries in order, and
 * WhenModal handles a dialog opened modally. Writes are checked through the document's flags as
 * well as through the cell text.
 */
#include "GridFixture.h"

#include "engine/seams/MessageTables.h"
#include "kit/controls/CButton.h"
#include "kit/controls/CCheckBox.h"
#include "view/editors/CellEditing.h"
#include "view/editors/TCordEdit.h"
#include "view/editors/TDelLine.h"
#include "view/editors/TIEdit.h"
#include "view/editors/TSelEdit.h"
#include "view/grid/GridMarks.h"

#include "kit/ModalDriver.h"

#include <QLabel>
#include <QLineEdit>

namespace tabrino::test {
namespace {

using CellEditor = GridFixture;

// Types into the in-place editor's line, replacing its text, and sends a key.
void TypeAndPress(TIEdit* editor, const QString& text, int key,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // setText replaces the whole line. Only a key press is then sent, synchronously through
    // sendEvent, with no matching release.
    editor->WriteED()->setText(text);
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(editor->WriteED(), &press);
}

TEST_F(CellEditor, ClickOnAHiddenLineScrollsToIt) {
    area->Editing().OpenEditDialog({1, 40});
    EXPECT_EQ(Mgr::View().CurrentMinLine, 40);
    TIEdit* editor = area->Editing().InPlaceEditor();
    ASSERT_TRUE(editor->isVisible());
    // One pixel left of and above the cell, one row high, a column and the button wide.
    const QPoint table = area->Table()->pos();
    // With these numbers, column 1 starts 100 px into the table. The editor begins one pixel
    // before it and spans the 100 px column, one pixel and the 57 px button.
    EXPECT_EQ(editor->geometry(), QRect(table.x() + 100 - 1, table.y() - 1, 100 + 1 + 57, 40));
    EXPECT_EQ(editor->WriteED()->text(), QStringLiteral("1.40"));
    // With all the text selected, the first keystroke replaces it.
    EXPECT_EQ(editor->WriteED()->selectedText(), QStringLiteral("1.40"));
}

TEST_F(CellEditor, LastColumnKeepsTheEditorOverTheTable) {
    area->Editing().OpenEditDialog({7, 2});
    TIEdit* editor = area->Editing().InPlaceEditor();
    ASSERT_TRUE(editor->isVisible());
    // At column 7, the last, the button moves to the editor's left so the editor does not stick
    // out past the table. Column 6 puts the button back on the right.
    EXPECT_TRUE(editor->ButtonLeft());
    EXPECT_LE(editor->geometry().right(), area->Table()->geometry().right());
    EXPECT_EQ(editor->Entr()->geometry().left(), 0);
    area->Editing().OpenEditDialog({6, 2});
    EXPECT_FALSE(editor->ButtonLeft());
}

TEST_F(CellEditor, EnterWritesEscapeKeepsSeparatorsAreRefused) {
    TCellStyling bold;
    bold.enb_fontbold = true;
    // Making the edited cell bold lets the test check that writing text keeps the cell's style.
    Mgr::Doc().Cells.SetStyle(3, 2, bold);
    TIEdit* editor = area->Editing().InPlaceEditor();

    Click(At(2, 3));
    TypeAndPress(editor, QStringLiteral("changed"), Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Mgr::GetCell(3, 2, true), QStringLiteral("2.3"));

    Click(At(2, 3));
    // Places the same separator the clipboard forms put between cells inside the text, which makes
    // Enter refuse the write.
    TypeAndPress(editor, QStringLiteral("a") + QChar(0x2800) + QStringLiteral("|") +
                             QChar(0x2800) + QStringLiteral("b"),
                 Qt::Key_Return);
    EXPECT_TRUE(editor->isVisible()); // refused: the editor stays open
    ASSERT_EQ(prompts.Asked.size(), 1);
    EXPECT_EQ(prompts.Asked[0].Text, DIALOGS(109));
    EXPECT_EQ(Mgr::GetCell(3, 2, true), QStringLiteral("2.3"));

    TypeAndPress(editor, QStringLiteral("written"), Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Mgr::GetCell(3, 2, true), QStringLiteral("written"));
    EXPECT_TRUE(Mgr::Doc().Cells.Style(3, 2).enb_fontbold); // the style is kept
    // Both flags are set: the document is marked changed and a snapshot is requested for the
    // write.
    EXPECT_TRUE(Mgr::Doc().DocumentModified);
    EXPECT_TRUE(Mgr::Doc().SnapshotRequested);
    // The Enter that confirmed does not reopen an editor on the grid.
    area->GridKey(Qt::Key_Return, Qt::NoModifier);
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(CellEditor, AltArrowsWalkAndSaveWhenAsked) {
    TIEdit* editor = area->Editing().InPlaceEditor();
    Click(At(2, 3));
    // Alt+Down moves the editor one line down to {2, 4}, and with the default options the typed
    // text is dropped.
    TypeAndPress(editor, QStringLiteral("kept?"), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(area->Editing().EditCell, (TPoint{2, 4}));
    EXPECT_EQ(Mgr::GetCell(3, 2, true), QStringLiteral("2.3")); // not saved by default

    TGridOptions options = area->Options();
    options.SaveValueOnTextNavigation = true;
    area->SetOptions(options);
    Click(At(2, 3));
    TypeAndPress(editor, QStringLiteral("saved"), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Mgr::GetCell(3, 2, true), QStringLiteral("saved"));
    EXPECT_EQ(area->Editing().EditCell, (TPoint{2, 4}));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(Mgr::View().vpos, 4);

    // Past the visible rows or the array nothing opens: the editor stays on its cell.
    Click(At(7, 11));
    TypeAndPress(editor, QStringLiteral("x"), Qt::Key_Right, Qt::AltModifier);
    TypeAndPress(editor, QStringLiteral("x"), Qt::Key_Down, Qt::AltModifier);
    // Both moves fail, so EditCell stays at {7, 11}.
    EXPECT_EQ(area->Editing().EditCell, (TPoint{7, 11}));
}

struct DialogMethod : GridFixture {
    // EditorMethod 1 makes OpenEditDialog open the coordinate dialog instead of the in-place
    // editor.
    void Configure(TGridOptions& o) override { o.EditorMethod = 1; }
};

TEST_F(DialogMethod, CoordinateEditorWalksAndSaves) {
    area->Editing().OpenEditDialog({6, 5});
    TCordEdit* editor = area->Editing().CoordinateEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Cordinate Editor"));
    EXPECT_EQ(editor->textcontain()->text(), QStringLiteral("6.5"));

    editor->textcontain()->setText(QStringLiteral("unsaved"));
    // Each move loads the next cell's text into the box and discards the unsaved edit. From column
    // 6 the first move reaches 7, and the second has nowhere to go.
    editor->Move(TCordEdit::MoveRight);
    editor->Move(TCordEdit::MoveRight); // stops at the last column
    EXPECT_EQ(editor->Xtxt()->text(), QStringLiteral("7"));
    EXPECT_EQ(editor->textcontain()->text(), QStringLiteral("7.5"));
    EXPECT_EQ(Mgr::GetCell(5, 6, true), QStringLiteral("6.5")); // walking saves nothing

    editor->Ytxt()->clear();
    // With Y empty, the save is refused with the caption and DIALOGS(108).
    editor->EditBTClick();
    ASSERT_EQ(prompts.Asked.size(), 1);
    EXPECT_EQ(prompts.Asked[0].Caption, QStringLiteral("Attention!"));
    EXPECT_EQ(prompts.Asked[0].Text, DIALOGS(108));

    editor->Ytxt()->setText(QStringLiteral("9"));
    editor->textcontain()->setText(QStringLiteral("saved"));
    editor->EditBTClick();
    EXPECT_EQ(Mgr::GetCell(9, 7, true), QStringLiteral("saved"));
    EXPECT_FALSE(editor->isVisible()); // "Close After Save" is checked
    EXPECT_TRUE(Mgr::View().DialogJustClosed);
}

TEST_F(CellEditor, SelectionEditorModes) {
    // Opens the selection editor that the next lines fetch.
    area->Editing().Ac_InstantDataSetExecute();
    TSelEdit* editor = area->Editing().SelectionEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Selected Edit"));
    editor->WriteBox()->setText(QStringLiteral("v"));

    editor->ModeRowClick();
    editor->Edit2()->setText(QStringLiteral("5"));
    editor->BtWriteClick();
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Mgr::GetCell(5, x, true), QStringLiteral("v")) << x;
    EXPECT_EQ(Mgr::GetCell(6, 0, true), QStringLiteral("0.6"));
    EXPECT_TRUE(editor->isVisible()); // stays open

    struct Refused {
        TSelEdit::TMode Mode;
        const char* Number;
    } refused[] = {{TSelEdit::ModeRow, "100"}, {TSelEdit::ModeColumn, "8"},
                   {TSelEdit::ModeColumn, "x"}, {TSelEdit::ModeColumn, "-1"}};
    editor->WriteBox()->setText(QStringLiteral("w"));
    for (const Refused& r : refused) {
        prompts.Asked.clear();
        editor->SetMode(r.Mode);
        (r.Mode == TSelEdit::ModeRow ? editor->Edit2() : editor->Edit1())
            ->setText(QString::fromLatin1(r.Number));
        editor->BtWriteClick();
        ASSERT_EQ(prompts.Asked.size(), 1) << r.Number;
        EXPECT_EQ(prompts.Asked[0].Caption, QStringLiteral("Invalid Value"));
        EXPECT_EQ(prompts.Asked[0].Text, QStringLiteral("The value you entered is invalid!"));
    }
    EXPECT_EQ(Mgr::GetCell(99, 0, true), QStringLiteral("0.99"));

    // Column mode, with the number in Edit1, writes every line of column 3, from 0 to 99.
    editor->ModeColClick();
    editor->Edit1()->setText(QStringLiteral("3"));
    editor->BtWriteClick();
    EXPECT_EQ(Mgr::GetCell(0, 3, true), QStringLiteral("w"));
    EXPECT_EQ(Mgr::GetCell(99, 3, true), QStringLiteral("w"));

    // The context menu's Edit over a selection opens the rectangle mode preset to it.
    Mgr::View().SelectionAnchor = {4, 9};
    Mgr::View().SelectionEnd = {1, 7};
    area->Editing().Edit1Click();
    EXPECT_EQ(editor->Mode(), TSelEdit::ModeRect);
    editor->WriteBox()->setText(QStringLiteral("r"));
    editor->BtWriteClick();
    EXPECT_EQ(Mgr::GetCell(7, 1, true), QStringLiteral("r"));
    EXPECT_EQ(Mgr::GetCell(9, 4, true), QStringLiteral("r"));
    EXPECT_EQ(Mgr::GetCell(10, 4, true), QStringLiteral("4.10"));
}

TEST_F(CellEditor, StopAskingThisSession) {
    area->ContextLine = 3;
    // The handler answers the confirmation that the first deletion opens. It checks the message
    // built from DIALOGS(21), the cell text "0.3" and OBJECTDATA(3), ticks StopAsk and confirms.
    WhenModal([](QDialog* d) {
        auto* confirm = dynamic_cast<TDelLine*>(d);
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->windowTitle(), DIALOGS(20));
        EXPECT_EQ(confirm->About_Delete()->text(),
                  DIALOGS(21) + QStringLiteral("0.3") + OBJECTDATA(3));
        confirm->StopAsk()->SetChecked(true);
        confirm->DeleteButton()->click();
    });
    area->Editing().DeleteLineBlock(false);
    EXPECT_EQ(Mgr::GetCell(3, 0, true), QStringLiteral("0.4"));
    // Checked once, later deletions do not ask.
    area->Editing().DeleteLineBlock(false);
    EXPECT_EQ(Mgr::GetCell(3, 0, true), QStringLiteral("0.5"));
    // With a selection the rectangle is cleared, texts and styles.
    Mgr::View().SelectionAnchor = {0, 0};
    Mgr::View().SelectionEnd = {1, 1};
    area->Editing().DeleteLineBlock(false);
    EXPECT_TRUE(Mgr::GetCell(1, 1, true).isEmpty());
    EXPECT_EQ(Mgr::GetCell(1, 2, true), QStringLiteral("2.1"));
}

TEST_F(CellEditor, DeleteLineCommandChecksItsNumber) {
    // Queries take these answers in order.
    prompts.QueryAnswers = {QStringLiteral("abc"), QStringLiteral("95")};
    area->Editing().Ac_DelLineExecute();
    ASSERT_EQ(prompts.Asked.size(), 2);
    EXPECT_EQ(prompts.Asked[1].Caption, OBJECTDATA(7));
    area->Editing().Ac_DelLineExecute(); // beyond the last page: nothing
    EXPECT_EQ(Mgr::GetCell(95, 0, true), QStringLiteral("0.95"));
}

TEST_F(CellEditor, EquationAndTemplates) {
    Mgr::View().SelectionAnchor = {1, 1};
    Mgr::View().SelectionEnd = {0, 0};
    area->ContextColumn = 5;
    area->ContextLine = 5;
    area->Editing().EcuationWrite(1);
    EXPECT_EQ(Mgr::GetCell(5, 5, true), QStringLiteral("=eq([0,0] + [1,0] + [0,1] + [1,1])"));

    ClearSelections();
    // The answer is read as "column, line". The template is appended to that cell's existing text,
    // and the in-place editor opens on the cell.
    prompts.QueryAnswers = {QStringLiteral("2, 6")};
    area->Editing().LogicKeySelect(1);
    EXPECT_EQ(Mgr::GetCell(6, 2, true), QStringLiteral("2.6=cell(X, Y)"));
    EXPECT_TRUE(area->Editing().InPlaceEditorShown());
    EXPECT_EQ(area->Editing().EditCell, (TPoint{2, 6}));
    prompts.QueryAnswers = {QStringLiteral("9, 6")}; // outside the grid: nothing
    area->Editing().LogicKeySelect(21);
    // Column 9 lies past the last column, 7, so the cell written by the first template keeps its
    // text.
    EXPECT_EQ(Mgr::GetCell(6, 2, true), QStringLiteral("2.6=cell(X, Y)"));
}

} // namespace
} // namespace tabrino::test
