/*
 * Paints the kit's kind icons from QPainter shapes. DrawStandardIcon works on the whole rectangle
 * or a centred square, derives an outline width from a percentage, and draws a disc, an octagon, a
 * triangle or a star for each icon. The glyph icons ("?", "i", "!" and "STOP") go through
 * DrawGlyph, which turns text into a path scaled so that its ink reaches a chosen height. The
 * painter's state is saved after the early return and restored at the end, so callers keep their
 * pen, brush and transform.
 */
#include "kit/drawing/StandardIcons.h"

#include "kit/drawing/IconShapes.h"
#include "kit/drawing/KitColors.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace tabrino {

namespace {

// A local name for the shared StarPath; the star icon uses it for both of its layers.
QPainterPath Star(const QPointF& c, double outer, double inner) {
    return StarPath(c, outer, inner);
}

// Text centred on the box, scaled so that its ink (not its line box) fills Height.
void DrawGlyph(QPainter& p, const QRectF& box, const QString& text, const QString& family,
               bool bold, double height, const QColor& color) {
    // Listed stand-ins keep a missing family from falling back to any installed font (a symbol
    // font stands in for "Impact" on some systems).
    QFont font;
    font.setFamilies({family, QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Noto Sans")});
    font.setBold(bold);
    // Measures the glyph once at a fixed 100 px; the painter transform below does the actual
    // sizing.
    font.setPixelSize(100);
    const QFontMetricsF fm(font);
    const QRectF ink = fm.tightBoundingRect(text);
    if (ink.height() <= 0 || ink.width() <= 0) return;
    // Height sets the scale, capped so the ink spans at most 90% of the box width. For example,
    // ink 50 high and 40 wide with Height 24 and a box 20 wide gives min(0.48, 0.45) = 0.45.
    double scale = height / ink.height();
    scale = qMin(scale, box.width() * 0.9 / ink.width());
    p.save();
    p.translate(box.center());
    p.scale(scale, scale);
    // Moves the ink's centre onto the box centre. The ink rectangle is relative to the baseline
    // origin, and addText below uses that same origin at (0, 0).
    p.translate(-ink.center());
    QPainterPath path;
    path.addText(0, 0, font, text);
    p.fillPath(path, color);
    p.restore();
}

} // namespace

void DrawStandardIcon(QPainter& p, const QRectF& rect, VelIconType icon, bool proportional,
                      int penWidthPercent) {
    if (icon == ciconNone || rect.isEmpty()) return;
    QRectF r = rect;
    // For example, a 60 x 40 rect becomes the 40 x 40 square that starts 10 px in from the left.
    if (proportional) {
        const double s = qMin(rect.width(), rect.height());
        r = QRectF(rect.center().x() - s / 2, rect.center().y() - s / 2, s, s);
    }
    const double w = r.width();
    const double h = r.height();
    // The percent is clamped to 0..50 of the width, so 48 px at 10% gives a 4.8 px pen.
    const double pen = qMax(0.0, w * qBound(0, penWidthPercent, 50) / 100.0);
    // Shrinks the shape by half a pen on each side, so the stroke, which is centred on the shape's
    // edge, stays inside r.
    const QRectF body = r.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    const QColor white(255, 255, 255);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const auto disc = [&](TColor fill, TColor outline) {
        p.setPen(pen > 0 ? QPen(ToQColor(outline), pen) : QPen(Qt::NoPen));
        p.setBrush(ToQColor(fill));
        p.drawEllipse(body);
    };
    switch (icon) {
    case ciconCheckmark: {
        disc(0x00E900, 0x16F900);
        QPen tick(white, qMax(1.0, w / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(tick);
        p.setBrush(Qt::NoBrush);
        const QPointF o = r.topLeft();
        // The three points are fractions of the square, so the tick scales with the icon.
        p.drawPolyline(QPolygonF{o + QPointF(w / 4.9, h / 1.9), o + QPointF(w / 2.5, h / 1.4),
                                 o + QPointF(w / 1.35, h / 3.6)});
        break;
    }
    case ciconError: {
        disc(0x240EFF, 0x030085);
        QPen cross(white, qMax(1.0, w / 9), Qt::SolidLine, Qt::RoundCap);
        p.setPen(cross);
        // Both strokes stop 32% of the size in from each side of the square.
        const double a = 0.32;
        p.drawLine(QPointF(r.left() + w * a, r.top() + h * a),
                   QPointF(r.right() - w * a, r.bottom() - h * a));
        p.drawLine(QPointF(r.right() - w * a, r.top() + h * a),
                   QPointF(r.left() + w * a, r.bottom() - h * a));
        break;
    }
    case ciconStop: {
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            // Starting at π/8 puts a flat edge at the top, at the bottom and on both sides.
            const double a = M_PI / 8 + i * M_PI / 4;
            octagon << QPointF(body.center().x() + body.width() / 2 * std::cos(a),
                               body.center().y() + body.height() / 2 * std::sin(a));
        }
        p.setPen(pen > 0
                     ? QPen(ToQColor(0x030085), pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin)
                     : QPen(Qt::NoPen));
        p.setBrush(ToQColor(0x240EFF));
        p.drawPolygon(octagon);
        // The word's box is narrowed by 8% of the width on each side.
        DrawGlyph(p, body.adjusted(w * 0.08, 0, -w * 0.08, 0), QStringLiteral("STOP"),
                  QStringLiteral("Impact"), true, h * 0.24, white);
        break;
    }
    case ciconQuestion:
        disc(0xFF3E13, 0xFF1100);
        DrawGlyph(p, body, QStringLiteral("?"), QStringLiteral("Segoe UI"), true, h * 0.5, white);
        break;
    case ciconInformation:
        disc(0xFF3E13, 0xFF1100);
        DrawGlyph(p, body, QStringLiteral("i"), QStringLiteral("Segoe UI"), true, h * 0.5, white);
        break;
    case ciconWarning: {
        QPainterPath tri;
        tri.moveTo(body.center().x(), body.top());
        tri.lineTo(body.right(), body.bottom());
        tri.lineTo(body.left(), body.bottom());
        tri.closeSubpath();
        // The outline is 60% of the pen width, with round joins at the three corners.
        p.setPen(pen > 0 ? QPen(Qt::black, pen * 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                         : QPen(Qt::NoPen));
        p.setBrush(ToQColor(0x00F6FF));
        p.drawPath(tri);
        // The "!" box starts 30% of the way down the triangle and spans 62% of its height, below
        // the narrow apex.
        const QRectF lower(body.left(), body.top() + body.height() * 0.3, body.width(),
                           body.height() * 0.62);
        DrawGlyph(p, lower, QStringLiteral("!"), QStringLiteral("Segoe UI"), true, h * 0.46,
                  Qt::black);
        break;
    }
    case ciconStar: {
        // The centre is lowered by 4% of the height.
        const QPointF c(r.center().x(), r.center().y() + h * 0.04);
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(0x01BAF8));
        // The outer star uses the full half-width as its radius, with an inner radius of 45% of
        // that.
        p.drawPath(Star(c, w / 2, w / 2 * 0.45));
        p.setBrush(ToQColor(0x00FFFF));
        // A second, smaller star is drawn over the first, and its radius shrinks by 2.4 times the
        // percent. For example, 48 px at 10% gives 24 × 0.76 = 18.24. Above about 41.7% the value
        // goes negative and is clamped to 0, so no inner star shows.
        const double inner = w / 2 * (1.0 - qBound(0, penWidthPercent, 50) / 100.0 * 2.4);
        p.drawPath(Star(c, qMax(0.0, inner), qMax(0.0, inner) * 0.45));
        break;
    }
    case ciconNone:
        break;
    }
    p.restore();
}

} // namespace tabrino
