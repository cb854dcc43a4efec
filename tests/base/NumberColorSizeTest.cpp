/*
 * Tests the number, colour and size-text routines through tables of cases, and each failure prints
 * its inputs. The number tests fix saturation at the 64-bit limits, truncation toward zero and the
 * order in which clamp bounds apply. The colour tests cover system colours being resolved before
 * every routine, brightness, lightening, blending and hex text. The size tests fix the choice of
 * unit, truncated decimals and the default locale's decimal separator; the fixture sets the locale
 * to US English and restores it afterwards.
 */
#include "base/ColorRoutines.h"
#include "base/NumberRoutines.h"
#include "base/SizeText.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>
#include <vector>

using namespace tabrino;

namespace {

// The extreme 64-bit values, used to check that no routine overflows or wraps round.
constexpr qint64 I64Max = std::numeric_limits<qint64>::max();
constexpr qint64 I64Min = std::numeric_limits<qint64>::min();

// Colours are stored as 0x00BBGGRR, so Red is 0x0000FF and Navy's 0x80 is its blue channel.
constexpr TColor White = RgbColor(255, 255, 255);
constexpr TColor Black = RgbColor(0, 0, 0);
constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;
constexpr TColor Navy = 0x800000;

} // namespace

TEST(NumberRoutines, WithinToleranceIsInclusiveAndNeverOverflows) {
    struct Case {
        qint64 Tolerance, A, B;
        bool Within;
    };
    // Within means that A and B differ by at most Tolerance, bounds included: with 2, 10 against 8
    // is in and 10 against 7 is out. A negative tolerance admits nothing, not even equal values.
    const std::vector<Case> cases = {
        {2, 10, 8, true},
        {2, 10, 12, true},
        {2, 10, 7, false},
        {2, 10, 13, false},
        {0, 5, 5, true},
        {0, 5, 6, false},
        {-1, 5, 5, false},
        // Bounds beyond the type saturate instead of wrapping round.
        {10, I64Max, I64Max, true},
        {10, I64Min, I64Min, true},
        {10, I64Max - 5, I64Min, false},
        {I64Max, -1, I64Min, true},
        {I64Max, 0, I64Min, false},
        {I64Max, 1, I64Max, true},
        {I64Max, I64Max, I64Min, false},
        {I64Max, I64Min, I64Max, false},
        {I64Min, 0, 0, false},
    };
    // With tolerance I64Max, -1 and I64Min differ by exactly I64Max and pass, while 0 and I64Min
    // differ by one more and fail.
    for (const Case& c : cases)
        EXPECT_EQ(WithinTolerance(c.Tolerance, c.A, c.B), c.Within)
            << c.Tolerance << " " << c.A << " " << c.B;

    // The same routine takes doubles: the bound 0.5 is inclusive, and a NaN is never within.
    EXPECT_TRUE(WithinTolerance(0.5, 1.0, 1.5));
    EXPECT_FALSE(WithinTolerance(0.5, 1.0, 1.5001));
    EXPECT_FALSE(WithinTolerance(1.0, 1.0, std::nan("")));
    EXPECT_TRUE(WithinTolerance(3u, 1u, 0u)); // unsigned lower bound saturates at 0
    // The static_assert shows that the routine can run at compile time.
    static_assert(WithinTolerance(1, 2, 3));
}

TEST(NumberRoutines, PercentOfIsExactAndTruncatesTowardZero) {
    struct Case {
        qint64 Percent, Value, Result;
    };
    // PercentOf truncates toward zero for every sign: 50% of -3 and -50% of 3 are both -1. Results
    // beyond the 64-bit range saturate, so 200% of I64Max stays I64Max and -200% of it gives
    // I64Min.
    const std::vector<Case> cases = {
        {50, 200, 100},
        {29, 100, 29}, // 0.29 * 100 is 28.999... in floating point
        {7, 100, 7},
        {33, 10, 3},
        {50, 3, 1},
        {50, -3, -1},
        {-50, 3, -1},
        {-50, -3, 1},
        {0, 12345, 0},
        {150, 10, 15},
        {100, I64Max, I64Max},
        {50, I64Min, I64Min / 2},
        {200, I64Max, I64Max},
        {-200, I64Max, I64Min},
        {I64Max, I64Max, I64Max},
        {I64Min, I64Max, I64Min},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentOf(c.Percent, c.Value), c.Result) << c.Percent << "% of " << c.Value;
}

TEST(NumberRoutines, CompareNumbersAndClampValue) {
    // CompareNumbers returns 2 for equal values, 0 when the first is larger and 1 when it is
    // smaller. -0.0 counts as equal to 0.0, and a NaN first argument counts as smaller.
    EXPECT_EQ(CompareNumbers(3, 3), 2);
    EXPECT_EQ(CompareNumbers(4, 3), 0);
    EXPECT_EQ(CompareNumbers(2, 3), 1);
    EXPECT_EQ(CompareNumbers(-0.0, 0.0), 2);
    EXPECT_EQ(CompareNumbers(I64Min, I64Max), 1);
    EXPECT_EQ(CompareNumbers(std::nan(""), 1.0), 1);

    struct Case {
        int X, Min, Max, Result;
    };
    const std::vector<Case> cases = {
        {5, 0, 10, 5},
        {-1, 0, 10, 0},
        {11, 0, 10, 10},
        {0, 0, 10, 0},
        {10, 0, 10, 10},
        // Min is applied first, then Max: with Min > Max the result is always Max.
        {5, 10, 0, 0},
        {-5, 10, 0, 0},
        {15, 10, 0, 0},
    };
    // ClampValue works in place, so each case copies its input into x first.
    for (const Case& c : cases) {
        int x = c.X;
        ClampValue(x, c.Min, c.Max);
        EXPECT_EQ(x, c.Result) << c.X << " in " << c.Min << ".." << c.Max;
    }
    double d = 2.5;
    ClampValue(d, 0, 1); // bounds take the value's type
    EXPECT_EQ(d, 1.0);
}

TEST(ColorRoutines, SystemColorsResolveBeforeEveryRoutine) {
    // SystemColor makes a special value from an index. ResolveSystemColor turns it into a plain
    // colour: the window is white, window text is black, and the button face is 240, 240, 240.
    const TColor window = SystemColor(sciWindow);
    const TColor windowText = SystemColor(sciWindowText);
    EXPECT_EQ(window, static_cast<TColor>(0xFF000005u));
    EXPECT_EQ(ResolveSystemColor(window), White);
    EXPECT_EQ(ResolveSystemColor(windowText), Black);
    EXPECT_EQ(ResolveSystemColor(SystemColor(sciBtnFace)), RgbColor(240, 240, 240));
    // Indexes without a colour give black; other values pass unchanged.
    EXPECT_EQ(ResolveSystemColor(SystemColor(25)), Black);
    EXPECT_EQ(ResolveSystemColor(SystemColor(31)), Black);
    EXPECT_EQ(ResolveSystemColor(SystemColor(255)), Black);
    for (const TColor plain : {Red, Navy, White, Black, clNone, clDefault})
        EXPECT_EQ(ResolveSystemColor(plain), plain);

    // Each routine resolves a system colour first, so the window colour acts as white (hex
    // #FFFFFF, full brightness, black text). Window text acts as black, so lightening it by 10
    // gives 10, 10, 10.
    EXPECT_EQ(ColorToHex(window), QStringLiteral("#FFFFFF"));
    EXPECT_EQ(ColorBrightness(window, 255), 255);
    EXPECT_EQ(TextColorFor(window), Black);
    EXPECT_EQ(TextColorFor(windowText), White);
    EXPECT_EQ(ChangeColorLight(windowText, 10), RgbColor(10, 10, 10));
    EXPECT_EQ(BlendColors(window, windowText, 0), Black);
}

TEST(ColorRoutines, BrightnessAndTextColour) {
    struct Case {
        TColor Color;
        int Max, Brightness;
    };
    // Brightness is the channel sum over 765, scaled to Max and truncated. Red at 100 gives 255 /
    // 765 * 100 = 33.3, so 33; Navy gives 128 / 765 * 100 = 16.7, so 16. A Max of 0 gives 0, and a
    // negative Max gives a negative result.
    const std::vector<Case> cases = {
        {White, 255, 255},
        {White, 100, 100},
        {Black, 255, 0},
        {Navy, 100, 16},
        {Red, 255, 85},
        {Red, 100, 33},
        {RgbColor(1, 1, 1), 255, 1},
        // (6 + 147) / 765 is exactly 1/5; summing the thirds in floating point gives 19.
        {RgbColor(6, 147, 0), 100, 20},
        {White, 0, 0},
        {White, -100, -100},
        {White, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorBrightness(c.Color, c.Max), c.Brightness) << std::hex << c.Color;

    // White, at brightness 100, takes black text; Navy, at 16, takes white.
    EXPECT_EQ(TextColorFor(White), Black);
    EXPECT_EQ(TextColorFor(Navy), White);
    // The threshold: brightness 64 of 100 still takes white text, 65 black.
    EXPECT_EQ(TextColorFor(RgbColor(163, 163, 163)), White); // 63.9 -> 63
    EXPECT_EQ(TextColorFor(RgbColor(165, 165, 165)), White); // 64.7 -> 64
    EXPECT_EQ(TextColorFor(RgbColor(166, 166, 166)), Black); // 65.09 -> 65
}

TEST(ColorRoutines, ChangeColorLightClampsEachChannel) {
    struct Case {
        TColor Color;
        int Amount;
        TColor Result;
    };
    // Amount is added to each channel and the sum is held to 0..255: 250 + 10 becomes 255 and 10 -
    // 20 becomes 0. The int extremes give white and black without overflowing.
    const std::vector<Case> cases = {
        {RgbColor(10, 100, 250), 10, RgbColor(20, 110, 255)},
        {RgbColor(10, 100, 250), -20, RgbColor(0, 80, 230)},
        {RgbColor(10, 100, 250), 0, RgbColor(10, 100, 250)},
        {RgbColor(10, 100, 250), std::numeric_limits<int>::max(), White},
        {RgbColor(10, 100, 250), std::numeric_limits<int>::min(), Black},
        // The top byte of a special value is dropped, not carried into the result.
        {clNone, -1, RgbColor(254, 254, 254)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangeColorLight(c.Color, c.Amount), c.Result) << c.Amount;
}

TEST(ColorRoutines, BlendColorsWeighsWithPercent) {
    struct Case {
        TColor Color1, Color2;
        int Percent;
        TColor Result;
    };
    // The weight w is Percent * 255 / 100 rounded half up, and each channel becomes Color2 +
    // floor(w * (Color1 - Color2) / 256). For (200,0,100) over (100,50,100) at 10, w is 26: red is
    // 100 + floor(10.16) = 110 and green is 50 + floor(-5.08) = 44.
    const std::vector<Case> cases = {
        {White, Black, 0, Black},
        {White, Black, 100, RgbColor(254, 254, 254)}, // 255 x 255 / 256
        {White, Black, 50, RgbColor(127, 127, 127)},  // w = 128 (127.5 rounded up)
        {Black, White, 50, RgbColor(127, 127, 127)},  // 255 + floor(-128 x 255 / 256)
        {Black, White, 100, RgbColor(0, 0, 0)},       // 255 + floor(-254.00..) = 0
        {Black, White, 30, RgbColor(178, 178, 178)},  // w = 77: 255 + floor(-76.69..)
        {RgbColor(200, 0, 100), RgbColor(100, 50, 100), 10, RgbColor(110, 44, 100)},
        // Percent is held to 0..100.
        {White, Black, -20, Black},
        {White, Black, 1000, RgbColor(254, 254, 254)},
        {White, Black, std::numeric_limits<int>::min(), Black},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlendColors(c.Color1, c.Color2, c.Percent), c.Result) << c.Percent;
}

TEST(ColorRoutines, HexTexts) {
    // ColorToHex writes red first, the reverse of the stored byte order, so Navy reads #000080.
    EXPECT_EQ(ColorToHex(Red), QStringLiteral("#FF0000"));
    EXPECT_EQ(ColorToHex(Navy), QStringLiteral("#000080"));
    EXPECT_EQ(ColorToHex(RgbColor(0xAB, 0x0C, 0xDE)), QStringLiteral("#AB0CDE"));
    EXPECT_EQ(ColorToHex(clNone), QStringLiteral("#FFFFFF"));

    struct Case {
        const char16_t* Text;
        TColor Color;
    };
    // HexToColor drops every "#", reads the first six characters as three two-character parts, and
    // gives black when any part fails to parse. In "#FFFFF" the last part is a single "F", read as
    // 15.
    const std::vector<Case> cases = {
        {u"#00FF00", Green},
        {u"#FF0000", Red},
        {u"00ff00", Green},
        {u"#ab0cde", RgbColor(0xAB, 0x0C, 0xDE)},
        {u"##00#FF#00", Green},              // every "#" goes, wherever it stands
        {u"#FF000080", Red},                 // characters after the sixth are ignored
        {u"#FFFFF", RgbColor(255, 255, 15)}, // a one-digit part is still hexadecimal
        {u"#FFFF", Black},                   // a missing part
        {u"", Black},
        {u"#", Black},
        {u"#GG0000", Black},
        {u"#0x1234", Black},
        {u"# FF000", Black},
        {u"#-10000", Black},
        {u"#１２３４５６", Black}, // full-width digits are no hexadecimal digits
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexToColor(QString::fromUtf16(c.Text)), c.Color)
            << QString::fromUtf16(c.Text).toStdString();

    // Each plain colour comes back unchanged from a round trip through hex text.
    for (const TColor c : {Black, White, Red, Navy, RgbColor(1, 2, 3), RgbColor(0xFE, 0x7F, 0x80)})
        EXPECT_EQ(HexToColor(ColorToHex(c)), c);
}

// SizeToText follows the default locale, so the fixture sets US English before each test and
// restores the locale that was current when the fixture was made.
class SizeToTextTest : public testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

TEST_F(SizeToTextTest, PicksTheUnitAndTruncatesTheDecimals) {
    constexpr qint64 KB = 1024, MB = KB * 1024, GB = MB * 1024;
    struct Case {
        int Decimals;
        qint64 Size;
        const char* Text;
    };
    // Sizes below 1024 stay in bytes. Larger sizes are divided by 1024 per unit up to GB, with the
    // decimals truncated and trailing zeros dropped: 1075 / 1024 = 1.0498 gives 1.04 with two
    // decimals. GB is the largest unit, so 2048 GB stays in GB.
    const std::vector<Case> cases = {
        {2, 0, "0 B"},
        {2, 1000, "1000 B"},
        {2, 1023, "1023 B"},
        {2, 1024, "1 KB"},
        {2, 1536, "1.5 KB"},
        {2, 1048576, "1 MB"},
        {2, 1075, "1.04 KB"}, // 1.0498.. truncated, not rounded
        {1, 1075, "1 KB"},    // 1.0 loses its trailing zero
        {0, 1536, "1 KB"},
        {3, 1075, "1.049 KB"},
        {10, 1025, "1.0009765625 KB"},
        {15, GB + 1, "1.000000000931322 GB"},
        {2, MB - 1, "1023.99 KB"},
        {2, GB, "1 GB"},
        {2, GB * 3 / 2, "1.5 GB"},
        // The unit follows the whole size, not only its low 32 bits.
        {2, 4 * GB, "4 GB"},
        {2, 4 * GB + 1, "4 GB"},
        {2, 4 * GB + 512 * MB, "4.5 GB"},
        {2, 2048 * GB, "2048 GB"},
        {2, -1536, "-1.5 KB"},
        {2, -1, "-1 B"},
        {2, I64Max, "8589934591.99 GB"},
        {2, I64Min, "-8589934592 GB"},
        // Decimals are held to 0..15.
        {-3, 1536, "1 KB"},
        {std::numeric_limits<int>::min(), 1536, "1 KB"},
        {std::numeric_limits<int>::max(), GB + 1, "1.000000000931322 GB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SizeToText(c.Decimals, c.Size), QString::fromLatin1(c.Text))
            << c.Decimals << " " << c.Size;
}

// The test switches the default locale itself, and TearDown restores it. Only the decimal
// separator changes with the locale; the unit names stay the same.
TEST_F(SizeToTextTest, UsesTheDefaultLocalesDecimalSeparator) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(SizeToText(2, 1536), QStringLiteral("1,5 KB"));
    EXPECT_EQ(SizeToText(2, 1048576), QStringLiteral("1 MB"));
    EXPECT_EQ(SizeToText(2, 1234567890), QStringLiteral("1,14 GB")); // no group separators
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(SizeToText(2, -1536), QStringLiteral("-1,5 KB"));
}
