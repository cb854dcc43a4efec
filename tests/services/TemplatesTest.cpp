/*
 * Tests the template services: the catalog built from the shipped folder and the workspace's
 * Presets folder, the config.txt reader and its limits, cover pictures, copying a template under a
 * name cleaned for the file system, the create window's preview and list, and saving the open
 * document as a preset. Every test runs inside a TempHome. The Window fixture builds a TCreateForm
 * over the shipped templates in the settings' workspace. Its Projects() reads the project list
 * back from the data folder, so a test can see what Create recorded.
 */
#include "services/templates/PresetSaver.h"
#include "services/templates/TCreateForm.h"
#include "services/templates/TemplateCatalog.h"
#include "services/templates/TemplateFiles.h"

#include "engine/grid/Mgr.h"
#include "kit/controls/CButton.h"
#include "services/projects/ProjectList.h"
#include "services/settings/SettingsIO.h"
#include "services/startup/AppFolders.h"

#include "TempHome.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

using test::TempHome;

// The templates folder in the source tree. Its default document is copied into made-up templates
// as a small, valid document, and the create window lists its entries.
const QString Shipped = QStringLiteral(TABRINO_SOURCE_DIR "/data/extras/templates/");

// A template folder under `root`: its document (a tiny one), and config.txt when given.
void MakeTemplate(const QString& root, const QString& folder, const QByteArray& config = {},
                  bool withDocument = true) {
    // mkpath also makes any missing parent folders, so root need not exist beforehand.
    QDir().mkpath(root + folder);
    if (withDocument)
        TempHome::WriteFile(root + folder + QStringLiteral("/template.tabrino"),
                            TempHome::ReadFile(Shipped + QStringLiteral("default/template.tabrino")));
    // The default argument is a null array, which writes no config.txt. An empty but non-null
    // array would still write an empty file.
    if (!config.isNull())
        TempHome::WriteFile(root + folder + QStringLiteral("/config.txt"), config);
}

// The entries' names, in the catalog's own order.
QStringList Names(const TemplateCatalog& catalog) {
    QStringList names;
    for (const TTemplateEntry& entry : catalog.Entries())
        names.append(entry.Name);
    return names;
}

// In the expected list the blank entry comes first, then the shipped templates other than default,
// then the presets in numeric order: 2, 3, 4, 5, 6, 10, not the text order that would put 10
// before 2. The preset named default, template7 with no document and the hidden staging folder are
// all left out.
TEST(TemplatesTest, CatalogListsBothRootsInOrderAndNeverDefault) {
    TempHome home;
    const QString shipped = home.Path(QStringLiteral("shipped/"));
    const QString space = home.Path(QStringLiteral("space/"));
    const QString presets = space + QStringLiteral("Presets/");
    MakeTemplate(shipped, QStringLiteral("default"), "Not me\r\n");
    MakeTemplate(shipped, QStringLiteral("budget"), "Budget\r\nMoney in and out\r\n");
    MakeTemplate(presets, QStringLiteral("default"), "Never listed\r\n");
    MakeTemplate(presets, QStringLiteral("template10"), "Ten\nLF only");
    MakeTemplate(presets, QStringLiteral("template3")); // no config.txt
    MakeTemplate(presets, QStringLiteral("template2"), "Two\rlone CR\r");
    // An empty first line gives the fallback name, while the second line still becomes the
    // description.
    MakeTemplate(presets, QStringLiteral("template4"), "\r\nan empty first line");
    // Per the expected name, the NUL and the 0x01 byte are dropped, and the two high bytes come
    // out as the characters ÿ and þ.
    MakeTemplate(presets, QStringLiteral("template5"), QByteArray("\x00\xff\xfe\x01garbage", 11));
    // Bytes that are not valid UTF-8 are read as Latin-1, so the byte E9 becomes é.
    MakeTemplate(presets, QStringLiteral("template6"), "Caf\xe9\r\nLatin-1 bytes");
    MakeTemplate(presets, QStringLiteral("template7"), "Orphan\r\n", false); // no document
    MakeTemplate(presets, QStringLiteral(".template-staging"), "Half written\r\n");

    TemplateCatalog catalog(shipped, space);
    catalog.Load();
    EXPECT_EQ(Names(catalog),
              (QStringList{QStringLiteral("New blank document"), QStringLiteral("Budget"),
                           QStringLiteral("Two"), QStringLiteral("Unknown name"),
                           QStringLiteral("Unknown name"), QStringLiteral("\u00ff\u00fegarbage"),
                           QStringLiteral("Caf\u00e9"), QStringLiteral("Ten")}));
    const QList<TTemplateEntry>& e = catalog.Entries();
    EXPECT_EQ(e[0].Description, QStringLiteral("A new blank default tabrino document"));
    // The blank entry uses the shipped default document but a fixed name and description. The "Not
    // me" in its config.txt is not used.
    EXPECT_EQ(e[0].Path, shipped + QStringLiteral("default/template.tabrino"));
    EXPECT_EQ(e[1].Description, QStringLiteral("Money in and out"));
    EXPECT_EQ(e[2].Description, QStringLiteral("lone CR"));
    EXPECT_EQ(e[3].Description, QString()); // template3: no config.txt
    EXPECT_EQ(e[4].Description, QStringLiteral("an empty first line"));
    EXPECT_EQ(e[6].Description, QStringLiteral("Latin-1 bytes"));
    EXPECT_EQ(e[7].Description, QStringLiteral("LF only"));
    EXPECT_EQ(e[2].Path, presets + QStringLiteral("template2/template.tabrino"));
}

// The first line of the bytes is the name and the second is the description. A byte order mark
// selects UTF-8, UTF-16 LE or UTF-16 BE. Outer spaces and tabs are trimmed, control characters and
// the format character in the fifth row are removed, and the name is cut to NameLimit. Empty input
// gives two empty fields, and a single line gives only a name.
TEST(TemplatesTest, ConfigReaderDecodesAnyEncodingWithinLimits) {
    struct Case {
        QByteArray Bytes;
        QString Name, Description;
    };
    const QString longName(NameLimit + 50, u'n');
    const Case cases[] = {
        {"\xEF\xBB\xBFName\r\nDescription\r\n", QStringLiteral("Name"), QStringLiteral("Description")},
        {QByteArray("\xFF\xFEN\x00\xE9\x00\r\x00\n\x00""D\x00", 12), QStringLiteral("N\u00e9"), QStringLiteral("D")},
        {QByteArray("\xFE\xFF\x00N\x00\n\x00""D", 8), QStringLiteral("N"), QStringLiteral("D")},
        {"  Spaced  \r\n\tTabbed\t", QStringLiteral("Spaced"), QStringLiteral("Tabbed")},
        {"Bell\x07 and\x1b escape\r\nLine\xe2\x80\xae""flipped", QStringLiteral("Bell and escape"), QStringLiteral("Lineflipped")},
        {longName.toUtf8() + "\r\nd", longName.left(NameLimit), QStringLiteral("d")},
        {"", QString(), QString()},
        {"Only a name", QStringLiteral("Only a name"), QString()},
        // A file longer than the limit is cut within a character: the bytes before it count.
        {"Caf\xc3\xa9\r\n" + QByteArray(ConfigByteLimit - 7, 'x') + "\xc3\xa9", QStringLiteral("Caf\u00e9"),
         QString(DescriptionLimit, u'x')},
    };
    for (const Case& c : cases) {
        const TTemplateConfig config = ReadTemplateConfig(c.Bytes);
        EXPECT_EQ(config.Name, c.Name) << c.Bytes.left(40).toHex().constData();
        EXPECT_EQ(config.Description, c.Description) << c.Bytes.left(40).toHex().constData();
    }
    // What a preset writes reads back the same.
    const TTemplateConfig written{QStringLiteral("Ünïcode ☃"), QStringLiteral("second line")};
    // Bytes written for a preset, including non-ASCII text, read back as the same name and
    // description.
    const TTemplateConfig read = ReadTemplateConfig(TemplateConfigBytes(written));
    EXPECT_EQ(read.Name, written.Name);
    EXPECT_EQ(read.Description, written.Description);
}

// ReadCoverPicture gives a picture only for a readable image file with no side longer than
// CoverSideLimit. An oversized image, broken data after a PNG signature, a missing path and a
// folder all give a null image.
TEST(TemplatesTest, CoversAreReadOnlyWithinTheirLimits) {
    TempHome home;
    const QString fine = home.Path(QStringLiteral("fine.png"));
    const QString wide = home.Path(QStringLiteral("wide.png"));
    const QString junk = home.Path(QStringLiteral("junk.png"));
    QImage(64, 40, QImage::Format_RGB32).save(fine);
    // One pixel wider than the limit. White fill makes the saved file a well-formed image, so only
    // its width makes it fail.
    QImage image(CoverSideLimit + 1, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(wide));
    // A real PNG signature followed by bytes that are not image data.
    TempHome::WriteFile(junk, "\x89PNG\r\n\x1a\n not really");
    EXPECT_EQ(ReadCoverPicture(fine).size(), QSize(64, 40));
    EXPECT_TRUE(ReadCoverPicture(wide).isNull());
    EXPECT_TRUE(ReadCoverPicture(junk).isNull());
    EXPECT_TRUE(ReadCoverPicture(home.Path(QStringLiteral("missing.png"))).isNull());
    EXPECT_TRUE(ReadCoverPicture(home.Path(QString())).isNull()); // a folder
}

// The document is copied directly into the workspace under a cleaned name. Slashes and backslashes
// become '-', leading dots and control characters are dropped, and the name is cut to 100
// characters. A name left with nothing, as "..", " . " and the empty string are, falls back to
// "New blank document". Taken names get " 1", " 2" and so on.
TEST(TemplatesTest, HostileNamesStayDirectlyInTheWorkspace) {
    TempHome home;
    const QString space = home.Path(QStringLiteral("outer/space/"));
    const QString source = Shipped + QStringLiteral("default/template.tabrino");
    struct Case {
        QString Name, File;
    };
    const Case cases[] = {
        {QStringLiteral("Budget"), QStringLiteral("Budget.tabrino")},
        {QStringLiteral("../escape"), QStringLiteral("-escape.tabrino")},
        {QStringLiteral("../../../../tmp/x"), QStringLiteral("-..-..-..-tmp-x.tabrino")},
        {QStringLiteral("/etc/passwd"), QStringLiteral("-etc-passwd.tabrino")},
        {QStringLiteral("a\\..\\b"), QStringLiteral("a-..-b.tabrino")},
        {QStringLiteral(".."), QStringLiteral("New blank document.tabrino")},
        {QStringLiteral(" . "), QStringLiteral("New blank document 1.tabrino")},
        {QString(), QStringLiteral("New blank document 2.tabrino")},
        {QStringLiteral(".hidden"), QStringLiteral("hidden.tabrino")},
        {QStringLiteral("tab\there\nnew\x01line"), QStringLiteral("tabherenewline.tabrino")},
        {QString(300, u'\u00e9'), QString(100, u'\u00e9') + QStringLiteral(".tabrino")},
    };
    for (const Case& c : cases) {
        const TCreateResult made = CreateFromTemplate(source, space, c.Name);
        ASSERT_FALSE(made.Path.isEmpty()) << made.Error.toStdString();
        EXPECT_EQ(made.Path, space + c.File) << c.Name.toStdString();
        // Every copy's folder is exactly the workspace, whatever the name held.
        EXPECT_EQ(QFileInfo(made.Path).absolutePath() + u'/', space);
        // Each copy is byte for byte the template's document.
        EXPECT_EQ(TempHome::ReadFile(made.Path), TempHome::ReadFile(source));
    }
    // Nothing was made beside or above the workspace, and no temporary file stayed.
    EXPECT_EQ(QDir(home.Path(QStringLiteral("outer"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("space")});
    // There is one file per case and no more, so no temporary file is left. Hidden files are
    // counted too.
    EXPECT_EQ(QDir(space).entryList(QDir::Files | QDir::Hidden).size(), qsizetype(std::size(cases)));
    // A template that is not a regular file makes nothing.
    EXPECT_TRUE(CreateFromTemplate(space, space, QStringLiteral("x")).Path.isEmpty());
}

// With "Budget" and "Budget 1" already taken, the copy becomes "Budget 2", and both existing files
// keep their content.
TEST(TemplatesTest, CreateNeverReplacesAFile) {
    TempHome home;
    const QString space = home.Path(QStringLiteral("space/"));
    QDir().mkpath(space);
    TempHome::WriteFile(space + QStringLiteral("Budget.tabrino"), "mine");
    TempHome::WriteFile(space + QStringLiteral("Budget 1.tabrino"), "mine too");
    const TCreateResult made =
        CreateFromTemplate(Shipped + QStringLiteral("budget/template.tabrino"), space, QStringLiteral("Budget"));
    EXPECT_EQ(made.Path, space + QStringLiteral("Budget 2.tabrino"));
    EXPECT_EQ(TempHome::ReadFile(space + QStringLiteral("Budget.tabrino")), "mine");
    EXPECT_EQ(TempHome::ReadFile(space + QStringLiteral("Budget 1.tabrino")), "mine too");
}

// Members are built in declaration order: Home sets up the temporary folders and default settings
// before Data and Space read them. The form is made last, in the constructor body.
struct Window {
    TempHome Home;
    QString Data = Home.MakeAppData();
    QString Space = UserSettings().Workspace;
    std::unique_ptr<TCreateForm> Form;
    Window() { Form = std::make_unique<TCreateForm>(nullptr, Shipped); }
    // Each call reads the project list afresh from the data folder and the workspace.
    QList<TProjectEntry> Projects() {
        ProjectList list(Data, Space);
        list.Load();
        return list.Entries();
    }
    // Gives the index of the first entry with that name, or -1 when there is none.
    int Find(const QString& name) const {
        const QList<TTemplateEntry>& entries = Form->Catalog().Entries();
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].Name == name) return i;
        return -1;
    }
};

// The form starts on entry 0, the blank document. Create copies it into the workspace, opens it
// and accepts the dialog. A second form gives the next copy a " 1" name, and both copies end the
// project list in the order they were made.
TEST(TemplatesTest, CreateTwiceOpensEachCopyAndListsItAsAProject) {
    Window w;
    ASSERT_EQ(w.Form->Current(), 0);
    ASSERT_TRUE(w.Form->Create());
    const QString first = w.Space + QStringLiteral("New blank document.tabrino");
    EXPECT_EQ(w.Form->Created(), first);
    EXPECT_EQ(Mgr::Doc().CurrentDocument, first);
    EXPECT_EQ(w.Form->result(), QDialog::Accepted);

    w.Form = std::make_unique<TCreateForm>(nullptr, Shipped);
    ASSERT_TRUE(w.Form->Create());
    const QString second = w.Space + QStringLiteral("New blank document 1.tabrino");
    EXPECT_EQ(Mgr::Doc().CurrentDocument, second);
    EXPECT_TRUE(QFileInfo(first).isFile());

    QList<TProjectEntry> projects = w.Projects();
    ASSERT_GE(projects.size(), 2);
    EXPECT_EQ(projects[projects.size() - 2], (TProjectEntry{QStringLiteral("New blank document"), 0, first}));
    EXPECT_EQ(projects.last(), (TProjectEntry{QStringLiteral("New blank document 1"), 0, second}));
}

// The budget is not the blank entry, so its index is above 0. LoadPreset selects it, and the
// created copy opens unmodified with six columns.
TEST(TemplatesTest, TheBudgetTemplateOpensAsAWorkingDocument) {
    Window w;
    const int budget = w.Find(QStringLiteral("Monthly budget"));
    ASSERT_GT(budget, 0);
    w.Form->LoadPreset(budget);
    ASSERT_TRUE(w.Form->Create());
    EXPECT_EQ(Mgr::Doc().CurrentDocument, w.Space + QStringLiteral("Monthly budget.tabrino"));
    EXPECT_EQ(Mgr::ArraySize().X, 6);
    EXPECT_EQ(Mgr::Doc().ColumnTitles.at(2), QStringLiteral("Planned"));
    EXPECT_FALSE(Mgr::Doc().DocumentModified);
    // Groceries: 400 planned, 362 spent; and the money left at the end of the month.
    EXPECT_EQ(Mgr::GetCell(1, 0, true), QStringLiteral("Groceries"));
    // Column 4 of row 1 works out to 38, the 400 planned less the 362 spent. GetCell takes the row
    // first, while the position pair gives the column first.
    EXPECT_EQ(Mgr::ParseItemCode(Mgr::GetCell(1, 4, true), {4, 1}, 0), QStringLiteral("38"));
    EXPECT_EQ(Mgr::ParseItemCode(Mgr::GetCell(10, 3, true), {3, 10}, 0), QStringLiteral("2450"));
    EXPECT_EQ(Mgr::ParseItemCode(Mgr::GetCell(11, 3, true), {3, 11}, 0), QStringLiteral("309"));
}

// Each shipped entry must have a cover and open completely, with the expected number of columns,
// first column title and first cell.
TEST(TemplatesTest, EveryShippedTemplateOpensWhole) {
    struct Case {
        const char* Name;
        int Columns;
        const char* FirstTitle;
        const char* FirstCell;
    };
    const Case cases[] = {{"New blank document", 8, "0", ""},
                          {"Monthly budget", 6, "Item", "Rent"},
                          {"Contact list", 6, "Name", "Ada Lindqvist"},
                          {"Inventory", 8, "SKU", "A-1001"}};
    for (const Case& c : cases) {
        Window w;
        const int index = w.Find(QString::fromUtf8(c.Name));
        ASSERT_GE(index, 0) << c.Name;
        EXPECT_FALSE(w.Form->Catalog().Entries()[index].CoverPath.isEmpty()) << c.Name;
        w.Form->LoadPreset(index);
        ASSERT_TRUE(w.Form->Create()) << c.Name;
        EXPECT_FALSE(Mgr::Doc().Incomplete.IsSet()) << c.Name;
        EXPECT_EQ(Mgr::ArraySize().X, c.Columns) << c.Name;
        EXPECT_EQ(Mgr::Doc().ColumnTitles.at(0), QString::fromUtf8(c.FirstTitle)) << c.Name;
        EXPECT_EQ(Mgr::GetCell(0, 0, true), QString::fromUtf8(c.FirstCell)) << c.Name;
    }
}

// With unsaved changes, Create asks "Save Changes?" exactly once. The scripted No throws the
// changes away, so the new document opens with an empty first cell and unmodified.
TEST(TemplatesTest, CreateOffersToSaveTheDocumentInUseFirst) {
    Window w;
    Mgr::SetCell(QStringLiteral("unsaved"), 0, 0, false);
    Mgr::Doc().DocumentModified = true;
    w.Home.Prompts.DialogAnswers = {mrNo};
    ASSERT_TRUE(w.Form->Create());
    ASSERT_EQ(w.Home.Prompts.Asked.size(), 1);
    EXPECT_EQ(w.Home.Prompts.Asked[0].Caption, QStringLiteral("Save Changes?"));
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QString());
    EXPECT_FALSE(Mgr::Doc().DocumentModified);
}

TEST(TemplatesTest, ACopyThatIsNotOpenedIsRemovedAndTheWindowStays) {
    Window w;
    // The open hook is replaced with one that always fails, standing in for a document that cannot
    // be opened.
    w.Form->OpenDocument = [](const QString&) { return false; };
    const qsizetype before = w.Projects().size();
    // When opening fails, the copy is deleted, no project is added, and the dialog is not
    // accepted.
    EXPECT_FALSE(w.Form->Create());
    EXPECT_FALSE(QFileInfo::exists(w.Space + QStringLiteral("New blank document.tabrino")));
    EXPECT_EQ(w.Projects().size(), before);
    EXPECT_NE(w.Form->result(), QDialog::Accepted);
}

// Next walks through every entry and shows each name and cover. Back is disabled only on the first
// entry and Next only on the last. An index past the end is ignored. The list shows the same
// entries, and choosing row 1 in it closes the list and shows that entry's description.
TEST(TemplatesTest, PreviewArrowsAndListShowEachEntry) {
    Window w;
    TCreateForm& f = *w.Form;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const int count = int(f.Catalog().Entries().size());
    ASSERT_EQ(count, 4); // the blank document and three shipped templates
    EXPECT_FALSE(f.BackButton()->isEnabled());
    EXPECT_TRUE(f.NextButton()->isEnabled());
    for (int i = 1; i < count; ++i) {
        QTest::mouseClick(f.NextButton(), Qt::LeftButton);
        EXPECT_EQ(f.Current(), i);
        EXPECT_EQ(f.NameLabel()->text(), f.Catalog().Entries()[i].Name);
        EXPECT_FALSE(f.Cover(i).isNull()) << i; // every shipped template has its cover
    }
    EXPECT_FALSE(f.NextButton()->isEnabled());
    EXPECT_TRUE(f.BackButton()->isEnabled());
    f.LoadPreset(count); // outside the list: ignored
    EXPECT_EQ(f.Current(), count - 1);

    f.ListButton()->click();
    ASSERT_TRUE(f.ListShown());
    ASSERT_EQ(f.List()->count(), count);
    EXPECT_EQ(f.List()->item(1)->text(), f.Catalog().Entries()[1].Name);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.List()));
    const QRect rect = f.List()->visualItemRect(f.List()->item(1));
    // A view takes a double-click only on the row the press before it chose.
    QTest::mouseClick(f.List()->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(f.List()->viewport(), Qt::LeftButton, {}, rect.center());
    // The list closes only once the double-click's events are handled, so the test polls for up to
    // 5000 ms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.ListShown(); }, 5000));
    EXPECT_EQ(f.Current(), 1);
    EXPECT_EQ(f.DescriptionLabel()->text(), f.Catalog().Entries()[1].Description);
}

// Answers to the preset questions: the warning, the name and the description (a null string
// cancels that question).
struct PresetScript {
    // A null Name ends the script before the description question, since the test then appends no
    // description answer.
    QString Name, Description;
};

// The save answers the warning with Ok, then asks for the name and the description. It writes into
// the first free templateN folder: with 1 and 3 taken, the first save goes to template2 and the
// second to template4. config.txt gets both lines ending in CRLF, and template.tabrino holds the
// open document's cells.
TEST(TemplatesTest, PresetsTakeTheFirstFreeNumber) {
    TempHome home;
    const QString space = home.Path(QStringLiteral("space/"));
    const QString presets = space + QStringLiteral("Presets/");
    QDir().mkpath(presets + QStringLiteral("template1"));
    QDir().mkpath(presets + QStringLiteral("template3"));
    Mgr::SetCell(QStringLiteral("kept"), 0, 0, false);
    for (const char* expected : {"template2", "template4"}) {
        // Each save uses up its answers, so each round scripts them again.
        home.Prompts.DialogAnswers = {mrOk};
        home.Prompts.QueryAnswers = {QStringLiteral("Club"), QStringLiteral("Members and fees")};
        const TPresetResult result = SaveAsPreset(space);
        ASSERT_EQ(result.Outcome, TPresetOutcome::Saved);
        const QString folder = presets + QString::fromLatin1(expected) + u'/';
        EXPECT_EQ(result.Folder, folder);
        EXPECT_EQ(TempHome::ReadFile(folder + QStringLiteral("config.txt")), "Club\r\nMembers and fees\r\n");
        EXPECT_TRUE(TempHome::ReadFile(folder + QStringLiteral("template.tabrino")).contains("kept"));
    }
    // The warning comes first, exactly as the feature's state is told.
    ASSERT_FALSE(home.Prompts.Asked.isEmpty());
    EXPECT_EQ(home.Prompts.Asked[0].Caption, QStringLiteral("[BETA] Work in progress"));
    EXPECT_EQ(home.Prompts.Asked[0].Text, QStringLiteral("This function has not been properly inplemented yet"));
    EXPECT_EQ(home.Prompts.Asked[1].Caption, QStringLiteral("Create new custom preset"));
    EXPECT_EQ(home.Prompts.Asked[2].Text, QStringLiteral("Type a description for your preset"));
    // No staging folder stays behind, and the new presets are listed.
    EXPECT_EQ(QDir(presets).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("template1"), QStringLiteral("template2"),
                           QStringLiteral("template3"), QStringLiteral("template4")}));
    // With no shipped root, the catalog lists the blank entry and the two new presets. template1
    // and template3 hold no document, so they are not listed.
    TemplateCatalog catalog({}, space);
    catalog.Load();
    EXPECT_EQ(Names(catalog), (QStringList{QStringLiteral("New blank document"), QStringLiteral("Club"),
                                           QStringLiteral("Club")}));
}

// A cancelled question gives Cancelled, and the last prompt is that query. An empty or blank-only
// answer gives Blank, and a warning message is shown last. Neither case leaves a preset folder.
TEST(TemplatesTest, APresetWithAnEmptyFieldWritesNothing) {
    const PresetScript cases[] = {
        {QString(), QStringLiteral("desc")},           // name cancelled
        {QStringLiteral("name"), QString()},           // description cancelled
        {QStringLiteral(""), QStringLiteral("desc")},  // empty name
        {QStringLiteral("name"), QStringLiteral("")},  // empty description
        {QStringLiteral("   "), QStringLiteral("d")},  // blanks only
    };
    for (const PresetScript& c : cases) {
        TempHome home;
        const QString space = home.Path(QStringLiteral("space/"));
        // This is one more Ok than the saving test scripts, enough for the message that follows a
        // blank field.
        home.Prompts.DialogAnswers = {mrOk, mrOk};
        home.Prompts.QueryAnswers = {c.Name};
        if (!c.Name.isNull()) home.Prompts.QueryAnswers.append(c.Description);
        const TPresetResult result = SaveAsPreset(space);
        const bool cancelled = c.Name.isNull() || c.Description.isNull();
        EXPECT_EQ(result.Outcome, cancelled ? TPresetOutcome::Cancelled : TPresetOutcome::Blank);
        EXPECT_FALSE(QFileInfo::exists(space + QStringLiteral("Presets/template1")));
        const test::AskedPrompt& last = home.Prompts.Asked.last();
        if (cancelled) {
            EXPECT_EQ(last.Kind, QStringLiteral("query"));
        } else {
            EXPECT_EQ(last.Caption, QStringLiteral("Can't save preset"));
            EXPECT_EQ(last.Text, QStringLiteral("The name or despriptions cannot be blank!"));
            EXPECT_EQ(last.MessageKind, int(ctWarning));
        }
    }
}

// When the document writer fails, MakePresetFolder returns an empty path and leaves the Presets
// folder empty. The first free number is still 1.
TEST(TemplatesTest, APresetWhoseDocumentCannotBeWrittenLeavesNoFolder) {
    TempHome home;
    const QString space = home.Path(QStringLiteral("space/"));
    QString error;
    EXPECT_TRUE(MakePresetFolder(space, {QStringLiteral("n"), QStringLiteral("d")},
                                 [](const QString&) { return false; }, &error)
                    .isEmpty());
    EXPECT_TRUE(QDir(space + QStringLiteral("Presets")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_EQ(FirstFreePresetNumber(space + QStringLiteral("Presets")), 1);
}

} // namespace
} // namespace tabrino
