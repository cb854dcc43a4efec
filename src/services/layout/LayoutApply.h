#pragma once
// What Save of the layout manager does with accepted values: every value written to the open
// document and the user settings, the background picture loaded, the document marked changed,
// the grid resized, the settings file written.
#include "services/layout/LayoutValues.h"

#include <functional>

namespace tabrino {

struct TUserSettings;

enum class TLayoutResize { Resized, KeptOldSize };

// Applies `values` (already checked: their size texts are integers of the allowed range) to the
// current document (Mgr) and `settings`, then writes the settings file. `resize` sizes the grid
// to Mgr::ArraySize() (Mgr::SetArrayLimits unless a test replaces it). When it fails for want
// of memory, the grid keeps its old size, its page size and every cell (nothing of the document
// is lost), the other values stay applied, and the "Data Overflow" message says so.
TLayoutResize ApplyLayout(const TLayoutValues& values, TUserSettings& settings,
                          const std::function<void()>& resize = {});

} // namespace tabrino
