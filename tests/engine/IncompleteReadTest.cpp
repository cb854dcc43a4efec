// A document file whose reading stops must never be written over unasked: a reading that stops
// before any grid line leaves the previous document in place, one that stops later marks the
// document as incompletely read.
#include "DocumentFiles.h"
#include "engine/file/DocumentFile.h"
#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tabrino;
using namespace tabrino::test;

namespace {

// A 2 x 6 document whose cells are "r<line>c<column>", as written by the editor.
QStringList Doc2x6() {
    QStringList lines = HeaderOf(6, 2);
    for (int y = 0; y < 6; ++y)
        lines.append(GridLineOf({QStringLiteral("r%1c0").arg(y), QStringLiteral("r%1c1").arg(y)}));
    return lines;
}

QStringList Doc2x6With(int index, const QString& text) {
    QStringList lines = Doc2x6();
    lines[index] = text;
    return lines;
}

// The document in use before each reading: 3 x 4 with one cell, at its own path.
struct Previous {
    DocumentFixture& F;
    QString Path;
    explicit Previous(DocumentFixture& f) : F(f), Path(f.Path("previous.tabrino")) {
        f.Resize(3, 4);
        Mgr::SetCell(QStringLiteral("previous"), 1, 2, false);
        Mgr::Doc().CurrentDocument = Path;
        Mgr::Doc().GridSettings.Font.FontName = QStringLiteral("Previous Font");
    }
    void ExpectInPlace() const {
        EXPECT_EQ(Mgr::Doc().CurrentDocument, Path);
        EXPECT_EQ(Mgr::ArraySize(), (TPoint{3, 4}));
        EXPECT_EQ(Mgr::Doc().Cells.LineCount(), 4);
        EXPECT_EQ(Mgr::GetCell(1, 2, true), QStringLiteral("previous"));
        EXPECT_EQ(Mgr::Doc().GridSettings.Font.FontName, QStringLiteral("Previous Font"));
        EXPECT_FALSE(Mgr::Doc().Incomplete.IsSet());
    }
};

struct StopCase {
    const char* Name;
    QStringList Lines;             // empty: the path is a folder
    bool Force;                    // read as opening does (true) or as reloading does (false)
    QList<int> Dialogs;            // answers in order
    QList<QString> Queries;        // answers in order; a null string cancels
    std::optional<TReadOutcome> Outcome; // nullopt: the reading raises EDocumentLoadError
    TNotice Lost = NoticeCount;    // for a partial reading: the notice saying what was lost
};

TEST(IncompleteRead, EveryWayAReadingStopsKeepsTheFileSafe) {
    const QList<StopCase> cases = {
        {"unreadable: a folder", {}, true, {}, {}, TReadOutcome::Unchanged},
        {"odd header refused",
         Doc2x6With(0, QStringLiteral("TABRINO?")), false, {mrNo}, {}, TReadOutcome::Unchanged},
        {"password cancelled",
         Doc2x6With(1, QStringLiteral("IsEncrypted: true 36DD85EEB1 SH:100")), true, {},
         {QString()}, TReadOutcome::Unchanged},
        {"password ignored",
         Doc2x6With(1, QStringLiteral("IsEncrypted: true 36DD85EEB1 SH:100")), true,
         {mrIgnore}, {QStringLiteral("wrong")}, TReadOutcome::Partial, ntLostPassword},
        {"size that is no number",
         Doc2x6With(2, QStringLiteral("ArraySize: X$six Y$2")), true, {}, {}, std::nullopt},
        {"size below 1", Doc2x6With(2, QStringLiteral("ArraySize: X$0 Y$2")), true, {}, {},
         std::nullopt},
        // The sizes were applied before the question: they go back with the rest.
        {"version question answered No",
         Doc2x6With(4, QStringLiteral("Doc-Engine: 9.9")), true, {mrNo}, {},
         TReadOutcome::Unchanged},
        {"too few grid lines", Doc2x6().mid(0, 13), true, {}, {}, TReadOutcome::Partial,
         ntLostRanOut},
        {"a cell that cannot be parsed",
         Doc2x6With(12, GridLineOf({QStringLiteral("{$STR-ITM:FonAlg\"?\"}x"),
                                    QStringLiteral("y")})),
         true, {mrClose}, {}, TReadOutcome::Partial, ntLostAfterBadCell},
        // Reloading a larger file into the current size leaves columns and lines behind.
        {"larger size declined", Doc2x6(), false, {mrNo}, {}, TReadOutcome::Partial, ntLostSize},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.Name);
        DocumentFixture f;
        const Previous previous(f);
        QString path = f.Path("read.tabrino");
        if (c.Lines.isEmpty())
            path = f.Dir.path();
        else
            WriteBytes(path, FileOf(c.Lines));
        const QByteArray bytes = ReadBytes(path);
        f.Prompts.DialogAnswers = c.Dialogs;
        f.Prompts.QueryAnswers = c.Queries;

        if (!c.Outcome) {
            EXPECT_THROW(Mgr::LoadDocument(path, false, true), EDocumentLoadError);
            previous.ExpectInPlace();
            continue;
        }
        if (c.Force) {
            EXPECT_EQ(Mgr::LoadDocument(path, false, true), *c.Outcome != TReadOutcome::Unchanged);
        } else {
            EXPECT_EQ(Mgr::ReadDocument(path, false), *c.Outcome);
        }
        if (*c.Outcome == TReadOutcome::Unchanged) {
            previous.ExpectInPlace();
            EXPECT_TRUE(Mgr::ConfirmReplaceIncomplete(previous.Path) == TReplaceChoice::Replace);
            continue;
        }

        // Partly read: the document says what it lacks, and replacing its file needs consent.
        const TIncompleteRead mark = Mgr::Doc().Incomplete;
        EXPECT_EQ(mark.Source, path);
        const QString lostStart = NOTICES(c.Lost).section(u'%', 0, 0);
        EXPECT_TRUE(mark.What.startsWith(lostStart)) << mark.What.toStdString();
        if (c.Force) {
            EXPECT_EQ(Mgr::Doc().CurrentDocument, path);
        }
        EXPECT_TRUE(Mgr::WouldReplaceIncomplete(path));
        EXPECT_FALSE(Mgr::WouldReplaceIncomplete(f.Path("elsewhere.tabrino")));
        EXPECT_FALSE(Mgr::WouldReplaceIncomplete(previous.Path));

        f.Prompts.Asked.clear();
        f.Prompts.DialogAnswers = {mrYes, mrNo};
        EXPECT_EQ(Mgr::ConfirmReplaceIncomplete(path), TReplaceChoice::SaveElsewhere);
        EXPECT_EQ(Mgr::ConfirmReplaceIncomplete(path), TReplaceChoice::Replace);
        ASSERT_EQ(f.Prompts.Asked.size(), 2);
        EXPECT_EQ(f.Prompts.Asked[0].Caption, NOTICES(ntIncompleteCaption));
        EXPECT_TRUE(f.Prompts.Asked[0].Text.contains(mark.What));
        EXPECT_TRUE(f.Prompts.Asked[0].Text.contains(path));
        f.Prompts.DialogAnswers = {};
        // Closed without a button.
        EXPECT_EQ(Mgr::ConfirmReplaceIncomplete(path), TReplaceChoice::Cancel);
        EXPECT_EQ(ReadBytes(path), bytes);
    }
}

TEST(IncompleteRead, ACompleteReadingClearsTheMarkAndAFailedOneKeepsIt) {
    DocumentFixture f;
    const QString partial = f.Path("partial.tabrino");
    const QString whole = f.Path("whole.tabrino");
    WriteBytes(partial, FileOf(Doc2x6().mid(0, 12)));
    WriteBytes(whole, FileOf(Doc2x6()));

    ASSERT_TRUE(Mgr::LoadDocument(partial, false, true));
    ASSERT_TRUE(Mgr::Doc().Incomplete.IsSet());
    // A file that cannot be read at all changes nothing, the mark included.
    EXPECT_FALSE(Mgr::LoadDocument(f.Dir.path(), false, true));
    EXPECT_EQ(Mgr::Doc().CurrentDocument, partial);
    EXPECT_EQ(Mgr::Doc().Incomplete.Source, partial);

    ASSERT_TRUE(Mgr::LoadDocument(whole, false, true));
    EXPECT_FALSE(Mgr::Doc().Incomplete.IsSet());
    EXPECT_EQ(Mgr::GetCell(5, 1, true), QStringLiteral("r5c1"));

    // Keeping the changes of a partly read document when opening another writes nothing over
    // its file without the second answer, and the document stays open with its changes.
    ASSERT_TRUE(Mgr::LoadDocument(partial, false, true));
    Mgr::SetCell(QStringLiteral("edited"), 0, 0, false);
    Mgr::ChangesMade();
    const QByteArray before = ReadBytes(partial);
    f.Prompts.Asked.clear();
    f.Prompts.DialogAnswers = {mrYes, mrYes};
    EXPECT_FALSE(Mgr::LoadDocument(whole, false, false));
    EXPECT_EQ(ReadBytes(partial), before);
    EXPECT_EQ(Mgr::Doc().CurrentDocument, partial);
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QStringLiteral("edited"));
    EXPECT_EQ(f.Captions(),
              (QStringList{QStringLiteral("Save Changes?"), NOTICES(ntIncompleteCaption)}));
}

TEST(IncompleteRead, NoticesFillTheirPlaceholdersOnce) {
    // A file name holding a placeholder of its own stays as it is.
    const QString text = NOTICES(ntIncompleteAutoSave, {QStringLiteral("/d/100%2.tabrino"),
                                                        QStringLiteral("why")});
    EXPECT_TRUE(text.contains(QStringLiteral("\"/d/100%2.tabrino\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("(why)")));
    EXPECT_EQ(BuiltInNotices().size(), NoticeCount);
    for (const QString& notice : BuiltInNotices())
        EXPECT_FALSE(notice.isEmpty());
}

} // namespace
