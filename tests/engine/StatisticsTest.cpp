/*
 * Checks the grid statistics. CountGrid counts empty cells and rows. CountText counts blanks, word
 * ends, characters and digit runs. CountAll returns both as a pair, counting the text in two
 * halves, and StatisticLines formats the results; the file size helpers are checked too. Every
 * count reads a GridSnapshot, so it sees the grid as it was when the snapshot was taken. The last
 * two tests hold the split and fast text counts to a character-by-character reference.
 */
#include "engine/analysis/Statistics.h"
#include "GridFixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace tabrino;
using namespace tabrino::test;

namespace {

TEST(Statistics, NewDocument) {
    EngineScope engine;
    // A fresh document has 8 columns by 1728 rows, which is 13824 cells, all empty.
    const auto [g, t] = CountAll(Mgr::Doc().Cells.Snapshot());
    const char* expected[] = {"Total Rows: 1728",   "Total Colons: 8",    "Empty Rows: 1728",
                              "Total Cells: 13824", "Empty Cells: 13824", "Total Spaces: 0",
                              "Total Words:0",      "Total Characters:0", "Total Numbers:0",
                              "Storage Used: NaN"};
    // The third argument is written as given after "Storage Used: ". The labels differ in spacing
    // after the colon ("Total Words:0"), and every line must match exactly.
    const QStringList lines = StatisticLines(g, t, QStringLiteral("NaN"));
    ASSERT_EQ(lines.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(lines[i], QString::fromLatin1(expected[i]));
    EXPECT_EQ(g.PercentFilled(), 0);
}

TEST(Statistics, CountingRules) {
    struct Case {
        // Points are {X, Y} while SetCell takes the row first, so {0, 1} is column 0 of the second
        // row. spc counts blanks, wrd counts blanks directly after a non-blank in the same text,
        // caract counts UTF-16 units, and nrs counts digit runs closed by a non-digit.
        std::vector<std::pair<TPoint, const char16_t*>> cells;
        qint64 spc, wrd, caract, nrs;
    } cases[] = {
        {{{{0, 0}, u"hello world"}}, 1, 1, 11, 0},
        {{{{0, 0}, u"12 apples"}, {{0, 1}, u"7"}}, 1, 1, 10, 1},
        {{{{0, 0}, u"3"}, {{5, 3}, u"x"}}, 0, 0, 2, 1},    // the run ends at the next text
        {{{{0, 0}, u"12"}, {{1, 0}, u"34a"}}, 0, 0, 5, 1}, // and carries across cells
        {{{{0, 0}, u" a  b "}}, 4, 2, 6, 0},               // a leading blank is no word end
        {{{{0, 0}, u"Łódź 東京 9 €"}}, 3, 3, 11, 1},       // non-Latin-1 texts count alike
        {{{{0, 0}, u"\U0001F600 1x"}}, 1, 1, 5, 1},        // a surrogate pair is two characters
    };
    // Traces: "12 apples" then "7" is 10 characters with one closed run, since "7" ends all text
    // and stays open. " a  b " has blanks at 0, 2, 3 and 5 but word ends only after a and b. "Łódź
    // 東京 9 €" is 4+1+2+1+1+1+1 = 11 characters.
    for (const Case& c : cases) {
        EngineScope engine;
        for (const auto& [at, text] : c.cells)
            Mgr::SetCell(QString::fromUtf16(text), at.Y, at.X, false);
        const TextCounts t = CountText(Mgr::Doc().Cells.Snapshot());
        const QString first = QString::fromUtf16(c.cells[0].second);
        EXPECT_EQ(t.spc, c.spc) << first.toStdString();
        EXPECT_EQ(t.wrd, c.wrd) << first.toStdString();
        EXPECT_EQ(t.caract, c.caract) << first.toStdString();
        EXPECT_EQ(t.nrs, c.nrs) << first.toStdString();
    }
}

TEST(Statistics, GridCountIgnoresStyles) {
    EngineScope engine;
    Mgr::SetCell(QStringLiteral("hello world"), 0, 0, false);
    Mgr::SetCell(QStringLiteral("{$STR-ITM:FonSty\"bold\"}"), 5, 3, false);
    const GridCounts g = CountGrid(Mgr::Doc().Cells.Snapshot());
    // The bold code at row 5, column 3 has no text and counts as empty here, unlike in the sort's
    // region test. Only "hello world" fills a cell and a row: 13824 - 1 and 1728 - 1.
    EXPECT_EQ(g.ecells, 13823);
    EXPECT_EQ(g.erows, 1727);
    EXPECT_EQ(g.PercentFilled(), 1);
}

TEST(Statistics, FileSizes) {
    // The C locale fixes the decimal point for the size texts. It is set back to C at the end so
    // later tests do not inherit German.
    QLocale::setDefault(QLocale::c());
    QTemporaryDir dir;
    // Units step by 1024. 1048575 bytes still show as 1023 KB, and 1610612736, which is 1.5 ×
    // 1024³, shows one decimal.
    const qint64 sizes[] = {1023, 1024, 1048575, 1048576, 1073741824, 1610612736};
    const char* texts[] = {"1023 B", "1 KB", "1023 KB", "1 MB", "1 GB", "1.5 GB"};
    for (size_t i = 0; i < std::size(sizes); ++i) {
        const QString path = dir.filePath(QString::number(i));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(sizes[i])); // sparse: no real disk use
        f.close();
        EXPECT_EQ(Mgr::FileSize(path), sizes[i]);
        EXPECT_EQ(Mgr::FileSizeInStr(path), QString::fromLatin1(texts[i]));
    }
    // A missing file gives the text "NaN", and an empty path gives a size of -1.
    EXPECT_EQ(Mgr::FileSizeInStr(dir.filePath(QStringLiteral("missing"))), QStringLiteral("NaN"));
    EXPECT_EQ(Mgr::FileSize(QString()), -1);
    QLocale::setDefault(QLocale(QLocale::German));
    // File "5" is the 1.5 GB one; only the decimal separator follows the locale.
    EXPECT_EQ(Mgr::FileSizeInStr(dir.filePath(QStringLiteral("5"))), QStringLiteral("1,5 GB"));
    QLocale::setDefault(QLocale::c());
}

TEST(Statistics, CountsASnapshotWhileTheGridChanges) {
    EngineScope engine;
    Mgr::SetCell(QStringLiteral("a b"), 0, 0, false);
    const GridSnapshot snap = Mgr::Doc().Cells.Snapshot();
    Mgr::SetCell(QStringLiteral("a b c d"), 0, 0, false);
    // The snapshot was taken before the change, so its count still sees the single blank of "a b",
    // not the three of "a b c d".
    EXPECT_EQ(CountText(snap).spc, 1);
}

} // namespace

namespace {

// The parallel count joins two halves; digit runs crossing the middle must count once.
TEST(Statistics, SplitCountEqualsSingleCount) {
    // The pool puts digits at the starts and ends of texts and includes blank and empty cells.
    // Digit runs therefore often span the place where the grid is cut in two.
    const char16_t* pool[] = {u"", u"1", u"22", u"a", u" ", u"3 b", u"x4", u"55 ", u"é6"};
    QRandomGenerator rng(99);
    for (int round = 0; round < 200; ++round) {
        EngineScope engine;
        SizeGrid(2, 1 + int(rng.bounded(7)));
        for (int y = 0; y < Mgr::ArraySize().Y; ++y)
            for (int x = 0; x < 2; ++x)
                Mgr::SetCell(QString::fromUtf16(pool[rng.bounded(int(std::size(pool)))]), y, x,
                             false);
        const GridSnapshot snap = Mgr::Doc().Cells.Snapshot();
        const TextCounts single = CountText(snap);
        // The second member of CountAll is the text count joined from the two halves.
        const TextCounts split = CountAll(snap).second;
        ASSERT_EQ(split.nrs, single.nrs) << round;
        ASSERT_EQ(split.wrd, single.wrd) << round;
        ASSERT_EQ(split.caract, single.caract) << round;
    }
}

// The text count looks at whole lines sixteen bytes at a time; it must count exactly as reading
// every text character by character does: in Latin-1 and UTF-8 lines, with blanks and digits at
// the starts of cells, runs carried across cells and lines, and lines longer than its counters
// hold before they are summed (4,080 bytes).
TEST(Statistics, TextCountEqualsCountingEachCharacter) {
    // The two repeated texts are 5000 and 4800 characters long, past the 4080 bytes the comment
    // names.
    const QString pool[] = {QString(),
                            QStringLiteral(" "),
                            QStringLiteral("  "),
                            QStringLiteral("7"),
                            QStringLiteral("x"),
                            QStringLiteral(" 5"),
                            QStringLiteral("12 apples and 3 pears  "),
                            QStringLiteral(" leading blank, then words"),
                            QStringLiteral("0123456789012345678901234567890"),
                            QStringLiteral("a1b22c333 4444 "),
                            QStringLiteral("Müller Ødegaard 42 "),
                            QStringLiteral("Łódź 東京 9 € 10"),
                            QString::fromUtf16(u"😀 1x 😀😀 22"),
                            QStringLiteral("12 a ").repeated(1000),
                            QStringLiteral("3é  ").repeated(1200)};
    QRandomGenerator rng(7);
    for (int round = 0; round < 300; ++round) {
        EngineScope engine;
        const int columns = 1 + int(rng.bounded(6)), lines = 1 + int(rng.bounded(5));
        SizeGrid(columns, lines);
        QStringList texts; // in reading order
        for (int y = 0; y < lines; ++y)
            for (int x = 0; x < columns; ++x) {
                const QString& text = pool[rng.bounded(int(std::size(pool)))];
                Mgr::SetCell(text, y, x, false);
                texts.append(text);
            }
        // A run is counted when a non-digit follows it, with inRun carried across cells and lines.
        // A blank ends a word only when the character before it in the same text is not a blank,
        // so a blank opening a cell never ends a word. Characters are UTF-16 units, so each emoji
        // counts twice.
        TextCounts expected;
        bool inRun = false;
        for (const QString& text : texts)
            for (qsizetype j = 0; j < text.size(); ++j) {
                const bool digit = text[j] >= u'0' && text[j] <= u'9';
                ++expected.caract;
                if (inRun && !digit) ++expected.nrs;
                inRun = digit;
                if (text[j] != u' ') continue;
                ++expected.spc;
                if (j > 0 && text[j - 1] != u' ') ++expected.wrd;
            }
        const GridSnapshot snap = Mgr::Doc().Cells.Snapshot();
        // Both the single-pass count and the split count must equal the reference.
        for (const TextCounts& t : {CountText(snap), CountAll(snap).second}) {
            ASSERT_EQ(t.spc, expected.spc) << round;
            ASSERT_EQ(t.wrd, expected.wrd) << round;
            ASSERT_EQ(t.caract, expected.caract) << round;
            ASSERT_EQ(t.nrs, expected.nrs) << round;
        }
    }
}

} // namespace
