// The editor's saves of a document that was not read completely: auto-save leaves its file
// alone, Save asks first and offers another name.
#include "view/main/TGUI.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "services/settings/SettingsIO.h"

#include "services/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

// Returns an empty array when the file cannot be opened, so a missing file shows up as a content
// mismatch rather than a crash.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every test starts from the same state: a 3 x 4 document read from a file cut short, marked
// incomplete, with no prompts recorded. Members are built in declaration order, so Home exists
// before Window and Path use it.
class PartlyReadDocumentTest : public ::testing::Test {
protected:
    test::TempHome Home;
    TGUI Window{UserSettings()};
    QString Path = Home.Path(QStringLiteral("short.tabrino"));
    QByteArray Original;

    void SetUp() override {
        // A document of 3 x 4 cells whose file ends after its second grid line.
        Mgr::ArraySize() = {3, 4};
        Mgr::SetArrayLimits();
        Mgr::SetCell(QStringLiteral("kept"), 1, 1, false);
        const QString full = Home.Path(QStringLiteral("full.tabrino"));
        ASSERT_TRUE(Mgr::WriteSaveData(full, true));
        QByteArray bytes = Bytes(full);
        // The cut of 2 * (3 * 7 + 2) = 46 bytes depends on what WriteSaveData writes for this 3 x
        // 4 grid, so a change to that output needs a matching change here.
        bytes.chop(2 * (3 * 7 + 2));
        QFile f(Path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        Original = bytes;
        // The load must succeed and still mark the document incomplete; if either fails, the
        // assertions stop the test in SetUp.
        ASSERT_TRUE(Mgr::LoadDocument(Path, false, true));
        ASSERT_TRUE(Mgr::Doc().Incomplete.IsSet());
        // Prompts raised while loading are cleared, so each test counts only the prompts its own
        // actions cause.
        Home.Prompts.Asked.clear();
    }
};

TEST_F(PartlyReadDocumentTest, AutoSaveNeverWritesItAndSaysWhyOnce) {
    Mgr::SetCell(QStringLiteral("edit"), 0, 0, false);
    Mgr::ChangesMade();
    // The log size is taken before the ticks, so the check below counts only the lines the ticks
    // add: one line in total, not one per tick.
    const qsizetype logged = Window.Messages().Lines().size();
    for (int tick = 0; tick < 3; ++tick)
        QMetaObject::invokeMethod(&Window.Timers().AutoSave, "timeout");
    EXPECT_EQ(Bytes(Path), Original);
    EXPECT_TRUE(Mgr::Doc().DocumentModified);
    ASSERT_EQ(Window.Messages().Lines().size(), logged + 1);
    EXPECT_TRUE(Window.Messages().Lines().last().contains(Path));
    EXPECT_TRUE(Home.Prompts.Asked.isEmpty());
}

TEST_F(PartlyReadDocumentTest, SaveAsksAndOffersAnotherName) {
    const QString other = Home.Path(QStringLiteral("other.tabrino"));
    int chosen = 0;
    Window.Commands().ChooseFile = [&](bool save, const QString&, const QString&) {
        EXPECT_TRUE(save);
        ++chosen;
        return other;
    };
    Mgr::SetCell(QStringLiteral("edit"), 0, 0, false);
    Mgr::ChangesMade();

    // Cancel writes nothing and keeps the changes marked.
    Home.Prompts.DialogAnswers = {mrCancel};
    // Cancel makes Save report failure.
    EXPECT_FALSE(Window.Commands().Save());
    EXPECT_EQ(Bytes(Path), Original);
    EXPECT_TRUE(Mgr::Doc().DocumentModified);
    ASSERT_EQ(Home.Prompts.Asked.size(), 1);
    EXPECT_EQ(Home.Prompts.Asked[0].Caption, NOTICES(ntIncompleteCaption));
    EXPECT_TRUE(Home.Prompts.Asked[0].Text.contains(Mgr::Doc().Incomplete.What));

    // Yes, the answer Enter gives, saves under another name, which becomes the document's; its
    // old file stays.
    Home.Prompts.DialogAnswers = {mrYes};
    EXPECT_TRUE(Window.Commands().Save());
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(Bytes(Path), Original);
    EXPECT_EQ(Mgr::Doc().CurrentDocument, other);
    EXPECT_FALSE(Mgr::Doc().Incomplete.IsSet());
    EXPECT_FALSE(Mgr::Doc().DocumentModified);
    // The edited cell's text comes right after a CRLF, so the chosen file holds the edit.
    EXPECT_TRUE(Bytes(other).contains("\r\nedit"));
}

TEST_F(PartlyReadDocumentTest, NoReplacesTheFileAndEndsTheQuestions) {
    Home.Prompts.DialogAnswers = {mrNo};
    EXPECT_TRUE(Window.Commands().Save());
    EXPECT_NE(Bytes(Path), Original);
    // The new file still holds the cell "kept" from the part that was read, so choosing No writes
    // the loaded content together with the document's state.
    EXPECT_TRUE(Bytes(Path).contains("\r\n\xE2\xA0\x80|\xE2\xA0\x80kept"));
    EXPECT_FALSE(Mgr::Doc().Incomplete.IsSet());
    // Cleared so that only the second Save's prompts are checked: with Incomplete unset it asks
    // nothing.
    Home.Prompts.Asked.clear();
    EXPECT_TRUE(Window.Commands().Save());
    EXPECT_TRUE(Home.Prompts.Asked.isEmpty());
}

} // namespace
} // namespace tabrino
