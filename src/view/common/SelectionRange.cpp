/*
 * Reads the selection from the engine's view state, where an anchor column of -1 means none, and
 * clamps rectangles to the array's cells.
 */
#include "view/common/SelectionRange.h"

#include "engine/grid/Mgr.h"

#include <algorithm>

namespace tabrino {

bool HasSelection() {
    return Mgr::View().SelectionAnchor.X != -1;
}

TRect GetSelRect() {
    return Mgr::PointToValidRect(Mgr::View().SelectionAnchor, Mgr::View().SelectionEnd);
}

TRect ClipToArray(TRect r) {
    const TPoint size = Mgr::ArraySize();
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 0);
    r.Right = std::min(r.Right, size.X - 1);
    r.Bottom = std::min(r.Bottom, size.Y - 1);
    return r;
}

} // namespace tabrino
