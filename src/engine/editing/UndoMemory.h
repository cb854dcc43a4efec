#pragma once
// The undo memory: five whole-grid snapshots with one current position. Snapshots share the
// grid's lines (see CellGrid), so each costs little more than the lines changed since.
#include "engine/grid/CellGrid.h"

#include <array>

namespace tabrino {

struct UndoMemory {
    static constexpr int SlotCount = 5;
    // Slots numbered 1 to 5; index 0 is unused so the numbers read as they are.
    std::array<GridSnapshot, SlotCount + 1> UndoSlots;
    std::array<bool, SlotCount + 1> UndoSlotFilled{};
    int UndoPosition = 0;
    bool SilentSnapshot = true;
    bool Writing = false; // a snapshot is being written
    bool UndoEnabled = false;
    bool RedoEnabled = false;
};

} // namespace tabrino
