// tabrino-cli's sort, stats and search, driven as scripts drive them.
#include "CliProcess.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using tabrino::test::Cli;
using CliRun = tabrino::test::CliResult;

// A document whose column 0 holds pear, Apple, apple pie and column 1 holds 10, 9, 2k.
struct Fixture {
    // Each Fixture gets its own temporary directory, which every Cli call uses as its working
    // directory, so the relative document names resolve there.
    QTemporaryDir Dir;
    Fixture() {
        // One run sets all six cells and saves them; the "\t" in the C++ literal puts a real tab
        // inside cell [0, 2].
        const CliRun r = Cli({QStringLiteral("run"), QStringLiteral("doc.tabrino"),
                              QStringLiteral("-c"), QStringLiteral("setcell 0 0 pear"),
                              QStringLiteral("-c"), QStringLiteral("setcell 0 1 Apple"),
                              QStringLiteral("-c"), QStringLiteral("setcell 0 2 apple\tpie"),
                              QStringLiteral("-c"), QStringLiteral("setcell 1 0 10"),
                              QStringLiteral("-c"), QStringLiteral("setcell 1 1 9"),
                              QStringLiteral("-c"), QStringLiteral("setcell 1 2 2k"),
                              QStringLiteral("--save"), QStringLiteral("doc.tabrino")},
                             Dir.path());
        // EXPECT rather than ASSERT, since fatal assertions cannot be used in a constructor; a
        // failed setup still shows its standard error.
        EXPECT_EQ(r.Status, 0) << r.Err.toStdString();
    }
    // Reads one cell back through getcell; trimming removes the trailing newline, leaving the form
    // [x, y] = "text".
    QString Cell(const QString& doc, int x, int y) {
        const CliRun r = Cli({QStringLiteral("run"), doc, QStringLiteral("-c"),
                              QStringLiteral("getcell %1 %2").arg(x).arg(y)},
                             Dir.path());
        return r.Out.trimmed();
    }
};

TEST(CliAnalysis, SortsByTextOrNumberAndWrites) {
    Fixture f;
    // Every sort writes to out.tabrino, so each check reads the result of the sort just before it.
    const auto sort = [&](QStringList extra) {
        return Cli(QStringList{QStringLiteral("sort"), QStringLiteral("doc.tabrino"),
                               QStringLiteral("--save"), QStringLiteral("out.tabrino")} +
                       extra,
                   f.Dir.path());
    };
    // Text order puts "Apple" first and "pear" last, with "apple\tpie" between them.
    EXPECT_EQ(sort({QStringLiteral("--column"), QStringLiteral("0")}).Status, 0);
    EXPECT_EQ(f.Cell(QStringLiteral("out.tabrino"), 0, 0), QStringLiteral("[0, 0] = \"Apple\""));
    EXPECT_EQ(f.Cell(QStringLiteral("out.tabrino"), 0, 2), QStringLiteral("[0, 2] = \"pear\""));
    // With --numbers, column 1 becomes 9, 10, 2k, so "2k" sorts after the plain numbers.
    EXPECT_EQ(
        sort({QStringLiteral("--column"), QStringLiteral("1"), QStringLiteral("--numbers")}).Status,
        0);
    EXPECT_EQ(f.Cell(QStringLiteral("out.tabrino"), 1, 0), QStringLiteral("[1, 0] = \"9\""));
    EXPECT_EQ(f.Cell(QStringLiteral("out.tabrino"), 1, 2), QStringLiteral("[1, 2] = \"2k\""));

    // A column outside the document is a failed sort with exit status 1 and message E7.
    const CliRun bad = sort({QStringLiteral("--column"), QStringLiteral("8")});
    EXPECT_EQ(bad.Status, 1);
    EXPECT_TRUE(
        bad.Err.contains(QStringLiteral("Attempted to sort, but the parameter was incorrect. E7")));
    // A non-numeric column and a missing --save are refused while the arguments are parsed, with
    // exit status 2 instead of 1.
    EXPECT_EQ(
        Cli({QStringLiteral("sort"), QStringLiteral("doc.tabrino"), QStringLiteral("--column"),
             QStringLiteral("x"), QStringLiteral("--save"), QStringLiteral("o.tabrino")},
            f.Dir.path())
            .Status,
        2);
    EXPECT_EQ(Cli({QStringLiteral("sort"), QStringLiteral("doc.tabrino"),
                   QStringLiteral("--column"), QStringLiteral("0")},
                  f.Dir.path())
                  .Status,
              2)
        << "--save is required";
}

TEST(CliAnalysis, StatsPrintsTheWindowsLines) {
    Fixture f;
    const CliRun r = Cli({QStringLiteral("stats"), QStringLiteral("doc.tabrino")}, f.Dir.path());
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    // Blank lines are dropped before indexing, so the indexes count only lines with text.
    const QStringList lines = r.Out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("Total Rows: 1728"));
    EXPECT_EQ(lines[4], QStringLiteral("Empty Cells: 13818"));
    EXPECT_EQ(lines[6], QStringLiteral("Total Words:0"));
    EXPECT_EQ(lines[8], QStringLiteral("Total Numbers:3"));
    EXPECT_TRUE(lines[9].startsWith(QStringLiteral("Storage Used: ")));
    EXPECT_EQ(lines[10], QStringLiteral("Percent Filled: 1"));
    // A document that does not exist gives exit status 1.
    EXPECT_EQ(
        Cli({QStringLiteral("stats"), QStringLiteral("missing.tabrino")}, f.Dir.path()).Status, 1);
}

TEST(CliAnalysis, SearchListsMatchesOneALine) {
    Fixture f;
    const CliRun r =
        Cli({QStringLiteral("search"), QStringLiteral("doc.tabrino"), QStringLiteral("APPLE")},
            f.Dir.path());
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    // Search ignores case, prints one tab-separated line per matching cell starting with its
    // column and row, and writes the tab inside the cell as backslash-t so it cannot be read as a
    // field separator.
    EXPECT_EQ(r.Out, QStringLiteral("0\t1\t1\tApple\n0\t2\t0\tapple\\tpie\n"));
    // No match prints nothing at all, not even an empty line.
    EXPECT_TRUE(
        Cli({QStringLiteral("search"), QStringLiteral("doc.tabrino"), QStringLiteral("zzz")},
            f.Dir.path())
            .Out.isEmpty());
}

} // namespace
