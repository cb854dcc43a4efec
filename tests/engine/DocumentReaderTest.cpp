/*
 * Feeds Mgr::LoadSaveData damaged and unusual files, then checks four things: its return value,
 * the dialog captions it raised, the message it queued and the grid state it left in the shared
 * Mgr. Each case builds its own DocumentFixture. The fixture supplies a temporary folder and
 * scripted dialog and query answers, and it records every prompt asked. File bytes come from the
 * HeaderOf, GridLineOf and FileOf helpers. A case whose read is abandoned expects the grid to keep
 * the size it had before the load, 8 x 1728, with empty cells.
 */
#include "DocumentFiles.h"
#include "engine/file/DocumentFile.h"
#include "engine/seams/MessageTables.h"
#include "engine/grid/Mgr.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tabrino;
using namespace tabrino::test;

namespace {

// A plain document of 5 columns x 10 lines whose cells read r<line>c<column>.
QStringList Doc5x10() {
    // The header fills indices 0 to 9, so grid line y sits at index 10 + y. The cases below rely
    // on this when they replace index 10 or 12 or cut the list at 16. Indices 1 to 7 hold the
    // IsEncrypted, ArraySize, Colon Prefrences, Doc-Engine, Image-Settings, Color-Settings and
    // Grid-Settings lines.
    QStringList lines = HeaderOf(10, 5, {QStringLiteral("A"), QStringLiteral("B")});
    for (int y = 0; y < 10; ++y) {
        QStringList cells;
        for (int x = 0; x < 5; ++x)
            cells.append(QStringLiteral("r%1c%2").arg(y).arg(x));
        lines.append(GridLineOf(cells));
    }
    return lines;
}

// Doc5x10 with line `index` replaced (or removed when `text` is null).
QStringList Doc5x10With(int index, const QString& text) {
    QStringList lines = Doc5x10();
    // A null text removes the line, while an empty but non-null text would replace it with an
    // empty line.
    if (text.isNull())
        lines.removeAt(index);
    else
        lines[index] = text;
    return lines;
}

QString Cell(int y, int x) {
    return Mgr::GetCell(y, x, true);
}

// One load scenario. It holds the file lines, the forceload flag passed to LoadSaveData, the
// scripted dialog answers and the expected return value. Check runs after the load against the Mgr
// state.
struct ReadCase {
    const char* Name;
    QStringList Lines;
    bool ForceLoad;
    // Dialog answers are listed in the same order as the captions they reply to.
    QList<int> Answers;
    bool Result;
    QStringList Captions; // of the dialogs asked, in order
    QString Queued;       // the message queued, if any
    std::function<void()> Check;
};

TEST(DocumentReader, DamagedAndUnusualFiles) {
    // Queued rather than shown in several cases: the size was refused, the grid lines ran out, or
    // the allocation fell back to a smaller size.
    const QString E6 = QStringLiteral("Database header didnt match data! Loading Stopped. E6");
    const QList<ReadCase> cases = {
        {"odd header, answered No",
         Doc5x10With(0, QStringLiteral("<=TABRINO DOCUMENT=> v2")),
         false,
         {mrNo},
         false,
         {QStringLiteral("Confirm action")},
         {},
         [] {
             // Answering No to the header question stops the read before anything is stored, so
             // the previous size and empty cells remain.
             EXPECT_EQ(Mgr::ArraySize(), (TPoint{8, 1728}));
             EXPECT_EQ(Cell(0, 0), QString());
         }},
        {"odd header with forceload",
         Doc5x10With(0, QStringLiteral("TABRINO")),
         true,
         {},
         true,
         {},
         {},
         [] { EXPECT_EQ(Cell(9, 4), QStringLiteral("r9c4")); }},
        {"other size, answered No: read into the current size",
         Doc5x10(),
         false,
         {mrNo},
         false,
         {QStringLiteral("Change array limits?")},
         E6,
         [] {
             // The file's data is read into the current 8 x 1728 grid. Cell(9, 5) and Cell(10, 0)
             // lie just outside the file's 5 columns and 10 lines, so they stay empty. The read
             // still returns false and queues E6.
             EXPECT_EQ(Mgr::ArraySize(), (TPoint{8, 1728}));
             EXPECT_EQ(Cell(9, 4), QStringLiteral("r9c4"));
             EXPECT_EQ(Cell(9, 5), QString());
             EXPECT_EQ(Cell(10, 0), QString());
         }},
        {"other size, answered Yes",
         Doc5x10(),
         false,
         {mrYes},
         true,
         {QStringLiteral("Change array limits?")},
         {},
         [] {
             // Yes resizes to the file's 5 x 10, and the visible column count follows the new
             // size.
             EXPECT_EQ(Mgr::ArraySize(), (TPoint{5, 10}));
             EXPECT_EQ(Mgr::GridSettings().Sheet.Colons, 5);
             EXPECT_EQ(Cell(9, 4), QStringLiteral("r9c4"));
         }},
        {"size no integer, without forceload",
         Doc5x10With(2, QStringLiteral("ArraySize: X$ten Y$5")),
         false,
         {},
         false,
         {QStringLiteral("Integer Overflow")},
         {},
         [] {
             // Without forceload, a size that is not an integer is shown as a dialog and the read
             // returns false. The UnusableSizes test covers the forceload case.
             EXPECT_EQ(Mgr::ArraySize(), (TPoint{8, 1728}));
         }},
        {"version 2.0, answered No: the previous document stays",
         Doc5x10With(4, QStringLiteral("Doc-Engine: 2.0")),
         true,
         {mrNo},
         false,
         {QStringLiteral("Version different")},
         {},
         [] {
             // Forceload does not skip the version question, and No leaves the previous document
             // in place.
             EXPECT_EQ(Mgr::ArraySize(), (TPoint{8, 1728}));
             EXPECT_EQ(Cell(0, 0), QString());
         }},
        {"size taken, then the version question answered No: the previous size and arrays stay",
         [] {
             QStringList lines = Doc5x10();
             // Index 4 is replaced before index 3 is removed. Removing first would shift
             // Image-Settings into index 4 and overwrite it, leaving the version line unchanged.
             lines[4] = QStringLiteral("Doc-Engine: 2.0");
             lines.removeAt(3); // no "Colon Prefrences:" line to size the grid
             return lines;
         }(),
         false,
         {mrYes, mrNo},
         false,
         {QStringLiteral("Change array limits?"), QStringLiteral("Version different")},
         {},
         [] {
             // The size had already been accepted with Yes, yet the arrays and the eight column
             // titles are back at the previous size after the version No.
             EXPECT_EQ(Mgr::ArraySize(), (TPoint{8, 1728}));
             EXPECT_EQ(Mgr::Doc().Cells.Columns(), 8);
             EXPECT_EQ(Mgr::Doc().Cells.LineCount(), 1728);
             EXPECT_EQ(Mgr::Doc().ColumnTitles.size(), 8);
         }},
        {"version with blanks, no question",
         Doc5x10With(4, QStringLiteral("Doc-Engine : 1 .0")),
         true,
         {},
         true,
         {},
         {},
         [] {}},
        {"too few grid lines",
         Doc5x10().mid(0, 16),
         true,
         {},
         false,
         {},
         E6,
         [] {
             EXPECT_EQ(Cell(5, 4), QStringLiteral("r5c4"));
             EXPECT_EQ(Cell(6, 0), QString());
             // The flag was set true before the load, and this case leaves it unchanged.
             EXPECT_TRUE(Mgr::Doc().DocumentModified); // left as it was
         }},
        {"bad alignment number",
         Doc5x10With(12, GridLineOf({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                     QStringLiteral("{$STR-ITM:FonNm\"F\"FonAlg\"x\"}t"),
                                     QStringLiteral("e")})),
         true,
         {},
         false,
         {QStringLiteral("Eroare")},
         {},
         [] {
             // FonAlg "x" is not a number, so the read stops in row 2, column 3 with an "Eroare"
             // dialog. That cell's text "t" and its font-name flag are already stored. Column 4
             // and every later row are not read, and DocumentModified ends false.
             EXPECT_EQ(Cell(2, 2), QStringLiteral("c"));
             EXPECT_EQ(Cell(2, 3), QStringLiteral("t"));
             EXPECT_TRUE(Mgr::Doc().Cells.Style(2, 3).enb_fontnm);
             EXPECT_EQ(Cell(2, 4), QString());
             EXPECT_EQ(Cell(3, 0), QString());
             EXPECT_FALSE(Mgr::Doc().DocumentModified);
         }},
        {"fewer separators than columns",
         Doc5x10With(10, QStringLiteral("a") + Sep + QStringLiteral("bcd")),
         true,
         {},
         true,
         {},
         {},
         [] {
             // Only text followed by a separator becomes a cell. "a" ends at Sep, but "bcd" has
             // none and is dropped, so columns 1 to 4 stay empty.
             EXPECT_EQ(Cell(0, 0), QStringLiteral("a"));
             for (int x = 1; x < 5; ++x)
                 EXPECT_EQ(Cell(0, x), QString());
         }},
        {"lines after the last grid line are ignored",
         Doc5x10() +
             QStringList{QStringLiteral("ArraySize: X$1 Y$1"), GridLineOf({QStringLiteral("z")})},
         true,
         {},
         true,
         {},
         {},
         [] {
             // Reading stops after the tenth grid line, so the trailing ArraySize line is not
             // applied and the size stays 5 x 10.
             EXPECT_EQ(Mgr::ArraySize(), (TPoint{5, 10}));
         }},
        {"visible window out of range",
         Doc5x10With(3, QStringLiteral("Colon Prefrences: X$9 Y$0")),
         true,
         {},
         true,
         {},
         {},
         [] {
             // X$9 exceeds the 5 columns and Y$0 is below one line, so the window falls back to
             // the full 5 x 10.
             EXPECT_EQ(Mgr::GridSettings().Sheet.Colons, 5);
             EXPECT_EQ(Mgr::GridSettings().Sheet.Lines, 10);
         }},
        {"visible window no integer",
         Doc5x10With(3, QStringLiteral("Colon Prefrences: X$? Y$4")),
         true,
         {},
         true,
         {},
         {},
         [] {
             // The unreadable X is replaced by the document's 5 columns instead of stopping the
             // read.
             EXPECT_EQ(Mgr::GridSettings().Sheet.Colons, 5);
             EXPECT_EQ(Mgr::GridSettings().Sheet.Lines, 5);
         }},
        {"font name with a comma shifts the values",
         Doc5x10With(7, QStringLiteral("Grid-Settings: true,Segoe, UI,true,false,true,false,99")),
         true,
         {},
         true,
         {},
         {},
         [] {
             // Split on commas, the font name keeps only "Segoe". " UI" is read as the next
             // setting, so each later value lands one setting further on. HoverOpacity comes out
             // as 150 even though 99 is the last value written.
             const TGridSettings& g = Mgr::GridSettings();
             EXPECT_TRUE(g.Font.InfoTextBold);
             EXPECT_EQ(g.Font.FontName, QStringLiteral("Segoe"));
             EXPECT_FALSE(g.Sheet.EnableTopInfoBox);
             EXPECT_TRUE(g.Sheet.EnableNumberBoxLines);
             EXPECT_FALSE(Mgr::Doc().CellHoverHighlight);
             EXPECT_TRUE(Mgr::Doc().LineHighlight);
             EXPECT_EQ(Mgr::Doc().HoverOpacity, 150);
         }},
        {"colours stop after an empty value",
         Doc5x10With(6, QStringLiteral("Color-Settings: [ clRed ][][clBlue]")),
         true,
         {},
         true,
         {},
         {},
         [] {
             // "clRed" is accepted with its blanks around it and gives 0x0000FF. The empty
             // brackets give 0 and end the list, so clBlue never reaches Lines, which holds
             // 0x808080 instead.
             const TColorSettings& c = Mgr::GridSettings().Colors;
             EXPECT_EQ(c.Text, 0x0000FF);
             EXPECT_EQ(c.InfoText, 0);
             EXPECT_EQ(c.Lines, 0x808080);
         }},
        {"picture settings",
         Doc5x10With(5, QStringLiteral("Image-Settings: ENB:-1PTH:/a b.png")),
         true,
         {},
         true,
         {},
         {},
         [] {
             // -1 counts as enabled, and the path runs to the end of the line with its blank kept.
             EXPECT_TRUE(Mgr::Doc().PictureEnabled);
             EXPECT_EQ(Mgr::Doc().PicturePath, QStringLiteral("/a b.png"));
         }},
        {"encryption number no integer",
         Doc5x10With(1, QStringLiteral("IsEncrypted: false 36DD85EEB1 SH:x")),
         true,
         {},
         true,
         {},
         {},
         [] {
             // When SH: holds no integer, the limit becomes 1000 and the read still succeeds.
             EXPECT_EQ(Mgr::Doc().EncryptionMaxSha, 1000);
             EXPECT_FALSE(Mgr::Doc().EncryptionEnabled);
         }},
        {"flag false leaves hexadecimal lines as they are",
         Doc5x10With(10, GridLineOf({QStringLiteral("414243"), QStringLiteral("36DD85EEB1")})),
         true,
         {},
         true,
         {},
         {},
         [] { EXPECT_EQ(Cell(0, 1), QStringLiteral("36DD85EEB1")); }},
        {"no start line: the grid starts at the second line",
         Doc5x10With(9, QString()),
         true,
         {},
         true,
         {},
         {},
         [] {
             // With the start line gone, the grid is read from the file's second line. The eight
             // remaining header lines after the first fill rows 0 to 7, and line r0 lands on row
             // 8. Row 0 comes from the IsEncrypted line, which has no separator and so leaves no
             // cell.
             EXPECT_EQ(Cell(0, 0), QString());
             EXPECT_EQ(Cell(8, 0), QStringLiteral("r0c0"));
             EXPECT_EQ(Cell(9, 4), QStringLiteral("r1c4"));
         }},
        {"out of memory: the fallback size",
         Doc5x10With(2, QStringLiteral("ArraySize: X$200000000 Y$5")),
         true,
         {},
         false,
         {QStringLiteral("Data Overflow")},
         E6,
         [] {
             // The allocation for 200000000 columns fails, a "Data Overflow" dialog is shown and
             // the grid falls back to 20 x 144 with a 20 x 20 window. The file's data is still
             // read into the first rows, but the result is false and E6 is queued.
             EXPECT_EQ(Mgr::ArraySize(), (TPoint{20, 144}));
             EXPECT_EQ(Mgr::GridSettings().Sheet.Colons, 20);
             EXPECT_EQ(Mgr::GridSettings().Sheet.Lines, 20);
             EXPECT_EQ(Cell(9, 4), QStringLiteral("r9c4"));
         }},
        {"out of memory without forceload abandons the reading and keeps the previous document",
         Doc5x10With(2, QStringLiteral("ArraySize: X$200000000 Y$5")),
         false,
         {mrYes},
         false,
         {QStringLiteral("Change array limits?"), QStringLiteral("Data Overflow")},
         {},
         [] {
             // Without forceload, the same failed allocation after Yes abandons the read entirely.
             EXPECT_EQ(Mgr::ArraySize(), (TPoint{8, 1728}));
             EXPECT_EQ(Cell(0, 0), QString());
         }},
        {"invalid UTF-8 is read with replacement characters",
         Doc5x10With(10, GridLineOf({QStringLiteral("ok")}) + QStringLiteral("\uFFFD")),
         true,
         {},
         true,
         {},
         {},
         [] { EXPECT_EQ(Cell(0, 0), QStringLiteral("ok")); }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        DocumentFixture f;
        // Set before every load so each case can show whether the reader clears the flag, keeps it
        // or leaves it as it was.
        Mgr::Doc().DocumentModified = true;
        f.Prompts.DialogAnswers = c.Answers;
        QByteArray bytes = FileOf(c.Lines);
        bytes.replace("\xEF\xBF\xBD", "\xC3\x28"); // a broken sequence where U+FFFD stood
        WriteBytes(f.Path("doc.tabrino"), bytes);
        // Every case passes through the same file name inside its own fixture folder.
        EXPECT_EQ(Mgr::LoadSaveData(f.Path("doc.tabrino"), c.ForceLoad), c.Result);
        EXPECT_EQ(f.Captions(), c.Captions);
        // Slot 0 holds the queued message text and is compared with the case's Queued field.
        EXPECT_EQ(f.Engine.Queue().Slots()[0].Text, c.Queued);
        c.Check();
    }
}

TEST(DocumentReader, MessagesCarryTheirExactTexts) {
    DocumentFixture f;
    // A missing file is reported with a Close button even under forceload, and the read returns
    // false.
    EXPECT_FALSE(Mgr::LoadSaveData(f.Path("missing.tabrino"), true));
    ASSERT_EQ(f.Prompts.Asked.size(), 1);
    EXPECT_EQ(f.Prompts.Asked[0].Caption, QStringLiteral("Not Found"));
    EXPECT_EQ(f.Prompts.Asked[0].Text, QStringLiteral("File not found. E04"));
    EXPECT_EQ(f.Prompts.Asked[0].Buttons, Buttons(mbClose));

    f.Prompts.Asked.clear();
    EXPECT_FALSE(Mgr::LoadSaveData(f.Dir.path(), true)); // a folder cannot be read as text
    ASSERT_EQ(f.Prompts.Asked.size(), 1);
    EXPECT_EQ(f.Prompts.Asked[0].Caption, QStringLiteral("Eroare"));
    // The text comes from the message table rather than a literal.
    EXPECT_EQ(f.Prompts.Asked[0].Text, DIALOGS(67));

    f.Prompts.Asked.clear();
    WriteBytes(f.Path("bad.tabrino"),
               FileOf(Doc5x10With(11, QStringLiteral("x") + Sep +
                                          QStringLiteral("{$STR-ITM:FonAlg\"?\"}y") + Sep +
                                          QStringLiteral("z") + Sep)));
    EXPECT_FALSE(Mgr::LoadSaveData(f.Path("bad.tabrino"), true));
    ASSERT_EQ(f.Prompts.Asked.size(), 1);
    // The dialog text is followed by the unread remainder of the line, from the failing item on,
    // between quotes, with its trailing separators included.
    EXPECT_EQ(f.Prompts.Asked[0].Text,
              QStringLiteral("Error occured when parsing database. E6\n\nLast Known Variabiles: \n"
                             "i, a, j, txt: 1 ; 1 ; \"{$STR-ITM:FonAlg\"?\"}y") +
                  Sep + QStringLiteral("z") + Sep + QStringLiteral("\" ;"));

    f.Prompts.Asked.clear();
    WriteBytes(f.Path("size.tabrino"),
               FileOf(Doc5x10With(2, QStringLiteral("ArraySize: X$a Y$5"))));
    // Without forceload, a non-integer size gives one error dialog that joins two table messages
    // with a blank line.
    EXPECT_FALSE(Mgr::LoadSaveData(f.Path("size.tabrino"), false));
    ASSERT_EQ(f.Prompts.Asked.size(), 1);
    EXPECT_EQ(f.Prompts.Asked[0].Text, DIALOGS(73) + QStringLiteral("\n\n") + DIALOGS(74));
    EXPECT_EQ(f.Prompts.Asked[0].MessageKind, ctError);
}

// Sizes that cannot be used at all are thrown to the caller as EDocumentLoadError instead of being
// shown as a dialog. This happens with or without forceload.
TEST(DocumentReader, UnusableSizesAreRaisedToTheCaller) {
    struct Case {
        QString Line;
        int Index;
        bool ForceLoad;
        const char* Error;
    };
    const QList<Case> cases = {
        {QStringLiteral("ArraySize: X$0 Y$5"), 2, true,
         "Integer Stack Overflow. Invalid Array Size"},
        {QStringLiteral("ArraySize: X$10 Y$-3"), 2, false,
         "Integer Stack Overflow. Invalid Array Size"},
        {QStringLiteral("ArraySize: X$10 Y$"), 2, true, "Integer Overflow"},
        {QString(), 2, true, "Integer Stack Overflow. Invalid Array Size"}, // no ArraySize line
        // A key anywhere in a line counts, the first line's included (a fuzzer's find).
        {QStringLiteral("<=TColon Prefrences:ABRINO DOCUMENT=>"), 0, true,
         "Integer Stack Overflow. Invalid Array Size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Error);
        DocumentFixture f;
        // No answers any question that comes before the failure.
        f.Prompts.DialogAnswers = {mrNo};
        WriteBytes(f.Path("doc.tabrino"), FileOf(Doc5x10With(c.Index, c.Line)));
        try {
            Mgr::LoadSaveData(f.Path("doc.tabrino"), c.ForceLoad);
            // Reached only if LoadSaveData returns normally.
            ADD_FAILURE() << "no error raised";
        } catch (const EDocumentLoadError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Error));
        }
        // Nothing of the refused sizes stays behind, the visible window included.
        EXPECT_EQ(Mgr::ArraySize(), (TPoint{8, 1728}));
        EXPECT_EQ(Mgr::GridSettings().Sheet.Colons, 8);
        // 8 columns by 12 lines is the visible window before the load.
        EXPECT_EQ(Mgr::GridSettings().Sheet.Lines, 12);
    }
}

// Encrypted documents: the password question and its retry and ignore paths.
TEST(DocumentReader, PasswordPaths) {
    struct Case {
        const char* Name;
        // Each entry answers one password question in turn.
        QList<QString> Queries; // answers to the password question; null cancels
        QList<int> Dialogs;     // answers to "Incorrect Password"
        bool Read;              // the document's cells were read
        int Questions;          // password questions asked
    };
    // A null QString, which the prompt seam treats as cancelling the question.
    const QString nil;
    const QList<Case> cases = {
        {"right at once", {QStringLiteral("secret")}, {}, true, 1},
        {"wrong, Retry, right",
         {QStringLiteral("guess"), QStringLiteral("secret")},
         {mrRetry},
         true,
         2},
        {"wrong, Cancel", {QStringLiteral("guess")}, {mrCancel}, false, 1},
        {"wrong, window closed", {QStringLiteral("guess")}, {}, false, 1},
        {"wrong, Ignore", {QStringLiteral("guess")}, {mrIgnore}, false, 1},
        {"question cancelled", {nil}, {}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DocumentFixture f;
        f.Prompts.QueryAnswers = c.Queries;
        f.Prompts.DialogAnswers = c.Dialogs;
        // Loaded with forceload, so only the password prompts and their follow-up dialog are
        // asked.
        Mgr::LoadSaveData(GoldenPath("encrypted.tabrino"), true);
        QList<AskedPrompt> queries;
        // Only the password questions are kept, and the dialogs are counted separately.
        for (const AskedPrompt& a : f.Prompts.Asked)
            if (a.Kind == QStringLiteral("query")) queries.append(a);
        ASSERT_EQ(queries.size(), c.Questions);
        EXPECT_EQ(queries[0].Caption, QStringLiteral("Enter Database Password"));
        EXPECT_EQ(queries[0].Text, QStringLiteral("Please enter the database password"));
        // The first question masks input with '*', and a retried question is asked without a mask
        // character.
        EXPECT_EQ(queries[0].PasswordChar, QChar(u'*'));
        if (c.Questions > 1) {
            EXPECT_TRUE(queries[1].PasswordChar.isNull());
        }
        // "window closed" scripts no dialog answers but still gets the "Incorrect Password"
        // dialog, which is why the first query answer is also tested.
        if (!c.Dialogs.isEmpty() || c.Queries[0] == QStringLiteral("guess")) {
            const AskedPrompt& wrong = f.Prompts.Asked[1];
            EXPECT_EQ(wrong.Caption, QStringLiteral("Incorrect Password"));
            EXPECT_EQ(wrong.Text, QStringLiteral("The password you entered is incorrect"));
            EXPECT_EQ(wrong.Buttons, Buttons(mbCancel, mbRetry, mbIgnore));
        }
        // Reading the known first cell, "Ann", shows whether the enciphered grid was actually
        // read.
        EXPECT_EQ(Cell(0, 0) == QStringLiteral("Ann"), c.Read);
        if (c.Read) {
            EXPECT_EQ(Mgr::ArraySize(), (TPoint{3, 4}));
            EXPECT_EQ(Mgr::Doc().ColumnTitles[2], QStringLiteral("City"));
            EXPECT_EQ(Cell(1, 1), QStringLiteral("M\u00fcller \u6771\u4eac"));
            EXPECT_TRUE(Mgr::Doc().EncryptionEnabled);
            EXPECT_EQ(Mgr::Doc().DocumentPassword, QStringLiteral("secret"));
        }
        if (c.Dialogs == QList<int>{mrIgnore}) {
            // Read on still enciphered: no header line is recognised, the grid keeps its size.
            EXPECT_TRUE(Mgr::Doc().EncryptionEnabled);
            // Ignore keeps the wrong password that was entered.
            EXPECT_EQ(Mgr::Doc().DocumentPassword, QStringLiteral("guess"));
            EXPECT_EQ(Mgr::ArraySize(), (TPoint{8, 1728}));
        }
    }
}

} // namespace
