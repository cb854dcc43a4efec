#pragma once
// Helpers of the cell style code shared by the operations that move cells.
#include "engine/grid/CellStyling.h"

#include <QString>

namespace tabrino {

// The style a cell has after travelling as a cell string (written, then read back): values
// whose enabling flag is off are dropped, the border values go with the border flag.
TCellStyling StyleAfterTravel(const TCellStyling& style);

// Splits a cell string by the rules of Mgr::SetCell, for readers that store many cells at once.
// Returns false when `ToData` carries no style code (it is then all text; `text` and `style` are
// left untouched). Otherwise fills `text` and `style`; a FonAlg value that is no integer raises
// EConvertError after `text` and the fields read before it are filled in.
bool SplitCellString(const QString& ToData, QString& text, TCellStyling& style);

// The style code GetCell writes in front of a cell's text for `style`; empty when no flag of the
// style shows.
QString StyleCodeText(const TCellStyling& style);

} // namespace tabrino
