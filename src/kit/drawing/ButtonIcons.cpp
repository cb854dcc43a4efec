/*
 * Draws vector button glyphs. Each icon is laid out in the centred square that fits the rectangle,
 * with points given as fractions of that square through At. Stroke width scales with the square.
 * The painter state is saved before drawing and restored afterwards, so the caller's pen, brush,
 * font and hints are unchanged.
 */
#include "kit/drawing/ButtonIcons.h"

#include "kit/drawing/IconShapes.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace tabrino {

namespace {

QRectF Square(const QRectF& r) {
    // A 40 x 20 rectangle at the origin gives a 20 x 20 square starting at x = 10.
    const double s = qMin(r.width(), r.height());
    return QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
}

// A point of the square given in 0..1 coordinates.
QPointF At(const QRectF& s, double x, double y) {
    return QPointF(s.left() + x * s.width(), s.top() + y * s.height());
}

QPainterPath StarPath(const QRectF& s, double innerRatio) {
    // The qualified name reaches the centre-and-radii StarPath; an unqualified call would find
    // only this overload.
    return tabrino::StarPath(s.center(), s.width() / 2, s.width() / 2 * innerRatio);
}

} // namespace

void DrawButtonIcon(QPainter& Painter, const QRectF& Rect, CButtonIcon Icon, const QColor& Color,
                    const QString& Glyph) {
    // The return comes before save(), so nothing is left on the painter's state stack.
    if (Icon == cicNone || Rect.isEmpty()) return;
    const QRectF s = Square(Rect);
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing);
    // The pen width is a ninth of the side with a floor of 1.2: an 18 pixel square gives 2 and a 9
    // pixel square gives 1.2.
    const double w = qMax(1.2, s.width() / 9);
    QPen pen(Color, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    Painter.setPen(pen);
    Painter.setBrush(Qt::NoBrush);
    // Inset by half the pen so that stroked circles stay inside the square.
    const QRectF inner = s.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    switch (Icon) {
    case cicSegoeFluent: {
        QFont font = Painter.font();
        // The glyph is 90% of the square's height, and never below 1 pixel.
        font.setPixelSize(qMax(1, qRound(s.height() * 0.9)));
        Painter.setFont(font);
        Painter.drawText(s, Qt::AlignCenter, Glyph);
        break;
    }
    case cicYes:
        Painter.drawPolyline(QPolygonF{At(s, 0.14, 0.52), At(s, 0.40, 0.78), At(s, 0.88, 0.24)});
        break;
    case cicTrueYes:
        Painter.drawEllipse(inner);
        Painter.drawPolyline(QPolygonF{At(s, 0.28, 0.52), At(s, 0.44, 0.68), At(s, 0.72, 0.36)});
        break;
    case cicNo:
        Painter.drawLine(At(s, 0.2, 0.2), At(s, 0.8, 0.8));
        Painter.drawLine(At(s, 0.8, 0.2), At(s, 0.2, 0.8));
        break;
    case cicNoAllow:
        Painter.drawEllipse(inner);
        Painter.drawLine(At(s, 0.26, 0.74), At(s, 0.74, 0.26));
        break;
    case cicRetry: {
        const QRectF arc =
            s.adjusted(s.width() * 0.16, s.height() * 0.16, -s.width() * 0.16, -s.height() * 0.16);
        // QPainter angles are in sixteenths of a degree. The arc runs 290 degrees
        // counter-clockwise from 60 degrees, leaving a 70 degree gap.
        Painter.drawArc(arc, 60 * 16, 290 * 16);
        // The arrow head at the arc's start, pointing along it.
        const QPointF tip = At(s, 0.66, 0.18);
        Painter.drawPolyline(QPolygonF{At(s, 0.50, 0.10), tip, At(s, 0.60, 0.34)});
        break;
    }
    case cicQuestion: {
        Painter.drawEllipse(inner);
        QFont font = Painter.font();
        font.setBold(true);
        font.setPixelSize(qMax(1, qRound(s.height() * 0.62)));
        Painter.setFont(font);
        Painter.drawText(s, Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case cicWarning: {
        QPainterPath tri;
        tri.moveTo(At(s, 0.5, 0.1));
        tri.lineTo(At(s, 0.92, 0.86));
        tri.lineTo(At(s, 0.08, 0.86));
        tri.closeSubpath();
        Painter.drawPath(tri);
        Painter.drawLine(At(s, 0.5, 0.38), At(s, 0.5, 0.6));
        // With the round-capped pen, the point is drawn as a dot as wide as the stroke.
        Painter.drawPoint(At(s, 0.5, 0.74));
        break;
    }
    case cicStar:
        Painter.drawPath(StarPath(inner, 0.45));
        break;
    case cicArrowRight:
        Painter.drawLine(At(s, 0.15, 0.5), At(s, 0.85, 0.5));
        Painter.drawPolyline(QPolygonF{At(s, 0.55, 0.2), At(s, 0.85, 0.5), At(s, 0.55, 0.8)});
        break;
    case cicFolder: {
        QPainterPath path;
        path.moveTo(At(s, 0.1, 0.82));
        path.lineTo(At(s, 0.1, 0.2));
        path.lineTo(At(s, 0.4, 0.2));
        path.lineTo(At(s, 0.5, 0.32));
        path.lineTo(At(s, 0.9, 0.32));
        path.lineTo(At(s, 0.9, 0.82));
        path.closeSubpath();
        Painter.drawPath(path);
        break;
    }
    case cicSave: {
        // The corner radius equals the pen width.
        Painter.drawRoundedRect(QRectF(At(s, 0.14, 0.14), At(s, 0.86, 0.86)), w, w);
        Painter.drawRect(QRectF(At(s, 0.32, 0.14), At(s, 0.68, 0.36)));
        Painter.drawRect(QRectF(At(s, 0.28, 0.56), At(s, 0.72, 0.86)));
        break;
    }
    case cicSettings: {
        // A gear: six square teeth on a ring around a hole.
        const QPointF c = s.center();
        // Flat caps keep the teeth square-ended. The teeth are 0.16 of the side wide, wider than
        // the ring's pen.
        QPen teeth(Color, s.width() * 0.16, Qt::SolidLine, Qt::FlatCap);
        Painter.setPen(teeth);
        for (int i = 0; i < 6; ++i) {
            // Six teeth at 0, 60, ..., 300 degrees, each running from 0.3 to 0.46 of the side out
            // from the centre.
            const double a = i * M_PI / 3;
            const QPointF d(std::cos(a), std::sin(a));
            Painter.drawLine(c + d * s.width() * 0.3, c + d * s.width() * 0.46);
        }
        // Returns to the round-capped pen for the ring and the hole.
        Painter.setPen(pen);
        Painter.drawEllipse(c, s.width() * 0.26, s.width() * 0.26);
        Painter.drawEllipse(c, s.width() * 0.08, s.width() * 0.08);
        break;
    }
    case cicNone:
        break;
    }
    Painter.restore();
}

} // namespace tabrino
