#pragma once
// Placing windows: centring one over another and asking whether the pointer is over one.
// Positions and sizes are those of the window's frame (title bar and border included).
#include <QPoint>
#include <QWidget>

namespace tabrino {

// Centres Form over Over: left = Over's left + Over's width / 2 - Form's width / 2, and the same
// vertically, each half truncated toward zero; then shows Form when Show. Without Over the form
// is centred over the available area of its screen. Works for top-level windows and for child
// widgets (whose position is then set in their parent's coordinates).
void CentreFormOver(QWidget* Form, const QWidget* Over, bool Show);

// The pointer is strictly inside the form's frame: left < x < left + width and top < y < top +
// height. The overload takes the pointer position in global coordinates.
bool PointerOverForm(const QWidget* Form);
bool PointerOverForm(const QWidget* Form, const QPoint& Pointer);

} // namespace tabrino
