#pragma once
// The heading of a window: the widget's own font made larger, and bold where the window wants it.
class QWidget;

namespace tabrino {

// Sets `widget`'s font to its current font scaled by `scale` (point size), bold when `bold`.
void SetTitleFont(QWidget* widget, double scale, bool bold);

} // namespace tabrino
