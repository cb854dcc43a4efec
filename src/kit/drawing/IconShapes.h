#pragma once
// Shapes shared by the kit's painted icons.
#include <QPainterPath>
#include <QPointF>

namespace tabrino {

// A five-pointed star around `centre`, first point up, with its outer and inner radii.
QPainterPath StarPath(const QPointF& centre, double outer, double inner);

} // namespace tabrino
