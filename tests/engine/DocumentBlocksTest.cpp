// Reading a document in blocks on two threads: wherever the file is cut, the grid read is the
// same, and costs follow what the file holds, not what its header declares.
#include "DocumentFiles.h"
#include "engine/file/DocumentReader.h"
#include "engine/grid/Mgr.h"

#include <gtest/gtest.h>

using namespace tabrino;
using namespace tabrino::test;

namespace {

// Every cell as its cell string (style code and text), line by line.
QStringList GridCells() {
    QStringList cells;
    const TPoint size = Mgr::ArraySize();
    for (int y = 0; y < size.Y; ++y)
        for (int x = 0; x < size.X; ++x)
            cells.append(Mgr::GetCell(y, x, false));
    return cells;
}

// A document whose grid lines end in CR LF, LF and CR, hold two-, three- and four-byte
// characters, style codes, a broken UTF-8 sequence and a last line without a line end.
QByteArray MixedDocument() {
    QByteArray bytes = FileOf(HeaderOf(9, 3, {QStringLiteral("T\u00e4tel")}));
    const QStringList lines = {
        GridLineOf({QStringLiteral("a"), QStringLiteral("M\u00fcller"), QStringLiteral("\u6771")}),
        GridLineOf({QStringLiteral("{$STR-ITM:FonNm\"Arial\"FonSty\"bold\"}bold"),
                    QStringLiteral("\U0001F600x"), QString()}),
        GridLineOf({QString(), QStringLiteral("{$STR-ITM:CellClr\"clRed\"}red")}),
        GridLineOf({QStringLiteral("\u00ff\u00fe"), QStringLiteral("caf\u00e9 \u6771\u4eac")}),
        GridLineOf({QStringLiteral("bad\uFFFD"), QStringLiteral("ok")}),
        QStringLiteral("no separator at all"),
        QString(),
        GridLineOf({QStringLiteral("{$STR-ITM:FonNm\"Arial\"FonSty\"bold\"}again"),
                    QStringLiteral("x}y{$STR-ITM:z")}),
    };
    const char* ends[] = {"\r\n", "\n", "\r", "\r\n", "\n", "\r\n", "\r", "\n"};
    for (int i = 0; i < lines.size(); ++i)
        bytes += lines[i].toUtf8() + ends[i];
    bytes += GridLineOf({QStringLiteral("last"), QStringLiteral("\u00e9")}).toUtf8();
    bytes.replace("\xEF\xBF\xBD", "\xE2\x82"); // a broken sequence where U+FFFD stood
    return bytes;
}

TEST(DocumentBlocks, EveryCutOfTheFileReadsTheSameGrid) {
    const QByteArray bytes = MixedDocument();
    QStringList expected;
    {
        DocumentFixture f;
        ASSERT_TRUE(DocumentReader::Read(bytes, true));
        EXPECT_EQ(Mgr::ArraySize(), (TPoint{3, 9}));
        EXPECT_EQ(Mgr::GetCell(0, 1, true), QStringLiteral("M\u00fcller"));
        EXPECT_EQ(Mgr::GetCell(1, 0, false),
                  QStringLiteral("{$STR-ITM:FonNm\"Arial\"FonSty\"bold\"}bold"));
        EXPECT_EQ(Mgr::GetCell(1, 1, true), QStringLiteral("\U0001F600x"));
        EXPECT_TRUE(Mgr::Doc().Cells.Style(2, 1).enb_cellcolor);
        EXPECT_EQ(Mgr::GetCell(3, 1, true), QStringLiteral("caf\u00e9 \u6771\u4eac"));
        EXPECT_EQ(Mgr::GetCell(4, 0, true), QString::fromUtf8("bad\xE2\x82"));
        EXPECT_EQ(Mgr::GetCell(5, 0, true), QString());
        EXPECT_EQ(Mgr::GetCell(7, 1, true), QStringLiteral("y{$STR-ITM:z"));
        EXPECT_EQ(Mgr::GetCell(8, 1, true), QStringLiteral("\u00e9"));
        EXPECT_EQ(Mgr::Doc().ColumnTitles.at(0), QStringLiteral("T\u00e4tel"));
        expected = GridCells();
    }
    for (qsizetype block = 1; block <= 160; ++block) {
        SCOPED_TRACE(block);
        DocumentFixture f;
        ASSERT_TRUE(DocumentReader::Read(bytes, true, block));
        ASSERT_EQ(GridCells(), expected);
    }
}

// A document of `lines` lines "y,0" "y,1", line `bad` holding a bad alignment number.
QByteArray ManyLines(int lines, int bad, bool topBox) {
    QStringList text = HeaderOf(lines, 2);
    if (!topBox) text.removeAt(8);
    for (int y = 0; y < lines; ++y)
        text.append(y == bad ? GridLineOf({QStringLiteral("x"),
                                           QStringLiteral("{$STR-ITM:FonAlg\"?\"}t")})
                             : GridLineOf({QStringLiteral("%1,0").arg(y),
                                           QStringLiteral("%1,1").arg(y)}));
    return FileOf(text);
}

TEST(DocumentBlocks, LinesAreStoredInOrderUpToTheFirstBadCell) {
    // Small blocks make many of them, taken by both threads; nothing after the bad line may be
    // stored, and without a "TopBox:" line the lines after it keep what they held.
    for (const qsizetype block : {qsizetype(64), qsizetype(1000), DocumentReader::DefaultBlockBytes}) {
        SCOPED_TRACE(block);
        DocumentFixture f;
        f.Resize(2, 3000);
        Mgr::Doc().Cells.SetText(2500, 0, u"old");
        EXPECT_FALSE(DocumentReader::Read(ManyLines(3000, 2000, false), true, block));
        EXPECT_EQ(Mgr::GetCell(1999, 1, true), QStringLiteral("1999,1"));
        EXPECT_EQ(Mgr::GetCell(2000, 0, true), QStringLiteral("x"));
        EXPECT_EQ(Mgr::GetCell(2000, 1, true), QStringLiteral("t"));
        EXPECT_EQ(Mgr::GetCell(2001, 0, true), QString());
        EXPECT_EQ(Mgr::GetCell(2500, 0, true), QStringLiteral("old"));
        ASSERT_EQ(f.Prompts.Asked.size(), 1);
        EXPECT_TRUE(f.Prompts.Asked[0].Text.contains(QStringLiteral("i, a, j, txt: 2000 ; 1 ;")));
    }
}

TEST(DocumentBlocks, LargeDocumentWritesAndReadsBackByteForByte) {
    // Large enough for many read blocks on both threads and for the writer's thread to take
    // chunks while the next ones are built.
    DocumentFixture f;
    const int lines = 120000;
    f.Resize(4, lines);
    Mgr::GridSettings().Sheet.Colons = 4; // as reading cuts it
    for (int y = 0; y < lines; ++y) {
        Mgr::SetCell(QStringLiteral("line %1 of a document of many lines").arg(y), y, 0, false);
        if (y % 3 == 0) Mgr::SetCell(QStringLiteral("M\u00fcller \u6771\u4eac"), y, 1, false);
        if (y % 7 == 0) Mgr::SetCell(QStringLiteral("{$STR-ITM:FonSty\"bold\"}b"), y, 3, false);
    }
    const QStringList cells = GridCells();
    ASSERT_TRUE(Mgr::WriteSaveData(f.Path("large.tabrino"), true));
    const QByteArray written = ReadBytes(f.Path("large.tabrino"));
    ASSERT_GT(written.size(), 3 * DocumentReader::DefaultBlockBytes);

    DocumentFixture g;
    ASSERT_TRUE(Mgr::LoadSaveData(f.Path("large.tabrino"), true));
    EXPECT_EQ(GridCells(), cells);
    ASSERT_TRUE(Mgr::WriteSaveData(g.Path("again.tabrino"), true));
    EXPECT_EQ(ReadBytes(g.Path("again.tabrino")), written);
}

TEST(DocumentBlocks, DeclaredSizeCostsNothingUntilFilled) {
    struct Case {
        const char* Name;
        int Lines;
        int Columns;
        bool Overflow;
    };
    const Case cases[] = {
        {"3 lines of ten million columns", 3, MaxGridSide, false},
        {"ten million lines of 3 columns", MaxGridSide, 3, false},
        {"one column more than the limit", 3, MaxGridSide + 1, true},
        {"one line more than the limit", MaxGridSide + 1, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList lines = HeaderOf(1, 1);
        lines[2] = QStringLiteral("ArraySize: X$%1 Y$%2").arg(c.Lines).arg(c.Columns);
        lines[3] = QStringLiteral("Colon Prefrences: X$%1 Y$20").arg(c.Columns);
        lines[8] = QStringLiteral("TopBox: 0<|=first1<|=second2<|=");
        for (int y = 0; y < 3; ++y)
            lines.append(GridLineOf({QStringLiteral("a%1").arg(y), QStringLiteral("b%1").arg(y)}));
        DocumentFixture f;
        WriteBytes(f.Path("big.tabrino"), FileOf(lines));
        Mgr::LoadSaveData(f.Path("big.tabrino"), true);
        const Document& d = Mgr::Doc();
        if (c.Overflow) {
            EXPECT_EQ(f.Captions(), QStringList{QStringLiteral("Data Overflow")});
            EXPECT_EQ(d.ArraySize, (TPoint{20, 144}));
            continue;
        }
        EXPECT_TRUE(f.Captions().isEmpty());
        EXPECT_EQ(d.ArraySize, (TPoint{c.Columns, c.Lines}));
        EXPECT_EQ(Mgr::GetCell(2, 1, true), QStringLiteral("b2"));
        EXPECT_EQ(d.ColumnTitles.at(1), QStringLiteral("second"));
        // The grid's own accounting, the titles and the repaint marks hold only what is there.
        EXPECT_LT(d.Cells.MemoryBytes(), size_t(1) << 20);
        EXPECT_EQ(d.ColumnTitles.Stored().size(), 2u);
        EXPECT_TRUE(Mgr::View().IsDirty(1, 2));
        EXPECT_FALSE(Mgr::View().IsDirty(0, 3));
    }
}

} // namespace
