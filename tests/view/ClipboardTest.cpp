/*
 * Checks the clipboard forms the grid uses and the commands that move them through the system
 * clipboard. A line form is Marker followed by every cell of a line, each ending in Sep. A block
 * form joins a rectangle's cells with Sep and its lines with a carriage return, with no marker.
 * Paste takes the line to use by reference and, depending on the form of the text, inserts a line,
 * fills a rectangle from the current cell or writes a single cell. Each test starts from a
 * 3-column, 6-line grid under an EngineScope that sends prompts to a script and logs queued
 * messages.
 */
#include "view/clipboard/ClipboardCommands.h"
#include "view/clipboard/ClipboardForms.h"

#include "engine/GridFixtures.h"
#include "engine/ScriptedPrompts.h"
#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"

#include "kit/TestApp.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

using namespace Qt::StringLiterals;

// Follows each cell in a line form and sits between the cells of a block form.
const QString Sep = QStringLiteral("\u2800|\u2800");
// Starts a line form. Pasting with the shortcut refuses text that does not begin with it.
const QString Marker = QStringLiteral("TABBRINO-ITEM//");

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApp();
        // Three columns by six lines, which fixed-size expectations such as the six entries of
        // Column(0) rely on.
        test::SizeGrid(3, 6);
        Mgr::GridSettings().Sheet.Lines = 4;
        Mgr::GridSettings().Sheet.Colons = 3;
        Mgr::SetArrayLimits();
    }
    // With CurrentMinLine at 0 the view sits at the top, so hpos and vpos give the current column
    // and line directly.
    static void Current(int column, int line) {
        Mgr::View().hpos = column;
        Mgr::View().CurrentMinLine = 0;
        Mgr::View().vpos = line;
    }
    // Reads with false, so a stored style code would still stand in front of the text.
    static QStringList Line(int y) {
        QStringList texts;
        for (int x = 0; x < Mgr::ArraySize().X; ++x) texts.append(Mgr::GetCell(y, x, false));
        return texts;
    }
    static void Fill(int y, const QStringList& texts) {
        for (int x = 0; x < texts.size(); ++x) Mgr::SetCell(texts[x], y, x, false);
    }

    test::ScriptedPrompts prompts;
    EngineScope scope{&prompts};
};

TEST_F(ClipboardTest, LineFormCarriesEveryCellAndPastesBackOntoAnEmptyLine) {
    Fill(1, {QStringLiteral("a"), QString(), QStringLiteral("b")});
    // Every cell, empty ones included, is followed by Sep: "a", Sep, "", Sep, "b", Sep.
    EXPECT_EQ(ClipboardForms::CopyText(1), Marker + u"a"_s + Sep + Sep + u"b"_s + Sep);

    Mgr::SetCell(QStringLiteral("{$STR-ITM:FonSty\"bold\"}bold"), 2, 1, false);
    // The line form keeps the style code, so pasting it restores bold on the new line.
    const QString styled = ClipboardForms::LineForm(2);
    int line = 4;
    ASSERT_TRUE(ClipboardForms::Paste(ClipboardForms::LineForm(1), line, false));
    EXPECT_EQ(Line(4), (QStringList{u"a"_s, u""_s, u"b"_s}));
    line = 5;
    ASSERT_TRUE(ClipboardForms::Paste(styled, line, false));
    EXPECT_TRUE(Mgr::Doc().Cells.Style(5, 1).enb_fontbold);
    EXPECT_EQ(Mgr::GetCell(5, 1, true), QStringLiteral("bold"));
    EXPECT_TRUE(Mgr::Doc().SnapshotRequested);
}

TEST_F(ClipboardTest, LineFormOntoALineWithTextIsInsertedBelow) {
    Fill(0, {u"x"_s, u"y"_s, u"z"_s});
    Fill(1, {u"next"_s});
    int line = 0;
    ASSERT_TRUE(ClipboardForms::Paste(Marker + u"p"_s + Sep + u"q"_s + Sep, line, false));
    EXPECT_EQ(test::Column(0), (QStringList{u"x"_s, u"p"_s, u"next"_s, u""_s, u""_s, u""_s}));
    EXPECT_EQ(Line(1), (QStringList{u"p"_s, u"q"_s, u""_s}));

    // The shortcut takes the current line and wants the marker at the start.
    Current(0, 3);
    line = 0;
    // The final true takes the line from the view and writes 3 back into line. The text is refused
    // because the marker comes after the start, and nothing is written.
    EXPECT_FALSE(ClipboardForms::Paste(u"junk"_s + Marker + u"r"_s + Sep, line, true));
    EXPECT_EQ(line, 3);
    EXPECT_EQ(Mgr::GetCell(3, 0, true), QString());
}

TEST_F(ClipboardTest, FullArrayRefusesPasteAndCloneWithTheMessage) {
    for (int y = 0; y < 6; ++y) Fill(y, {QString::number(y)});
    int line = 2;
    EXPECT_FALSE(ClipboardForms::Paste(Marker + u"p"_s + Sep, line, false));
    // Every line holds text in column 0, so neither the paste nor the clone has room.
    EXPECT_FALSE(ClipboardForms::Clone(2));
    EXPECT_EQ(test::Column(0), (QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    const QString message = QStringLiteral(
        "Error. There is not enugh space in the array. The last item \"5\" is full. Make some "
        "space and try again.");
    // There are two entries, one for each refused command, each with importance 3 and a sound.
    ASSERT_EQ(scope.Queue().Log().size(), 2);
    for (const auto& entry : scope.Queue().Log()) {
        EXPECT_EQ(entry.Text, message);
        EXPECT_EQ(entry.Importance, 3);
        EXPECT_TRUE(entry.Sound);
    }
}

TEST_F(ClipboardTest, CloneCopiesOntoTheNeighbour) {
    Fill(5, {u"last"_s, u"L"_s});
    ASSERT_TRUE(ClipboardForms::Clone(5)); // the last line goes onto the empty line above
    EXPECT_EQ(Line(4), (QStringList{u"last"_s, u"L"_s, u""_s}));
    Fill(1, {u"one"_s});
    Fill(2, {u"two"_s});
    Mgr::DelLine(4);
    Mgr::DelLine(4);
    ASSERT_TRUE(ClipboardForms::Clone(1)); // the neighbour holds text: room is made below
    EXPECT_EQ(test::Column(0), (QStringList{u""_s, u"one"_s, u"one"_s, u"two"_s, u""_s, u""_s}));
}

TEST_F(ClipboardTest, BlockFormOfTheSelectionFromEitherCorner) {
    test::SizeGrid(4, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x) Mgr::SetCell(QStringLiteral("%1.%2").arg(x).arg(y), y, x, false);
    Mgr::View().SelectionAnchor = {2, 3};
    Mgr::View().SelectionEnd = {1, 2};
    EXPECT_EQ(ClipboardForms::CopyText(0), u"1.2"_s + Sep + u"2.2\r1.3"_s + Sep + u"2.3"_s);
    // The tab form ends every line with \n, the last one included.
    EXPECT_EQ(ClipboardForms::TabSeparated(ClipboardForms::SelectionRect()),
              QStringLiteral("1.2\t2.2\n1.3\t2.3\n"));
}

TEST_F(ClipboardTest, BlockPasteStopsAtTheArraysEdgesAndSkipsEmptyPieces) {
    Fill(4, {u"keep"_s, u"keep"_s, u"keep"_s});
    Current(1, 4);
    // Holds three lines: "a", an empty piece and "c"; then "d", "e" and "f"; then "lost".
    const QString block = u"a"_s + Sep + Sep + u"c\rd"_s + Sep + u"e"_s + Sep + u"f\rlost"_s;
    int line = 0;
    ASSERT_TRUE(ClipboardForms::Paste(block, line, false));
    EXPECT_EQ(Line(4), (QStringList{u"keep"_s, u"a"_s, u"keep"_s})); // third piece has no column
    EXPECT_EQ(Line(5), (QStringList{u""_s, u"d"_s, u"e"_s}));         // the array ends after line 5
}

TEST_F(ClipboardTest, PlainTextGoesIntoTheCurrentCellWithAnEmptyStyle) {
    Mgr::SetCell(QStringLiteral("{$STR-ITM:FonSty\"bold\"}old"), 1, 2, false);
    Current(2, 1);
    int line = 0;
    ASSERT_TRUE(ClipboardForms::Paste(QStringLiteral("from elsewhere"), line, false));
    EXPECT_EQ(Mgr::GetCell(1, 2, false), QStringLiteral("from elsewhere"));
}

TEST_F(ClipboardTest, CutEmptiesTheSelectionOrRemovesTheLine) {
    for (int y = 0; y < 4; ++y) Fill(y, {QString::number(y), u"b"_s});
    EXPECT_EQ(ClipboardForms::Cut(1), Marker + u"1"_s + Sep + u"b"_s + Sep + Sep);
    EXPECT_EQ(test::Column(0), (QStringList{u"0"_s, u"2"_s, u"3"_s, u""_s, u""_s, u""_s}));

    Mgr::SetCell(QStringLiteral("{$STR-ITM:FonSty\"bold\"}s"), 0, 1, false);
    Mgr::View().SelectionAnchor = {1, 0};
    Mgr::View().SelectionEnd = {1, 1};
    ClipboardForms::Cut(0);
    EXPECT_EQ(test::Column(1), (QStringList{u""_s, u""_s, u"b"_s, u""_s, u""_s, u""_s}));
    EXPECT_TRUE(Mgr::Doc().Cells.Style(0, 1).IsEmptyStyle());
    EXPECT_EQ(test::Column(0), (QStringList{u"0"_s, u"2"_s, u"3"_s, u""_s, u""_s, u""_s}));
}

TEST_F(ClipboardTest, RefusedPastesStopWithoutWritingOutsideTheGrid) {
    // No current cell: nothing is written (the target would be column or line -1).
    Current(-1, 2);
    int line = 0;
    EXPECT_FALSE(ClipboardForms::Paste(u"x"_s, line, false));
    Current(1, -1);
    EXPECT_FALSE(ClipboardForms::Paste(u"x"_s, line, false));
    for (int y = 0; y < 6; ++y) EXPECT_EQ(Line(y), (QStringList{u""_s, u""_s, u""_s}));

    // A one-line array has no neighbour to clone onto.
    test::SizeGrid(3, 1);
    Fill(0, {u"only"_s});
    EXPECT_FALSE(ClipboardForms::Clone(0));
    EXPECT_EQ(Line(0), (QStringList{u"only"_s, u""_s, u""_s}));

    // A style code that cannot be read stops the paste at its cell; what came before stays,
    // and the refusal is logged instead of escaping the command.
    test::SizeGrid(3, 6);
    QClipboard* board = QGuiApplication::clipboard();
    ClipboardCommands commands(board);
    // The tab-separated text holds "ok" for column 0, the unreadable style code for column 1 and
    // "later" for column 2.
    board->setText(u"ok\t{$STR-ITM:FonAlg\"x\"}bad\tlater"_s);
    Current(0, 0);
    commands.Paste1Click(false);
    EXPECT_EQ(Mgr::GetCell(0, 0, true), u"ok"_s);
    // Column 2 stays empty because the paste stopped at column 1, yet the snapshot request shows
    // that "ok" was still recorded as a change.
    EXPECT_EQ(Mgr::GetCell(0, 2, true), QString());
    EXPECT_TRUE(Mgr::Doc().SnapshotRequested);
    ASSERT_EQ(scope.Queue().Log().size(), 1);
    EXPECT_EQ(scope.Queue().Log()[0].Importance, 3);
}

TEST_F(ClipboardTest, CopyItemIsTheStoredTextAlone) {
    Mgr::SetCell(QStringLiteral("{$STR-ITM:FonSty\"bold\"}=eq(1+1)"), 2, 1, false);
    EXPECT_EQ(ClipboardForms::CopyItem(1, 2), QStringLiteral("=eq(1+1)"));
}

TEST_F(ClipboardTest, ForeignTextBecomesTheBlockForm) {
    const struct {
        QString name, in, out;
    } cases[] = {
        {u"one line stays as it is"_s, QStringLiteral("a \"quoted\" word"), QStringLiteral("a \"quoted\" word")},
        {u"LF and CR LF end lines"_s, QStringLiteral("a\nb\r\nc"), QStringLiteral("a\rb\rc")},
        {u"tabs split cells"_s, QStringLiteral("a\tb\n1\t2\n"), u"a"_s + Sep + u"b\r1"_s + Sep + u"2"_s},
        {u"quoted fields"_s, QStringLiteral("\"x\ty\"\t\"say \"\"hi\"\"\"\n\"two\nlines\"\tz"),
         u"x\ty"_s + Sep + u"say \"hi\"\rtwo\nlines"_s + Sep + u"z"_s},
        {u"a trailing empty cell"_s, QStringLiteral("a\t\n"), u"a"_s + Sep},
        {u"own forms are kept"_s, u"a"_s + Sep + u"b\nc"_s, u"a"_s + Sep + u"b\nc"_s},
    };
    // The cases show the rules. LF and CR LF both become the carriage return between lines, and
    // tabs become Sep. A quoted field may hold tabs, line breaks and doubled quotes. A final line
    // break adds no empty line, and text already holding Sep passes through unchanged, \n
    // included.
    for (const auto& c : cases) EXPECT_EQ(ClipboardForms::FromForeignText(c.in), c.out) << qPrintable(c.name);
}

TEST_F(ClipboardTest, SystemClipboardExchangesWithSpreadsheets) {
    QClipboard* board = QGuiApplication::clipboard();
    ClipboardCommands commands(board);
    int line = 0, column = 0;
    commands.Bind(line, column);

    // Cells copied in a spreadsheet arrive as tab-separated text with LF line ends.
    board->setText(QStringLiteral("name\tqty\nbolt\t12\n"));
    Current(1, 2);
    commands.Paste1Click(false);
    EXPECT_EQ(Line(2), (QStringList{u""_s, u"name"_s, u"qty"_s}));
    EXPECT_EQ(Line(3), (QStringList{u""_s, u"bolt"_s, u"12"_s}));

    // A block copied here: the exact block form as plain text and as the editor's own type, and
    // the cells as the grid shows them as an HTML table for spreadsheets.
    Mgr::SetCell(QStringLiteral("{$STR-ITM:FonSty\"bold\"}a<b"), 2, 0, false);
    Mgr::SetCell(QStringLiteral("=eq(1+2)"), 2, 1, false);
    Mgr::View().SelectionAnchor = {0, 2};
    Mgr::View().SelectionEnd = {1, 3};
    commands.Copy1Click(false);
    const QMimeData* data = board->mimeData();
    ASSERT_NE(data, nullptr);
    const QString block =
        QStringLiteral("{$STR-ITM:FonSty\"bold\"}a<b") + Sep + u"=eq(1+2)\r"_s + Sep + u"bolt"_s;
    EXPECT_EQ(data->text(), block);
    // The same block is also stored as UTF-8 under the editor's own MIME type.
    EXPECT_EQ(QString::fromUtf8(data->data(ClipboardCommands::OwnMimeType())), block);
    // The table holds the logic code's value: a spreadsheet would take the code as its formula.
    EXPECT_TRUE(data->html().contains(QStringLiteral("<tr><td>a&lt;b</td><td>3</td></tr>")));

    // Pasted back, the editor's own form wins over the plain text and keeps styles.
    Mgr::View().SelectionAnchor = {-1, -1};
    Current(1, 4);
    commands.Paste1Click(false);
    EXPECT_TRUE(Mgr::Doc().Cells.Style(4, 1).enb_fontbold);
    EXPECT_EQ(Line(5), (QStringList{u""_s, u""_s, u"bolt"_s}));
}

TEST_F(ClipboardTest, ContextMenuEntriesFollowSelectionAndClipboard) {
    QClipboard* board = QGuiApplication::clipboard();
    ClipboardCommands commands(board);
    QMenu menu;
    menu.addAction(QStringLiteral("Edit"));
    // The separator's object name marks where ExtendContextMenu inserts its entries, between Edit
    // and Delete Line.
    menu.addSeparator()->setObjectName(QStringLiteral("ClipboardPlace"));
    menu.addAction(QStringLiteral("Delete Line"));
    // An empty clipboard leaves Paste disabled on the first call.
    board->clear();
    commands.ExtendContextMenu(menu, false);
    commands.ExtendContextMenu(menu, false); // entries are added once
    QStringList captions;
    for (QAction* a : menu.actions()) captions.append(a->text());
    EXPECT_EQ(captions, (QStringList{u"Edit"_s, u""_s, u"Copy Item"_s, u"Cut"_s, u"Copy"_s,
                                     u"Paste"_s, u"Clone"_s, u"Delete Line"_s}));
    // Entries are looked up by object name, which differs from their captions.
    const auto entry = [&](const char* name) { return menu.findChild<QAction*>(QString::fromLatin1(name)); };
    EXPECT_FALSE(entry("Paste1")->isEnabled());
    board->setText(QStringLiteral("x"));
    // A further call updates the same entries. Paste now follows the non-empty clipboard, and with
    // the flag true, CopyBlock1 and Clone1 are hidden while Cut1 stays visible.
    commands.ExtendContextMenu(menu, true);
    EXPECT_TRUE(entry("Paste1")->isEnabled());
    EXPECT_FALSE(entry("CopyBlock1")->isVisible());
    EXPECT_FALSE(entry("Clone1")->isVisible());
    EXPECT_TRUE(entry("Cut1")->isVisible());
}

} // namespace
} // namespace tabrino
