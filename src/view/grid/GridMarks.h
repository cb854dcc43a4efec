#pragma once
// Repaint marks and the selection of the current view state, and what each redraw mode repaints.
#include "engine/grid/CellStyling.h"
#include "engine/grid/GridSettings.h"
#include "view/common/SelectionRange.h"

namespace tabrino {

// Re-creates the marks at (Colons, Lines + 1), all clear.
void ClearDirty();
// Sets every mark.
void AllDirty();
// Marks the visible cells of the selection.
void MarkSelectionDirty();
// Marks the old selection for repainting, then removes it.
void ClearSelections();

// The steps of a redraw: which surfaces a mode repaints.
struct TRedrawPlan {
    bool MarkAll = false;     // every cell is repainted, not only the marked ones
    bool RetryStopped = false; // a stopped drawing is tried again (when the notice allows it)
    bool TopBoxFrame = false; // clear and frame the top box
    bool Table = false;       // repaint cells into the table buffer
    bool NumberBar = false;
    bool TopBoxTitles = false;
    bool Hover = false;       // the hover overlay
};
TRedrawPlan RedrawPlanFor(TRedrawMode mode);

} // namespace tabrino
