/*
 * Builds a closed ten-vertex star path by walking around the centre and alternating between the
 * outer and inner radius.
 */
#include "kit/drawing/IconShapes.h"

#include <QtMath>

namespace tabrino {

QPainterPath StarPath(const QPointF& centre, double outer, double inner) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        // Starts at -π/2, which is straight up because Qt's y grows downward, then steps 36° per
        // vertex.
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF p(centre.x() + radius * std::cos(angle),
                        centre.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

} // namespace tabrino
