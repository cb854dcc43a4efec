#pragma once
// The six ready-made colour themes of the layout manager. A theme sets the first six swatches
// (background, lines, text, info text, top box, line highlight) and leaves the seventh (cell
// highlight) as it is; each names the interface style offered with it.
#include "services/layout/LayoutValues.h"

#include <QList>
#include <QString>

namespace tabrino {

struct TLayoutTheme {
    int NamePosition; // the theme's name in the window's branch (TLayoutText)
    std::array<TColor, SwatchCount - 1> Colors;
    const char* Style; // the interface style offered
};

const QList<TLayoutTheme>& LayoutThemes();

// The swatches of `colors` with the theme's six set.
void ApplyThemeColors(const TLayoutTheme& theme, std::array<TColor, SwatchCount>& colors);

// The process-wide "do not ask again" of the style offer; clear at start.
bool& StyleOfferDeclined();

} // namespace tabrino
