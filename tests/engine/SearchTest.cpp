/*
 * Tests the text searches over the grid. ItemSearch lists cells whose lower-cased text holds the
 * lower-cased query, in row-major order, each flagged when the lowered text equals the query.
 * LowerCaseMatcher and FindCells must lower text from its stored bytes in both Latin-1 and UTF-8
 * lines. TextSearchRunner searches in the background and hands its result through the
 * application's event loop. WindowSearch moves the view's top line from match to match. Each test
 * builds its own EngineScope, so grid contents last only within it.
 */
#include "engine/analysis/Search.h"
#include "GridFixtures.h"
#include "engine/analysis/SearchRunner.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRandomGenerator>

using namespace tabrino;
using namespace tabrino::test;

namespace {

// SetCell takes the row before the column: ("unsaved", 3, 5) lands at TPoint{5, 3}. The expected
// list is ordered by row, then column, and only "Sav" is identical, since "sav" equals its lower
// case.
TEST(Search, TextSearchListsLowerCasedMatchesInOrder) {
    EngineScope engine;
    Mgr::SetCell(QStringLiteral("unsaved"), 3, 5, false);
    Mgr::SetCell(QStringLiteral("Save"), 1, 7, false);
    Mgr::SetCell(QStringLiteral("Sav"), 3, 0, false);
    Mgr::SetCell(QStringLiteral("nope"), 0, 0, false);
    const auto matches = ItemSearch(Mgr::Doc().Cells.Snapshot(), QStringLiteral("sav"));
    const std::vector<TSearchMatch> expected = {{{7, 1}, QStringLiteral("Save"), false},
                                                {{0, 3}, QStringLiteral("Sav"), true},
                                                {{5, 3}, QStringLiteral("unsaved"), false}};
    EXPECT_EQ(matches, expected);
    // An empty query gives no matches at all rather than matching every cell.
    EXPECT_TRUE(ItemSearch(Mgr::Doc().Cells.Snapshot(), QString()).empty());
}

// `identical` means the lowered text equals the lowered query. The query is lowered too, which is
// why "ASCII" finds "plain ascii". Since "straße" and "strasse" differ, the ß case is not found.
TEST(Search, LowerCaseMatchingAcrossStorageForms) {
    struct Case {
        const char16_t* text;
        const char16_t* query;
        bool found, identical;
    } cases[] = {
        {u"MÜLLER & Co", u"müller", true, false}, // Latin-1 line
        {u"ÉCOLE", u"école", true, true},
        {u"Müller 東京", u"müller", true, false}, // UTF-8 line
        {u"ŁÓDŹ", u"łódź", true, true},
        {u"abc", u"ł", false, false},
        {u"ÀB", u"àb", true, true},
        {u"plain ascii", u"ASCII", true, false},
        {u"Straße", u"STRASSE", false, false}, // lower-casing, not case folding
    };
    for (const Case& c : cases) {
        LineRef line;
        line.SetText(0, QString::fromUtf16(c.text));
        // The same text in a line that is stored as UTF-8 for another cell's sake.
        LineRef wide = line;
        wide.SetText(1, u"東");
        const LowerCaseMatcher matcher(QString::fromUtf16(c.query));
        for (const LineRef* l : {&line, &wide}) {
            bool identical = false;
            EXPECT_EQ(matcher.Matches(*l, 0, &identical), c.found)
                << QString::fromUtf16(c.text).toStdString() << " utf8=" << l->IsUtf8();
            EXPECT_EQ(identical, c.identical) << QString::fromUtf16(c.text).toStdString();
        }
    }
}

// Texts are lowered from their stored bytes, not through QString: every character must come out
// as QString::toLower makes it, in a Latin-1 line and in a UTF-8 line, in the line-at-once search
// and the cell-by-cell one.
TEST(Search, EveryCharacterLowersAsQtLowersIt) {
    // Characters up to U+00FF go into latin1 and the rest into all. Surrogate code points are
    // skipped because they are not characters by themselves.
    QString latin1, all;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c < 0xE000) continue;
        (c < 0x100 ? latin1 : all) += QString::fromUcs4(&c, 1);
    }
    // With latin1 in front, `all` holds every character, while `latin1` alone stays storable as
    // Latin-1.
    all.prepend(latin1);
    for (const QString& text : {latin1, all}) {
        EngineScope engine;
        SizeGrid(2, 1);
        Mgr::Doc().Cells.SetText(0, 1, text);
        // The line must be stored as UTF-8 exactly for the text that goes beyond latin1.
        ASSERT_EQ(Mgr::Doc().Cells.Line(0).IsUtf8(), text.size() > latin1.size());
        // The text is used as its own query, so any character lowered differently from
        // QString::toLower would break the match or the identical flag.
        const LowerCaseMatcher matcher(text);
        bool identical = false;
        EXPECT_TRUE(matcher.Matches(Mgr::Doc().Cells.Line(0), 1, &identical));
        EXPECT_TRUE(identical);
        const auto hits = FindCells(Mgr::Doc().Cells.Snapshot(), text);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].CellPosition, (TPoint{1, 0}));
        EXPECT_TRUE(hits[0].identical);
    }
}

// The text search skips lines that do not hold two ASCII bytes of the query in their stored
// form; that is sound only while no character but the ASCII letters, U+0130 ('i' and a dot) and
// the Kelvin sign ('k') lowers to something holding an ASCII character.
TEST(Search, OnlyTwoCharactersBeyondAsciiLowerToAscii) {
    // Only the UTF-16 units below 0x80 of each lowered result are checked. U+0130 lowers to 'i'
    // followed by U+0307, whose 'i' is allowed here.
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c < 0xE000) continue;
        for (const QChar l : QString::fromUcs4(&c, 1).toLower()) {
            if (l.unicode() >= 0x80) continue;
            ASSERT_TRUE((c == 0x130 && l == u'i') || (c == 0x212A && l == u'k')) << int(c);
        }
    }
}

// A QCoreApplication is needed because results are handed over through its event loop, with &app
// as the receiver.
TEST(Search, TextSearchRunnerDeliversOnlyTheLatestSearch) {
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    EngineScope engine;
    SizeGrid(4, 20000);
    for (int y = 0; y < 20000; ++y)
        Mgr::SetCell(QStringLiteral("row %1").arg(y), y, 1, false);
    TextSearchRunner runner;
    std::vector<std::vector<TSearchMatch>> delivered;
    runner.Start(QStringLiteral("row"), &app, [&](auto m) { delivered.push_back(std::move(m)); });
    // The second Start comes straight after the first, so the first search is replaced before it
    // can deliver.
    runner.Start(QStringLiteral("row 1999"), &app,
                 [&](auto m) { delivered.push_back(std::move(m)); });
    runner.Wait();
    // Wait returns once the work is done, but the callback only runs when the queued events are
    // processed.
    QCoreApplication::processEvents();
    ASSERT_EQ(delivered.size(), 1u);
    // The 11 matches are "row 1999" and "row 19990" through "row 19999". The first is at row 1999,
    // column 1.
    ASSERT_EQ(delivered[0].size(), 11u); // 1999 and 19990..19999
    EXPECT_EQ(delivered[0][0].CellPosition, (TPoint{1, 1999}));
}

// Find runs one step and returns CurrentMinLine, the view's top line after that step.
struct WindowFixture {
    EngineScope Engine;
    WindowSearch Search;
    WindowSearchOptions Options;
    WindowFixture() { Options.Query = QStringLiteral("hit"); }
    int Find() {
        Search.FindNow(Options);
        return Mgr::View().CurrentMinLine;
    }
};

TEST(Search, WindowSearchStepsDownFromTheLineBelowTheTop) {
    WindowFixture f;
    for (int y : {0, 5, 40, 90})
        Mgr::SetCell(QStringLiteral("a hit"), y, 2, false);
    EXPECT_EQ(f.Find(), 5);
    EXPECT_EQ(f.Find(), 40);
    EXPECT_EQ(f.Find(), 90);
    EXPECT_EQ(Mgr::View().vpos, 0);
    // With no further match the top stays put, and the no-results message is queued in slot 0.
    EXPECT_EQ(f.Find(), 90) << "no further match";
    EXPECT_EQ(f.Engine.Queue().Slots()[0].Text,
              QStringLiteral("The search query lead to no results."));

    f.Options.Down = false; // upward: lines 0 to CurrentMinLine + 1, in increasing order
    EXPECT_EQ(f.Find(), 0);
}

TEST(Search, MatchInTheLastScreenfulScrollsToTheEnd) {
    WindowFixture f;
    Mgr::SetCell(QStringLiteral("hit"), 1725, 0, false);
    // The match lands in the last screenful, so the top stops at 1716 and vpos carries the rest:
    // 1716 + 9 = 1725.
    EXPECT_EQ(f.Find(), 1716);
    EXPECT_EQ(Mgr::View().vpos, 9);
}

TEST(Search, WhereAndExactReplica) {
    WindowFixture f;
    Mgr::ArraySize() = {8, 1728};
    Mgr::GridSettings().Sheet.Colons = 5;
    // Only five columns are shown after SetArrayLimits, so column 6 is outside the default search.
    Mgr::SetArrayLimits();
    Mgr::SetCell(QStringLiteral("hit"), 3, 6, false); // not shown: "Entire Database" skips it
    Mgr::SetCell(QStringLiteral("HIT"), 7, 2, false);
    Mgr::SetCell(QStringLiteral("hit"), 9, 3, false);
    // "HIT" at row 7 matches because the comparison is case-insensitive; ExactReplica then skips
    // it and finds the exact "hit" at row 9.
    EXPECT_EQ(f.Find(), 7);
    f.Options.ExactReplica = true;
    // The top is reset before each search so every option set searches from the start again.
    Mgr::View().CurrentMinLine = 0;
    EXPECT_EQ(f.Find(), 9);
    f.Options.ExactReplica = false;
    Mgr::View().CurrentMinLine = 0;
    f.Options.Where = SearchWhere::Colon;
    f.Options.ChosenColumn = 3;
    EXPECT_EQ(f.Find(), 9);
    Mgr::View().CurrentMinLine = 0;
    f.Options.Where = SearchWhere::UpToColon;
    f.Options.ChosenColumn = 2;
    EXPECT_EQ(f.Find(), 7);
    f.Options.Where = SearchWhere::Colon;
    f.Options.ChosenColumn = 6; // a column of the array beyond the shown ones
    Mgr::View().CurrentMinLine = 0;
    // An explicitly chosen column is searched even though it is not shown, which finds row 3.
    EXPECT_EQ(f.Find(), 3);
}

TEST(Search, LoopWrapsOnceAndRestoresTheView) {
    WindowFixture f;
    f.Options.Loop = true;
    Mgr::SetCell(QStringLiteral("hit"), 10, 0, false);
    Mgr::View().CurrentMinLine = 100;
    EXPECT_EQ(f.Find(), 10) << "the wrapped pass finds the match above";
    EXPECT_FALSE(f.Search.State.LoopWrapped);

    Mgr::SetCell(QString(), 10, 0, false);
    Mgr::View().CurrentMinLine = 100;
    EXPECT_EQ(f.Find(), 100) << "nothing anywhere: the view returns";
    EXPECT_EQ(f.Engine.Queue().Slots()[0].Text,
              QStringLiteral("The search query lead to no results."));
    // Even with the wrap, the no-results message is queued only once.
    EXPECT_TRUE(f.Engine.Queue().Slots()[1].Text.isEmpty()) << "queued once";
}

TEST(Search, LoopOnTheOnlyMatchInTheLastScreenfulEnds) {
    WindowFixture f;
    f.Options.Loop = true;
    Mgr::SetCell(QStringLiteral("hit"), 1725, 0, false);
    EXPECT_EQ(f.Find(), 1716);
    // The restart from the top lands on the same match, so the top and vpos both repeat.
    EXPECT_EQ(f.Find(), 1716) << "the restart from the top finds it again and reports it";
    EXPECT_EQ(Mgr::View().vpos, 9);
}

TEST(Search, EmptyQueryDoesNothingAndCancelStops) {
    WindowFixture f;
    f.Options.Query.clear();
    Mgr::View().CurrentMinLine = 7;
    // An empty query leaves the top where it was and queues no message.
    EXPECT_EQ(f.Find(), 7);
    EXPECT_TRUE(f.Engine.Queue().Slots()[0].Text.isEmpty());
    f.Options.Query = QStringLiteral("x");
    f.Search.State.SearchCancel = true;
    // A cancel flag that is already set makes the search return Cancelled at once, without a
    // message, and the flag is cleared afterwards.
    EXPECT_EQ(f.Search.FindNow(f.Options).What, WindowSearchOutcome::Cancelled);
    EXPECT_TRUE(f.Engine.Queue().Slots()[0].Text.isEmpty());
    EXPECT_FALSE(f.Search.State.SearchCancel);
}

} // namespace

namespace {

// The line-at-once search must find exactly what lower-casing every text finds.
TEST(Search, TextSearchAgreesWithPlainLowerCasing) {
    // The pool mixes ASCII, Latin-1 and wider texts with characters whose lower case is longer in
    // UTF-16 (İ) or in UTF-8 (Ⱥ), the Kelvin sign, and a titlecase letter.
    const char16_t* pool[] = {u"",
                              u"Müller",
                              u"MÜLLER x",
                              u"ab",
                              u"AB cd",
                              u"東京 ab",
                              u"bab",
                              u"a",
                              u"b",
                              u"İi",
                              u"K",
                              u"ǅ",
                              u"éA",
                              u"xÉaBy",
                              u"łódź AB",
                              u"ümü",
                              u"A LONGER TEXT OF ASCII, THEN MÜLLER",
                              u"ȺȺ ab ȺȺ ab Ⱥ K ÉCOLE",
                              u"\u212Aab",
                              u"\u0130AB",
                              u"ÞßX ÿ"}; // ß and ÿ differ in bit 0x20 alone; Þ lowers to þ
    const char16_t* queries[] = {u"ab",  u"müller",    u"b", u"i", u"k",    u"ǆ",
                                 u"éa",  u"ü",         u"ł", u"a", u"ⱥ ab", u"ascii, then m",
                                 u"kab", u"i\u0307ab", u"ÿ", u"þß"};
    // A fixed seed makes all 150 rounds repeat exactly from run to run.
    QRandomGenerator rng(5);
    for (int round = 0; round < 150; ++round) {
        EngineScope engine;
        SizeGrid(4, 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 4; ++x)
                Mgr::SetCell(QString::fromUtf16(pool[rng.bounded(int(std::size(pool)))]), y, x,
                             false);
        const QString query = QString::fromUtf16(queries[rng.bounded(int(std::size(queries)))]);
        std::vector<TSearchMatch> expected;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 4; ++x) {
                const QString text = Mgr::GetCell(y, x, true);
                const QString lowered = text.toLower();
                // The expected list is built with QString::toLower on both sides. It follows the
                // same row-major order as ItemSearch and marks a match identical when the whole
                // lowered text equals the lowered query.
                if (lowered.contains(query.toLower()))
                    expected.push_back({{x, y}, text, lowered == query.toLower()});
            }
        ASSERT_EQ(ItemSearch(Mgr::Doc().Cells.Snapshot(), query), expected)
            << round << " " << query.toStdString();
    }
}

} // namespace
