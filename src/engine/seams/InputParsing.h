#pragma once
// Readers of the texts typed into the number and coordinate input boxes. Pure functions: every
// string gives a result or nothing, never an exception.
#include "engine/grid/CellStyling.h"
#include "engine/grid/ColorText.h" // ReadInteger, ReadInteger64

#include <QString>

#include <optional>

namespace tabrino {

// The pair typed into a coordinate box ("12, 3"): the text is lower-cased and every blank
// (U+0020) removed, then split at the first comma; the parts before and after it are read as
// 32-bit integers (ReadInteger). Nothing without a comma or when a part is no integer.
std::optional<TPoint> ParseCoordinatePair(const QString& text);

} // namespace tabrino
