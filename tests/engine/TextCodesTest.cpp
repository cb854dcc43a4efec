// The text and number helpers of the logic codes.
#include "LogicFixtures.h"

#include <limits>
#include <ostream>

// Lets googletest print QString values readably in failure messages.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << text.toStdString();
}

namespace tabrino::test {
namespace {

TEST(TextCodesTest, GetPureNumber) {
    EngineScope engine;
    struct Case {
        const char* Text;
        double Value;
    };
    // English() and then German() decide the decimal separator for the cases after each.
    LocaleScope english(English());
    // Suffixes multiply: k and thousand(s) by 1000, mil and Milion by 10^6, bilion by 10^9, tril
    // and trilion by 10^12. Each k counts, so "2 k k" is 2e6 and seven k's give 5e21. Blanks
    // between digits are dropped, so "1 000" is 1000.
    const Case dot[] = {
        {"2k", 2000},
        {"5 kg", 5000},
        {"3.5", 3.5},
        {"3 bilion", 3e9},
        {"2 trilion", 2e12},
        {"1 tril", 1e12},
        {"4 Milion", 4e6},
        {"2 mil", 2e6},
        {"1 thousands", 1000},
        {"7 thousand", 7000},
        {"1,5 mil", 1e6},
        {"12.5x", 125},
        {"-3x", 3},
        {"-3", -3},
        {"", 0},
        {"k", 0},
        {"2 k k", 2e6},
        {"5kkkkkkk", 5e21},
        {"1 000", 1000},
        {"1e3", 1000},
    };
    for (const Case& c : dot)
        EXPECT_DOUBLE_EQ(Mgr::GetPureNumber(QString::fromUtf8(c.Text)), c.Value) << c.Text;
    LocaleScope german(German());
    // In German the comma is the decimal separator and the dot is dropped, so "3.5" reads as 35.
    const Case comma[] = {{"1,5 mil", 1.5e6}, {"1.000,5", 1000.5}, {"2,5k", 2500}, {"3.5", 35}};
    for (const Case& c : comma)
        EXPECT_DOUBLE_EQ(Mgr::GetPureNumber(QString::fromUtf8(c.Text)), c.Value) << c.Text;
}

TEST(TextCodesTest, NumberAcronTime) {
    QString text = QStringLiteral("5kgk");
    // Each occurrence of the acronym is removed and multiplies the result, so two k's give 1000².
    // With no occurrence the result is 1, or 0 when the last argument is false.
    EXPECT_EQ(Mgr::NumberAcronTime(text, QStringLiteral("k"), 1000, true), 1'000'000);
    EXPECT_EQ(text, QStringLiteral("5g"));
    EXPECT_EQ(Mgr::NumberAcronTime(text, QStringLiteral("k"), 1000, true), 1);
    EXPECT_EQ(Mgr::NumberAcronTime(text, QStringLiteral("k"), 1000, false), 0);
    // Occurrences that the removal brings together are removed too.
    text = QStringLiteral("mmilil");
    EXPECT_EQ(Mgr::NumberAcronTime(text, QStringLiteral("mil"), 10, true), 100);
    EXPECT_EQ(text, QString());
    text = QStringLiteral("kkkkkkk");
    // 1000^7 is 10^21, beyond qint64, so the result is capped at its maximum.
    EXPECT_EQ(Mgr::NumberAcronTime(text, QStringLiteral("k"), 1000, true),
              std::numeric_limits<qint64>::max());
}

TEST(TextCodesTest, TextHelpers) {
    EXPECT_EQ(Mgr::TRMSpace(QStringLiteral(" a b  c ")), QStringLiteral("abc"));
    // ReplaceChar drops blanks between 1-based positions from and to, inclusive: 2 to 5 in "a b c
    // d" removes the blanks at 2 and 4. A to past the end reaches the end, and a from after to
    // changes nothing.
    EXPECT_EQ(Mgr::ReplaceChar(QStringLiteral("a b c d"), 2, 5), QStringLiteral("abc d"));
    EXPECT_EQ(Mgr::ReplaceChar(QStringLiteral("a b"), 0, 100), QStringLiteral("ab"));
    EXPECT_EQ(Mgr::ReplaceChar(QStringLiteral("a b"), 3, 2), QStringLiteral("a b"));
    // Only the first occurrence is replaced; no occurrence or an empty pattern leaves the text as
    // it is.
    EXPECT_EQ(
        Mgr::InStringReplace(QStringLiteral("a-b-c"), QStringLiteral("-"), QStringLiteral("+")),
        QStringLiteral("a+b-c"));
    EXPECT_EQ(Mgr::InStringReplace(QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("y")),
              QStringLiteral("abc"));
    EXPECT_EQ(Mgr::InStringReplace(QStringLiteral("abc"), QString(), QStringLiteral("y")),
              QStringLiteral("abc"));
    // PosLast gives the 1-based position of the last occurrence, or 0 when the pattern is absent
    // or empty.
    EXPECT_EQ(Mgr::PosLast(QStringLiteral("abcabc"), QStringLiteral("bc")), 5);
    EXPECT_EQ(Mgr::PosLast(QStringLiteral("abc"), QStringLiteral("x")), 0);
    EXPECT_EQ(Mgr::PosLast(QStringLiteral("abc"), QString()), 0);
    // parsedata returns the text after the first colon and the blank after it, at most 100
    // characters. Without a colon it drops the first character.
    EXPECT_EQ(Mgr::parsedata(QStringLiteral("LANGUAGE: English")), QStringLiteral("English"));
    EXPECT_EQ(Mgr::parsedata(QStringLiteral("A: b: c")), QStringLiteral("b: c"));
    EXPECT_EQ(Mgr::parsedata(QStringLiteral("NOCOLON")), QStringLiteral("OCOLON"));
    EXPECT_EQ(Mgr::parsedata(QStringLiteral("K: ") + QString(150, u'v')), QString(100, u'v'));
}

} // namespace
} // namespace tabrino::test
