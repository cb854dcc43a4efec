/*
 * Tests the undo ring through Mgr. ClearUndoRedo starts at position 1 with no filled slots and a
 * snapshot already requested. Each later Mgr::ChangesMade lets the next TakeRequestedSnapshot fill
 * a slot. The checks cover how UndoPosition moves, which slots Marks reports, the cell text after
 * Undo and Redo, and the undo and redo flags the engine passes to RecordingHooks.
 */
#include "GridFixtures.h"
#include "engine/seams/MessageTables.h"

#include <gtest/gtest.h>

using namespace tabrino;
using namespace tabrino::test;

namespace {

// Records the last undo and redo availability the engine reports. Enabled is what
// MainWindowEnabled returns, so a test can make the main window look blocked.
struct RecordingHooks : ViewHooks {
    bool Undo = false, Redo = false;
    bool Enabled = true;
    bool MainWindowEnabled() override { return Enabled; }
    void SetUndoRedoEnabled(bool undo, bool redo) override { Undo = undo, Redo = redo; }
};

// Collects the indexes from 1 to SlotCount whose UndoSlotFilled flag is set. Index 0 is never
// read, and SlotCount itself is.
std::vector<int> Marks() {
    std::vector<int> marked;
    for (int i = 1; i <= UndoMemory::SlotCount; ++i)
        if (Mgr::Doc().Undo.UndoSlotFilled[size_t(i)]) marked.push_back(i);
    return marked;
}

// Edits cell (0,0) and then calls ChangesMade, so the next TakeRequestedSnapshot records this text
// as a new slot.
void Change(const QString& text) {
    Mgr::SetCell(text, 0, 0, false);
    Mgr::ChangesMade();
}

// Trace: the first tick fills slot 2 (position 2), and c1 to c3 reach position 5. At c4 the
// position stays at 5 and the marks stay {2,3,4,5}. The three undos below still give c3, c2, c1,
// so the contents shifted down one slot.
TEST(Undo, SlotsRotateAsChangesAreSnapshotted) {
    RecordingHooks hooks;
    EngineScope engine(nullptr, nullptr, &hooks);
    SizeGrid(2, 3);
    Mgr::ClearUndoRedo();
    EXPECT_EQ(Mgr::Doc().Undo.UndoPosition, 1);
    EXPECT_TRUE(Marks().empty());
    EXPECT_TRUE(Mgr::Doc().SnapshotRequested);

    struct Step {
        const char* change; // nullptr: the first tick after opening
        int position;
        std::vector<int> marks;
    } steps[] = {{nullptr, 2, {2}},
                 {"c1", 3, {2, 3}},
                 {"c2", 4, {2, 3, 4}},
                 {"c3", 5, {2, 3, 4, 5}},
                 {"c4", 5, {2, 3, 4, 5}}};
    // A step with a change edits first and then snapshots. The open step snapshots the state left
    // by ClearUndoRedo.
    for (const Step& s : steps) {
        if (s.change) Change(QString::fromLatin1(s.change));
        Mgr::TakeRequestedSnapshot();
        EXPECT_EQ(Mgr::Doc().Undo.UndoPosition, s.position) << (s.change ? s.change : "open");
        EXPECT_EQ(Marks(), s.marks) << (s.change ? s.change : "open");
    }
    // The slots moved: 4 holds c3, 3 holds c2, 2 holds c1; slot 1 (the opened document) has no
    // mark.
    const char* expected[] = {"c3", "c2", "c1"};
    for (const char* text : expected) {
        // Before every undo, the hook must have been told that undo is available.
        ASSERT_TRUE(hooks.Undo);
        Mgr::Undo();
        EXPECT_EQ(Mgr::GetCell(0, 0, true), QString::fromLatin1(text));
    }
    EXPECT_EQ(Mgr::Doc().Undo.UndoPosition, 2);
    EXPECT_FALSE(hooks.Undo) << "slot 1 is not offered";
    EXPECT_TRUE(hooks.Redo);
    // After the undos, the last queued message is OBJECTDATA(5). A redo replaces it with
    // OBJECTDATA(6).
    EXPECT_EQ(engine.Queue().Log().last().Text, OBJECTDATA(5));
    Mgr::Redo();
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QStringLiteral("c2"));
    EXPECT_EQ(engine.Queue().Log().last().Text, OBJECTDATA(6));
    // Moving through the history marks the document as modified.
    EXPECT_TRUE(Mgr::Doc().DocumentModified);
}

TEST(Undo, OpenChangeUndoRedo) {
    RecordingHooks hooks;
    EngineScope engine(nullptr, nullptr, &hooks);
    SizeGrid(2, 3);
    Mgr::SetCell(QStringLiteral("{$STR-ITM:FonSty\"bold\"}opened"), 1, 1, false);
    Mgr::ClearUndoRedo();
    Mgr::TakeRequestedSnapshot();
    Change(QStringLiteral("changed"));
    // This second edit does not call ChangesMade itself. The request raised by Change still covers
    // it, so both cells land in the same slot.
    Mgr::SetCell(QStringLiteral("gone"), 1, 1, false);
    Mgr::TakeRequestedSnapshot();

    Mgr::Undo();
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QString());
    // Read with false, so the style prefix must come back exactly as it was when the document was
    // opened.
    EXPECT_EQ(Mgr::GetCell(1, 1, false), QStringLiteral("{$STR-ITM:FonSty\"bold\"}opened"));
    Mgr::Redo();
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QStringLiteral("changed"));
    EXPECT_EQ(Mgr::GetCell(1, 1, true), QStringLiteral("gone"));

    // A change after an Undo writes the next slot and keeps the marks beyond it.
    Mgr::Undo();
    Change(QStringLiteral("branch"));
    Mgr::TakeRequestedSnapshot();
    // The undo went back to position 2, so the new change writes slot 3 (2 + 1).
    EXPECT_EQ(Mgr::Doc().Undo.UndoPosition, 3);
    EXPECT_EQ(Marks(), (std::vector<int>{2, 3}));
}

TEST(Undo, RestoreKeepsTheCurrentSize) {
    EngineScope engine;
    SizeGrid(3, 4);
    Mgr::ClearUndoRedo();
    Mgr::SetCell(QStringLiteral("far"), 3, 2, false);
    Mgr::TakeRequestedSnapshot();
    Change(QStringLiteral("x"));
    Mgr::TakeRequestedSnapshot();
    Mgr::ArraySize() = {2, 2};
    Mgr::SetArrayLimits();
    Mgr::Undo();
    EXPECT_EQ(Mgr::Doc().Cells.LineCount(), 2);
    Mgr::ArraySize() = {3, 4};
    Mgr::SetArrayLimits();
    EXPECT_TRUE(Mgr::CellIsEmpty(3, 2));
}

// DisableUndoAndRedo is set before ClearUndoRedo, so no snapshot is requested and no slot is
// filled. Both hooks stay false, and LoadUndoState(1) only logs DIALOGS(27) and leaves the cell as
// "a".
TEST(Undo, DisabledUndoDoesNothing) {
    RecordingHooks hooks;
    EngineScope engine(nullptr, nullptr, &hooks);
    engine.Options().DisableUndoAndRedo = true;
    SizeGrid(2, 2);
    Mgr::ClearUndoRedo();
    EXPECT_FALSE(Mgr::Doc().SnapshotRequested);
    Change(QStringLiteral("a"));
    Mgr::TakeRequestedSnapshot();
    EXPECT_TRUE(Marks().empty());
    EXPECT_FALSE(hooks.Undo);
    EXPECT_FALSE(hooks.Redo);
    Mgr::LoadUndoState(1);
    EXPECT_EQ(engine.Queue().Log().last().Text, DIALOGS(27));
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QStringLiteral("a"));
}

TEST(Undo, SnapshotWhileAModalWindowIsOpenIsNotOffered) {
    RecordingHooks hooks;
    EngineScope engine(nullptr, nullptr, &hooks);
    SizeGrid(2, 2);
    Mgr::ClearUndoRedo();
    Mgr::TakeRequestedSnapshot();
    // With MainWindowEnabled false, the snapshot after the change adds no slot, so the marks stay
    // {2}.
    hooks.Enabled = false;
    Change(QStringLiteral("a"));
    Mgr::TakeRequestedSnapshot();
    EXPECT_EQ(Marks(), std::vector<int>{2});
}

TEST(Undo, AnnouncedSnapshotsLogAfterTheFirst) {
    EngineScope engine;
    // With ItemStateProgressbar on, the first snapshot logs nothing. Each later one logs
    // DIALOGS(28) and DIALOGS(30) joined by ". ".
    engine.Options().ItemStateProgressbar = true;
    SizeGrid(2, 2);
    Mgr::ClearUndoRedo();
    Mgr::TakeRequestedSnapshot();
    EXPECT_TRUE(engine.Queue().Log().isEmpty()) << "the first snapshot is silent";
    Change(QStringLiteral("a"));
    Mgr::TakeRequestedSnapshot();
    ASSERT_EQ(engine.Queue().Log().size(), 1);
    EXPECT_EQ(engine.Queue().Log()[0].Text, DIALOGS(28) + QStringLiteral(". ") + DIALOGS(30));
}

} // namespace
