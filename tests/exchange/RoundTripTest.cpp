// Documents through a workbook or delimited text and back, and the number rules on the way.
#include "ExchangeFixtures.h"

#include "engine/logic/NumberText.h"
#include "exchange/CellValueText.h"
#include "exchange/DelimitedText.h"
#include "exchange/writing/FastDeflate.h"
#include "exchange/TableFiles.h"
#include "exchange/reading/WorkbookReader.h"
#include "exchange/writing/XlsxWriter.h"

#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tabrino::test {
namespace {

struct Cell {
    int Y, X;
    QString Text;
    Look Style;
};

void Fill(const std::vector<Cell>& cells, int columns, int lines) {
    Mgr::ArraySize() = {columns, lines};
    Mgr::SetArrayLimits();
    for (const Cell& c : cells)
        Mgr::Doc().Cells.SetCell(c.Y, c.X, c.Text, c.Style.Style());
}

class RoundTrip : public ::testing::Test {
protected:
    LocaleScope Locale{UsEnglish()};
    QTemporaryDir Dir;
    QString File(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(RoundTrip, WorkbookKeepsValuesAndTheSixLooks) {
    const std::vector<Cell> cells{
        {0, 0, QStringLiteral("plain"), {}},
        {0, 1, QStringLiteral("12.5"), {.Bold = true}},
        {0, 2, QStringLiteral("Łódź 東京 😀"), {.Italic = true}},
        {0, 3, QStringLiteral("line\nbreak"), {.Underline = true}},
        {0, 4, QStringLiteral("tab\there"), {.Strike = true}},
        {1, 0, QStringLiteral("  blanks kept  "), {.Text = Red}},
        {1, 1, QStringLiteral("TRUE"), {.Fill = Yellow}},
        {1, 2, QStringLiteral("-7"), {.Fill = Black, .Text = White, .Bold = true, .Underline = true,
                                      .Italic = true, .Strike = true}},
        {1, 3, QStringLiteral("a_x0041_b"), {}}, // looks like an escape; must stay as it is
        {1, 4, QStringLiteral("bell\u0001 and nul\u0000"), {}},
        {2, 4, QString(), {.Fill = Blue}},        // a coloured empty cell widens the range
        {3, 0, QStringLiteral("<&>\"'"), {}},
    };
    {
        EngineScope engine;
        Fill(cells, 8, 1728);
        ExportRows rows(true);
        EXPECT_EQ(rows.Rows(), 4);
        EXPECT_EQ(rows.Columns(), 5);
        WriteWorkbook(File("book.xlsx"), rows, {});
    }
    EngineScope engine;
    WorkbookReader book(File("book.xlsx"));
    EXPECT_EQ(book.SheetNames(), QStringList{QStringLiteral("Sheet1")});
    InstallImportedTable(book.ReadSheet(0, Mgr::Doc().Cells.Styling()));
    EXPECT_EQ(Mgr::ArraySize(), (TPoint{5, 10}));
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(Mgr::Doc().Cells.Text(c.Y, c.X), c.Text);
        EXPECT_EQ(Mgr::Doc().Cells.Style(c.Y, c.X), c.Style.Style());
    }
}

TEST_F(RoundTrip, WorkbookCellsHoldValuesAndTypedNumbers) {
    {
        EngineScope engine;
        Fill({{0, 0, QStringLiteral("=eq(2+3)"), {}}, {0, 1, QStringLiteral("1,234.50"), {}},
              {0, 2, QStringLiteral("007"), {}}, {0, 3, QStringLiteral("12a"), {}}},
             4, 10);
        ExportRows rows(true);
        WriteWorkbook(File("values.xlsx"), rows, {});
    }
    EngineScope engine;
    WorkbookReader book(File("values.xlsx"));
    InstallImportedTable(book.ReadSheet(0, Mgr::Doc().Cells.Styling()));
    // What a spreadsheet would read as a number when typed arrives as that number.
    EXPECT_EQ(Mgr::Doc().Cells.Text(0, 0), QStringLiteral("5"));
    EXPECT_EQ(Mgr::Doc().Cells.Text(0, 1), QStringLiteral("1234.5"));
    EXPECT_EQ(Mgr::Doc().Cells.Text(0, 2), QStringLiteral("7"));
    EXPECT_EQ(Mgr::Doc().Cells.Text(0, 3), QStringLiteral("12a"));
}

// Another program reads the workbook (deflated by ISA-L through the writer's zip interception,
// the sheet's rows deflated ahead in several pieces and put in the sheet's member) with the same
// values, types and looks, whether one writer made the sheet or several wrote bands of its
// lines; Python's zip reader checks each member's CRC-32 and size.
TEST_F(RoundTrip, WorkbookOpensInOpenpyxl) {
    constexpr int Lines = 30000;
    const QString padding(60, u'p');
    for (const int bands : {1, 2, 3}) {
        SCOPED_TRACE(bands);
        const int deflatedBefore = FastDeflateScope::MembersDeflated();
        const int placedBefore = FastDeflateScope::RunsPlaced();
        {
            EngineScope engine;
            Fill({{0, 0, QStringLiteral("=eq(2+3)"), {.Bold = true}},
                  {0, 1, QStringLiteral("Łódź <&>"), {.Italic = true, .Strike = true}},
                  {1, 0, QStringLiteral("2.5"), {.Fill = Yellow, .Text = Red, .Underline = true}},
                  {1, 1, QStringLiteral("X229258"), {}}},
                 2, Lines);
            // Enough lines that the sheet's rows span several megabytes.
            for (int y = 2; y < Lines; ++y)
                Mgr::Doc().Cells.SetCell(y, 0, QStringLiteral("line %1 of the sheet %2").arg(y).arg(padding),
                                         TCellStyling());
            // Looks first seen in the middle and last bands, and one the first band has, keep
            // their formats in every band.
            Mgr::Doc().Cells.SetCell(Lines / 2, 1, QStringLiteral("middle"), Look{.Text = Blue, .Italic = true}.Style());
            Mgr::Doc().Cells.SetCell(Lines - 2, 1, QStringLiteral("7"), Look{.Fill = Blue, .Bold = true}.Style());
            Mgr::Doc().Cells.SetCell(Lines - 1, 1, QString(), Look{.Fill = Yellow, .Text = Red, .Underline = true}.Style());
            ExportRows rows(true);
            WriteWorkbook(File("other.xlsx"), rows, {}, bands);
        }
        EXPECT_GT(FastDeflateScope::MembersDeflated(), deflatedBefore + 3);
        EXPECT_EQ(FastDeflateScope::RunsPlaced(), placedBefore + 1);
        QProcess python;
        // Debian's Python, with python3-openpyxl.
        python.start(QStringLiteral("/usr/bin/python3"), {Fixture("read_with_openpyxl.py"), File("other.xlsx")});
        ASSERT_TRUE(python.waitForFinished(120000));
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        QHash<QString, QString> cells; // by reference
        for (const QString& line : QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            cells.insert(line.section(u'\t', 0, 0), line.section(u'\t', 1));
        EXPECT_EQ(cells.size(), Lines + 5);
        const auto at = [](char column, int y) { return QStringLiteral("%1%2").arg(QLatin1Char(column)).arg(y + 1); };
        const QString lastText = QStringLiteral("line %1 of the sheet %2").arg(Lines - 1).arg(padding);
        const struct {
            QString Reference, Seen;
        } expected[] = {
            {at('A', 0), QStringLiteral("int\t5\tTrue\tFalse\t-\tFalse\t-\t-")},
            {at('B', 0), QStringLiteral("str\tŁódź <&>\tFalse\tTrue\t-\tTrue\t-\t-")},
            {at('A', 1), QStringLiteral("float\t2.5\tFalse\tFalse\tsingle\tFalse\tFF0000\tFFFF00")},
            {at('B', 1), QStringLiteral("str\tX229258\tFalse\tFalse\t-\tFalse\t-\t-")},
            {at('B', Lines / 2), QStringLiteral("str\tmiddle\tFalse\tTrue\t-\tFalse\t0000FF\t-")},
            {at('B', Lines - 2), QStringLiteral("int\t7\tTrue\tFalse\t-\tFalse\t-\t0000FF")},
            {at('A', Lines - 1), QStringLiteral("str\t%1\tFalse\tFalse\t-\tFalse\t-\t-").arg(lastText)},
            {at('B', Lines - 1), QStringLiteral("NoneType\tNone\tFalse\tFalse\tsingle\tFalse\tFF0000\tFFFF00")},
        };
        for (const auto& e : expected)
            EXPECT_EQ(cells.value(e.Reference), e.Seen) << e.Reference.toStdString();
    }
}

// A document without cells gives a workbook with an empty sheet: its rows' stream is never
// read back, and nothing waits for a place in the archive.
TEST_F(RoundTrip, WorkbookOfAnEmptyDocument) {
    const int placedBefore = FastDeflateScope::RunsPlaced();
    {
        EngineScope engine;
        ExportRows rows(true);
        ASSERT_EQ(rows.Rows(), 0);
        WriteWorkbook(File("empty.xlsx"), rows, {});
    }
    EXPECT_EQ(FastDeflateScope::RunsPlaced(), placedBefore);
    EngineScope engine;
    WorkbookReader book(File("empty.xlsx"));
    EXPECT_EQ(book.SheetNames(), QStringList{QStringLiteral("Sheet1")});
    const ImportedTable table = book.ReadSheet(0, Mgr::Doc().Cells.Styling());
    EXPECT_EQ(table.Rows, 1); // the reader's one empty cell for a sheet without any
    EXPECT_EQ(table.Columns, 1);
}

TEST_F(RoundTrip, WorkbookRefusesWhatItCannotHold) {
    // A small sheet, and a large one written in two bands, with the cell in either band.
    const struct {
        int Lines, Line;
    } cases[] = {{10, 0}, {40000, 100}, {40000, 39990}};
    for (const auto& c : cases) {
        EngineScope engine;
        Fill({{c.Line, 0, QString(40000, u'x'), {}}}, 1, c.Lines);
        for (int y = 0; y < c.Lines; ++y)
            if (y != c.Line) Mgr::Doc().Cells.SetCell(y, 0, QStringLiteral("%1").arg(y), TCellStyling());
        ExportRows rows(true);
        EXPECT_THROW(WriteWorkbook(File("long.xlsx"), rows, {}), EExchangeError) << c.Line;
        EXPECT_FALSE(QFile::exists(File("long.xlsx")));
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

TEST_F(RoundTrip, DelimitedTextKeepsTexts) {
    const std::vector<Cell> cells{
        {0, 0, QStringLiteral("say \"hi\""), {}},
        {0, 1, QStringLiteral("a,b;c|d"), {}},
        {0, 2, QStringLiteral("two\r\nlines"), {}},
        {1, 0, QStringLiteral("Müller 東京 😀"), {}},
        {1, 3, QStringLiteral("last"), {}},
        {2, 1, QStringLiteral("tab\tinside"), {}},
        {4, 0, QStringLiteral("\"quoted\""), {}},
        {4, 2, QStringLiteral("lf\nonly"), {}},
    };
    for (const char* name : {"grid.csv", "grid.tsv", "grid.txt"}) {
        SCOPED_TRACE(name);
        {
            EngineScope engine;
            Fill(cells, 8, 1728);
            ExportRows rows(false);
            WriteTextFile(File(name), *TextKindOf(File(name)), rows);
        }
        EngineScope engine;
        InstallImportedTable(ReadTextFile(File(name), *TextKindOf(File(name))));
        EXPECT_EQ(Mgr::ArraySize(), (TPoint{4, 10}));
        for (const Cell& c : cells)
            EXPECT_EQ(Mgr::Doc().Cells.Text(c.Y, c.X), c.Text);
        EXPECT_EQ(Mgr::Doc().Cells.Text(3, 0), QString()); // an empty line stays a line
    }
}

TEST(DelimitedText, ReadsWhatOtherProgramsWrite) {
    const struct {
        const char* Bytes;
        char Delimiter;
        std::vector<std::vector<const char*>> Lines;
    } cases[] = {
        {"a,b\r\n1,2\r\n", ',', {{"a", "b"}, {"1", "2"}}},
        {"a;b\r1;2", ';', {{"a", "b"}, {"1", "2"}}},                      // CR line ends
        {"\xEF\xBB\xBFx,\"y\"\"z\"\n", ',', {{"x", "y\"z"}}},              // byte-order mark
        {"caf\xE9,na\xEFve\n", ',', {{"café", "naïve"}}},                  // Latin-1
        {"\"open,\nquote", ',', {{"open,\nquote"}}},                       // unclosed to the end
        {"a,,\n\n,b", ',', {{"a", "", ""}, {""}, {"", "b"}}},
        {"\"q\"tail,x", ',', {{"qtail", "x"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bytes);
        const ImportedTable t = ReadDelimitedText(QByteArray(c.Bytes), c.Delimiter);
        ASSERT_EQ(t.Lines.size(), c.Lines.size());
        for (size_t y = 0; y < c.Lines.size(); ++y)
            for (size_t x = 0; x < c.Lines[y].size(); ++x)
                EXPECT_EQ(t.Lines[y].Text(int(x)), QString::fromUtf8(c.Lines[y][x]));
    }
}

// Found by the fuzzer: a first cell starting with U+FEFF lost it, read back as the file's
// byte-order mark. (Compared as stored bytes: QString::fromUtf8 itself drops a leading U+FEFF.)
TEST_F(RoundTrip, DelimitedTextKeepsALeadingByteOrderMark) {
    const QByteArray stored("\xEF\xBB\xBF\xEF\xBB\xBFmark");
    const auto cellBytes = [] {
        return Mgr::Doc().Cells.Line(0).VisitText(0, [](auto view) {
            return QByteArray(reinterpret_cast<const char*>(view.data()), view.size());
        });
    };
    {
        EngineScope engine;
        InstallImportedTable(ReadDelimitedText("\xEF\xBB\xBF" + stored + ",x\n", ','));
        ASSERT_EQ(cellBytes(), stored);
        ExportRows rows(false);
        WriteTextFile(File("mark.csv"), TextKind::Csv, rows);
    }
    EngineScope engine;
    InstallImportedTable(ReadTextFile(File("mark.csv"), TextKind::Csv));
    EXPECT_EQ(cellBytes(), stored);
}

// A large text is read in two halves from a record start near the middle; whatever the quotes,
// the table is the one a single pass reads.
TEST(DelimitedText, ReadingInTwoHalvesGivesTheSameTable) {
    EngineScope engine;
    const char* const middles[] = {
        "plain,middle\n",
        "\"quoted\nline end\",in the middle\n", // the split must not fall inside the quotes
        "stray\"quote,in an unquoted field\n",   // quotes that do not pair up as expected
        "\"unclosed quote at the middle\n",
        "cr only\rline ends\r",
    };
    for (const char* middle : middles) {
        SCOPED_TRACE(middle);
        QByteArray text;
        for (int i = 0; i < 300; ++i)
            text += QByteArray::number(i) + ",\"a \"\"b\"\"\nc\",d\r\n";
        text += middle;
        for (int i = 0; i < 300; ++i)
            text += QByteArray::number(i) + ",x,\"y\nz\"\n";
        const ImportedTable one = ReadDelimitedText(text, ',', text.size() + 1);
        const ImportedTable two = ReadDelimitedText(text, ',', 0);
        ASSERT_EQ(two.Rows, one.Rows);
        ASSERT_EQ(two.Columns, one.Columns);
        for (int y = 0; y < one.Rows; ++y)
            for (int x = 0; x < one.Columns; ++x)
                ASSERT_EQ(two.Lines[size_t(y)].Text(x), one.Lines[size_t(y)].Text(x)) << y << ", " << x;
    }
}

TEST(DelimitedText, DetectsTheDelimiter) {
    const struct {
        const char* Text;
        char Expected;
    } cases[] = {
        {"a,b,c\n1,2,3\n", ','},         {"a;b\n1;2\n", ';'},
        {"a\tb\n1\t2", '\t'},             {"a|b|c\n1|2|3", '|'},
        {"single column\nvalue", '#'},   {"\"a,b\";c\n\"1,2\";3\n", ';'},
        {"\"1,5\";\"2,5\"\n\"3,5\";4\n", ';'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectDelimiter(QByteArray(c.Text), '#'), c.Expected) << c.Text;
}

TEST(TypedNumbers, ReadAsASpreadsheetReadsTypedText) {
    LocaleScope locale(UsEnglish());
    const struct {
        const char* Text;
        std::optional<double> Value;
    } cases[] = {
        {"5", 5},          {" -3.25 ", -3.25},   {"+4", 4},          {"1,234,567", 1234567},
        {"1e3", 1000},     {"2.5E-2", 0.025},    {"50%", 0.5},       {".5", 0.5},
        {"5.", 5},         {"007", 7},           {"1,23", {}},       {"12,3456", {}},
        {"abc", {}},       {"1-2", {}},          {"", {}},           {"1e", {}},
        {"--5", {}},       {"0x10", {}},         {"1e999", {}},      {",5", {}},
    };
    const TypedNumberReader reader;
    for (const auto& c : cases) {
        EXPECT_EQ(TypedNumber(QString::fromUtf8(c.Text)), c.Value) << c.Text;
        EXPECT_EQ(reader(std::string_view(c.Text)), c.Value) << c.Text; // the UTF-8 shortcut
    }
    // The shortcut rounds as the full reader does.
    for (const char* digits : {"0.1", "-0.30000000000000004", "635.68", "9007199254740993",
                               "2.2250738585072011", "179769313486231570000000000000000000000"})
        EXPECT_EQ(reader(std::string_view(digits)), TypedNumber(QString::fromLatin1(digits))) << digits;
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    const TypedNumberReader germanReader;
    for (const char* text : {"1.234,5", "1,5", "-2,25", "1.5", "12,"}) {
        const std::optional<double> full = TypedNumber(QString::fromUtf8(text));
        EXPECT_EQ(germanReader(std::string_view(text)), full) << text;
    }
    EXPECT_EQ(TypedNumber(u"1.234,5"), 1234.5);
    EXPECT_EQ(TypedNumber(u"1,5"), 1.5);
    EXPECT_EQ(TypedNumber(u"1.5"), std::nullopt);
}

TEST(CellValues, StoredNumbersReadAsTheGeneralFormat) {
    // The copying shortcut must give exactly what the general format gives.
    const char* stored[] = {"0",      "1",       "-1",      "3.5",  "0.1",  "0.0001", "0.00001",
                            "-0",     "100",     "1.10",    "007",  "1E+15", "1.5E-7",
                            "123456789012345",  "1234567890123456", "0.30000000000000004",
                            "99999999999999.9", "-0.0012", "45322", "1e3"};
    for (const QLocale& locale : {UsEnglish(), QLocale(QLocale::German, QLocale::Germany)}) {
        LocaleScope scope(locale);
        const CellValueText values;
        for (const char* s : stored) {
            std::string out;
            ASSERT_TRUE(values.AppendNumber(s, out)) << s;
            EXPECT_EQ(QString::fromStdString(out), FloatToStr(std::strtod(s, nullptr))) << s;
        }
    }
}

} // namespace
} // namespace tabrino::test

namespace tabrino::test {
namespace {

TEST(TextFiles, OnlyCsvDetectsItsDelimiter) {
    QTemporaryDir dir;
    const struct {
        const char* Name;
        int Columns;
    } cases[] = {{"prose.txt", 1}, {"prose.tsv", 1}, {"prose.csv", 3}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.Name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Hello, world, again\nSecond, line, here\n");
        file.close();
        EXPECT_EQ(ReadTextFile(path, *TextKindOf(path)).Columns, c.Columns) << c.Name;
    }
}

} // namespace
} // namespace tabrino::test
