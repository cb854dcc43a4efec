#pragma once
// The window decoration: the "Fade" picture (225 x 80) at the top right of every window taller
// than 100 pixels, behind all its other controls. A window is decorated once.
class QWidget;

namespace tabrino {

void DecorateForm(QWidget& form);
// Marks a window as decorated without decorating it.
void MarkDecorated(QWidget& form);

} // namespace tabrino
