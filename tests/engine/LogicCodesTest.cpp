// The rewriting of logic codes: handler order, the loop's end, references, the recursion stop.
#include "LogicFixtures.h"

#include "engine/seams/MessageTables.h"
#include "engine/logic/SystemTexts.h"

#include <QRegularExpression>

#include <ostream>

#include <pwd.h>
#include <unistd.h>

// Lets gtest print QString values as readable text in failure messages instead of raw bytes.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << text.toStdString();
}

namespace tabrino::test {
namespace {

// A cell filled before the evaluation: column X, line Y, stored text.
struct Cell {
    int X;
    int Y;
    const char* Text;
};

// Name becomes the test's suffix, Text is evaluated as if stored in cell (X, Y), and Shown is the
// expected display.
struct CodeCase {
    const char* Name;
    std::vector<Cell> Cells; // the grid around the evaluated cell
    const char* Text;        // evaluated as the text of cell (X, Y)
    int X;
    int Y;
    const char* Shown;
};

// Test names show the evaluated text rather than the case's bytes.
void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << c.Text;
}

// Joins the LogicGrid fixture to the table, so each CodeCases row runs as its own test on a fresh
// grid.
class CodeTable : public LogicGrid, public ::testing::WithParamInterface<CodeCase> {};

// Also checks that no case trips the recursion stop.
TEST_P(CodeTable, Shows) {
    const CodeCase& c = GetParam();
    for (const Cell& cell : c.Cells)
        Put(cell.X, cell.Y, cell.Text);
    EXPECT_EQ(Show(c.Text, c.X, c.Y), QString::fromUtf8(c.Shown)) << c.Text;
    EXPECT_FALSE(Mgr::View().DrawStopped);
}

// "2k" reads as 2000, so 2000+3.5 gives 2003.5. Only the first x is replaced, so "x+x" stays
// unreadable and the code is kept. The cases make multiplication bind before division (8/2*2 =
// 8/4) and addition before subtraction (10-2+3 = 10-5). Rounding is half to even, and division by
// zero gives 0. The blank after a trim comma belongs to the text. A code that stays unchanged
// blocks later codes of its own kind, but not other codes.
const CodeCase CodeCases[] = {
    {"PlainText", {}, "just text", 0, 0, "just text"},
    {"PlainEqualsSign", {}, "a=b", 0, 0, "a=b"},
    {"CellCopiesStoredText", {{1, 0, "hello"}}, "=cell(1,0)", 0, 0, "hello"},
    {"CellKeepsSurroundingText", {{1, 0, "B"}}, "A=cell(1,0)C", 0, 0, "ABC"},
    {"CellInsertsCodeTheLoopThenStops", {{1, 0, "=cell(0,0)"}}, "=cell(1,0)", 0, 0, "=cell(0,0)"},
    {"CellInsertedCodeEvaluatedInSameRound", {{1, 0, "=eq(1+1)"}}, "x=cell(1,0)", 0, 0, "x2"},
    {"CellColumnAndLineLetters", {{3, 5, "right"}}, "=cell(x+1, y)", 2, 5, "right"},
    {"CellOnlyFirstXReplaced", {{4, 5, "no"}}, "=cell(x+x, y)", 2, 5, "=cell(x+x, y)"},
    {"CellUpperCaseLetters", {{2, 6, "below"}}, "=cell(X,Y+1)", 2, 5, "below"},
    {"CellSelfStays", {}, "=cell(0,0)", 0, 0, "=cell(0,0)"},
    {"CellOutsideGridStays", {}, "=cell(8,0)", 0, 0, "=cell(8,0)"},
    {"CellUnreadableStays", {}, "=cell(a,b)", 0, 0, "=cell(a,b)"},
    {"CellWithoutBracketStays", {}, "=cell", 0, 0, "=cell"},
    {"CellArgumentEvaluated", {{2, 0, "two"}}, "=cell(=eq(1+1),0)", 0, 0, "two"},
    {"CellFirstOccurrenceBlocksLater",
     {{1, 0, "one"}},
     "=cell(0,0)=cell(1,0)",
     0,
     0,
     "=cell(0,0)=cell(1,0)"},
    {"CellChainWithTextBeforeCodes",
     {{1, 0, "a=cell(2,0)"}, {2, 0, "b"}},
     "=cell(1,0)",
     0,
     0,
     "ab"},
    {"EqAddsReferences", {{0, 0, "2k"}, {1, 0, "3.5"}}, "=eq([0,0]+[1,0])", 2, 0, "2003.5"},
    {"EqReferencedCodesEvaluated",
     {{1, 0, "=eq([2,0]+1)"}, {2, 0, "4"}},
     "=eq([1,0]*2)",
     0,
     0,
     "10"},
    {"EqReferenceOutsideGridIsZero", {}, "=eq([50,0]+1)", 0, 0, "1"},
    {"EqUnreadableReferenceIsZero", {}, "=eq([a,0]+1)", 0, 0, "1"},
    {"EqLongValuesAllRead",
     {{0, 0, "123456.789"}, {1, 0, "1"}},
     "=eq([0,0]+[1,0])",
     2,
     0,
     "123457.789"},
    {"EqBlanksInsideCode", {}, "=eq ( 1 + 2 )", 0, 0, "3"},
    {"EqMultiplicationBeforeDivision", {}, "=eq(8/2*2)", 0, 0, "2"},
    {"EqAdditionBeforeSubtraction", {}, "=eq(10-2+3)", 0, 0, "5"},
    {"EqImplicitMultiplication", {}, "=eq(2(3+1))", 0, 0, "8"},
    {"EqSine", {}, "=eq(sin(30))", 0, 0, "0.5"},
    {"EqPow", {}, "=eq(pow(3))", 0, 0, "9"},
    {"EqRoundHalfToEven", {}, "=eq(round(2.5))", 0, 0, "2"},
    {"EqDivisionByZero", {}, "=eq(1/0)", 0, 0, "0"},
    {"EqNoExpression", {}, "=eq(abc)", 0, 0, "0"},
    {"EqTwoCodes", {}, "=eq(1+1) =eq(2+2)", 0, 0, "2 4"},
    {"EqUnclosedStays", {}, "=eq(1+1", 0, 0, "=eq(1+1"},
    {"TrimBlankAfterCommaCounts", {}, "=trim(3, abcdef)", 0, 0, " ab"},
    {"TrimShorterText", {}, "=trim(10,abc)", 0, 0, "abc"},
    {"TrimZero", {}, "x=trim(0,abc)y", 0, 0, "xy"},
    {"TrimNegativeStays", {}, "=trim(-1, abc)", 0, 0, "=trim(-1, abc)"},
    {"TrimNegativeBlocksLaterTrims",
     {},
     "x=trim(-1,a)=trim(2,abc)",
     0,
     0,
     "x=trim(-1,a)=trim(2,abc)"},
    {"TrimSignDroppedBeforeOtherText", {}, "=trim(-2 ,abc)", 0, 0, "ab"},
    {"TrimHexadecimalCount", {}, "=trim($2,abc)", 0, 0, "ab"},
    {"TrimTextEvaluated", {{1, 0, "hello"}}, "=trim(4,=cell(1,0))", 0, 0, "hell"},
    {"TrimWithoutCommaStays", {}, "=trim(abc)", 0, 0, "=trim(abc)"},
    {"UnknownCodeStays", {}, "=foo(1)", 0, 0, "=foo(1)"},
    {"RoundStopsAtPlainEquals", {}, "=x =eq(1+1)", 0, 0, "=x 2"},
};

// Each case's Name becomes the test name, so names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(LogicCodes, CodeTable, ::testing::ValuesIn(CodeCases),
                         [](const auto& test) { return std::string(test.param.Name); });

// Under the German locale the comma is the decimal separator and "." groups thousands, so
// "2.000,25" is 2000.25 and the sum is 2001.75.
TEST_F(LogicGrid, DecimalSeparatorFollowsLocale) {
    Put(0, 0, "1,5");
    Put(1, 0, "2.000,25");
    {
        LocaleScope german(German());
        EXPECT_EQ(Show("=eq([0,0]+[1,0])", 2, 0), QStringLiteral("2001,75"));
        EXPECT_EQ(Show("=eq(1,5*2)"), QStringLiteral("3"));
        // The dot is read as grouping and dropped, so 1.5 becomes 15 and the result 30.
        EXPECT_EQ(Show("=eq(1.5*2)"), QStringLiteral("30"));
        EXPECT_EQ(Show("=eq(1/4)"), QStringLiteral("0,25"));
    }
    // With "." the comma ends the number in a cell ("1,5" is 1) and is dropped in an expression.
    EXPECT_EQ(Show("=eq([0,0]+1)", 2, 0), QStringLiteral("2"));
    EXPECT_EQ(Show("=eq(1,5*2)"), QStringLiteral("30"));
    EXPECT_EQ(Show("=eq(1/4)"), QStringLiteral("0.25"));
}

TEST_F(LogicGrid, TrueValuesShowsStoredText) {
    // With TrueValues on, stored text is shown without evaluation, and ParseArrayCode returns the
    // array unchanged.
    Mgr::View().TrueValues = true;
    Mgr::View().LiveCellSeen = true;
    EXPECT_EQ(Show("=time"), QStringLiteral("=time"));
    EXPECT_EQ(Show("=eq(1+1)"), QStringLiteral("=eq(1+1)"));
    EXPECT_TRUE(Mgr::View().LiveCellSeen); // not evaluated, not touched
    const QList<QStringList> array{{QStringLiteral("=eq(1+1)")}};
    EXPECT_EQ(Mgr::ParseArrayCode(array), array);
}

// The outer list index is taken as the line and the inner index as the column: element [1][0]
// reads cell (1, 1) and element [1][1] reads cell (0, 0).
TEST_F(LogicGrid, ParseArrayCodeEvaluatesEachElementAsItsCell) {
    Put(1, 1, "grid");
    const QList<QStringList> array{
        {QStringLiteral("=eq(1+1)"), QStringLiteral("plain")},
        {QStringLiteral("=cell(x+1,y)"), QStringLiteral("=cell(x-1,y-1)")},
    };
    // Written after the array is built, so values are read from the grid when ParseArrayCode runs.
    Put(0, 0, "origin");
    const QList<QStringList> expected{
        {QStringLiteral("2"), QStringLiteral("plain")},
        {QStringLiteral("grid"), QStringLiteral("origin")},
    };
    EXPECT_EQ(Mgr::ParseArrayCode(array), expected);
}

// Two cells that refer to each other make the evaluation throw ESilentAbort. The throw sets
// DrawStopped, calls the stop hook once and fills a notice that allows a retry.
TEST_F(LogicGrid, MutualReferencesStopTheDrawing) {
    Put(0, 0, "=eq([1,0]+1)");
    Put(1, 0, "=eq([0,0]+1)");
    EXPECT_THROW(ShowCell(0, 0), ESilentAbort);
    const ViewState& view = Mgr::View();
    ASSERT_TRUE(view.DrawStopped);
    EXPECT_EQ(Hooks.Stops, 1);
    EXPECT_TRUE(view.StopNotice.AllowRetry);
    EXPECT_EQ(view.StopNotice.Color, TColor(0x000080));
    EXPECT_EQ(view.StopNotice.Icon, QString(QChar(0xE783)));
    EXPECT_EQ(view.StopNotice.Line1, QStringLiteral("Unfortunately a issue has occured!"));
    // The 101st nested evaluation is of cell (0, 0) again.
    EXPECT_TRUE(view.StopNotice.Line2.startsWith(
        QStringLiteral("The recursion meter has exceeded maximum limits")));
    EXPECT_TRUE(view.StopNotice.Line2.endsWith(QStringLiteral("E5. \rCorrupt Cell: X:0 Y:0")))
        << view.StopNotice.Line2.toStdString();
}

TEST_F(LogicGrid, RunawayReferencesEndInTheStop) {
    struct Runaway {
        const char* Name;
        std::vector<Cell> Cells;
    };
    // Each runaway shape gets a fresh 8 x 120 engine and must end in the same stop.
    const Runaway cases[] = {
        {"SelfReference", {{0, 0, "=eq([x,y])"}}},
        {"ArgumentOfTrim", {{0, 0, "=trim(5,=eq([0,0]))"}}},
        {"LongChain", {}},
        // Two cells inserting each other with text before the code: every round moves the "="
        // on, so without a limit the text would grow for ever.
        {"GrowingInsertion", {{0, 0, "=cell(1,0)"}, {1, 0, "a=cell(2,0)"}, {2, 0, "a=cell(1,0)"}}},
    };
    for (const Runaway& r : cases) {
        EngineScope engine;
        Mgr::ArraySize() = {8, 120};
        Mgr::SetArrayLimits();
        for (const Cell& cell : r.Cells)
            Put(cell.X, cell.Y, cell.Text);
        // The 119 nested references reach further than the 99 allowed in
        // ChainsWithinTheLimitEvaluate.
        if (r.Cells.empty()) // each line adds one to the line below it, 120 lines deep
            for (int y = 0; y < 120; ++y)
                Put(0, y, y == 119 ? "1" : "=eq([x,y+1]+1)");
        EXPECT_THROW(ShowCell(0, 0), ESilentAbort) << r.Name;
        EXPECT_TRUE(Mgr::View().DrawStopped) << r.Name;
    }
}

TEST_F(LogicGrid, ChainsWithinTheLimitEvaluate) {
    Mgr::ArraySize() = {2, 120};
    Mgr::SetArrayLimits();
    // 99 nested evaluations below the shown cell are allowed, 100 are not.
    for (int y = 0; y < 120; ++y)
        Put(0, y, "=eq([x,y+1]+1)");
    Put(0, 99, "0");
    EXPECT_EQ(ShowCell(0, 0), QStringLiteral("99"));
    Put(0, 99, "=eq([x,y+1]+1)");
    Put(0, 100, "0");
    EXPECT_THROW(ShowCell(0, 0), ESilentAbort);
}

TEST_F(LogicGrid, FanOutReferencesEvaluateQuickly) {
    // Each line adds the two lines below it: 2^60 paths, each cell evaluated the same way.
    Mgr::ArraySize() = {1, 62};
    Mgr::SetArrayLimits();
    for (int y = 0; y < 60; ++y)
        Put(0, y, "=eq([x,y+1]+[x,y+2])");
    Put(0, 60, "1");
    Put(0, 61, "0");
    EXPECT_EQ(ShowCell(0, 0), QStringLiteral("2504730781961")); // Fibonacci(61)
}

TEST_F(LogicGrid, ClockCodesUseTheLocaleAndMarkTheCellLive) {
    const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 7, 9));
    LogicClockOverride clock([&] { return afternoon; });
    // The AP time format may put this narrow blank before "PM", so both spellings are accepted.
    const QString blank = QString(QChar(0x202F)); // CLDR puts a narrow blank before "PM"
    const QString pm = QLocale().toString(afternoon.time(), QStringLiteral("h:mm:ss AP"));
    ASSERT_TRUE(pm == QStringLiteral("2:07:09 PM") ||
                pm == QStringLiteral("2:07:09") + blank + QStringLiteral("PM"));

    // The English short date is month/day/two-digit year, and a clock code sets LiveCellSeen.
    EXPECT_EQ(Show("=date"), QStringLiteral("3/5/24"));
    EXPECT_TRUE(Mgr::View().LiveCellSeen);
    EXPECT_EQ(Show("=time"), pm);
    EXPECT_EQ(Show("=datetime"), QStringLiteral("3/5/24 ") + pm);
    // Week 10 is the ISO week of 5 March 2024.
    EXPECT_EQ(Show("=year/=month/=week/=day =hour:=minute:=second"),
              QStringLiteral("2024/3/10/5 14:7:9"));
    // "=datetimes" is "=datetime" followed by a literal "s".
    EXPECT_EQ(Show("=datetimes"), QStringLiteral("3/5/24 ") + pm + u's');
    {
        LocaleScope german(German());
        EXPECT_EQ(Show("=datetime"), QStringLiteral("05.03.24 14:07:09"));
    }
    EXPECT_EQ(Show("plain"), QStringLiteral("plain"));
    EXPECT_FALSE(Mgr::View().LiveCellSeen);

    const QDateTime midnight(QDate(2024, 12, 30), QTime(0, 0));
    LogicClockOverride atMidnight([&] { return midnight; });
    // At midnight "=datetime" shows only the date.
    EXPECT_EQ(Show("=datetime"), QStringLiteral("12/30/24"));
    EXPECT_EQ(Show("=week"), QStringLiteral("1")); // ISO 8601: the week of 2 January 2025
}

// LiveCellSeen holds only what the last evaluation, nested ones included, left behind.
TEST_F(LogicGrid, LiveCellSeenIsWhatTheLastEvaluationLeft) {
    Put(1, 0, "=second");
    Put(2, 0, "=time");
    EXPECT_EQ(Show("=cell(1,0)").isEmpty(), false);
    EXPECT_TRUE(Mgr::View().LiveCellSeen);
    Show("=eq([1,0]+[1,0])"); // the second reference is answered from memory
    EXPECT_TRUE(Mgr::View().LiveCellSeen);
    // The nested evaluation of the second "=cell" argument clears the flag after "=time" set it.
    Show("=time =cell(3,0) =cell(4,0)");
    EXPECT_FALSE(Mgr::View().LiveCellSeen);
}

TEST_F(LogicGrid, SystemCodes) {
    // "=pcinfo" does not set LiveCellSeen.
    const QString info = Show("=pcinfo");
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral(R"(^.+ \(Version \d+\.\d+, Build \d+, (64|32)-bit Edition\)$)"))
                    .match(info)
                    .hasMatch())
        << info.toStdString();
    EXPECT_FALSE(Mgr::View().LiveCellSeen);
    if (const passwd* user = getpwuid(geteuid())) {
        EXPECT_EQ(Show("[=username]"),
                  QStringLiteral("[%1]").arg(QString::fromLocal8Bit(user->pw_name)));
    }
    // The NAME entry gives the system name, and without it the name falls back to "Linux".
    EXPECT_EQ(OsReleaseName(QStringLiteral("ID=debian\nNAME=\"Debian GNU/Linux\"\n")),
              QStringLiteral("Debian GNU/Linux"));
    EXPECT_EQ(OsReleaseName(QStringLiteral("ID=x\n")), QStringLiteral("Linux"));
    // Up to three leading numbers are read and missing ones become 0.
    EXPECT_EQ(KernelVersionNumbers(QStringLiteral("6.1.0-18-amd64")),
              (std::array<int, 3>{6, 1, 0}));
    EXPECT_EQ(KernelVersionNumbers(QStringLiteral("5.15")), (std::array<int, 3>{5, 15, 0}));
}

// Reads two values between the given brackets, after the first x and y are replaced by the cell's
// column and line. Fractions are cut toward zero (1.9 gives 1, -0.5 gives 0). A side that cannot
// be read gives -1, while missing brackets, a single value or 1e10 give -1 for both.
TEST(CoordinatesTest, GetCoordParanth) {
    EngineScope engine;
    LocaleScope locale(English());
    struct Case {
        const char* Para;
        TPoint Cell;
        TPoint Expected;
    };
    const Case cases[] = {
        {"(1,2)", {0, 0}, {1, 2}},      {"(x+1, y)", {2, 5}, {3, 5}},
        {"(x+x,y)", {2, 5}, {-1, -1}}, // the second x stays and cannot be read
        {"(1,abc)", {0, 0}, {1, -1}},   {"(1.9,-0.5)", {0, 0}, {1, 0}},
        {"(2*3, 1+1)", {0, 0}, {6, 2}}, {"(5)", {0, 0}, {-1, -1}},
        {"1,2", {0, 0}, {-1, -1}},      {"(1e10,0)", {0, 0}, {-1, -1}},
    };
    for (const Case& c : cases) {
        const TPoint p = Mgr::GetCoordParanth(QString::fromUtf8(c.Para), c.Cell,
                                              QStringLiteral("("), QStringLiteral(")"));
        EXPECT_EQ(p, c.Expected) << c.Para << " gave " << p.X << "," << p.Y;
    }
    // Upper-case X and Y are replaced too, and the square brackets used by eq references work as
    // delimiters.
    EXPECT_EQ(Mgr::GetCoordParanth(QStringLiteral("[X,Y]"), {4, 7}, QStringLiteral("["),
                                   QStringLiteral("]")),
              (TPoint{4, 7}));
}

} // namespace
} // namespace tabrino::test
