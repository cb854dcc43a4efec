#pragma once
// The ribbon's pictures: line drawings shipped as SVG in "data/pictures/ribbon", drawn in the
// active style's text colour (disabled ones in its placeholder colour), crisp at any pixel
// ratio. Cached per style; the cache is emptied when the style changes.
#include <QIcon>
#include <QString>

namespace tabrino {

QIcon RibbonPicture(const QString& name);
// The ribbon's collapse button: "▼" (expanded) or the heavy arrow "🡻" (collapsed), drawn, so
// that it shows whatever fonts the desktop has.
QIcon CollapseGlyph(bool collapsed);
void ClearRibbonPictures();

} // namespace tabrino
