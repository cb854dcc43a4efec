/*
 * Checks the grid's column sort, Mgr::SortArrray, against a plain insertion sort. It uses random
 * small grids compared with ReferenceSort, long runs compared with a stable sort that puts later
 * equal lines first, fixed examples, equal keys and a bad column. Each test opens its own
 * EngineScope, sizes and fills the grid, sorts, and reads the lines back. One column carries each
 * line's original index, so every moved line can be identified afterwards.
 */
#include "GridFixtures.h"
#include "engine/seams/MessageTables.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

using namespace tabrino;
using namespace tabrino::test;

namespace {

// The sort written as the plain insertion sort it is defined by: every line j is moved up past
// the lines whose keys it is not greater than. Works on the lines' identities.
std::vector<int> ReferenceSort(int column, bool asNumbers, bool byRegion) {
    // Reads the grid and never writes it. It must run before SortArrray, because keys are fetched
    // by identity from the unsorted lines.
    const int lines = Mgr::ArraySize().Y;
    std::vector<int> order(static_cast<size_t>(lines));
    for (int y = 0; y < lines; ++y)
        order[size_t(y)] = y;
    // The true argument strips the style code, so a styled cell with no text has an empty key.
    auto key = [&](int line) { return Mgr::GetCell(line, column, true); };

    // Sections are inclusive (first, last) ranges, each sorted on its own. With regions, each
    // maximal run of non-empty cells is one section and empty cells never move: keys x,,c,a,,q
    // give sections (0,0), (2,3) and (5,5).
    std::vector<std::pair<int, int>> sections;
    if (byRegion) {
        for (int y = 0; y < lines;) {
            if (Mgr::CellIsEmpty(y, column)) {
                ++y;
                continue;
            }
            const int start = y;
            while (y < lines && !Mgr::CellIsEmpty(y, column))
                ++y;
            sections.emplace_back(start, y - 1);
        }
    } else {
        // Without regions the whole column is one section; for a single line the inner loop never
        // runs.
        sections.emplace_back(0, lines - 1);
    }
    for (const auto& [first, last] : sections) {
        for (int j = first + 1; j <= last; ++j) {
            const QString a = key(order[size_t(j)]);
            int k = j - 1;
            // A line with an empty key stays put, since k remains j - 1. In a whole-column sort an
            // empty key also stops the lines below it, because any non-empty text compares greater
            // than the empty string: c,,b,a ends as c,,a,b.
            if (!a.isEmpty()) {
                for (; k >= first; --k) {
                    const QString b = key(order[size_t(k)]);
                    bool greater;
                    if (asNumbers) {
                        const double na = Mgr::GetPureNumber(a), nb = Mgr::GetPureNumber(b);
                        // A NaN on either side ends the scan just as a greater key does, so the
                        // moving line never passes it.
                        greater = na > nb || std::isnan(na) || std::isnan(nb);
                    } else {
                        // QString compares UTF-16 code units, so uppercase letters sort before
                        // lowercase: b,A,a,B gives A,B,a,b.
                        greater = a > b;
                    }
                    // Only a key the moving line is greater than stops the scan. Ties do not stop
                    // it, so a line moves above earlier lines with equal keys.
                    if (greater) break;
                }
            }
            // Move line j to position k + 1.
            const int moving = order[size_t(j)];
            // k + 1 lies between first and j, so erasing at j and then inserting at k + 1 only
            // shifts positions inside the section.
            order.erase(order.begin() + j);
            order.insert(order.begin() + (k + 1), moving);
        }
    }
    return order;
}

TEST(Sort, MatchesTheInsertionSortOnRandomGrids) {
    // The empty string and "-5" appear twice so that empty keys and duplicates come up more often.
    // The pool mixes case, digits, number suffixes, huge exponents and characters outside Latin-1,
    // including a surrogate pair.
    const char16_t* pool[] = {
        u"",           u"",        u"a", u"b",     u"B",      u"ab",
        u"A",          u"10",      u"9", u"2k",    u"-5",     u"-5",
        u"0",          u"x",       u"k", u"1e400", u"-1e400", u"kkkkkkkkkkkkkkkkkkkkkk1e400",
        u"12.5x",      u"1 mil",   u"é", u"東京",  u"a b",    u"7",
        u"\U0001F600", u"\uE000x", u"ÿ", u"Ā"};
    // A fixed seed draws the same grids on every run, so a failing round can be reproduced from
    // its number.
    QRandomGenerator rng(2024);
    for (int round = 0; round < 400; ++round) {
        EngineScope engine;
        const int lines = 1 + int(rng.bounded(14));
        // Column 0 holds each line's index and column 1 its key; the third column stays empty.
        SizeGrid(3, lines);
        for (int y = 0; y < lines; ++y) {
            const QString text = QString::fromUtf16(pool[rng.bounded(int(std::size(pool)))]);
            // About one key in five gets a bold code before its text, giving cells that count as
            // not empty even when their text is empty.
            const bool styled = rng.bounded(5) == 0; // a styled cell counts as not empty
            Mgr::SetCell(styled ? QStringLiteral("{$STR-ITM:FonSty\"bold\"}") + text : text, y, 1,
                         false);
            Mgr::SetCell(QString::number(y), y, 0, false); // identity of the line
        }
        const bool asNumbers = rng.bounded(2), byRegion = rng.bounded(2);
        const std::vector<int> expected = ReferenceSort(1, asNumbers, byRegion);
        // The raw texts, style codes included, are kept to prove that the whole cell moves with
        // its line.
        QStringList before;
        for (int y = 0; y < lines; ++y)
            before.append(Mgr::GetCell(y, 1, false));
        Mgr::SortArrray(1, asNumbers, byRegion);
        for (int y = 0; y < lines; ++y) {
            const int line = expected[size_t(y)];
            ASSERT_EQ(Mgr::GetCell(y, 0, true), QString::number(line))
                << "round " << round << " numbers=" << asNumbers << " region=" << byRegion
                << " keys=" << before.join(u'|').toStdString();
            // before[line] is the raw cell that started on that line, so equality shows the style
            // code travelled with the text.
            ASSERT_EQ(Mgr::GetCell(y, 1, false), before[line]);
        }
        // Only whole-column sorts are checked for a snapshot request. A region sort over a column
        // with no region requests none, as the bad-column test shows.
        if (!byRegion) {
            EXPECT_TRUE(Mgr::Doc().SnapshotRequested);
        }
    }
}

TEST(Sort, LargeRunsKeepTheExactOrder) {
    // Runs this long are sorted by their distinct keys when these are few, and in two halves on
    // two threads otherwise: the order must still be ascending with a later line above earlier
    // equal ones. Keys share long prefixes and repeat; number keys include -0 and 0, which
    // compare equal.
    const char* words[] = {"alpha",
                           "alphabet",
                           "Ødegaard",
                           "東京",
                           "alpha alpha alpha alpha",
                           "alpha alpha alpha alphb",
                           "z",
                           "-0",
                           "0",
                           "12",
                           "7.5"};
    // In the (true, 1) case no suffix is appended, so -0 and 0, and likewise 1e3 and 1000, are
    // different texts with equal numbers.
    const char* numberWords[] = {"-0", "0", "12", "7.5", "-3", "1e3", "1000"};
    QRandomGenerator rng(7);
    // Each pair is (number keys, count of suffixes). Three suffixes on the eleven words give at
    // most 33 distinct texts, and one gives the seven bare number words; both take the
    // few-distinct-keys path. With 100000 suffixes most keys are distinct.
    for (const auto& [numbers, distinct] : {std::pair{false, 3}, std::pair{true, 1},
                                            std::pair{false, 100000}, std::pair{true, 100000}}) {
        SCOPED_TRACE(testing::Message() << numbers << ' ' << distinct);
        EngineScope engine;
        const int lines = 150000;
        SizeGrid(2, lines);
        std::vector<std::pair<QString, int>> keys;
        for (int y = 0; y < lines; ++y) {
            const int suffix = int(rng.bounded(distinct));
            const QString key =
                numbers ? QString::fromUtf8(numberWords[rng.bounded(int(std::size(numberWords)))]) +
                              (distinct > 1 ? QString::number(suffix) : QString())
                        : QString::fromUtf8(words[rng.bounded(int(std::size(words)))]) +
                              QString::number(suffix);
            Mgr::SetCell(key, y, 0, false);
            Mgr::SetCell(QString::number(y), y, 1, false);
            keys.emplace_back(key, y);
        }
        // The expected order is ascending keys, compared as numbers in number mode, and the higher
        // original line first on ties. Ties are fully decided by line, so the result does not
        // depend on the sort's stability.
        std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
            if (numbers) {
                const double na = Mgr::GetPureNumber(a.first), nb = Mgr::GetPureNumber(b.first);
                if (na != nb) return na < nb;
            } else if (a.first != b.first) {
                return a.first < b.first;
            }
            return a.second > b.second;
        });
        Mgr::SortArrray(0, numbers, false);
        for (int y = 0; y < lines; ++y)
            ASSERT_EQ(Mgr::GetCell(y, 1, true), QString::number(keys[size_t(y)].second)) << y;
    }
}

TEST(Sort, Examples) {
    // Keys and expected results are comma-separated, an empty entry standing for an empty cell. In
    // number mode "2k" reads as 2000 and so ends after 9 and 10. In the region case only the run
    // c,a is sorted.
    struct Case {
        const char* keys;
        bool numbers, region;
        const char* expected;
    } cases[] = {
        {"b,A,a,B", false, false, "A,B,a,b"},
        {"10,9,2k", true, false, "9,10,2k"},
        {"x,,c,a,,q", false, true, "x,,a,c,,q"},
        {"c,,b,a", false, false, "c,,a,b"}, // an empty key is a barrier
    };
    for (const Case& c : cases) {
        EngineScope engine;
        const QStringList keys = Split(c.keys);
        SizeGrid(1, int(keys.size()));
        FillColumn(0, keys);
        Mgr::SortArrray(0, c.numbers, c.region);
        EXPECT_EQ(Column(0), Split(c.expected)) << c.keys;
    }
}

// Two equal keys swap places, because ties never stop the moving line, as in ReferenceSort.
TEST(Sort, EqualKeysSwapPlaces) {
    EngineScope engine;
    SizeGrid(2, 2);
    FillColumn(0, Split("same,same"));
    FillColumn(1, Split("first,second"));
    Mgr::SortArrray(0, false, false);
    EXPECT_EQ(Column(1), Split("second,first"));
}

TEST(Sort, BadColumnIsReported) {
    EngineScope engine;
    SizeGrid(2, 3);
    // Column 2 lies past the two columns. The sort queues DIALOGS(85) followed by " E7" as its
    // first message and requests no snapshot.
    Mgr::SortArrray(2, false, false);
    EXPECT_EQ(engine.Queue().Slots()[0].Text, DIALOGS(85) + QStringLiteral(" E7"));
    EXPECT_FALSE(engine.Doc().SnapshotRequested);
    Mgr::SortArrray(0, false, true); // no region at all: nothing is requested
    EXPECT_FALSE(engine.Doc().SnapshotRequested);
}

} // namespace
