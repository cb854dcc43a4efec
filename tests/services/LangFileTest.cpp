/*
 * Tests the reader and writer of the language file format. A <branch> block holds a Name line, an
 * item list of identifier:|-:text lines and nested subbranches. Reading is tried on byte variants
 * of one two-table file, on broken blocks, on too deep nesting and on an oversized file. Writing
 * is checked byte by byte and then read back, and a last test edits branch names, paths and items
 * in memory.
 */
#include "services/languages/format/LangStructure.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

// A file as lines; joined with CR LF unless a case says otherwise.
QByteArray File(const QStringList& lines, const char* end = "\r\n") {
    // The end is appended once more so the last line is ended too: {"a", "b"} with CR LF gives
    // "a\r\nb\r\n".
    return lines.join(QLatin1StringView(end)).toUtf8() + end;
}

// An unnamed root branch holds the DIALOGS and GUI branches. The cases below change or drop lines
// by their index in this list: 9 is the first DIALOGS item, 11 its end-itemslist, 16 GUI's Name,
// 22 GUI's end-branch and 23 the root's end-subbranches.
const QStringList TwoTables = {
    QStringLiteral("Lang Locale:5.DE_DE"),
    QStringLiteral("<branch>"),
    QStringLiteral("  Name:"),
    QStringLiteral("  <itemslist>"),
    QStringLiteral("  <end-itemslist>"),
    QStringLiteral("  <subbranches>"),
    QStringLiteral("    <branch>"),
    QStringLiteral("      Name:DIALOGS"),
    QStringLiteral("      <itemslist>"),
    QStringLiteral("        0:|-:Maus auf Zeile:"),
    QStringLiteral("        1:|-:Zeilenposition"),
    QStringLiteral("      <end-itemslist>"),
    QStringLiteral("      <subbranches>"),
    QStringLiteral("      <end-subbranches>"),
    QStringLiteral("    <end-branch>"),
    QStringLiteral("    <branch>"),
    QStringLiteral("      Name:GUI"),
    QStringLiteral("      <itemslist>"),
    QStringLiteral("        Caption:|-:Tabrino - Hauptfenster"),
    QStringLiteral("      <end-itemslist>"),
    QStringLiteral("      <subbranches>"),
    QStringLiteral("      <end-subbranches>"),
    QStringLiteral("    <end-branch>"),
    QStringLiteral("  <end-subbranches>"),
    QStringLiteral("<end-branch>"),
};

// The list is taken by value, so each case edits a copy and TwoTables stays as it is.
QStringList With(QStringList lines, int index, const QString& line) {
    lines[index] = line;
    return lines;
}
QStringList Without(QStringList lines, int index) {
    lines.removeAt(index);
    return lines;
}

TEST(LangStructureTest, ReadsFilesAsTheyComeAndStopsOnBrokenBlocks) {
    // The structure itself is the unnamed root, so its two branches are DIALOGS and GUI. An item's
    // text is what follows the first marker, and Caption is the identifier of GUI's only item.
    const auto twoTables = [](const TLangStructure& s) {
        ASSERT_EQ(s.BranchesCount(), 2);
        EXPECT_EQ(s.LanguageLocale, DE_DE);
        EXPECT_EQ(s.Branch(0)->Name, u"DIALOGS");
        EXPECT_EQ(s.Branch(0)->ItemText(1), u"Zeilenposition");
        EXPECT_EQ(s.Branch(1)->Item(0)->Identifier, u"Caption");
    };
    const struct {
        const char* Name;
        QByteArray Bytes;
        bool Reads;
        std::function<void(const TLangStructure&)> Check;
    } cases[] = {
        {"CR LF without a byte-order mark", File(TwoTables), true, twoTables},
        {"with a byte-order mark", "\xEF\xBB\xBF" + File(TwoTables), true, twoTables},
        {"LF only", File(TwoTables, "\n"), true, twoTables},
        {"CR only", File(TwoTables, "\r"), true, twoTables},
        {"markers in any letter case", File(With(With(TwoTables, 6, QStringLiteral("    <BRANCH>")), 11,
                                                QStringLiteral("      <End-ItemsList>"))),
         true, twoTables},
        {"two branches of one name: the second is renamed",
         File(With(TwoTables, 16, QStringLiteral("      Name:DIALOGS"))), true,
         [](const TLangStructure& s) {
             // The GUI name line now reads DIALOGS, so the second branch gets the [1] suffix,
             // while a lookup by the plain name still finds the first.
             EXPECT_EQ(s.Branch(1)->Name, u"DIALOGS[1]");
             EXPECT_EQ(s.GetBranch(QStringLiteral("DIALOGS")), s.Branch(0));
         }},
        {"an item without its marker keeps its position, empty",
         File(With(TwoTables, 9, QStringLiteral("        Maus auf Zeile"))), true,
         [](const TLangStructure& s) {
             // The first DIALOGS item lacks the :|-: marker. It becomes an empty item, the second
             // item keeps index 1, and the structure counts one such line.
             const TLangBranch* dialogs = s.Branch(0);
             ASSERT_EQ(dialogs->ItemCount(), 2);
             EXPECT_EQ(*dialogs->Item(0), TLangItem{});
             EXPECT_EQ(dialogs->ItemText(1), u"Zeilenposition");
             EXPECT_EQ(s.ItemsWithoutMarker(), 1);
         }},
        {"a second marker belongs to the contents",
         File(With(TwoTables, 9, QStringLiteral("        a:|-:b:|-:c "))), true,
         [](const TLangStructure& s) {
             // Only the first marker splits the line: the identifier is a, and the rest, trailing
             // blank included, is the text. The braces list the text before the identifier.
             EXPECT_EQ(*s.Branch(0)->Item(0), (TLangItem{QStringLiteral("b:|-:c "), QStringLiteral("a")}));
         }},
        {"a branch without its end stops the read, what came before stays",
         File(Without(TwoTables, 22)), false,
         [](const TLangStructure& s) {
             // GUI lacks its end-branch, so LoadFromBytes returns false. The DIALOGS branch read
             // before the break remains, and the error mentions the missing end.
             EXPECT_EQ(s.Branch(0)->Name, u"DIALOGS");
             EXPECT_NE(s.ReadError().indexOf(u"no end"), -1);
         }},
        {"an item list without its end", File(Without(TwoTables, 11)), false, {}},
        {"a list of branches without its end", File(Without(TwoTables, 23)), false, {}},
        {"a locale without a number is refused", File(With(TwoTables, 0, QStringLiteral("Lang Locale:Unknown"))),
         false, {}},
        {"a locale number outside the list is another language",
         File(With(TwoTables, 0, QStringLiteral("Lang Locale:12.XX_XX"))), true,
         [](const TLangStructure& s) { EXPECT_EQ(s.LanguageLocale, OT_LG); }},
        {"an empty file", QByteArray(), false, {}},
        {"only the locale line", "Lang Locale:1.EN_US", true,
         [](const TLangStructure& s) { EXPECT_EQ(s.BranchesCount(), 0); }},
    };
    // Each case gets a fresh structure. Reads is the expected return of LoadFromBytes, and Check,
    // where given, inspects what was kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLangStructure structure;
        EXPECT_EQ(structure.LoadFromBytes(c.Bytes), c.Reads) << structure.ReadError().toStdString();
        if (c.Check) c.Check(structure);
    }
}

TEST(LangStructureTest, DeepNestingAndHugeFilesAreRefusedWithoutHarm) {
    // Nested one level deeper than allowed, each level correctly indented.
    QStringList lines{QStringLiteral("Lang Locale:1.EN_US")};
    const int levels = TLangBranch::MaxDepth + 2;
    // Each round opens a branch and its subbranches, indented four blanks per level. The second
    // loop closes them in reverse, so only the depth is at fault.
    for (int d = 0; d < levels; ++d) {
        const QString pad(4 * d, u' ');
        lines << pad + QStringLiteral("<branch>") << pad + QStringLiteral("  Name:L") + QString::number(d)
              << pad + QStringLiteral("  <subbranches>");
    }
    for (int d = levels - 1; d >= 0; --d) {
        const QString pad(4 * d, u' ');
        lines << pad + QStringLiteral("  <end-subbranches>") << pad + QStringLiteral("<end-branch>");
    }
    TLangStructure deep;
    EXPECT_FALSE(deep.LoadFromBytes(File(lines)));
    // The refusal is reported as nesting too deep, not as a broken block.
    EXPECT_NE(deep.ReadError().indexOf(u"deeply"), -1);

    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.langxm"));
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(File(TwoTables));
    // A valid two-table text followed by MaxFileSize blanks exceeds the limit by the text's
    // length. The file is refused by its size even though its content would read.
    file.write(QByteArray(TLangStructure::MaxFileSize, ' '));
    file.close();
    TLangStructure huge;
    EXPECT_FALSE(huge.LoadFromFile(big));
    // A file that does not exist also makes LoadFromFile return false.
    EXPECT_FALSE(huge.LoadFromFile(dir.filePath(QStringLiteral("missing.langxm"))));
}

TEST(LangStructureTest, WritesTheFormatAndReadsItBackUnchanged) {
    // The tree mixes blanks at both ends of a text, a CR LF inside a text, an empty text, branches
    // three levels deep, a marker inside a text and quotes.
    TLangStructure written(RU_RU);
    TLangBranch* gui = written.AddBranch(QStringLiteral("GUI"));
    gui->AddItem(QStringLiteral("  leading and trailing  "), QStringLiteral("Caption"));
    gui->AddItem(QStringLiteral("two\r\nlines"), QStringLiteral("id"));
    gui->AddItem(QString(), QStringLiteral("-"));
    TLangBranch* nested = gui->AddBranch(QStringLiteral("Inner"))->AddBranch(QStringLiteral("Deeper"));
    nested->AddItem(QStringLiteral("\u0422\u0435\u043a\u0441\u0442 :|-: %1"), QStringLiteral("x"));
    written.AddBranch(QStringLiteral("TIPS"))->AddItem(QStringLiteral("\"quoted\""), QStringLiteral("0"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locales.langxm"));
    ASSERT_TRUE(written.SaveToFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file starts with a byte-order mark, the locale line and the unnamed root. Indentation
    // grows by four blanks per level, so Deeper, three levels below the root, stands at twelve
    // blanks, and items sit eight blanks in from their branch.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFLang Locale:6.RU_RU\r\n<branch>\r\n  Name:\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n            <branch>\r\n              Name:Deeper\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n        Caption:|-:  leading and trailing  \r\n"));
    // Every LF is preceded by CR, so lines end only in CR LF.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));

    TLangStructure read;
    ASSERT_TRUE(read.LoadFromFile(path)) << read.ReadError().toStdString();
    EXPECT_EQ(read.LanguageLocale, RU_RU);
    // A line break inside an item cannot be stored: it is kept as the "#13" mark.
    gui->SetItem(1, QStringLiteral("two#13lines"));
    // With the written tree given the same #13 mark, the two trees match, and writing the read
    // tree again yields the file's bytes exactly.
    EXPECT_TRUE(read.SameTree(written));
    EXPECT_EQ(read.ToBytes(), bytes);
}

TEST(LangStructureTest, ALocaleOutsideTheListIsWrittenReadably) {
    // 42 is not in the locale list; it is written as 11.OT_LG and read back as OT_LG.
    TLangStructure odd(static_cast<TLangLocale>(42));
    odd.AddBranch(QStringLiteral("DIALOGS"));
    EXPECT_TRUE(odd.ToBytes().startsWith("\xEF\xBB\xBFLang Locale:11.OT_LG\r\n"));
    TLangStructure back;
    ASSERT_TRUE(back.LoadFromBytes(odd.ToBytes()));
    EXPECT_EQ(back.LanguageLocale, OT_LG);
    EXPECT_TRUE(back.BranchExists(QStringLiteral("DIALOGS")));
}

TEST(LangBranchTest, EditsNamesPathsAndItems) {
    TLangStructure root;
    root.Name = QStringLiteral("Root");
    TLangBranch* a = root.AddBranch(QStringLiteral("A"));
    // Adding an existing name returns the branch already there. Renaming onto a taken name appends
    // the next free index in brackets: [1], then [2].
    EXPECT_EQ(root.AddBranch(QStringLiteral("A")), a); // the existing one
    TLangBranch* b = root.AddBranch(QStringLiteral("B"));
    EXPECT_EQ(b->Rename(QStringLiteral("A"))->Name, u"A[1]");
    EXPECT_EQ(root.AddBranch(QStringLiteral("C"))->Rename(QStringLiteral("A"))->Name, u"A[2]");
    TLangBranch* leaf = a->AddBranch(QStringLiteral("Leaf"));
    // A path joins the names from the root down, with a blank, backslash, greater-than sign and
    // blank between them.
    EXPECT_EQ(leaf->GetPath(), u"Root \\> A \\> Leaf");
    // A path is resolved from the root whichever branch is asked, so b finds a leaf that is not
    // below it. A missing step, or the root's name alone, gives nullptr.
    EXPECT_EQ(b->GetPathBranch(leaf->GetPath()), leaf);
    EXPECT_EQ(b->GetPathBranch(QStringLiteral("Root \\> A \\> Missing")), nullptr);
    EXPECT_EQ(b->GetPathBranch(QStringLiteral("Root")), nullptr);
    EXPECT_EQ(leaf->GetRoot(), &root);

    // AddItem returns the new item's index; SetItem accepts an identifier or an index and returns
    // false for an index past the end.
    EXPECT_EQ(leaf->AddItem(QStringLiteral("one"), QStringLiteral("1")), 0);
    EXPECT_EQ(leaf->AddItem(QStringLiteral("two"), QStringLiteral("2")), 1);
    EXPECT_TRUE(leaf->SetItem(QStringLiteral("2"), QStringLiteral("zwei")));
    EXPECT_FALSE(leaf->SetItem(5, QStringLiteral("x")));
    EXPECT_TRUE(leaf->SetItemID(0, QStringLiteral("first")));
    EXPECT_EQ(leaf->GetText(QStringLiteral("first")), u"one");
    // Deleting the first item moves the second to index 0; an unknown identifier gives an empty
    // text.
    leaf->DeleteItem(QStringLiteral("first"));
    EXPECT_EQ(leaf->ItemText(0), u"zwei");
    EXPECT_EQ(leaf->GetText(QStringLiteral("none")), QString());

    EXPECT_FALSE(root.Delete()); // a root has no parent
    // Deleting b leaves A and the renamed C, A[2]. Deleting A by name then leaves A[2] first.
    EXPECT_TRUE(b->Delete());
    EXPECT_EQ(root.BranchesCount(), 2);
    root.DeleteBranch(QStringLiteral("A"));
    EXPECT_EQ(root.Branch(0)->Name, u"A[2]");
}

} // namespace
} // namespace tabrino
