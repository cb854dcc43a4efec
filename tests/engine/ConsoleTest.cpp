/*
 * Runs console commands through Mgr::RunCommand on a fresh engine whose prompts answer from a
 * script and whose view hooks are recorded, then checks each result string and its effects on
 * cells, scroll, queue, prompts and hooks. Results mark line breaks with "#13" and use prefixes
 * such as "#CLS", "#CLR" and "#HIS". The last test checks how ShowConsoleResult turns those
 * markers into display lines, a colour and flags. The other tests cover conversion errors, fill
 * bounds, help search, pictures, dirty marks and undo.
 */
#include "ScriptedPrompts.h"
#include "engine/grid/ColorText.h"
#include "engine/console/ConsoleDisplay.h"
#include "engine/grid/Mgr.h"

#include <gtest/gtest.h>

using namespace tabrino;
using namespace tabrino::test;

namespace {

// Most commands answer with one of these two fixed strings, so the table below compares against
// them.
const QString Done = QStringLiteral("Command executed successfully!");
const QString Invalid = QStringLiteral("Invalid Command!");

// Appends one string per hook call in call order, so a test can compare the whole sequence at
// once; only FullRedraw and CloseMainWindow are overridden.
struct RecordingHooks : ViewHooks {
    QStringList Calls;
    void FullRedraw(int mode) override { Calls.append(QStringLiteral("redraw %1").arg(mode)); }
    void CloseMainWindow() override { Calls.append(QStringLiteral("close")); }
};

// Members are built in declaration order, so Prompts and Hooks exist before EngineScope takes
// their addresses.
struct ConsoleFixture {
    ScriptedPrompts Prompts;
    RecordingHooks Hooks;
    EngineScope Engine{&Prompts, nullptr, &Hooks};
    QString Run(const char* cmd) { return Mgr::RunCommand(QString::fromUtf8(cmd)); }
};

// All rows run in order on one engine, so later rows see earlier effects. "setcell 0 0 kept" keeps
// the FonAlg style that setcell_full stored, while setcell_legacy keeps the style code as text.
// "wow" matches in any case but "Echo" does not. echo keeps everything after its first blank, and
// "color 255 0" leaves the third field empty and appends the raw command.
TEST(Console, CommandTable) {
    struct Case {
        const char* Cmd;
        QString Result;
    };
    const QList<Case> cases = {
        {"wow", QStringLiteral("WOW INDEED#13NEWLINEHERE#13#13So Cool!")},
        {"WOW", QStringLiteral("WOW INDEED#13NEWLINEHERE#13#13So Cool!")},
        {"Echo hello", Invalid},
        {"echo Hello World", QStringLiteral("Hello World")},
        {"echo  two  blanks ", QStringLiteral(" two  blanks ")},
        {"echo", Invalid},
        {"cls", QStringLiteral("#CLS")},
        {"output_history", QStringLiteral("#HIS")},
        {"clear_history", QStringLiteral("#CLHIS")},
        {"get_scroll", QStringLiteral("CurrentMinLine = 0")},
        {"redraw", Done},
        {"mark_dirty", Done},
        {"changes", Done},
        {"mark_changes", Invalid}, // named so in the help only
        {"get_cell 1 1", Invalid},
        {"color 255 0 0", QStringLiteral("#CLR#13255#130#130")},
        {"color 255 0", QStringLiteral("#CLR#13255#13#13color 255 0")},
        {"background_color 1 2 3 4", QStringLiteral("#CLR#B#131#132#133 4")},
        {"setcell 2 5 abc", Done},
        {"getcell 2 5", QStringLiteral("[2, 5] = \"abc\"")},
        {"getcell $2 5", QStringLiteral("[$2, 5] = \"abc\"")},
        {"getcell_full 2 5", QStringLiteral("[2, 5] = \"abc\"")},
        {"setcell_full 0 0 {$STR-ITM:FonAlg\"3\"}right", Done},
        {"getcell_full 0 0", QStringLiteral("[0, 0] = \"{$STR-ITM:FonAlg\"3\"}right\"")},
        {"setcell 0 0 kept", Done},
        {"getcell_full 0 0", QStringLiteral("[0, 0] = \"{$STR-ITM:FonAlg\"3\"}kept\"")},
        {"setcell_legacy 1 0 {$STR-ITM:FonAlg\"3\"}raw", Done},
        {"getcell 1 0", QStringLiteral("[1, 0] = \"{$STR-ITM:FonAlg\"3\"}raw\"")},
        {"getcell_text 2 5", QStringLiteral("[2, 5] = \"abc\"")},
        {"set_scroll 1716", Done},
        {"get_scroll", QStringLiteral("CurrentMinLine = 1716")},
        {"set_scroll 1717", QStringLiteral("Scroll position 1717 lies outside 0 to 1716!")},
        {"set_scroll -1", QStringLiteral("Scroll position -1 lies outside 0 to 1716!")},
        {"setcell 8 0 x", QStringLiteral("Cell [8, 0] lies outside the document (8 columns, "
                                         "1728 lines)!")},
        {"getcell 0 -1", QStringLiteral("Cell [0, -1] lies outside the document (8 columns, "
                                        "1728 lines)!")},
        {"setcell 0 1 a\u2800|\u2800b", QStringLiteral("The text holds a reserved separator "
                                                       "(\"\u2800|\u2800\", \"<|=\") or a line "
                                                       "break and was not stored!")},
        {"fill 0 0 0 0 x<|=y", QStringLiteral("The text holds a reserved separator "
                                              "(\"\u2800|\u2800\", \"<|=\") or a line break and "
                                              "was not stored!")},
        {"getcell 0 1", QStringLiteral("[0, 1] = \"\"")},
        {"queue_msg hi there", Done},
        {"message Be careful", Done},
        {"hello_world", Done},
        {"exit", Done},
    };
    // One fixture for the whole table, so later rows see earlier cells and scroll position.
    ConsoleFixture f;
    for (const Case& c : cases)
        EXPECT_EQ(f.Run(c.Cmd), c.Result) << c.Cmd;
    // Cell (0,0) still has alignment 3 after "setcell 0 0 kept"; cell (1,0) has no alignment
    // enabled because setcell_legacy stored the code as plain text.
    EXPECT_EQ(Mgr::Doc().Cells.Style(0, 0).customfontalign, 3);
    EXPECT_FALSE(Mgr::Doc().Cells.Style(1, 0).enb_fontalign);
    EXPECT_EQ(f.Engine.Queue().Slots()[0].Text, QStringLiteral("hi there"));
    // Only "message" and "hello_world" asked anything, in that order.
    ASSERT_EQ(f.Prompts.Asked.size(), 2);
    EXPECT_EQ(f.Prompts.Asked[0].Caption, QStringLiteral("Message"));
    EXPECT_EQ(f.Prompts.Asked[0].Text, QStringLiteral("Be careful"));
    EXPECT_EQ(f.Prompts.Asked[1].Text, QStringLiteral("Hello World!"));
    // Only "redraw" (mode 0) and "exit" reach the hooks; "mark_dirty" and "changes" do not.
    EXPECT_EQ(f.Hooks.Calls, (QStringList{QStringLiteral("redraw 0"), QStringLiteral("close")}));
    EXPECT_TRUE(Mgr::Doc().DocumentModified); // from "changes" only
}

// Each command has a non-integer or too few number arguments. It throws EConvertError instead of
// returning Invalid.
TEST(Console, NumbersThatAreNoIntegersRaiseTheConversionError) {
    ConsoleFixture f;
    for (const char* cmd : {"setcell x 1 v", "setcell 1 v", "getcell 1", "set_scroll ten",
                            "fill 1 2 3 v", "getcell_text 1 2 3"}) {
        EXPECT_THROW(f.Run(cmd), EConvertError) << cmd;
    }
    // None of the failed commands stored anything, so cell (1,1) stays empty.
    EXPECT_EQ(Mgr::GetCell(1, 1, true), QString());
}

TEST(Console, FillTakesTheLineFirstAndStaysInTheGrid) {
    ConsoleFixture f;
    EXPECT_EQ(f.Run("fill 1 2 3 4 x"), Done);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(Mgr::GetCell(y, x, true) == QStringLiteral("x"),
                      y >= 1 && y <= 3 && x >= 2 && x <= 4)
                << x << ',' << y;
    EXPECT_EQ(f.Run("fill 1726 6 9999 9999 z"), Done);
    EXPECT_EQ(Mgr::GetCell(1727, 7, true), QStringLiteral("z"));
    EXPECT_EQ(Mgr::GetCell(1726, 5, true), QString());
}

// The full list has two heading lines and one "#13"-ended line per command, 34 in all.
TEST(Console, Help) {
    ConsoleFixture f;
    const QString all = f.Run("help");
    EXPECT_TRUE(
        all.startsWith(QStringLiteral("Help with Commands#13#LSP   Command        Help#13#LSP"
                                      "  background_color <R> <G> <B> - Set")));
    EXPECT_EQ(all.count(QStringLiteral("#13")), 2 + 32);
    EXPECT_TRUE(all.endsWith(QStringLiteral("  wow - Wow#13")));
    EXPECT_TRUE(all.contains(QStringLiteral("  undo - Undo last change, works only if a change has "
                                            "been marked with \"mark_changes\"#13")));
    EXPECT_EQ(f.Run("HELP"), all);

    // A search adds a "Search Query" line. "cell" matches seven entries but "Cell" only one, so
    // matching depends on case.
    const QString cell = f.Run("help cell");
    EXPECT_TRUE(cell.startsWith(
        QStringLiteral("Help with Commands#13#LSPSearch Query: \"cell\"#13#LSP   Command")));
    EXPECT_EQ(cell.count(QStringLiteral("#13")), 3 + 7);
    const QString upper = f.Run("help Cell");
    EXPECT_EQ(upper.count(QStringLiteral("#13")), 3 + 1);
    EXPECT_TRUE(upper.contains(QStringLiteral("  output_dirty - ")));
    EXPECT_TRUE(
        f.Run("help zzz")
            .endsWith(QStringLiteral("Help#13#LSPNo matches for the search term were found!")));
}

TEST(Console, PicturesAndDirtyMarks) {
    ConsoleFixture f;
    // VERSION gives 15 picture lines of 40 characters, then a blank line, the title and the
    // version.
    const QStringList ver = f.Run("VERSION").split(QStringLiteral("#13"));
    ASSERT_EQ(ver.size(), 15 + 3);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(ver[i].size(), 40) << i;
    EXPECT_EQ(ver[15], QString());
    EXPECT_EQ(ver[16], QStringLiteral("#LSPTabrino Database Manager"));
    EXPECT_EQ(ver[17], QStringLiteral("Version: 0.42.0"));

    const QString art = f.Run("output_ansii");
    ASSERT_TRUE(art.endsWith(QStringLiteral("#13")));
    // Drop the trailing "#13" before splitting, so no empty last line is counted.
    const QStringList lines = art.chopped(3).split(QStringLiteral("#13"));
    ASSERT_EQ(lines.size(), 24);
    for (const QString& line : lines) {
        EXPECT_GE(line.size(), 55);
        EXPECT_LE(line.size(), 64);
    }

    // A 3 by 2 grid keeps the dirty map short enough to compare as a whole.
    Mgr::GridSettings().Sheet.Lines = 2;
    Mgr::GridSettings().Sheet.Colons = 3;
    Mgr::SetArrayLimits();
    f.Run("setcell 1 1 x");
    // The map shows X at (1,1) after setcell there, and X everywhere after clear_dirty.
    EXPECT_EQ(f.Run("output_dirty"), QStringLiteral("=== Dirty Cells ===#13O O O #13O X O "));
    f.Run("clear_dirty");
    EXPECT_EQ(f.Run("output_dirty"), QStringLiteral("=== Dirty Cells ===#13X X X #13X X X "));
}

TEST(Console, UndoCommandsUseTheUndoMemory) {
    ConsoleFixture f;
    // clear_undo only requests a snapshot. TakeRequestedSnapshot records the empty state, and the
    // second call records "changed", so undo and redo move between them.
    f.Run("clear_undo");
    EXPECT_TRUE(Mgr::Doc().SnapshotRequested);
    Mgr::TakeRequestedSnapshot();
    f.Run("setcell 0 0 changed");
    f.Run("changes_made");
    Mgr::TakeRequestedSnapshot();
    EXPECT_EQ(f.Run("undo"), Done);
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QString());
    EXPECT_EQ(f.Run("redo"), Done);
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QStringLiteral("changed"));
}

TEST(Console, ShowingResults) {
    const QStringList history = {QStringLiteral("echo a"), QStringLiteral("output_history")};
    // "#LSP" becomes a line of 50 '=' between the text lines.
    ConsoleShow s = ShowConsoleResult(QStringLiteral("a#13#LSPb"), history);
    EXPECT_EQ(s.Lines, (QStringList{QStringLiteral("a"), QString(50, u'='), QStringLiteral("b")}));
    // Each component keeps its low 8 bits with red in the lowest byte: 255 gives FF, 256 gives 00,
    // -1 gives FF, so the colour is 0xFF00FF.
    s = ShowConsoleResult(QStringLiteral("#CLR#13255#13256#13-1"), history);
    EXPECT_EQ(s.Target, ConsoleShow::TextColor);
    EXPECT_EQ(s.Color, 0xFF00FF);
    EXPECT_EQ(s.Lines, QStringList{QStringLiteral("Color Applied Successfully!")});
    // The background colour 1 2 3 gives 0x030201, which again puts red in the lowest byte.
    s = ShowConsoleResult(QStringLiteral("#CLR#B#131#132#133"), history);
    EXPECT_EQ(s.Target, ConsoleShow::BackgroundColor);
    EXPECT_EQ(s.Color, 0x030201);
    // An empty colour field cannot be converted and throws.
    EXPECT_THROW(ShowConsoleResult(QStringLiteral("#CLR#13255#13#13color 255 0"), history),
                 EConvertError);
    s = ShowConsoleResult(QStringLiteral("#HIS"), history);
    EXPECT_EQ(s.Lines,
              (QStringList{QStringLiteral("Terminal History"), QString(50, u'='),
                           QStringLiteral("0. echo a"), QStringLiteral("1. output_history")}));
    // "#CLHIS" sets ClearHistory but is shown as it stands.
    s = ShowConsoleResult(QStringLiteral("#CLHIS"), history);
    EXPECT_TRUE(s.ClearHistory);
    EXPECT_EQ(s.Lines, QStringList{QStringLiteral("#CLHIS")});
    EXPECT_TRUE(ShowConsoleResult(QStringLiteral("#CLS"), history).ClearOutput);
}

} // namespace
