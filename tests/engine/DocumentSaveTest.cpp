/*
 * Exercises the write side through Mgr::WriteSaveData, LoadDocument and the quick single-line
 * files. The tests cover the overwrite and read-only questions, a write that fails part-way,
 * saving before loading another document, and line-end and trimming rules. Each test scripts its
 * dialog answers through a DocumentFixture and inspects the bytes on disk afterwards.
 */
#include "DocumentFiles.h"
#include "engine/seams/MessageTables.h"
#include "engine/grid/Mgr.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace tabrino;
using namespace tabrino::test;

namespace {

TEST(DocumentSave, ExistingFileIsReplacedOnlyAfterTheQuestion) {
    DocumentFixture f;
    const QString path = f.Path("doc.tabrino");
    WriteBytes(path, "old");
    Mgr::SetCell(QStringLiteral("new"), 0, 0, false);

    f.Prompts.DialogAnswers = {mrNo};
    // No still returns true: the data goes to a new file named with " (1)" and the original keeps
    // its bytes.
    EXPECT_TRUE(Mgr::WriteSaveData(path, false));
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_TRUE(ReadBytes(path + QStringLiteral(" (1)")).contains("\r\nnew"));
    ASSERT_EQ(f.Captions(), QStringList{QStringLiteral("Overwrite?")});
    EXPECT_EQ(f.Prompts.Asked[0].Text, QStringLiteral("This file already exists. Overwrite it?"));

    f.Prompts.DialogAnswers = {mrYes};
    EXPECT_TRUE(Mgr::WriteSaveData(path, false));
    EXPECT_TRUE(ReadBytes(path).contains("\r\nnew"));
    // Yes replaces the file in place after exactly one more question.
    EXPECT_EQ(f.Prompts.Asked.size(), 2);

    // WriteSaveData leaves the flag and the document path to its callers.
    Mgr::Doc().DocumentModified = true;
    EXPECT_TRUE(Mgr::WriteSaveData(path, true));
    EXPECT_TRUE(Mgr::Doc().DocumentModified);
    EXPECT_TRUE(Mgr::Doc().CurrentDocument.isEmpty());
}

TEST(DocumentSave, ReadOnlyFileIsWrittenOnlyAfterIgnore) {
    DocumentFixture f;
    const QString path = f.Path("ro.tabrino");
    WriteBytes(path, "old");
    // The owner loses write permission, so the writer must warn before touching the file.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    f.Prompts.DialogAnswers = {mrOk};
    // OK declines the write, so false is returned and the old bytes stay.
    EXPECT_FALSE(Mgr::WriteSaveData(path, true));
    EXPECT_EQ(ReadBytes(path), "old");
    ASSERT_EQ(f.Prompts.Asked.size(), 1);
    EXPECT_EQ(f.Prompts.Asked[0].Caption, DIALOGS(165));
    EXPECT_EQ(f.Prompts.Asked[0].Text, DIALOGS(165) + QStringLiteral(" E03"));
    EXPECT_EQ(f.Prompts.Asked[0].Buttons, Buttons(mbOK, mbIgnore));
    EXPECT_EQ(f.Prompts.Asked[0].MessageKind, ctWarning);

    // After Ignore the write goes as far as the platform lets it: the owner of the folder may
    // replace the file, anyone else is refused and told so.
    f.Prompts.DialogAnswers = {mrIgnore};
    const bool written = Mgr::WriteSaveData(path, true);
    if (written) {
        EXPECT_TRUE(ReadBytes(path).startsWith("\xEF\xBB\xBF<=TABRINO DOCUMENT=>"));
    } else {
        EXPECT_EQ(ReadBytes(path), "old");
        EXPECT_EQ(f.Captions().last(), QStringLiteral("Acess Denied"));
    }
}

TEST(DocumentSave, FailedWriteKeepsTheOldFileAndReportsIt) {
    DocumentFixture f;
    const QString path = f.Path("keep.tabrino");
    WriteBytes(path, "the old document");

    // Files may grow to 4 KB only: the write fails half-way through the grid lines.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = Mgr::WriteSaveData(path, true);
    // The limit is restored at once so the later reads and the fixture's cleanup are not capped.
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(path), "the old document");
    // No partial or extra file is left in the folder, only the original.
    EXPECT_EQ(QDir(f.Dir.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("keep.tabrino")});
    ASSERT_EQ(f.Prompts.Asked.size(), 1);
    EXPECT_EQ(f.Prompts.Asked[0].Caption, QStringLiteral("Acess Denied"));
    EXPECT_EQ(f.Prompts.Asked[0].Text,
              QStringLiteral("Could not write to workspace. Acess Denied E03"));
    EXPECT_EQ(f.Prompts.Asked[0].MessageKind, ctError);

    // A folder that does not exist cannot take the file either.
    f.Prompts.Asked.clear();
    EXPECT_FALSE(Mgr::WriteSaveData(f.Path("no/such/folder.tabrino"), true));
    EXPECT_EQ(f.Captions(), QStringList{QStringLiteral("Acess Denied")});
}

TEST(DocumentSave, LoadDocumentOffersToSaveAndCreatesEmptyDocuments) {
    DocumentFixture f;
    const QString first = f.Path("first.tabrino");
    const QString second = f.Path("second.tabrino");
    WriteBytes(second, ReadBytes(GoldenPath("plain.tabrino")));
    Mgr::Doc().CurrentDocument = first;
    Mgr::SetCell(QStringLiteral("unsaved"), 0, 0, false);
    // Marks the document as changed so LoadDocument asks about saving.
    Mgr::ChangesMade();

    f.Prompts.DialogAnswers = {mrYes};
    // Yes saves the changes to the current document before the second file is read.
    EXPECT_TRUE(Mgr::LoadDocument(second, false, false));
    EXPECT_EQ(f.Captions(), QStringList{QStringLiteral("Save Changes?")});
    EXPECT_TRUE(ReadBytes(first).contains("\r\nunsaved"));
    EXPECT_EQ(Mgr::Doc().CurrentDocument, second);
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QStringLiteral("Ann"));
    EXPECT_FALSE(Mgr::Doc().DocumentModified);

    // Force skips the question; a missing file is created empty only on request.
    Mgr::ChangesMade();
    f.Prompts.Asked.clear();
    // Without create, a missing file returns false and the current document stays the second one.
    EXPECT_FALSE(Mgr::LoadDocument(f.Path("missing.tabrino"), false, true));
    EXPECT_EQ(Mgr::Doc().CurrentDocument, second);
    // With create, a new empty document takes the given path and is not written to disk.
    EXPECT_TRUE(Mgr::LoadDocument(f.Path("new.tabrino"), true, true));
    EXPECT_TRUE(f.Prompts.Asked.isEmpty());
    EXPECT_EQ(Mgr::Doc().CurrentDocument, f.Path("new.tabrino"));
    EXPECT_EQ(Mgr::ArraySize(), (TPoint{3, 4}));
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QString());
    EXPECT_FALSE(QFileInfo::exists(f.Path("new.tabrino")));
}

TEST(DocumentSave, QuickFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lastfile.dat"));
    Mgr::QuickWriteFile(path, QStringLiteral("a\nb\r\ncaf\u00e9\r"));
    // Each line end, the lone trailing CR included, becomes CRLF, and é is written as the single
    // byte E9.
    EXPECT_EQ(ReadBytes(path), "a\r\nb\r\ncaf\xE9\r\n");
    // Read back, the E9 byte becomes '?' and the final line end is dropped.
    EXPECT_EQ(Mgr::QuickReadFile(path), QStringLiteral("a\r\nb\r\ncaf?"));
    WriteBytes(path, "\t  /home/u/doc.tabrino \n\n\x01");
    // Blanks, tabs, blank lines and the trailing control byte are trimmed away around the single
    // path.
    EXPECT_EQ(Mgr::QuickReadFile(path), QStringLiteral("/home/u/doc.tabrino"));
    // A missing file reads as an empty string rather than failing.
    EXPECT_EQ(Mgr::QuickReadFile(dir.filePath(QStringLiteral("none"))), QString());
}

} // namespace
