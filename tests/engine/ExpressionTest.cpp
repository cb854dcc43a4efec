// The evaluator behind "=eq" and coordinates, and the number texts it reads and writes.
#include "LogicFixtures.h"

#include "engine/logic/Expression.h"

#include <cmath>
#include <limits>
#include <ostream>

// Lets gtest show a QString in failure messages as its text.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << text.toStdString();
}

namespace tabrino::test {
namespace {

// An input text and the number it must give.
struct ValueCase {
    const char* Text;
    double Value;
};

// The cases also fix the operator order. In "2*3/4*5" the multiplications come first (6 and 20),
// then 6/20 = 0.3. In "2-5+1" the addition comes first, 5+1 = 6, then 2-6 = -4.
TEST(ExpressionTest, Evaluates) {
    LocaleScope locale(English());
    const ValueCase cases[] = {
        {"42", 42},
        {"5+60", 65},
        {"7-9", -2},
        {"0012*3", 36},
        {"99999999*99999999", 9999999800000000}, // beyond 15 digits: rounded by the rewriting
        {" -1.5e2 ", -150},
        {"1 + 2", 3},
        {"2+3*4", 14},
        {"12/2/3", 2},
        // Every multiplication before any division, every addition before any subtraction.
        {"8/2*2", 2},
        {"2*3/4*5", 0.3},
        {"10-2+3", 5},
        {"2-5+1", -4},
        {"1-2-3", -4}, // a "-" in front is the sign of the first operand
        {"10-2*8", -6},
        {"2*-3", -6},
        {"3--2", 5},
        {"-5*2", -10},
        {"-(2+3)", -5},
        {"--5", 5},
        {"---5", -5},
        {"-+-5", 5},
        // Brackets, innermost and rightmost first, with implicit multiplication.
        {"2(3+1)", 8},
        {"((1+2)*(3+4))", 21},
        {"(2)(3)", 23}, // no multiplication after a ")": the values are joined
        {"1,000+1", 1001},
        // Functions; a digit before a function name is joined with its value.
        {"sin(30)", 0.5},
        {"2sin(30)", 20.5},
        {"cos(60)", 0.5},
        {"tan(45)", 1},
        {"cotan(45)", 1},
        {"lg(1000)", 3},
        {"ln(1)", 0},
        {"sqrt(16)", 4},
        {"\u221A(16)", 4},
        {"cbrt(27)", 3},
        {"\u221B(8)", 2},
        {"trunc(-2.7)", -2},
        {"round(2.5)", 2},
        {"round(3.5)", 4},
        {"round(-2.5)", -2},
        {"pow(3)", 9},
        {"pow(1+1)*2", 8},
        {"sqrt(pow(3)+pow(4))", 5},
        // A scientific result is taken apart by the next operator.
        {"0.00001*1-0", -5},
        {"999999999999999999*31", 3.1e19},
    };
    // A raised EExpressionError becomes a failure that names the text, so the remaining cases
    // still run.
    for (const ValueCase& c : cases) {
        try {
            const double value = EvaluateExpression(QString::fromUtf8(c.Text));
            EXPECT_NEAR(value, c.Value, 1e-12) << c.Text;
        } catch (const EExpressionError& e) {
            ADD_FAILURE() << c.Text << " raised " << e.what();
        }
    }
}

// Covers empty and unknown input, division by zero, values outside a function's domain, unbalanced
// brackets, the unsupported "^", overflow past the double range and malformed numbers.
TEST(ExpressionTest, RaisesForWhatCannotBeEvaluated) {
    LocaleScope locale(English());
    for (const char* text : {"", "abc", "1/0", "0/0", "ln(0)", "lg(-1)", "sqrt(-1)", "cbrt(0)",
                             "cotan(0)", "(1+2", "1+", "2^3", "1e308*10", "1.5.5", "+", "--",
                             "2+3\n", // not taken by the shortcut for simple sums either
                             // The bracket's value is written "1E18", whose "18" the "*" takes.
                             "(999999999999999999)*31"}) {
        EXPECT_THROW(EvaluateExpression(QString::fromUtf8(text)), EExpressionError) << text;
    }
}

// Under German settings the comma is the decimal mark and the dot groups thousands: "1.000,5+1"
// reads 1000.5 + 1 = 1001.5.
TEST(ExpressionTest, DecimalCommaLocale) {
    LocaleScope locale(German());
    EXPECT_EQ(EvaluateExpression(QStringLiteral("1,5*2")), 3);
    EXPECT_EQ(EvaluateExpression(QStringLiteral("1.000,5+1")), 1001.5);
    EXPECT_EQ(EvaluateExpression(QStringLiteral("sin(30)+0,25")), 0.75);
}

// Leading signs fold ("--5" is 5, "+-5" is -5). An underflow such as "1e-400" reads as 0, while
// "1e400" is refused. Only the locale's decimal mark is taken, so German refuses "1.5".
TEST(NumberTextTest, ReadNumber) {
    LocaleScope locale(English());
    const ValueCase valid[] = {{"5", 5},         {" 5 ", 5},   {"+5", 5},     {"-5", -5},
                               {"--5", 5},       {"+-5", -5},  {"++ -5", -5}, {"1.5", 1.5},
                               {".5", 0.5},      {"5.", 5},    {"1e3", 1000}, {"1E+3", 1000},
                               {"2.5e-1", 0.25}, {"1e-400", 0}};
    for (const ValueCase& c : valid)
        EXPECT_EQ(ReadNumber(QString::fromUtf8(c.Text)), c.Value) << c.Text;
    for (const char* text : {"", "-", "--", "---", ".", "1,5", "1e", "e3", "1 000", "0x10", "$10",
                             "1e400", "- 5", "--- 5", "INF", "5x"})
        EXPECT_FALSE(TryReadNumber(QString::fromUtf8(text)).has_value()) << text;
    LocaleScope german(German());
    EXPECT_EQ(ReadNumber(QStringLiteral("1,5")), 1.5);
    EXPECT_FALSE(TryReadNumber(QStringLiteral("1.5")).has_value());
}

// At most 15 significant digits are written, so 1/3 gives 0.333333333333333 and 0.1+0.2 gives 0.3.
// Magnitudes of 1e15 and up, or below 1e-4, use the "E" form: 0.00001 gives "1E-5".
TEST(NumberTextTest, FloatToStr) {
    LocaleScope locale(English());
    struct Case {
        double Value;
        const char* Text;
    };
    const Case cases[] = {
        {0, "0"},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {2003.5, "2003.5"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {123456789012345, "123456789012345"},
        {1234567890123456, "1.23456789012346E15"},
        {1e15, "1E15"},
        {-1e20, "-1E20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {1.5e-7, "1.5E-7"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.Value), QString::fromUtf8(c.Text)) << c.Text;
    LocaleScope german(German());
    EXPECT_EQ(FloatToStr(0.25), QStringLiteral("0,25"));
    EXPECT_EQ(FloatToStr(1.5e-7), QStringLiteral("1,5E-7"));
}

// These readers never fail. ReadLenientNumber gives 0 for text without digits and infinity for 400
// nines, and "12.5x" reads as 125. ReadLenientInteger reads "$", "x", "X" or "0x" as hexadecimal
// ("$1F" is 31), stops at "12ab" with 12, and clamps to the qint64 range.
TEST(NumberTextTest, LenientReaders) {
    const ValueCase numbers[] = {{"12.5", 12.5}, {"12.5x", 125}, {"-3x", 3},   {"-3", -3},
                                 {"", 0},        {"abc", 0},     {"1e5x", 15}, {"1.2.3", 12},
                                 {"5g", 5},      {"1e3", 1000},  {"1e", 1},    {" 7", 7}};
    for (const ValueCase& c : numbers)
        EXPECT_EQ(ReadLenientNumber(QString::fromUtf8(c.Text)), c.Value) << c.Text;
    EXPECT_TRUE(std::isinf(ReadLenientNumber(QString(400, u'9'))));

    struct IntegerCase {
        const char* Text;
        qint64 Value;
    };
    const IntegerCase integers[] = {
        {"3", 3},
        {" 3", 3},
        {"-3", -3},
        {"-3 ", 3},
        {"- 3", 0},
        {"", 0},
        {"x", 0},
        {"$1F", 31},
        {"x10", 16},
        {"X10", 16},
        {"0x10", 16},
        {"-$10", -16},
        {"12ab", 12},
        {"99999999999999999999", std::numeric_limits<qint64>::max()},
        {"-99999999999999999999", std::numeric_limits<qint64>::min()},
    };
    for (const IntegerCase& c : integers)
        EXPECT_EQ(ReadLenientInteger(QString::fromUtf8(c.Text)), c.Value) << c.Text;
}

} // namespace
} // namespace tabrino::test
