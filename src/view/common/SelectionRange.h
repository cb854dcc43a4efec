#pragma once
// The grid's selection as the commands that act on it see it.
#include "engine/grid/CellStyling.h"

namespace tabrino {

// Whether a selection exists (its anchor is set).
bool HasSelection();
// The selection normalised (left <= right, top <= bottom), as stored.
TRect GetSelRect();
// A rectangle clipped to the cells of the array.
TRect ClipToArray(TRect rect);

} // namespace tabrino
