// The text printer: its fields and their resets, the text of a range of lines, and printing that
// text to PDF on as many pages as it needs.
#include "services/TempHome.h"
#include "services/printing/PdfProbe.h"

#include "engine/grid/Mgr.h"
#include "services/printing/TTxtPrint.h"
#include "services/printing/TextPrint.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace tabrino;
using namespace tabrino::test;

namespace {

// A document of `lines` lines whose cells read "L<line>C<column>" in the first two columns.
void FillLines(int lines) {
    // Three columns but text in only the first two, so the third stays empty unless a test writes
    // it, as the body test does with "+".
    Mgr::ArraySize() = {3, lines};
    Mgr::SetArrayLimits();
    for (int y = 0; y < lines; ++y)
        for (int x = 0; x < 2; ++x)
            Mgr::Doc().Cells.SetText(y, x, QStringLiteral("L%1C%2").arg(y).arg(x));
}

// The printer writes a PDF to path, which the PdfProbe helpers then read back.
void ToPdf(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

} // namespace

TEST(TextPrint, FieldsThatCannotBeReadAreReset) {
    struct Case {
        const char* From;
        const char* To;
        const char* Size;
        int WantFrom, WantTo, WantSize;
        const char* ResetFrom;
        const char* ResetTo;
        const char* ResetSize;
    };
    // Each case lists the texts typed, the values read and the text each field is reset to; an
    // empty reset means the field was readable and stays as typed. Blanks are trimmed, a To of -1
    // and a size of 186 pass, and unreadable or overflowing text falls back to 0, 8 and 12.
    const Case cases[] = {
        {"3", "2", "14", 3, 2, 14, "", "", ""},
        {" 4 ", "-1", "186", 4, -1, 186, "", "", ""},
        {"", "9", "8", 0, 9, 8, "0", "", ""},
        {"x1", "abc", "big", 0, 8, 12, "0", "8", "12"},
        {"5", "99999999999", "3.5", 5, 8, 12, "", "8", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.From);
        const TTextPrintFields f = ReadTextPrintFields(QString::fromUtf8(c.From),
                                                       QString::fromUtf8(c.To),
                                                       QString::fromUtf8(c.Size));
        EXPECT_EQ(f.From, c.WantFrom);
        EXPECT_EQ(f.To, c.WantTo);
        EXPECT_EQ(f.Size, c.WantSize);
        EXPECT_EQ(f.FromReset, QString::fromUtf8(c.ResetFrom));
        EXPECT_EQ(f.ToReset, QString::fromUtf8(c.ResetTo));
        EXPECT_EQ(f.SizeReset, QString::fromUtf8(c.ResetSize));
    }
    // The expected values match a fifth of the size rounded down with 1 as the least: 14 gives 2,
    // 4 gives 0 and so 1, and 96 in the window test gives 19.
    EXPECT_EQ(PreviewPointSize(14), 2);
    EXPECT_EQ(PreviewPointSize(4), 1);
    EXPECT_EQ(PreviewPointSize(-20), 1);
}

TEST(TextPrint, BodyHoldsTheLinesOfTheGridOnly) {
    TempHome home;
    FillLines(10);
    Mgr::Doc().Cells.SetText(1, 2, QStringLiteral("+"));
    struct Case {
        int From, To;
        const char* Body;
    };
    const Case cases[] = {
        {1, 2, "L1C0L1C1+\n\nL2C0L2C1\n"},
        {3, 2, ""},
        {5, 5, "L5C0L5C1\n"},
        {-3, 0, "L0C0L0C1\n"},       // lines above the grid give nothing
        {9, 2000000000, "L9C0L9C1\n"}, // nor lines past its last line
        {10, 12, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.From);
        EXPECT_EQ(TextPrintBody(c.From, c.To), QString::fromUtf8(c.Body));
    }
}

TEST(TextPrint, WindowResetsFieldsAndFollowsThem) {
    TempHome home;
    FillLines(40);
    Mgr::View().CurrentMinLine = 7;
    TTxtPrint window;
    // The window starts at the first line shown and spans the sheet's line count, From 7 and To 7
    // + Lines - 1, with size 14 selected among 20 sizes.
    EXPECT_EQ(window.FromEdit()->text(), QStringLiteral("7"));
    EXPECT_EQ(window.ToEdit()->text(), QString::number(7 + Mgr::GridSettings().Sheet.Lines - 1));
    EXPECT_EQ(window.SizeBox()->currentText(), QStringLiteral("14"));
    EXPECT_EQ(window.SizeBox()->count(), 20);

    window.ToEdit()->setText(QStringLiteral("8"));
    EXPECT_EQ(window.Body(), QStringLiteral("L7C0L7C1\n\nL8C0L8C1\n"));
    window.FromEdit()->setText(QStringLiteral("seven"));
    EXPECT_EQ(window.FromEdit()->text(), QStringLiteral("0"));
    window.ToEdit()->setText(QString());
    EXPECT_EQ(window.ToEdit()->text(), QStringLiteral("8"));
    EXPECT_TRUE(window.Body().startsWith(QStringLiteral("L0C0")));
    EXPECT_TRUE(window.Body().endsWith(QStringLiteral("L8C0L8C1\n")));
    // An unreadable size falls back to 12, whose preview font is 2 points.
    window.SizeBox()->setCurrentText(QStringLiteral("huge"));
    EXPECT_EQ(window.SizeBox()->currentText(), QStringLiteral("12"));
    EXPECT_EQ(window.Preview()->document()->defaultFont().pointSize(), 2);
    window.SizeBox()->setCurrentText(QStringLiteral("96"));
    EXPECT_EQ(window.Preview()->document()->defaultFont().pointSize(), 19);
    EXPECT_EQ(window.Preview()->toPlainText(), window.Body());
}

TEST(TextPrint, LongRangeContinuesOnFurtherPagesAndAnEmptyRangePrintsOneEmptyPage) {
    TempHome home;
    FillLines(300);
    TTxtPrint window;
    window.FromEdit()->setText(QStringLiteral("0"));
    window.ToEdit()->setText(QStringLiteral("299"));
    const QString longPdf = home.Path(QStringLiteral("long.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, longPdf);
    ASSERT_TRUE(window.PrintTo(printer));
    const int pages = PdfPages(longPdf);
    EXPECT_GT(pages, 1);
    EXPECT_TRUE(PdfText(longPdf, 1).contains(QStringLiteral("L0C0L0C1")));
    // The last line is on the last page: nothing was cut off after the first.
    EXPECT_TRUE(PdfText(longPdf, pages).contains(QStringLiteral("L299C0L299C1")));
    EXPECT_FALSE(PdfText(longPdf, 1).contains(QStringLiteral("L299C0")));

    TTxtPrint empty;
    empty.FromEdit()->setText(QStringLiteral("3"));
    empty.ToEdit()->setText(QStringLiteral("2"));
    // From 3 to 2 gives an empty body, yet printing it still yields a one-page PDF with no text.
    EXPECT_TRUE(empty.Preview()->toPlainText().isEmpty());
    const QString emptyPdf = home.Path(QStringLiteral("empty.pdf"));
    QPrinter emptyPrinter(QPrinter::HighResolution);
    ToPdf(emptyPrinter, emptyPdf);
    ASSERT_TRUE(empty.PrintTo(emptyPrinter));
    EXPECT_EQ(PdfPages(emptyPdf), 1);
    EXPECT_TRUE(PdfText(emptyPdf).trimmed().isEmpty());
    // Only the finished files are left in the folder: no temporary names.
    EXPECT_EQ(QDir(home.Path(QString())).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("empty.pdf"), QStringLiteral("long.pdf")}));
}

TEST(TextPrint, AFileThatCannotBeWrittenIsReportedAndTheWindowStays) {
    TempHome home;
    FillLines(5);
    TTxtPrint window;
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, home.Path(QStringLiteral("missing/folder/out.pdf")));
    // A folder that does not exist makes PrintTo fail, the failure text names the path, and the
    // dialog is not accepted.
    EXPECT_FALSE(window.PrintTo(printer));
    EXPECT_TRUE(window.Failure().contains(QStringLiteral("missing/folder/out.pdf")));
    EXPECT_NE(window.result(), QDialog::Accepted);
}
