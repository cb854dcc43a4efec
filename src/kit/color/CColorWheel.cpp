/*
 * Draws an HSV picker disc and turns clicks and drags into hue and saturation. Hue is the angle
 * counter-clockwise from the right-hand side of the centre and saturation the distance from it;
 * the value (brightness) is set from outside through SetValue or SetColor and shown only as a dark
 * overlay. The full-brightness disc is rendered once into FCache at device-pixel size and rebuilt
 * when that size changes; resizeEvent drops it. Picks report through OnChange, while SetColor and
 * SetValue only repaint.
 */
#include "kit/color/CColorWheel.h"

#include "kit/drawing/KitColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace tabrino {

CColorWheel::CColorWheel(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    resize(sizeHint());
}

// The largest centred square, 8 pixels smaller than the short side: a 230 x 230 widget gives a
// 222-pixel disc at (4, 4).
QRectF CColorWheel::Disc() const {
    const double s = qMin(width(), height()) - 8;
    return QRectF((width() - s) / 2, (height() - s) / 2, s, s);
}

TColor CColorWheel::Color() const {
    return ToTColor(QColor::fromHsvF(FHue, FSaturation, FValue));
}

TColor CColorWheel::FullColor() const {
    return ToTColor(QColor::fromHsvF(FHue, FSaturation, 1.0));
}

void CColorWheel::SetColor(TColor Value) {
    const QColor c = ToQColor(Value);
    const float h = c.hsvHueF();
    // Greys have no hue; keep the marker's hue for them.
    if (h >= 0) FHue = h;
    // A grey has saturation 0, so the marker goes to the centre whatever hue is kept.
    FSaturation = c.hsvSaturationF();
    FValue = c.valueF();
    update();
}

void CColorWheel::SetValue(double Value) {
    FValue = qBound(0.0, Value, 1.0);
    update();
}

void CColorWheel::resizeEvent(QResizeEvent*) {
    FCache = QImage();
}

void CColorWheel::PickAt(const QPointF& pt) {
    const QRectF d = Disc();
    const QPointF v = pt - d.center();
    const double radius = d.width() / 2;
    // y is negated because screen y grows downward, making hue run counter-clockwise; atan2 gives
    // -0.5 .. 0.5 turns and negatives wrap, so a point straight below the centre gives -0.25 →
    // 0.75.
    double angle = std::atan2(-v.y(), v.x()) / (2 * M_PI);
    if (angle < 0) angle += 1;
    FHue = angle;
    // Points outside the disc clamp to full saturation, so dragging past the edge follows the rim.
    FSaturation = qMin(1.0, std::hypot(v.x(), v.y()) / radius);
    update();
    // The reported colour uses the current value, not full brightness.
    if (OnChange) OnChange(this, Color());
}

void CColorWheel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) PickAt(event->position());
}

void CColorWheel::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) PickAt(event->position());
}

void CColorWheel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF d = Disc();
    const double dpr = devicePixelRatioF();
    // Sized in device pixels so the disc is sharp on high-DPI screens; at least 1 pixel.
    const int px = qMax(1, qCeil(d.width() * dpr));
    // Comparing the width is enough because the image is square; a changed size or pixel ratio
    // makes it differ and forces a rebuild.
    if (FCache.width() != px) {
        // Every pixel's hue by its angle and saturation by its distance from the centre.
        FCache = QImage(px, px, QImage::Format_ARGB32_Premultiplied);
        FCache.fill(Qt::transparent);
        const double r = px / 2.0;
        for (int y = 0; y < px; ++y) {
            auto* line = reinterpret_cast<QRgb*>(FCache.scanLine(y));
            for (int x = 0; x < px; ++x) {
                const double dx = x + 0.5 - r;
                const double dy = y + 0.5 - r;
                const double dist = std::hypot(dx, dy);
                // Pixels more than one pixel beyond the radius stay transparent.
                if (dist > r + 1) continue;
                double a = std::atan2(-dy, dx) / (2 * M_PI);
                if (a < 0) a += 1;
                QColor c = QColor::fromHsvF(a, qMin(1.0, dist / r), 1.0);
                // Soft one-pixel edge.
                const double alpha = qBound(0.0, r - dist + 0.5, 1.0);
                // The image format is premultiplied, so colour channels must be scaled by alpha
                // before storing.
                line[x] = qPremultiply(qRgba(c.red(), c.green(), c.blue(), int(alpha * 255)));
            }
        }
        // With the pixel ratio set, drawImage paints the device-pixel image at the disc's logical
        // size.
        FCache.setDevicePixelRatio(dpr);
    }
    p.drawImage(d.topLeft(), FCache);
    // Dimmed by the brightness, as the chosen colours will look.
    if (FValue < 1) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, int((1 - FValue) * 255)));
        p.drawEllipse(d);
    }
    // The marker uses the same angle convention as PickAt, so it lands where the pick was made.
    const double radius = d.width() / 2 * FSaturation;
    const QPointF m(d.center().x() + radius * std::cos(FHue * 2 * M_PI),
                    d.center().y() - radius * std::sin(FHue * 2 * M_PI));
    p.setBrush(Qt::NoBrush);
    // A thick black ring under a thin white one keeps the marker visible on both light and dark
    // colours.
    p.setPen(QPen(Qt::black, 3));
    p.drawEllipse(m, 6, 6);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawEllipse(m, 6, 6);
}

} // namespace tabrino
