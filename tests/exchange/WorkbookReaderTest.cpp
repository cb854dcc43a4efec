// Workbooks written by other programs, and damaged or hostile ones.
#include "ExchangeFixtures.h"

#include "exchange/TableFiles.h"
#include "exchange/reading/WorkbookReader.h"
#include "exchange/reading/WorkbookStyles.h"
#include "exchange/reading/ZipReader.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tabrino::test {
namespace {

// Each test gets its own engine and a US English locale for the life of the fixture, so cell texts
// made from numbers and dates have one expected form unless a test opens a narrower locale.
class WorkbookImport : public ::testing::Test {
protected:
    EngineScope Engine;
    LocaleScope Locale{UsEnglish()};

    // Opens the fixture workbook and reads one sheet, by index, into the document's own styling
    // table. It installs the result as the current table and returns every sheet's name in file
    // order; a later import replaces the installed table.
    QStringList Import(const char* file, int sheet) {
        WorkbookReader book(Fixture(file));
        InstallImportedTable(book.ReadSheet(sheet, Mgr::Doc().Cells.Styling()));
        return book.SheetNames();
    }
    static QString Text(int y, int x) { return Mgr::Doc().Cells.Text(y, x); }
    static TCellStyling Style(int y, int x) { return Mgr::Doc().Cells.Style(y, x); }
};

// One expected cell: row Y, column X, its text as UTF-8 and the look whose Style() the cell must
// have.
struct CellCase {
    int Y, X;
    const char* Text;
    Look Expected;
};

void ExpectCells(const std::vector<CellCase>& cases) {
    for (const CellCase& c : cases) {
        // The trace names the cell as (x, y), column first, although each case lists the row
        // first.
        SCOPED_TRACE(testing::Message() << "cell (" << c.X << ", " << c.Y << ") " << c.Text);
        EXPECT_EQ(Mgr::Doc().Cells.Text(c.Y, c.X), QString::fromUtf8(c.Text));
        EXPECT_EQ(Mgr::Doc().Cells.Style(c.Y, c.X), c.Expected.Style());
    }
}

TEST_F(WorkbookImport, ReadsOpenpyxlValuesAndLooks) {
    EXPECT_EQ(Import("openpyxl_styles.xlsx", 0),
              QStringList({QStringLiteral("Styles"), QStringLiteral("Empty"), QStringLiteral("Third")}));
    // The first component follows the used columns, eight here for columns 0 to 7.
    EXPECT_EQ(Mgr::ArraySize(), (TPoint{8, 10}));
    ExpectCells({
        {0, 0, "plain", {}},
        {0, 1, "bold", {.Bold = true}},
        {0, 2, "italic", {.Italic = true}},
        {0, 3, "underline", {.Underline = true}},
        {0, 4, "strike", {.Strike = true}},
        {0, 5, "red text", {.Text = Red}},
        {0, 6, "yellow fill", {.Fill = Yellow}},
        {0, 7, "white on black", {.Fill = Black, .Text = White}},
        {1, 0, "3.5", {}},
        {1, 1, "True", {}},
        {1, 2, "1/31/2024", {}},
        {1, 3, "1/31/2024 1:45:30 PM", {}},
        {1, 4, "12:00:00 PM", {}},
        {1, 5, "Error", ErrorLook()},
        {1, 6, "white fill, black text", {}}, // white fill and black text are no colours
        {1, 7, "double underline", {}},      // only a single underline counts
        {2, 1, "1234567.125", {}},
        {2, 2, "False", {}},
        {2, 3, "", {}}, // a formula without a cached value
        {3, 0, "", {}},
    });
    // Theme colour accent 1 of the file's own theme (#4F81BD) lightened by 40 %, as a
    // spreadsheet shows it: #95B3D7.
    EXPECT_TRUE(Style(2, 0).enb_fontcolor);
    // TColor keeps red in its lowest byte, so the #95B3D7 of the comment above is written
    // 0xD7B395.
    EXPECT_EQ(Style(2, 0).customfontcolor, TColor(0xD7B395));
}

TEST_F(WorkbookImport, UsedRangeStartsAtTheFirstUsedCell) {
    Import("openpyxl_styles.xlsx", 2); // B2 and C4 used
    // B2 and C4 span columns B to C, so the table is two columns wide. B2 moves to (0, 0) and C4
    // to row 2, column 1.
    EXPECT_EQ(Mgr::ArraySize(), (TPoint{2, 10}));
    EXPECT_EQ(Text(0, 0), QStringLiteral("offset"));
    EXPECT_EQ(Text(2, 1), QStringLiteral("7"));
    EXPECT_EQ(Mgr::GridSettings().Sheet.Colons, 2);

    // Reading another sheet of the same file replaces the table installed by the first import.
    Import("openpyxl_styles.xlsx", 1); // an empty sheet is one empty cell
    EXPECT_EQ(Mgr::ArraySize(), (TPoint{1, 10}));
    EXPECT_EQ(Mgr::GridSettings().Sheet.Colons, 1);
}

TEST_F(WorkbookImport, ReadsLibreOfficeValuesAndLooks) {
    EXPECT_EQ(Import("libreoffice_styles.xlsx", 0),
              QStringList({QStringLiteral("Colours"), QStringLiteral("Second"), QStringLiteral("Empty")}));
    EXPECT_EQ(Mgr::ArraySize(), (TPoint{7, 10}));
    ExpectCells({
        {0, 0, "bold", {.Bold = true}},
        {0, 1, "italic", {.Italic = true}},
        {0, 2, "underline", {.Underline = true}},
        {0, 3, "strike", {.Strike = true}},
        {0, 4, "red", {.Text = Red}},
        {0, 5, "yellow", {.Fill = Yellow}},
        {0, 6, "white on blue", {.Fill = Blue, .Text = White, .Bold = true, .Italic = true}},
        {1, 0, "3.5", {}},
        {1, 1, "Error", ErrorLook()},
        {1, 2, "True", {}},
        {1, 3, "1/31/2024", {}},
        {1, 4, "Łódź café 東京", {}},
        {1, 5, "5", {}},
    });
}

TEST_F(WorkbookImport, NumbersAndDatesFollowTheLocale) {
    // This narrower German scope holds during the import, giving a decimal comma, day.month.year
    // dates and a 24-hour clock.
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    Import("openpyxl_styles.xlsx", 0);
    EXPECT_EQ(Text(1, 0), QStringLiteral("3,5"));
    EXPECT_EQ(Text(1, 2), QStringLiteral("31.01.2024"));
    EXPECT_EQ(Text(1, 3), QStringLiteral("31.01.2024 13:45:30"));
}

TEST_F(WorkbookImport, ReadsSharedInlineRichAndEscapedTexts) {
    Import("handmade.xlsx", 0); // cells B2:F4, written out of order
    // B2:F4 spans five columns, B to F, and the cells written out of order still land by their
    // references.
    EXPECT_EQ(Mgr::ArraySize(), (TPoint{5, 10}));
    ExpectCells({
        {0, 0, "zero", {}},
        {0, 1, "one rich", {}}, // rich text runs joined, phonetic runs left out
        {2, 2, "tab\there", {}},
        {2, 3, "cached", {}},
        {2, 4, "Error", ErrorLook()},
    });
}

TEST_F(WorkbookImport, IgnoresTheStatedDimension) {
    // Only the cells present decide the size, so a stated range covering the whole sheet still
    // yields one column.
    Import("huge_dimension.xlsx", 0); // "A1:XFD1048576" around one cell
    EXPECT_EQ(Mgr::ArraySize(), (TPoint{1, 10}));
    EXPECT_EQ(Text(0, 0), QStringLiteral("1"));
}

// Each damaged file must throw EExchangeError, from the constructor or from ReadSheet, with a
// message containing the listed phrase. A file that reads through counts as a failure.
TEST(WorkbookFailures, DamagedAndHostileWorkbooksFailWithAReason) {
    EngineScope engine;
    const struct {
        const char* File;
        const char* Reason;
    } cases[] = {
        {"not_a_zip.xlsx", "no zip archive"},
        {"no_worksheet.xlsx", "no worksheet"},
        {"truncated.xlsx", "is damaged"},
        {"beyond_limits.xlsx", "beyond the sheet's limits"},
        {"beyond_rows.xlsx", "beyond the sheet's limits"},
        {"bad_shared_index.xlsx", "shared string 7 does not exist"},
        {"doctype.xlsx", "document type"},
        {"wide_bomb.xlsx", "far more cells"},
        {"damaged_directory.xlsx", "damaged"}, // found by the fuzzer: it leaked the archive
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        try {
            WorkbookReader book(Fixture(c.File));
            book.ReadSheet(0, Mgr::Doc().Cells.Styling());
            ADD_FAILURE() << "read without an error";
        } catch (const EExchangeError& e) {
            // Matching a phrase rather than the whole message lets the wording around a detail
            // change, such as the shared string index 7.
            EXPECT_TRUE(e.Message().contains(QLatin1StringView(c.Reason))) << e.what();
        }
    }
}

TEST(WorkbookFailures, InflatingStopsAtTheBudget) {
    QFile file(Fixture("bomb.xlsx")); // 24 MB of XML in 73 KB
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A reader over the bytes in memory, with an inflate budget of 4 << 20, that is 4 MiB of
    // output.
    ZipReader zip(bytes.constData(), bytes.size(), 4 << 20);
    std::int64_t seen = 0;
    // The callback accepts every block and only sums its length, so the throw can come only from
    // the budget.
    EXPECT_THROW(zip.Read(QStringLiteral("xl/worksheets/sheet1.xml"),
                          [&](const char*, std::size_t n) {
                              seen += std::int64_t(n);
                              return true;
                          }),
                 EExchangeError);
    // Everything handed over before the throw stays within the budget.
    EXPECT_LE(seen, 4 << 20);
    // The production budget for a file of this size allows far more than the 200:1 of
    // ordinary workbooks, and stays bounded.
    EXPECT_EQ(InflateBudgetFor(1 << 20), (256ll << 20) + 200ll * (1 << 20));
}

// These cases pin down which format codes count as dates. Letters inside quotes or after a
// backslash do not, [h] does, and a colour such as [Red] does not. The locale prefix [$-409] does
// not hide the h:mm after it.
TEST(WorkbookStyles, DateFormatCodes) {
    const struct {
        const char* Code;
        bool Date;
    } cases[] = {
        {"General", false},      {"0.00", false},          {"#,##0 \"days\"", false},
        {"yyyy\\-mm\\-dd", true}, {"[$-409]h:mm AM/PM", true}, {"[Red]0.00", false},
        {"[h]:mm", true},        {"0.00E+00", false},      {"\\d0", false},
        {"0;[Red]-0", false},    {"d-mmm", true},          {"@", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCodeIsDate(QString::fromUtf8(c.Code)), c.Date) << c.Code;
}

} // namespace
} // namespace tabrino::test
