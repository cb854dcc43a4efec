/*
 * Drives the project picker window through a fake home folder: making databases, editing,
 * deleting, importing, and recovering from a damaged list. `Picker` builds the window after the
 * data folder and workspace exist. It also replaces `OpenDocument` so that opening an entry
 * records its path and saves a real document there. Tests read the picker's `ProjectList` and the
 * raw `docsstore.cfg` to check results, and they use `Home.Prompts` to answer or inspect
 * questions.
 */
#include "services/projects/Tprojectpick.h"

#include "engine/file/DocumentImage.h"
#include "engine/grid/Mgr.h"
#include "services/settings/SettingsIO.h"
#include "services/startup/AppFolders.h"

#include "TempHome.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

struct Picker {
    test::TempHome Home;
    // `Data` and `Workspace` are set after `Home` because members initialise in declaration order.
    QString Data = Home.MakeAppData();
    QString Workspace = UserSettings().Workspace;
    std::unique_ptr<Tprojectpick> Window;
    QStringList Opened;

    Picker() {
        QDir().mkpath(Workspace);
        Window = std::make_unique<Tprojectpick>();
        // Opening an entry makes its document and saves it, as a user would.
        Window->OpenDocument = [this](const QString& path) {
            // Saving here puts a file at the path, so the next `NewDatabase` finds that name taken
            // and moves to the next number.
            Opened.append(path);
            Mgr::LoadDocument(path, true, false);
            Mgr::SetCell(QFileInfo(path).fileName(), 0, 0, false);
            WriteDocumentImage(TakeDocumentImage(Mgr::Doc()), path);
        };
    }
    QStringList Names() const {
        QStringList names;
        for (const TProjectEntry& e : Window->List().Entries())
            names.append(e.Name);
        return names;
    }
    // Reads the list file straight from the data folder to check what the picker wrote.
    QByteArray File() const { return test::TempHome::ReadFile(Data + QStringLiteral("docsstore.cfg")); }
};

TEST(ProjectPickerTest, ANewUserMakesThreeDocuments) {
    Picker p;
    // No list yet: the default entry, written to a new file.
    EXPECT_EQ(p.Names(), QStringList{QStringLiteral("Default Project")});
    EXPECT_EQ(p.Window->Rows()->count(), 1);
    EXPECT_TRUE(p.File().startsWith("%DOCSSTORE%\r\nDefault Project $-|-$ 0 $-|-$ "));

    // Each round opens the panel, types a name, picks icon 2 and saves, then opens the newest
    // entry so its file exists before the next round.
    for (const char* name : {"Shop", "Club", "Books"}) {
        p.Window->NewDatabase();
        ASSERT_FALSE(p.Window->Panel()->isHidden());
        QTest::keyClicks(p.Window->NameField(), QString::fromUtf8(name));
        p.Window->SelectIcon(2);
        ASSERT_TRUE(p.Window->SavePanel());
        EXPECT_TRUE(p.Window->Panel()->isHidden());
        p.Window->LoadItemDocument(p.Window->List().Entries().size() - 1);
    }
    EXPECT_EQ(p.Names(), (QStringList{QStringLiteral("Default Project"), QStringLiteral("Shop"),
                                      QStringLiteral("Club"), QStringLiteral("Books")}));
    // Each new database took the first free name in the workspace.
    EXPECT_EQ(p.Opened, (QStringList{p.Workspace + QStringLiteral("database0.tabrino"),
                                     p.Workspace + QStringLiteral("database1.tabrino"),
                                     p.Workspace + QStringLiteral("database2.tabrino")}));
    for (const QString& path : p.Opened)
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    // Index 3 is the last of the three new entries, after the default one.
    EXPECT_EQ(p.Window->List().Entries()[3].Icon, 2);
}

TEST(ProjectPickerTest, EditKeepsTheEntryUntilSaveReplacesItInPlace) {
    Picker p;
    p.Window->AddNewDocumentsItem(QStringLiteral("First"), 1, QStringLiteral("/a.tabrino"));
    p.Window->AddNewDocumentsItem(QStringLiteral("Second"), 2, QStringLiteral("/b.tabrino"));
    p.Window->EditItem(1);
    // While an existing entry is edited its file field is disabled, so a save cannot change the
    // path; the later check that the path is still `/a.tabrino` relies on this.
    EXPECT_FALSE(p.Window->FileField()->isEnabled());
    // Closing the picker without Save loses nothing.
    p.Window->hide();
    ShowProjectPicker(*p.Window, nullptr);
    EXPECT_EQ(p.Names(), (QStringList{QStringLiteral("Default Project"), QStringLiteral("First"),
                                      QStringLiteral("Second")}));
    p.Window->EditItem(1);
    p.Window->NameField()->setText(QStringLiteral("Renamed"));
    p.Window->SelectIcon(7);
    ASSERT_TRUE(p.Window->SavePanel());
    EXPECT_EQ(p.Names(), (QStringList{QStringLiteral("Default Project"), QStringLiteral("Renamed"),
                                      QStringLiteral("Second")}));
    EXPECT_EQ(p.Window->List().Entries()[1].Icon, 7);
    EXPECT_EQ(p.Window->List().Entries()[1].Path, QStringLiteral("/a.tabrino"));

    // A name holding the separator or a line break is refused with a message.
    for (const QString& bad : {QStringLiteral("a $-|-$ b"), QStringLiteral("a\nb")}) {
        // Prompts are cleared each round so exactly one message per refused name can be counted.
        p.Home.Prompts.Asked.clear();
        p.Window->NewDatabase();
        p.Window->NameField()->setText(bad);
        EXPECT_FALSE(p.Window->SavePanel());
        ASSERT_EQ(p.Home.Prompts.Asked.size(), 1);
        EXPECT_TRUE(p.Home.Prompts.Asked[0].Text.contains(QStringLiteral("$-|-$")));
    }
    // Both refusals left the list at the default plus the two added entries.
    EXPECT_EQ(p.Names().size(), 3);
}

TEST(ProjectPickerTest, DeleteAsksAboutTheFileAndImportsAreAdded) {
    Picker p;
    const QString doc = p.Workspace + QStringLiteral("gone.tabrino");
    test::TempHome::WriteFile(doc, "x");
    p.Window->AddNewDocumentsItem(QStringLiteral("Gone"), 0, doc);
    // The single queued answer says yes to the question asked on delete, so the document file is
    // removed with the entry.
    p.Home.Prompts.DialogAnswers = {mrYes};
    p.Window->DeleteItem(1);
    EXPECT_EQ(p.Names(), QStringList{QStringLiteral("Default Project")});
    ASSERT_EQ(p.Home.Prompts.Asked.size(), 1);
    EXPECT_EQ(p.Home.Prompts.Asked[0].Caption, QStringLiteral("Also file?"));
    EXPECT_FALSE(QFileInfo::exists(doc));

    const QString other = p.Home.Path(QStringLiteral("elsewhere.txt"));
    test::TempHome::WriteFile(other, "y");
    // Both imports use the same chosen file; the flag only decides whether the entry is named as
    // imported or as linked.
    p.Window->ChooseFile = [&] { return other; };
    p.Window->AddExistingFile(false);
    p.Window->AddExistingFile(true);
    EXPECT_EQ(p.Names(), (QStringList{QStringLiteral("Default Project"), QStringLiteral("Imported Item"),
                                      QStringLiteral("New Linked Item")}));
    EXPECT_EQ(p.Window->List().Entries()[1].Path, other);
}

TEST(ProjectPickerTest, ADamagedListIsReportedAndKeptAside) {
    Picker p;
    test::TempHome::WriteFile(p.Data + QStringLiteral("docsstore.cfg"), "garbage\r\n");
    // Loading garbage moves it aside to `.damaged` instead of deleting it.
    p.Window->LoadDocsStore();
    EXPECT_TRUE(QFileInfo::exists(p.Data + QStringLiteral("docsstore.cfg.damaged")));
    // The next showing starts a new list.
    QWidget button;
    button.setGeometry(100, 100, 80, 30);
    button.show();
    ShowProjectPicker(*p.Window, &button);
    EXPECT_EQ(p.Names(), QStringList{QStringLiteral("Default Project")});
    // With an anchor widget, the window opens at the widget's bottom-left corner in global
    // coordinates.
    EXPECT_EQ(p.Window->pos(), button.mapToGlobal(QPoint(0, button.height())));
}

} // namespace
} // namespace tabrino
