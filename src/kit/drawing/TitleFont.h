#pragma once
// The heading of a window: the widget's own font made larger, and bold where the window wants it.
class QLabel;
class QWidget;

namespace tabrino {

// Sets `widget`'s font to its current font scaled by `scale` (point size), bold when `bold`.
void SetTitleFont(QWidget* widget, double scale, bool bold);

// A label for the heading of a group of controls: the parent's font, bold, scaled by `scale`.
QLabel* SubHeading(QWidget* parent, double scale = 1.0);

} // namespace tabrino
