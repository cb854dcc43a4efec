// The undo memory's operations: clearing, writing snapshots, restoring them, and the enabled
// state of the Undo and Redo commands.
//
// A snapshot is a copy of the grid's chunk table (see CellGrid), taken on the user-interface
// thread in far less than a millisecond, so the grid never changes under a running copy and a
// restore can never meet a half-written snapshot.
#include "engine/seams/MessageTables.h"
#include "engine/grid/Mgr.h"

#include <algorithm>
#include <utility>

namespace tabrino {

namespace {

constexpr int SavingColor = 0xBE5210;

UndoMemory& Memory() {
    return Mgr::Doc().Undo;
}

} // namespace

void Mgr::ClearUndoRedo() {
    UndoMemory& u = Memory();
    u.UndoPosition = 1;
    u.UndoSlotFilled.fill(false);
    if (!Options().DisableUndoAndRedo) Doc().SnapshotRequested = true;
    CheckAllowRedoDo();
}

void Mgr::saveTo(int value) {
    if (Options().DisableUndoAndRedo) return;
    UndoMemory& u = Memory();
    u.UndoPosition = value + 1;
    int t = u.UndoPosition;
    if (u.UndoPosition > UndoMemory::SlotCount) {
        std::rotate(u.UndoSlots.begin() + 1, u.UndoSlots.begin() + 2, u.UndoSlots.end());
        u.UndoPosition = t = UndoMemory::SlotCount;
    }
    t = std::max(t, 1);
    u.UndoPosition = t;
    u.UndoSlotFilled[size_t(t)] = Hooks().MainWindowEnabled();
    const bool announce = !u.SilentSnapshot && Options().ItemStateProgressbar;
    if (announce) {
        Message().MsLog(DIALOGS(28) + QStringLiteral(". ") + DIALOGS(30), 1, -1, false);
        Hooks().WorkMode(true, DIALOGS(28), false, 0, true, SavingColor);
    }
    u.Writing = true;
    u.UndoSlots[size_t(t)] = Doc().Cells.Snapshot();
    u.Writing = false;
    if (announce) Hooks().WorkMode(true, DIALOGS(28), false, 100, true, SavingColor);
    if (!u.SilentSnapshot) Hooks().WorkMode(false, QString(), false, 0, false, SavingColor);
    CheckAllowRedoDo();
    u.SilentSnapshot = false;
}

void Mgr::LoadUndoState(int a) {
    UndoMemory& u = Memory();
    if (Options().DisableUndoAndRedo) {
        Message().MsLog(DIALOGS(27), 2, -1, false);
        CheckAllowRedoDo();
        return;
    }
    if (u.Writing) {
        Message().MsLog(DIALOGS(29), 3, -1, false);
        return;
    }
    const int b = u.UndoPosition;
    a = std::clamp(a, 1, UndoMemory::SlotCount);
    u.UndoPosition = a;
    const GridSnapshot& slot = u.UndoSlots[size_t(a)];
    if (slot.IsNull())
        Doc().Cells.Clear();
    else
        Doc().Cells.Restore(slot);
    Doc().MarkChanged();
    View().DirtyCells.MarkAll();
    Message().MsLog(a < b ? OBJECTDATA(5) : OBJECTDATA(6), 0, -1, false);
    Hooks().FullRedraw(rmTable);
    CheckAllowRedoDo();
}

void Mgr::CheckAllowRedoDo() {
    UndoMemory& u = Memory();
    const int p = u.UndoPosition;
    const bool disabled = Options().DisableUndoAndRedo;
    u.UndoEnabled =
        !disabled && p > 1 && p - 1 <= UndoMemory::SlotCount && u.UndoSlotFilled[size_t(p - 1)];
    u.RedoEnabled =
        !disabled && p >= 0 && p < UndoMemory::SlotCount && u.UndoSlotFilled[size_t(p + 1)];
    Hooks().SetUndoRedoEnabled(u.UndoEnabled, u.RedoEnabled);
}

void Mgr::TakeRequestedSnapshot() {
    if (!Doc().SnapshotRequested) return;
    Doc().SnapshotRequested = false;
    saveTo(Memory().UndoPosition);
}

void Mgr::Undo() {
    if (!Memory().UndoEnabled) return;
    LoadUndoState(Memory().UndoPosition - 1);
}

void Mgr::Redo() {
    if (!Memory().RedoEnabled) return;
    LoadUndoState(Memory().UndoPosition + 1);
}

} // namespace tabrino
