/*
 * Tests the text-to-number parsers used by input dialogs, then the Mgr dialog wrappers built on
 * them. The wrappers are driven through ScriptedPrompts, which answers each query from a queued
 * list, with a null string meaning cancel, and records each request with its settings. The fixture
 * installs these prompts in its EngineScope so that the wrappers' calls reach them. Each case
 * checks the return value, what the wrapper writes back into its arguments, and whether it sets
 * View().DialogJustClosed.
 */
#include "engine/seams/InputParsing.h"
#include "engine/grid/Mgr.h"

#include "engine/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <limits>

namespace tabrino {
namespace {

// Accepts an optional sign with decimal digits, or hexadecimal after "$" or "0x". Blanks,
// exponents and trailing letters fail. Decimal values outside qint64 fail, while hexadecimal takes
// up to 64 bits as a bit pattern: $FFFFFFFFFFFFFFFF is -1, leading zeros do not count, and a 65th
// bit fails.
TEST(InputParsingTest, ReadsSixtyFourBitIntegers) {
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    const struct {
        const char* text;
        std::optional<qint64> value;
    } cases[] = {
        {"0", 0},
        {"-10", -10},
        {"+7", 7},
        {"4294967296", 4294967296LL},
        {"9223372036854775807", max},
        {"-9223372036854775808", min},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"$FF", 255},
        {"0x10", 16},
        {"-$1", -1},
        {"$FFFFFFFFFFFFFFFF", -1},
        {"$000000000000000000001", 1},
        {"$10000000000000000", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1e3", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadInteger64(QString::fromLatin1(c.text)), c.value) << c.text;
}

// Blanks are removed, the text is split at the first comma, and each side is read with
// ReadInteger64's rules. Each side must also fit an int, so 2147483648 fails.
TEST(InputParsingTest, ParsesCoordinatePairs) {
    const struct {
        const char* text;
        std::optional<TPoint> point;
    } cases[] = {
        {"  12 , 3", TPoint{12, 3}},
        {"12,3", TPoint{12, 3}},
        {"-1, -2", TPoint{-1, -2}},
        {"0X1F, $a", TPoint{31, 10}},
        {"1,2,3", std::nullopt}, // everything after the first comma is Y
        {"12;3", std::nullopt},
        {"12", std::nullopt},
        {",3", std::nullopt},
        {"3,", std::nullopt},
        {"1\t,2", std::nullopt}, // only blanks are removed
        {"2147483648, 0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseCoordinatePair(QString::fromLatin1(c.text)), c.point) << c.text;
}

// prompts is declared before scope, so it already exists when the scope is built and is destroyed
// only after it.
class InputWrappersTest : public ::testing::Test {
protected:
    test::ScriptedPrompts prompts;
    EngineScope scope{&prompts};
};

// The answer is read as a 64-bit number and then stored in an int. An out-of-range number is still
// written back and reported as false. An empty answer is the only case that leaves
// DialogJustClosed false.
TEST_F(InputWrappersTest, NumberInputStartsFromTheValueAndChecksTheRange) {
    const struct {
        const char* answer; // null cancels
        int min, max;
        bool result;
        int value; // value afterwards, starting from 5
        bool justClosed;
    } cases[] = {
        {"7", 0, 10, true, 7, true},
        {"11", 0, 10, false, 11, true}, // out of range: the number is kept
        {"-3", -10, 10, true, -3, true},
        {"4294967297", 0, 10, true, 1, true}, // the low 32 bits of the 64-bit number
        {"abc", 0, 10, false, 5, true},
        {"", 0, 10, false, 5, false},
        {nullptr, 0, 10, false, 5, true}, // cancelled: the start text parses, the result stays
    };
    for (const auto& c : cases) {
        // Cleared on each case so the size check below counts only this call's prompt.
        prompts.Asked.clear();
        prompts.QueryAnswers = {c.answer ? QString::fromLatin1(c.answer) : QString()};
        Mgr::View().DialogJustClosed = false;
        int value = 5;
        EXPECT_EQ(
            Mgr::cbinputnumber(QStringLiteral("Cap"), QStringLiteral("Text"), value, c.min, c.max),
            c.result)
            << c.answer;
        EXPECT_EQ(value, c.value) << c.answer;
        EXPECT_EQ(Mgr::View().DialogJustClosed, c.justClosed) << c.answer;
        ASSERT_EQ(prompts.Asked.size(), 1);
        // Digits-only entry is requested only when the minimum is not negative, so a minus sign
        // can be typed when negatives are allowed.
        EXPECT_EQ(prompts.Asked[0].NumbersOnly, c.min >= 0);
    }
}

// x and y change only when the call succeeds. With checkValid the point must lie inside the 8 x
// 1728 grid, so 12 (one past column 7) and -1 are refused while 7, 1727, the last cell, is
// accepted.
TEST_F(InputWrappersTest, CoordinateInputReplacesXAndYOnlyWhenAccepted) {
    // The grid is 8 columns by 1728 lines.
    const struct {
        const char* answer;
        bool checkValid;
        bool result;
        int x, y;
    } cases[] = {
        {"  12 , 3", false, true, 12, 3}, {"12;3", false, false, 1, 2},
        {"12, 3", true, false, 1, 2},     {"7, 1727", true, true, 7, 1727},
        {"-1, 0", true, false, 1, 2},     {nullptr, false, false, 1, 2},
    };
    for (const auto& c : cases) {
        prompts.QueryAnswers = {c.answer ? QString::fromLatin1(c.answer) : QString()};
        int x = 1, y = 2;
        EXPECT_EQ(Mgr::cbinputcoordinate(QStringLiteral("Cap"), QStringLiteral("Go to"), x, y,
                                         c.checkValid),
                  c.result)
            << c.answer;
        EXPECT_EQ(x, c.x) << c.answer;
        EXPECT_EQ(y, c.y) << c.answer;
    }
}

// The cancelled first answer makes cbinput return its default text. Its fourth and fifth arguments
// reach the prompt as NumbersOnly and the password character, while cbinputquery asks without
// NumbersOnly.
TEST_F(InputWrappersTest, WrappersPassTheirSettingsAndMarkTheDialogClosed) {
    prompts.QueryAnswers = {QString(), QStringLiteral("typed")};
    EXPECT_EQ(Mgr::cbinput(QStringLiteral("C"), QStringLiteral("T"), QStringLiteral("dflt"), true,
                           QLatin1Char('*'), false),
              QStringLiteral("dflt"));
    EXPECT_TRUE(Mgr::View().DialogJustClosed);
    QString value = QStringLiteral("start");
    EXPECT_TRUE(Mgr::cbinputquery(QStringLiteral("C"), QStringLiteral("T"), value));
    EXPECT_EQ(value, QStringLiteral("typed"));
    ASSERT_EQ(prompts.Asked.size(), 2);
    EXPECT_EQ(prompts.Asked[0].PasswordChar, QLatin1Char('*'));
    EXPECT_TRUE(prompts.Asked[0].NumbersOnly);
    EXPECT_FALSE(prompts.Asked[1].NumbersOnly);

    // The choice list does not touch DialogJustClosed.
    Mgr::View().DialogJustClosed = false;
    prompts.QueryAnswers = {QStringLiteral("b")};
    EXPECT_EQ(Mgr::InputCombo(QStringLiteral("C"), QStringLiteral("P"),
                              {QStringLiteral("a"), QStringLiteral("b")}),
              QStringLiteral("b"));
    EXPECT_FALSE(Mgr::View().DialogJustClosed);
}

} // namespace
} // namespace tabrino
