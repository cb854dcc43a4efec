#include "DocumentFiles.h"
#include "engine/file/DocumentFile.h"
#include "engine/file/DocumentImage.h"
#include "engine/grid/Mgr.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace tabrino;
using namespace tabrino::test;

namespace {

// The document of the golden files: 3 columns x 4 lines, titles, a styled cell, non-Latin-1
// text, a picture path.
void FillGoldenDocument() {
    Mgr::ArraySize() = {3, 4};
    TSheetSettings& sheet = Mgr::GridSettings().Sheet;
    sheet.Colons = 3;
    sheet.Lines = 2;
    Mgr::SetArrayLimits();
    Document& d = Mgr::Doc();
    d.ColumnTitles = {QStringLiteral("Name"), QStringLiteral("Age"), QStringLiteral("City")};
    d.PictureEnabled = true;
    d.PicturePath = QStringLiteral("/pictures/sea.jpg");
    Mgr::SetCell(QStringLiteral("Ann"), 0, 0, false);
    Mgr::SetCell(QStringLiteral("41"), 0, 1, false);
    Mgr::SetCell(QStringLiteral("{$STR-ITM:FonAlg\"2\"FonClr\"clRed\"FonSty\"bold\"}Total"), 1, 0,
                 false);
    Mgr::SetCell(QStringLiteral("M\u00fcller \u6771\u4eac"), 1, 1, false);
    Mgr::SetCell(QStringLiteral("x"), 3, 2, false);
}

TEST(DocumentWriter, WritesTheGoldenFilesByteForByte) {
    for (const bool encrypted : {false, true}) {
        DocumentFixture f;
        FillGoldenDocument();
        if (encrypted) {
            // The golden file holds the older cipher, which a document read with it keeps.
            Mgr::Doc().EncryptionEnabled = true;
            Mgr::Doc().DocumentPassword = QStringLiteral("secret");
            Mgr::Doc().LegacyProtection = true;
        }
        const char* golden = encrypted ? "encrypted.tabrino" : "plain.tabrino";
        ASSERT_TRUE(Mgr::WriteSaveData(f.Path("out.tabrino"), true));
        EXPECT_EQ(ReadBytes(f.Path("out.tabrino")), ReadBytes(GoldenPath(golden))) << golden;
        EXPECT_TRUE(f.Prompts.Asked.isEmpty());
    }
}

TEST(DocumentWriter, EmptyDefaultDocumentHasTenHeaderLinesAndEightSeparatorsPerLine) {
    DocumentFixture f;
    ASSERT_TRUE(Mgr::WriteSaveData(f.Path("empty.tabrino"), true));
    const QByteArray bytes = ReadBytes(f.Path("empty.tabrino"));
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    QList<QByteArray> lines = bytes.mid(3).split('\n');
    ASSERT_TRUE(lines.takeLast().isEmpty()); // the last line ends with its line break too
    ASSERT_EQ(lines.size(), 10 + 1728);
    for (const QByteArray& line : lines)
        ASSERT_TRUE(line.endsWith('\r'));
    EXPECT_EQ(lines[2], "ArraySize: X$1728 Y$8\r");
    EXPECT_EQ(lines[3], "Colon Prefrences: X$8 Y$12\r");
    EXPECT_EQ(lines[8], "TopBox: 0<|=1<|=2<|=3<|=4<|=5<|=6<|=7<|=8<|=\r");
    const QByteArray empty = Sep.repeated(8).toUtf8() + '\r';
    for (int i = 10; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], empty) << i;
}

// The check token of a document saved without encryption is that of the empty password: the
// password the document still holds is not given away by a token that can be tried quickly.
TEST(DocumentWriter, WritesTheCheckTokenWithEncryptionOffAndReadingAsksNothing) {
    DocumentFixture f;
    Mgr::Doc().DocumentPassword = QStringLiteral("secret");
    Mgr::SetCell(QStringLiteral("plain"), 0, 0, false);
    ASSERT_TRUE(Mgr::WriteSaveData(f.Path("a.tabrino"), true));
    const QByteArray bytes = ReadBytes(f.Path("a.tabrino"));
    EXPECT_TRUE(bytes.contains("\r\nIsEncrypted: false 36DD85EEB1 SH:100\r\nArraySize: X$1728"));
    EXPECT_TRUE(bytes.contains("\r\nplain"));

    DocumentFixture g;
    EXPECT_TRUE(Mgr::LoadSaveData(f.Path("a.tabrino"), true));
    EXPECT_TRUE(g.Prompts.Asked.isEmpty());
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QStringLiteral("plain"));
    EXPECT_FALSE(Mgr::Doc().EncryptionEnabled);
}

// Texts the format has no way to carry. Whatever the writer makes of them, the file must read
// back with every cell in its place; the stored result is the documented one.
TEST(DocumentWriter, TextsTheFormatCannotCarryReadBackInPlace) {
    const QString zw = QStringLiteral("\u200B");
    const QString brl = QStringLiteral("\u2800");
    struct Case {
        QString Text;
        QString ReadBack;
    };
    const QList<Case> cells = {
        {QStringLiteral("two\r\nlines\nand\rmore"), QStringLiteral("two lines and more")},
        {QStringLiteral("a") + Sep + QStringLiteral("b"),
         QStringLiteral("a") + brl + u'|' + zw + brl + u'b'},
        {QStringLiteral("ends") + brl + u'|', QStringLiteral("ends") + brl + u'|' + zw},
        {brl + u'|' + brl + u'|' + brl, brl + u'|' + zw + brl + u'|' + zw + brl},
        {QStringLiteral("{$STR-ITM:FonAlg\"3\"}not a style"),
         QStringLiteral("{$STR-ITM:FonAlg\"3\"}not a style")},
        {QStringLiteral("} then {$STR-ITM:"), QStringLiteral("} then {$STR-ITM:")},
        {QStringLiteral("{plain} braces"), QStringLiteral("{plain} braces")},
        {QStringLiteral("[DOCUMENT-START]"), QStringLiteral("[DOCUMENT-START]")},
    };
    DocumentFixture f;
    f.Resize(13, 3);
    for (int i = 0; i < cells.size(); ++i) {
        Mgr::Doc().Cells.SetText(1, i, cells[i].Text);
        Mgr::SetCell(QStringLiteral("after"), 2, i, false);
    }
    Mgr::SetCell(QStringLiteral("last"), 1, cells.size(), false);
    // Titles: separators, header keys, line breaks, and final digits that would join the next
    // column's marker into the marker of a later column.
    SparseList<QString>& titles = Mgr::Doc().ColumnTitles;
    titles[0] = QStringLiteral("Q1"); // "Q1" + "1<|=" holds "11<|="
    titles[1] = QStringLiteral("a<|=b");
    titles[2] = QStringLiteral("ArraySize: X$0 Y$0");
    titles[3] = QStringLiteral("TopBox: [DOCUMENT-START]");
    titles[4] = QStringLiteral("line\nbreak");
    titles[5] = QStringLiteral("Year 0"); // "06<|=" is no marker
    titles[6] = QStringLiteral("7");      // "77<|=" lies beyond the last column
    Mgr::GridSettings().Font.FontName = QStringLiteral("Doc-Engine: 9");
    const SparseList<QString> written = titles;
    ASSERT_TRUE(Mgr::WriteSaveData(f.Path("odd.tabrino"), true));

    DocumentFixture g;
    ASSERT_TRUE(Mgr::LoadSaveData(f.Path("odd.tabrino"), true));
    EXPECT_TRUE(g.Prompts.Asked.isEmpty());
    ASSERT_EQ(Mgr::ArraySize(), (TPoint{13, 3}));
    for (int i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(Mgr::GetCell(1, i, true), cells[i].ReadBack) << i;
        EXPECT_FALSE(Mgr::Doc().Cells.Style(1, i).HasVisibleFlag()) << i;
        EXPECT_EQ(Mgr::GetCell(2, i, true), QStringLiteral("after")) << i;
    }
    EXPECT_EQ(Mgr::GetCell(1, cells.size(), true), QStringLiteral("last"));
    const SparseList<QString>& read = Mgr::Doc().ColumnTitles;
    EXPECT_EQ(read[0], QStringLiteral("Q1") + zw);
    EXPECT_EQ(read[1], QStringLiteral("a<|") + zw + QStringLiteral("=b"));
    EXPECT_EQ(read[2], QStringLiteral("A") + zw + QStringLiteral("rraySize: X$0 Y$0"));
    EXPECT_EQ(read[3], QStringLiteral("T") + zw + QStringLiteral("opBox: [") + zw +
                           QStringLiteral("DOCUMENT-START]"));
    EXPECT_EQ(read[4], QStringLiteral("line break"));
    EXPECT_EQ(read[5], written[5]);
    EXPECT_EQ(read[6], written[6]);
    for (int j = 7; j < read.size(); ++j)
        EXPECT_TRUE(read[j].isEmpty()) << j;
    EXPECT_EQ(Mgr::GridSettings().Font.FontName,
              QStringLiteral("D") + zw + QStringLiteral("oc-Engine: 9"));
}

// Most cells are copied to the file as they are stored; the writer must still catch every byte
// that needs its rules, wherever it sits in the line, in Latin-1 and in UTF-8 lines. Each written
// line is compared with the rules applied cell by cell.
TEST(DocumentWriter, CopiedCellsAgreeWithTheRulesCellByCell) {
    const QString pieces[] = {QStringLiteral("abcdefgh"),
                              QStringLiteral("x"),
                              QStringLiteral("\u00fc\u00c9"),
                              QStringLiteral("\u6771"),
                              QStringLiteral("|"),
                              QStringLiteral("{"),
                              QStringLiteral("}"),
                              QStringLiteral("\n"),
                              QStringLiteral("\r"),
                              QStringLiteral("\u2800"),
                              QStringLiteral("{$STR-ITM:"),
                              QStringLiteral("0123456789012345")};
    // A small document is built on one thread, a large one on two.
    for (const int lines : {400, 20000}) {
        constexpr int Columns = 6;
        DocumentFixture f;
        f.Resize(Columns, lines);
        QRandomGenerator rng(16);
        TCellStyling aligned;
        aligned.enb_fontalign = true;
        aligned.customfontalign = 2;
        for (int y = 0; y < lines; ++y)
            for (int x = 0; x < Columns; ++x) {
                QString text;
                for (int i = int(rng.bounded(5)); i > 0; --i) {
                    // Mostly plain pieces, so that a special byte sits alone among plain runs.
                    const int piece = rng.bounded(100) < 70
                                          ? int(rng.bounded(2)) * 11
                                          : int(rng.bounded(int(std::size(pieces))));
                    text += pieces[piece];
                }
                Mgr::Doc().Cells.SetText(y, x, text);
                if (rng.bounded(100) < 5) Mgr::Doc().Cells.SetStyle(y, x, aligned);
            }
        ASSERT_TRUE(Mgr::WriteSaveData(f.Path("cells.tabrino"), true));
        const QList<QByteArray> written = ReadBytes(f.Path("cells.tabrino")).split('\n');
        ASSERT_EQ(written.size(), 10 + lines + 1);
        for (int y = 0; y < lines; ++y) {
            QByteArray expected;
            for (int x = 0; x < Columns; ++x) {
                QString cell = Mgr::GetCell(y, x, false);
                if (!Mgr::Doc().Cells.Style(y, x).HasVisibleFlag() &&
                    cell.contains(QStringLiteral("{$STR-ITM:")) && cell.contains(u'}'))
                    cell.prepend(QStringLiteral("{$STR-ITM:}"));
                expected += docfile::CleanCellString(cell).toUtf8() + Sep.toUtf8();
            }
            ASSERT_EQ(written[10 + y], expected + '\r') << lines << ' ' << y;
        }
    }
}

TEST(DocumentWriter, DocumentRoundTripsThroughItsFile) {
    DocumentFixture f;
    f.Resize(5, 300);
    Document& d = Mgr::Doc();
    TGridSettings& g = d.GridSettings;
    g.Sheet.Colons = 4;
    g.Sheet.Lines = 20;
    g.Sheet.EnableTopInfoBox = false;
    g.Sheet.EnableNumberBoxLines = true;
    g.Font.InfoTextBold = true;
    g.Font.FontName = QStringLiteral("DejaVu Sans");
    g.Colors = {0x123456, 0x00FF00, 0xFF0000, 0x0, 0xFFFFFF, 0x808080, 0x1FFFFFFF};
    d.CellHoverHighlight = false;
    d.LineHighlight = false;
    d.HoverOpacity = 77;
    d.EncryptionMaxSha = 4242;
    d.ColumnTitles = {QStringLiteral("id"), QStringLiteral("n\u00e4me"), QString(),
                      QStringLiteral("\u6771"), QStringLiteral("z")};
    for (int y = 0; y < 300; y += 7)
        for (int x = 0; x < 5; ++x)
            Mgr::SetCell(
                (x + y) % 3 == 0
                    ? QStringLiteral("{$STR-ITM:FonNm\"Arial\"CellClr\"$00%1\"}v%2")
                          .arg(y, 6, 10, QLatin1Char('0'))
                          .arg(x)
                    : QStringLiteral("caf\u00e9 %1 \u00d8de \u6771\u4eac %2").arg(y).arg(x),
                y, x, false);
    Mgr::SetArrayLimits();
    // The least key cost a reader takes, so that the protected round trip runs quickly.
    Mgr::Options().ProtectionOps = 2;
    Mgr::Options().ProtectionMemoryKiB = 64 * 1024;
    for (const bool encrypted : {false, true}) {
        d.EncryptionEnabled = encrypted;
        d.DocumentPassword = encrypted ? QStringLiteral("p\u00e4ss") : QString();
        ASSERT_TRUE(Mgr::WriteSaveData(f.Path("rt.tabrino"), true));

        ScriptedPrompts prompts;
        prompts.QueryAnswers = {d.DocumentPassword};
        EngineScope other(&prompts);
        ASSERT_TRUE(Mgr::LoadSaveData(f.Path("rt.tabrino"), true));
        EXPECT_EQ(prompts.Asked.size(), encrypted ? 1 : 0);
        const Document& r = Mgr::Doc();
        EXPECT_EQ(r.ArraySize, d.ArraySize);
        EXPECT_EQ(r.GridSettings.Sheet, g.Sheet);
        EXPECT_EQ(r.GridSettings.Font, g.Font);
        EXPECT_EQ(r.GridSettings.Colors, g.Colors);
        EXPECT_EQ(r.ColumnTitles, d.ColumnTitles);
        EXPECT_EQ(r.EncryptionEnabled, encrypted);
        EXPECT_EQ(r.DocumentPassword, d.DocumentPassword);
        EXPECT_EQ(r.EncryptionMaxSha, 4242);
        EXPECT_EQ(r.HoverOpacity, 77);
        EXPECT_FALSE(r.CellHoverHighlight);
        EXPECT_FALSE(r.LineHighlight);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 5; ++x) {
                ASSERT_EQ(r.Cells.Text(y, x), d.Cells.Text(y, x)) << y << ',' << x;
                ASSERT_EQ(r.Cells.Style(y, x), d.Cells.Style(y, x)) << y << ',' << x;
            }
    }
}

} // namespace

TEST(DocumentWriter, AnImageWrittenInTheBackgroundIsTheSameFileAndIgnoresLaterEdits) {
    DocumentFixture f;
    f.Resize(4, 40000); // enough lines for the two building threads of a waited save
    for (int y = 0; y < 40000; y += 3)
        Mgr::SetCell(QStringLiteral("{$STR-ITM:FonSty\"bold\"}line %1 | \u00e9").arg(y), y, y % 4, false);
    const DocumentImage image = TakeDocumentImage(Mgr::Doc());
    // Edits after the image was taken are not in it.
    Mgr::SetCell(QStringLiteral("later"), 5, 0, false);
    Mgr::Doc().Cells.Resize(2, 10);
    ASSERT_TRUE(WriteDocumentImage(image, f.Path("waited.tabrino")).Written);
    ASSERT_TRUE(WriteDocumentImage(image, f.Path("background.tabrino"), {}, TWriteMode::Background).Written);
    const QByteArray waited = ReadBytes(f.Path("waited.tabrino"));
    EXPECT_EQ(ReadBytes(f.Path("background.tabrino")), waited);
    EXPECT_FALSE(waited.contains("later"));
    EXPECT_TRUE(waited.contains("line 39999"));
}
