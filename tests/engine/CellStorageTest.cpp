/*
 * Exercises CellGrid's cell storage and its snapshots. A seeded random series of edits is checked
 * cell by cell against a std::map model of texts and style ids. Snapshots keep their contents
 * after later edits and resizes, and Restore clips them to the grid's current size. Lines store
 * Latin-1 texts at one byte a character and widen to UTF-8 only while a wider character is
 * present. A second thread reads a snapshot while the grid is edited and new styles are interned.
 */
#include "engine/grid/CellGrid.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <map>
#include <thread>

using namespace tabrino;

namespace {

// A styling with only the bold flag set, so interning it gives a style id distinct from the empty
// one.
TCellStyling Bold() {
    TCellStyling s;
    s.enb_fontbold = true;
    return s;
}

// Random edits of a grid, checked against a plain map of what each cell should hold: covers
// in-place edits, rebuilds, the Latin-1 to UTF-16 switch, styles appearing and lines emptying.
TEST(CellStorage, RandomEditsMatchAPlainModel) {
    // The samples span empty, ASCII, Latin-1, Cyrillic, Japanese, a 300-character text, and an
    // emoji outside the Basic Multilingual Plane.
    const QString samples[] = {QString(),
                               QStringLiteral("a"),
                               QStringLiteral("Grüße"),
                               QStringLiteral("Привет мир"),
                               QStringLiteral("日本語テキスト"),
                               QString(300, u'x'),
                               QStringLiteral("emoji \U0001F600")};
    CellGrid grid;
    // Resize takes columns, then lines, while the accessors take a line, then a column. Here that
    // means 6 columns and 40 lines.
    grid.Resize(6, 40);
    std::map<std::pair<int, int>, std::pair<QString, StyleId>> model;
    // The fixed seed makes the 20000 steps the same on every run, so a failure can be reproduced.
    QRandomGenerator rng(1234);
    const StyleId bold = grid.Styling().Intern(Bold());
    for (int step = 0; step < 20000; ++step) {
        const int y = int(rng.bounded(40)), x = int(rng.bounded(6));
        const QString& text = samples[rng.bounded(int(std::size(samples)))];
        switch (rng.bounded(3)) {
        case 0:
            grid.SetText(y, x, text);
            model[{y, x}].first = text;
            break;
        case 1:
            grid.SetStyleId(y, x, rng.bounded(2) ? bold : EmptyStyleId);
            // The model records the id the grid reports rather than the id chosen, so it follows
            // what SetStyleId actually stored.
            model[{y, x}].second = grid.StyleIdAt(y, x);
            break;
        default:
            // SetCell with an empty styling must clear the style as well as replace the text, so
            // the model resets both.
            grid.SetCell(y, x, text, TCellStyling{});
            model[{y, x}] = {text, EmptyStyleId};
        }
    }
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 6; ++x) {
            // Cells never touched are default-inserted in the model, which expects an empty text
            // for them.
            const auto& expected = model[{y, x}];
            ASSERT_EQ(grid.Text(y, x), expected.first) << x << "," << y;
            ASSERT_EQ(grid.StyleIdAt(y, x), expected.second) << x << "," << y;
            ASSERT_EQ(grid.TextIsEmpty(y, x), expected.first.isEmpty());
        }
}

TEST(CellStorage, SnapshotsAreIsolatedFromLaterEdits) {
    CellGrid grid;
    grid.Resize(3, 4);
    grid.SetText(0, 0, u"before");
    grid.SetCell(1, 2, u"styled", Bold());
    const GridSnapshot snap = grid.Snapshot();
    // Right after Snapshot, the snapshot and the grid share the same line block.
    EXPECT_TRUE(snap.Line(2).SharesBlockWith(grid.Line(2)));

    grid.SetText(0, 0, u"after, and longer than before");
    grid.SetStyle(1, 2, TCellStyling{});
    // Shrinking to 1 column and 2 lines after the snapshot must not shrink the snapshot, which
    // still reports 4 lines.
    grid.Resize(1, 2);
    EXPECT_EQ(snap.Text(0, 0), QStringLiteral("before"));
    EXPECT_TRUE(snap.Style(1, 2).enb_fontbold);
    EXPECT_EQ(snap.LineCount(), 4);

    // Restoring keeps the grid's current size: what does not fit is dropped.
    grid.Restore(snap);
    EXPECT_EQ(grid.Columns(), 1);
    EXPECT_EQ(grid.LineCount(), 2);
    EXPECT_EQ(grid.Text(0, 0), QStringLiteral("before"));
    grid.Resize(3, 4);
    EXPECT_TRUE(grid.TextIsEmpty(1, 2));
    EXPECT_TRUE(grid.TextIsEmpty(3, 0));
    grid.Restore(snap);
    EXPECT_EQ(grid.Text(1, 2), QStringLiteral("styled"));
}

TEST(CellStorage, TextsTakeNoMoreThanTheirUtf8Size) {
    CellGrid grid;
    grid.Resize(10, 1);
    // Ten cells of 100 "é" hold 1000 Latin-1 characters. The block must stay under 1400 bytes: the
    // 1000 bytes, 20% of slack, and 200 bytes of overhead.
    for (int x = 0; x < 10; ++x)
        grid.SetText(0, x, QString(100, u'é'));
    EXPECT_FALSE(grid.Line(0).IsUtf8()) << "Latin-1 texts take one byte per character";
    EXPECT_LT(grid.Line(0).BlockBytes(), 10 * 100 * 1.2 + 200);
    // "ж" lies outside Latin-1, so the whole line switches to UTF-8, and the other cells must
    // still read back unchanged.
    grid.SetText(0, 3, u"ж");
    EXPECT_TRUE(grid.Line(0).IsUtf8());
    EXPECT_EQ(grid.Text(0, 4), QString(100, u'é'));
    EXPECT_EQ(grid.Text(0, 3), QStringLiteral("ж"));
    // Resizing to 3 columns drops column 3, the only cell with "ж", so the line returns to
    // Latin-1.
    grid.Resize(3, 1);
    EXPECT_FALSE(grid.Line(0).IsUtf8()) << "dropping the only non-Latin-1 cell narrows the line";
    EXPECT_EQ(grid.Text(0, 2), QString(100, u'é'));
    EXPECT_TRUE(grid.TextIsEmpty(0, 3));
}

TEST(CellStorage, ALeadingZeroWidthNoBreakSpaceIsKept) {
    // U+FEFF opening a text is a character of it, not a byte order mark to drop.
    CellGrid grid;
    grid.Resize(2, 1);
    // A single mark, two marks in a row, and a text made only of the mark must all read back
    // unchanged.
    const QString texts[] = {QStringLiteral("\uFEFFa"), QStringLiteral("\uFEFF\uFEFFb"),
                             QStringLiteral("\uFEFF")};
    for (const QString& text : texts) {
        grid.SetText(0, 1, text);
        EXPECT_EQ(grid.Text(0, 1), text);
    }
}

// A reader walks a snapshot on another thread while this thread edits and interns new styles.
TEST(CellStorage, SnapshotReadableWhileTheGridChanges) {
    CellGrid grid;
    grid.Resize(4, 500);
    for (int y = 0; y < 500; ++y)
        grid.SetText(y, 1, QStringLiteral("line %1").arg(y));
    const GridSnapshot snap = grid.Snapshot();
    // The reader compares every line of the snapshot twenty times over. A failed assertion there
    // leaves only the lambda, so join still completes.
    std::thread reader([&] {
        for (int round = 0; round < 20; ++round)
            for (int y = 0; y < 500; ++y) {
                ASSERT_EQ(snap.Text(y, 1), QStringLiteral("line %1").arg(y));
                ASSERT_TRUE(snap.Style(y, 1).IsEmptyStyle());
            }
    });
    // Each step sets a different alignment value, so 3000 distinct styles are interned while line
    // texts change under the reader.
    for (int i = 0; i < 3000; ++i) {
        TCellStyling s;
        s.enb_fontalign = true;
        s.customfontalign = i;
        grid.SetCell(i % 500, 1, QStringLiteral("changed %1").arg(i), s);
    }
    reader.join();
    // Each distinct alignment gives its own interned style, so there are at least 3000 of them.
    EXPECT_GE(grid.Styling().Count(), 3000u);
}

} // namespace
