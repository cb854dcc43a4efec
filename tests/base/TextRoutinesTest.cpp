/*
 * Table-driven GoogleTest checks of the text helpers declared in base/TextRoutines.h: splitting,
 * 1-based character ranges, insertion, occurrence counting and search, carriage-return lines, list
 * copying and insertion, and boolean text. Each test walks a vector of Case rows through one
 * routine and streams the failing input with the expectation, so a new edge case is one more row.
 * Positions are pushed to both ends of qsizetype through Huge and Tiny to pin down that
 * out-of-range positions are clamped to the text rather than overflowing or failing.
 */
#include "base/TextRoutines.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace tabrino;

namespace {

// Largest and smallest qsizetype, used as positions far outside any text so any arithmetic on them
// inside a routine would overflow.
constexpr qsizetype Huge = std::numeric_limits<qsizetype>::max();
constexpr qsizetype Tiny = std::numeric_limits<qsizetype>::min();

// Builds a QString from a UTF-16 literal so the tables can hold non-ASCII text directly.
QString S(const char16_t* text) {
    return QString::fromUtf16(text);
}

} // namespace

// Unlike a split that drops empty fields, a trailing or lone separator still yields an empty part,
// so N separators always give N+1 parts.
TEST(TextRoutines, SplitTextKeepsEveryPart) {
    struct Case {
        const char16_t* Text;
        const char16_t* Separator;
        QStringList Parts;
    };
    const std::vector<Case> cases = {
        {u"a,b,", u",", {S(u"a"), S(u"b"), S(u"")}},
        {u"", u",", {S(u"")}},
        {u",", u",", {S(u""), S(u"")}},
        {u"a", u",", {S(u"a")}},
        {u"a⠀|⠀b⠀|⠀", u"⠀|⠀", {S(u"a"), S(u"b"), S(u"")}},
        // Occurrences do not overlap: after "aa" only "a" is left.
        {u"aaa", u"aa", {S(u""), S(u"a")}},
        // Letter case matters.
        {u"aXbxc", u"x", {S(u"aXb"), S(u"c")}},
        // An empty separator separates nothing.
        {u"a,b", u"", {S(u"a,b")}},
        {u"", u"", {S(u"")}},
    };
    // The input text is streamed on failure because the table has no case names.
    for (const Case& c : cases)
        EXPECT_EQ(SplitText(S(c.Text), S(c.Separator)), c.Parts) << S(c.Text).toStdString();
}

// DeleteRange, ReplaceRange and CopyRange cut their range the same way; one table checks all
// three, so that they cannot drift apart on positions outside the text.
TEST(TextRoutines, RangesAreCutToTheText) {
    // Positions are 1-based and inclusive: From 2 To 4 of "abcdef" covers b, c, d.
    struct Case {
        qsizetype From, To;
        const char16_t* Copied;   // CopyRange("abcdef", From, To)
        const char16_t* Deleted;  // DeleteRange("abcdef", From, To)
        const char16_t* Replaced; // ReplaceRange("abcdef", From, To, "XY")
    };
    const std::vector<Case> cases = {
        {2, 4, u"bcd", u"aef", u"aXYef"},
        {1, 1, u"a", u"bcdef", u"XYbcdef"},
        {6, 6, u"f", u"abcde", u"abcdeXY"},
        {1, 6, u"abcdef", u"", u"XY"},
        {0, 1, u"a", u"bcdef", u"XYbcdef"},
        {-5, 2, u"ab", u"cdef", u"XYcdef"},
        {5, 100, u"ef", u"abcd", u"abcdXY"},
        {Tiny, Huge, u"abcdef", u"", u"XY"},
        // Ranges that hold no character: nothing removed, New inserted where the range starts.
        {4, 3, u"", u"abcdef", u"abcXYdef"},
        {4, Tiny, u"", u"abcdef", u"abcXYdef"},
        {7, 9, u"", u"abcdef", u"abcdefXY"},
        {Huge, Huge, u"", u"abcdef", u"abcdefXY"},
        {-3, 0, u"", u"abcdef", u"XYabcdef"},
        {Tiny, Tiny, u"", u"abcdef", u"XYabcdef"},
    };
    // Every row runs against the same six-character text, so columns 0 and 7 are the nearest
    // positions outside it.
    const QString text = QStringLiteral("abcdef");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "From " << c.From << " To " << c.To);
        EXPECT_EQ(CopyRange(text, c.From, c.To), S(c.Copied));
        EXPECT_EQ(DeleteRange(text, c.From, c.To), S(c.Deleted));
        EXPECT_EQ(ReplaceRange(text, c.From, c.To, QStringLiteral("XY")), S(c.Replaced));
    }
    // On a null text nothing can be copied or deleted, but the replacement is still inserted,
    // giving just "XY".
    EXPECT_EQ(CopyRange(QString(), 1, 5), QString());
    EXPECT_EQ(DeleteRange(QString(), 1, 5), QString());
    EXPECT_EQ(ReplaceRange(QString(), 1, 5, QStringLiteral("XY")), QStringLiteral("XY"));
}

// Exclusive mode drops both end positions: From 2 To 4 keeps only position 3, "c"; From -1 To 3
// keeps positions 1 and 2, "ab".
TEST(TextRoutines, CopyRangeExclusiveTakesWhatLiesBetween) {
    struct Case {
        const char16_t* Text;
        qsizetype From, To;
        const char16_t* Result;
    };
    const std::vector<Case> cases = {
        {u"abcdef", 2, 4, u"c"},
        {u"abcdef", 2, 3, u""},
        {u"abcdef", 4, 2, u""},
        {u"(inner)", 1, 7, u"inner"},
        {u"abcdef", 0, 7, u"abcdef"},
        {u"abcdef", -1, 3, u"ab"},
        // Stepping inwards from the limits of the type must not overflow.
        {u"abcdef", Huge, Huge, u""},
        {u"abcdef", Tiny, Tiny, u""},
        {u"abcdef", Tiny, Huge, u"abcdef"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyRange(S(c.Text), c.From, c.To, true), S(c.Result))
            << "From " << c.From << " To " << c.To;
}

// InsertAt puts New before the character at Pos, so Pos 1 or below prepends and anything past the
// last character (4 or more for "abc") appends.
TEST(TextRoutines, InsertAtAndLeftPartHoldPositionsToTheText) {
    struct InsertCase {
        qsizetype Pos;
        const char16_t* Result;
    };
    const std::vector<InsertCase> inserts = {
        {1, u"XYabc"}, {2, u"aXYbc"},  {4, u"abcXY"},    {5, u"abcXY"},
        {0, u"XYabc"}, {-7, u"XYabc"}, {Tiny, u"XYabc"}, {Huge, u"abcXY"},
    };
    for (const InsertCase& c : inserts)
        EXPECT_EQ(InsertAt(QStringLiteral("abc"), c.Pos, QStringLiteral("XY")), S(c.Result))
            << c.Pos;
    // Any position into an empty text gives just the inserted text.
    EXPECT_EQ(InsertAt(QString(), 3, QStringLiteral("XY")), QStringLiteral("XY"));

    struct LeftCase {
        qsizetype Count;
        const char16_t* Result;
    };
    // LeftPart clamps Count to 0 through the length: negative counts give an empty text, counts
    // beyond the length give the whole text.
    for (const LeftCase& c : std::vector<LeftCase>{
             {0, u""}, {-1, u""}, {Tiny, u""}, {2, u"ab"}, {3, u"abc"}, {Huge, u"abc"}})
        EXPECT_EQ(LeftPart(QStringLiteral("abc"), c.Count), S(c.Result)) << c.Count;
}

// Matches may overlap, so "aa" in "aaaa" counts starts 1, 2 and 3; an empty Sub and a Sub longer
// than the text both count 0, and IgnoreCase folds non-ASCII letters such as é and É too.
TEST(TextRoutines, CountOccurrencesIncludesOverlaps) {
    struct Case {
        const char16_t* Sub;
        const char16_t* Text;
        bool IgnoreCase;
        qsizetype Count;
    };
    const std::vector<Case> cases = {
        {u"aa", u"aaa", false, 2},   {u"aa", u"aaaa", false, 3}, {u"ab", u"abxab", false, 2},
        {u"AB", u"abxAb", false, 0}, {u"AB", u"abxAb", true, 2}, {u"é", u"ÉéE", true, 2},
        {u"abc", u"ab", false, 0},   {u"", u"abc", false, 0},    {u"a", u"", false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountOccurrences(S(c.Sub), S(c.Text), c.IgnoreCase), c.Count)
            << S(c.Sub).toStdString() << " in " << S(c.Text).toStdString();
}

// Result is the 1-based start of the Nth match lying strictly after Offset, or 0 when there is
// none; Offset 6 still finds the match starting at 7, Offset 7 does not.
TEST(TextRoutines, NthOccurrenceCountsOnlyOccurrencesAfterTheOffset) {
    struct Case {
        qsizetype N;
        qsizetype Offset;
        bool IgnoreCase;
        qsizetype Position;
    };
    // "ab" starts at 1, 4 and 7 of "abxabxab"; "AB" only matches when case is ignored.
    const std::vector<Case> cases = {
        {1, 0, false, 1},
        {2, 0, false, 4},
        {3, 0, false, 7},
        {4, 0, false, 0},
        {1, 1, false, 4},
        {2, 1, false, 7},
        {1, 6, false, 7},
        // Fewer than N occurrences after the offset: 0, never an occurrence before the offset,
        // whether the first or a later search fails.
        {1, 7, false, 0},
        {2, 7, false, 0},
        {3, 5, false, 0},
        {1, 8, false, 0},
        {1, Huge, false, 0},
        // A negative offset searches from the start (not from the end).
        {1, -3, false, 1},
        {2, Tiny, false, 4},
        {0, 0, false, 0},
        {-1, 0, false, 0},
        {Tiny, 0, false, 0},
        {Huge, 0, false, 0},
    };
    const QString text = QStringLiteral("abxabxab");
    for (const Case& c : cases)
        EXPECT_EQ(NthOccurrence(QStringLiteral("ab"), text, c.N, c.IgnoreCase, c.Offset),
                  c.Position)
            << "N " << c.N << " Offset " << c.Offset;

    // The default IgnoreCase is false, so "AB" is not found until the fourth argument turns case
    // folding on.
    EXPECT_EQ(NthOccurrence(QStringLiteral("AB"), text, 2), 0);
    EXPECT_EQ(NthOccurrence(QStringLiteral("AB"), text, 2, true), 4);
    // Occurrences may overlap, as CountOccurrences counts them.
    EXPECT_EQ(NthOccurrence(QStringLiteral("aa"), QStringLiteral("aaaa"), 3), 3);
    // An empty Sub or an empty text finds nothing and returns 0, like N of 0 or below.
    EXPECT_EQ(NthOccurrence(QString(), text, 1), 0);
    EXPECT_EQ(NthOccurrence(QStringLiteral("a"), QString(), 1), 0);
}

// TextToLines splits only at carriage returns and LinesToText joins with them, so each row is
// checked in both directions as a round trip.
TEST(TextRoutines, LinesSplitAndJoinAtCarriageReturns) {
    struct Case {
        const char16_t* Text;
        QStringList Lines;
    };
    const std::vector<Case> cases = {
        {u"", {S(u"")}},
        {u"one", {S(u"one")}},
        {u"one\rtwo", {S(u"one"), S(u"two")}},
        {u"one\r", {S(u"one"), S(u"")}},
        {u"\r\r", {S(u""), S(u""), S(u"")}},
        // Only the carriage return separates; a line feed stays in its line.
        {u"one\r\ntwo\n", {S(u"one"), S(u"\ntwo\n")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextToLines(S(c.Text)), c.Lines);
        EXPECT_EQ(LinesToText(c.Lines), S(c.Text));
    }
    // An empty list joins to an empty text, although an empty text splits into one empty line, so
    // this direction is not a round trip.
    EXPECT_EQ(LinesToText({}), QString());
}

// ArrayToList overwrites the destination rather than appending to it, and passing one list as both
// source and destination must leave it unchanged.
TEST(TextRoutines, ArrayToListReplacesTheListEvenWhenBothAreOne) {
    QStringList list = {QStringLiteral("old")};
    ArrayToList({QStringLiteral("a"), QStringLiteral("b")}, list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    ArrayToList({}, list);
    EXPECT_TRUE(list.isEmpty());

    QStringList same = {QStringLiteral("x"), QStringLiteral("y")};
    ArrayToList(same, same);
    EXPECT_EQ(same, (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
}

// Index is 0-based over the target's lines and clamped: 1 inserts after the first line, 3 or more
// appends, anything negative prepends.
TEST(TextRoutines, InsertLinesKeepsOrderAndHoldsTheIndex) {
    const QStringList target = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    const QStringList source = {QStringLiteral("a"), QStringLiteral("b")};
    struct Case {
        qsizetype Index;
        const char16_t* Joined;
    };
    const std::vector<Case> cases = {
        {0, u"ab123"},  {1, u"1ab23"},    {3, u"123ab"},    {4, u"123ab"},
        {-1, u"ab123"}, {Tiny, u"ab123"}, {Huge, u"123ab"},
    };
    for (const Case& c : cases) {
        QStringList lines = target;
        InsertLines(c.Index, source, lines);
        EXPECT_EQ(lines.join(QString()), S(c.Joined)) << c.Index;
    }

    QStringList lines = target;
    InsertLines(1, {}, lines);
    EXPECT_EQ(lines, target);

    // Inserting a list into itself inserts its lines as they were before the call.
    QStringList self = target;
    // Self insertion must use the lines as they were before the call: "1" then "123" then "23"
    // joins to "112323".
    InsertLines(1, self, self);
    EXPECT_EQ(self.join(QString()), QStringLiteral("112323"));
}

// Only the exact texts "true", "1" and "-1" read as true; matching is case-sensitive and does no
// trimming, and BooleanToStr writes lower-case words that read back to the same value.
TEST(TextRoutines, BooleansReadOnlyTheirExactTexts) {
    struct Case {
        const char16_t* Text;
        bool Value;
    };
    const std::vector<Case> cases = {
        {u"true", true},   {u"1", true},      {u"-1", true},  {u"True", false},
        {u"TRUE", false},  {u"false", false}, {u"0", false},  {u"2", false},
        {u" true", false}, {u"true ", false}, {u"+1", false}, {u"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToBoolean(S(c.Text)), c.Value) << S(c.Text).toStdString();
    EXPECT_EQ(BooleanToStr(true), QStringLiteral("true"));
    EXPECT_EQ(BooleanToStr(false), QStringLiteral("false"));
    EXPECT_TRUE(StrToBoolean(BooleanToStr(true)));
    EXPECT_FALSE(StrToBoolean(BooleanToStr(false)));
}
