/*
 * Works on the view's DirtyCells marks and its selection, and maps redraw modes to repaint steps.
 * The marks are sized one row taller than Sheet.Lines. Clearing a selection marks its visible
 * cells before dropping it.
 */
#include "view/grid/GridMarks.h"

#include "engine/grid/Mgr.h"

#include <algorithm>

namespace tabrino {

void ClearDirty() {
    const TSheetSettings& sheet = Mgr::GridSettings().Sheet;
    RepaintMarks& marks = Mgr::View().DirtyCells;
    // max(0, ...) keeps a negative setting from giving a negative size. The extra row is needed
    // because MarkSelectionDirty can mark relative row Lines.
    marks.Resize(std::max(0, sheet.Colons), std::max(0, sheet.Lines + 1));
    marks.Clear();
}

void AllDirty() {
    Mgr::View().DirtyCells.MarkAll();
}

void MarkSelectionDirty() {
    ViewState& v = Mgr::View();
    // An anchor X below 0 means there is no selection, so nothing is marked.
    if (v.SelectionAnchor.X < 0) return;
    const TRect r = GetSelRect();
    const TSheetSettings& sheet = Mgr::GridSettings().Sheet;
    // Only the visible part is walked: a whole-column selection spans every line.
    const int top = std::max(r.Top, v.CurrentMinLine);
    const int bottom = std::min(r.Bottom, v.CurrentMinLine + sheet.Lines);
    const int right = std::min(r.Right, sheet.Colons - 1);
    for (int x = std::max(0, r.Left); x <= right; ++x)
        for (int y = top; y <= bottom; ++y) v.MarkDirty(x, y - v.CurrentMinLine);
}

void ClearSelections() {
    // Marking must come first, because once the anchor is reset GetSelRect no longer describes the
    // old area.
    MarkSelectionDirty();
    Mgr::View().SelectionAnchor = {-1, -1};
    Mgr::View().SelectionEnd = {-1, -1};
}

// rmBox alone repaints just the top box frame and titles; every other mode repaints the number bar
// and the hover overlay.
TRedrawPlan RedrawPlanFor(TRedrawMode mode) {
    TRedrawPlan p;
    p.MarkAll = mode == rmComplete || mode == rmTableFull;
    p.RetryStopped = mode == rmComplete;
    p.TopBoxFrame = mode == rmComplete || mode == rmBox;
    p.Table = mode == rmComplete || mode == rmTable || mode == rmTableFull;
    p.NumberBar = mode != rmBox;
    p.TopBoxTitles = mode == rmComplete || mode == rmBox;
    p.Hover = mode != rmBox;
    return p;
}

} // namespace tabrino
