/*
 * Checks how project list lines are parsed and written, how the list file is read, defaulted, set
 * aside when damaged and rewritten on each change, and how new database names and moved paths are
 * chosen. `ListPlaces` gives each test a fresh temporary data folder and workspace with a
 * `ProjectList` built on them. It also reads or writes the list file directly, so tests can
 * compare exact bytes. Expected files always start with the `%DOCSSTORE%` header line and end each
 * entry with CRLF.
 */
#include "services/projects/ProjectList.h"

#include "engine/seams/MessageTables.h"

#include "TempHome.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tabrino {
namespace {

// Members initialise in declaration order, so `Dir` exists before `Data` and `Workspace` take
// paths inside it, and both paths end in a slash before `List` is built.
struct ListPlaces {
    QTemporaryDir Dir;
    QString Data = Dir.filePath(QStringLiteral("data/"));
    QString Workspace = Dir.filePath(QStringLiteral("docs/"));
    ProjectList List{Data, Workspace};
    // The folders are made only after `List` is constructed, so they exist by the time a test
    // calls `Load`.
    ListPlaces() {
        QDir().mkpath(Data);
        QDir().mkpath(Workspace);
    }
    QByteArray File() const { return test::TempHome::ReadFile(List.FilePath()); }
    void Write(const QByteArray& bytes) const { test::TempHome::WriteFile(List.FilePath(), bytes); }
};

// A line needs three separators with a trailing one. Text after the last separator is dropped, and
// empty fields are allowed. A non-numeric icon or a missing separator gives the corrupt
// placeholder with `DamagedIcon`, an empty path and `Damaged` set.
TEST(ProjectListTest, ReadsLinesAndMarksDamagedOnes) {
    const struct {
        const char* line;
        TProjectEntry entry;
    } cases[] = {
        {"Shop $-|-$ 3 $-|-$ /home/u/shop.tabrino $-|-$ ", {u"Shop"_s, 3, u"/home/u/shop.tabrino"_s}},
        {" $-|-$ 0 $-|-$  $-|-$ ", {u""_s, 0, u""_s}},
        {"Shop $-|-$ 3 $-|-$ /p $-|-$ trailing", {u"Shop"_s, 3, u"/p"_s}},
        {"Shop $-|-$ x $-|-$ /p $-|-$ ", {u"< Corrupt ID >"_s, DamagedIcon, u""_s, true}},
        {"Shop $-|-$ 3 $-|-$ /p", {u"< Corrupt ID >"_s, DamagedIcon, u""_s, true}},
        {"no separators", {u"< Corrupt ID >"_s, DamagedIcon, u""_s, true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseProjectLine(QString::fromUtf8(c.line)), c.entry) << c.line;
    }
    // Writing adds the trailing separator that parsing requires, so a written line parses back to
    // the same entry.
    EXPECT_EQ(ProjectLine({QStringLiteral("A"), 2, QStringLiteral("/b")}), QStringLiteral("A $-|-$ 2 $-|-$ /b $-|-$ "));

    // CRLF and LF both end lines, blank lines are skipped, and the header line itself is not
    // returned.
    EXPECT_EQ(ReadProjectLines("%DOCSSTORE%\r\nA $-|-$ 2 $-|-$ /b $-|-$ \r\n\r\n\nB $-|-$ 1 $-|-$ /c $-|-$ \n"),
              (QStringList{QStringLiteral("A $-|-$ 2 $-|-$ /b $-|-$ "), QStringLiteral("B $-|-$ 1 $-|-$ /c $-|-$ ")}));
    // A UTF-8 byte order mark before the header is accepted, and a header with no entries gives an
    // empty list rather than `nullopt`.
    EXPECT_EQ(ReadProjectLines("\xEF\xBB\xBF%DOCSSTORE%\r\n"), QStringList());
    // The header must match exactly; a trailing space makes the whole file unreadable.
    EXPECT_EQ(ReadProjectLines("%DOCSSTORE% \r\n"), std::nullopt);
    // Found by the fuzz target: a lone CR ends a line too, so no name holds one.
    EXPECT_EQ(ReadProjectLines("%DOCSSTORE%\n\rA $-|-$ 1 $-|-$ /p $-|-$ \rB $-|-$ 2 $-|-$ /q $-|-$ "),
              (QStringList{QStringLiteral("A $-|-$ 1 $-|-$ /p $-|-$ "), QStringLiteral("B $-|-$ 2 $-|-$ /q $-|-$ ")}));
    EXPECT_EQ(ReadProjectLines(""), std::nullopt);

    // Only the full separator is refused; the shorter `$-|` in the last case is allowed.
    EXPECT_FALSE(ProjectFieldIsValid(QStringLiteral("a $-|-$ b")));
    EXPECT_FALSE(ProjectFieldIsValid(QStringLiteral("a\rb")));
    EXPECT_FALSE(ProjectFieldIsValid(QStringLiteral("a\nb")));
    EXPECT_TRUE(ProjectFieldIsValid(QStringLiteral("a $-| b")));
}

// A missing file gives one default entry in the workspace and writes it. The second `Load` then
// reads that file, so it returns `Read` with still one entry.
TEST(ProjectListTest, NoFileGivesTheDefaultProjectWrittenOnce) {
    ListPlaces p;
    EXPECT_EQ(p.List.Load(), TListState::Missing);
    ASSERT_EQ(p.List.Entries().size(), 1);
    EXPECT_EQ(p.List.Entries()[0].Name, QStringLiteral("Default Project"));
    EXPECT_EQ(p.List.Entries()[0].Path, p.Workspace + QStringLiteral("document.tabrino"));
    EXPECT_EQ(p.File(), "%DOCSSTORE%\r\nDefault Project $-|-$ 0 $-|-$ " + p.Workspace.toUtf8() +
                            "document.tabrino $-|-$ \r\n");
    EXPECT_EQ(p.List.Load(), TListState::Read);
    EXPECT_EQ(p.List.Entries().size(), 1);

    // Without a data folder nothing is written.
    QTemporaryDir none;
    // The data folder does not exist here, so `Add` fails and no file appears.
    ProjectList missing(none.filePath(QStringLiteral("nothing/")), p.Workspace);
    EXPECT_EQ(missing.Load(), TListState::Missing);
    EXPECT_FALSE(missing.Add({QStringLiteral("x"), 0, QStringLiteral("/x")}));
    EXPECT_FALSE(QFileInfo::exists(missing.FilePath()));
}

// A file without the header is moved to a `.damaged` copy with its bytes unchanged, and the list
// file itself is gone.
TEST(ProjectListTest, ADamagedFileIsKeptAsideNeverDeleted) {
    ListPlaces p;
    p.Write("Not a list\r\nmy $-|-$ 0 $-|-$ /p $-|-$ \r\n");
    EXPECT_EQ(p.List.Load(), TListState::Damaged);
    EXPECT_EQ(p.List.DamagedCopy(), p.List.FilePath() + QStringLiteral(".damaged"));
    EXPECT_EQ(test::TempHome::ReadFile(p.List.DamagedCopy()), "Not a list\r\nmy $-|-$ 0 $-|-$ /p $-|-$ \r\n");
    EXPECT_FALSE(QFileInfo::exists(p.List.FilePath()));
    // A second damaged file does not replace the first copy.
    p.Write("again");
    EXPECT_EQ(p.List.Load(), TListState::Damaged);
    // The copy name gains a number so the first copy survives; the next check reads its start to
    // prove that.
    EXPECT_EQ(p.List.DamagedCopy(), p.List.FilePath() + QStringLiteral(".damaged2"));
    EXPECT_EQ(test::TempHome::ReadFile(p.List.FilePath() + QStringLiteral(".damaged")).left(10), "Not a list");
}

TEST(ProjectListTest, ChangesKeepEveryOtherLineAndRefuseTheSeparator) {
    ListPlaces p;
    const QByteArray damaged = "broken line";
    // Blank lines do not count as entries, so the damaged line is index 1 and `C` is index 2.
    p.Write("%DOCSSTORE%\r\nA $-|-$ 1 $-|-$ /a $-|-$ \r\n\r\n" + damaged + "\r\n\r\nC $-|-$ 3 $-|-$ /c $-|-$ \r\n");
    ASSERT_EQ(p.List.Load(), TListState::Read);
    ASSERT_EQ(p.List.Entries().size(), 3);
    EXPECT_TRUE(p.List.Entries()[1].Damaged);

    // Removal with blank lines in the file removes the entry shown, not the line after it.
    EXPECT_TRUE(p.List.Remove(2));
    // The rewrite also drops the blank lines and keeps the damaged line byte for byte.
    EXPECT_EQ(p.File(), "%DOCSSTORE%\r\nA $-|-$ 1 $-|-$ /a $-|-$ \r\n" + damaged + "\r\n");
    // Editing replaces in place; a damaged line stays as it was.
    EXPECT_TRUE(p.List.Replace(0, {QStringLiteral("A2"), 4, QStringLiteral("/a2")}));
    EXPECT_EQ(p.File(), "%DOCSSTORE%\r\nA2 $-|-$ 4 $-|-$ /a2 $-|-$ \r\n" + damaged + "\r\n");
    // An index past the end is refused rather than appended.
    EXPECT_FALSE(p.List.Replace(5, {QStringLiteral("x"), 0, QStringLiteral("/x")}));

    for (const TProjectEntry& bad : {TProjectEntry{QStringLiteral("a $-|-$ b"), 0, QStringLiteral("/x")},
                                     TProjectEntry{QStringLiteral("a"), 0, QStringLiteral("/x\r\n")},
                                     TProjectEntry{QStringLiteral("a\n"), 0, QStringLiteral("/x")}}) {
        // Each bad entry holds the separator or a line break in its name or path, and both `Add`
        // and `Replace` refuse it, leaving two entries.
        EXPECT_FALSE(p.List.Add(bad));
        EXPECT_FALSE(p.List.Replace(0, bad));
    }
    EXPECT_EQ(p.List.Entries().size(), 2);

    // A relative path lies in the workspace; an absolute one or an existing file stays.
    EXPECT_TRUE(p.List.Add({QStringLiteral("R"), 0, QStringLiteral("rel/x.tabrino")}));
    EXPECT_EQ(p.List.Entries().last().Path, p.Workspace + QStringLiteral("rel/x.tabrino"));
    EXPECT_TRUE(p.List.Add({QStringLiteral("S"), 0, QStringLiteral("/abs/x.tabrino")}));
    EXPECT_EQ(p.List.Entries().last().Path, QStringLiteral("/abs/x.tabrino"));
}

TEST(ProjectListTest, NewDatabaseNamesAndPathsAfterAWorkspaceMove) {
    ListPlaces p;
    // Names count up from 0 and skip any `databaseN.tabrino` already in the workspace, so with 0
    // and 1 present the next is 2.
    EXPECT_EQ(p.List.NewDatabaseName(), QStringLiteral("database0.tabrino"));
    test::TempHome::WriteFile(p.Workspace + QStringLiteral("database0.tabrino"), "x");
    test::TempHome::WriteFile(p.Workspace + QStringLiteral("database1.tabrino"), "x");
    EXPECT_EQ(p.List.NewDatabaseName(), QStringLiteral("database2.tabrino"));

    const QString moved = p.Dir.filePath(QStringLiteral("moved/"));
    const QString outside = p.Dir.filePath(QStringLiteral("outside.tabrino"));
    test::TempHome::WriteFile(outside, "o");
    p.Write("%DOCSSTORE%\r\nIn $-|-$ 0 $-|-$ " + p.Workspace.toUtf8() + "sub/in.tabrino $-|-$ \r\n"
            "Gone $-|-$ 0 $-|-$ " + p.Workspace.toUtf8() + "gone.tabrino $-|-$ \r\n"
            "Out $-|-$ 0 $-|-$ " + outside.toUtf8() + " $-|-$ \r\n");
    QDir().mkpath(moved + QStringLiteral("sub"));
    test::TempHome::WriteFile(moved + QStringLiteral("sub/in.tabrino"), "i");
    // No `Load` runs after `Write`, so the three entries checked afterwards come from
    // `RewritePaths` working on the file as written. It returns 1 because only `sub/in.tabrino`
    // exists under the new folder.
    EXPECT_EQ(p.List.RewritePaths(p.Workspace, moved), 1);
    ASSERT_EQ(p.List.Entries().size(), 3);
    EXPECT_EQ(p.List.Entries()[0].Path, moved + QStringLiteral("sub/in.tabrino"));
    EXPECT_EQ(p.List.Entries()[1].Path, p.Workspace + QStringLiteral("gone.tabrino")); // not moved along
    EXPECT_EQ(p.List.Entries()[2].Path, outside);
}

} // namespace
} // namespace tabrino
