/*
 * A vertical brightness strip for a base colour, with full brightness at the top and black at the
 * bottom. Pressing or dragging with the left button sets FBrightness from 0 to 255 through PickAt,
 * which calls OnChange. Color applies that brightness to the base.
 */
#include "kit/color/CColorBright.h"

#include "kit/drawing/KitColors.h"

#include <QMouseEvent>
#include <QPainter>

namespace tabrino {

CColorBright::CColorBright(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SizeVerCursor);
    resize(sizeHint());
}

// The 4-pixel margin leaves room for the side notches. The height is at least 1 so PickAt never
// divides by zero.
QRectF CColorBright::Strip() const {
    return QRectF(4, 4, qMax(1, width() - 8), qMax(1, height() - 8));
}

void CColorBright::SetBaseColor(TColor Value) {
    FBase = Value;
    update();
}

void CColorBright::SetBrightness(int Value) {
    FBrightness = qBound(0, Value, 255);
    update();
}

TColor CColorBright::Color() const {
    QColor c = ToQColor(FBase);
    // Scales the HSV value and keeps hue and saturation: a value of 200 at brightness 128 gives
    // 25600 / 255 = 100.
    c.setHsv(c.hsvHue(), c.hsvSaturation(), c.value() * FBrightness / 255);
    return ToTColor(c);
}

void CColorBright::PickAt(double y) {
    const QRectF s = Strip();
    // Clamped, so dragging past the strip gives 0 or 255; the middle gives qRound(127.5) = 128.
    // OnChange fires on every move, even when the value is unchanged.
    const double f = qBound(0.0, (y - s.top()) / s.height(), 1.0);
    FBrightness = qRound((1 - f) * 255);
    update();
    if (OnChange) OnChange(this, FBrightness);
}

void CColorBright::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) PickAt(event->position().y());
}

void CColorBright::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) PickAt(event->position().y());
}

void CColorBright::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF s = Strip();
    QLinearGradient g(s.topLeft(), s.bottomLeft());
    g.setColorAt(0, ToQColor(FBase));
    g.setColorAt(1, Qt::black);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.setBrush(g);
    p.drawRoundedRect(s, 3, 3);
    // The picked brightness: a notch on each side.
    const double y = s.top() + (1 - FBrightness / 255.0) * s.height();
    const QColor mark = palette().color(QPalette::WindowText);
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    p.drawPolygon(QPolygonF{QPointF(0, y - 4), QPointF(5, y), QPointF(0, y + 4)});
    p.drawPolygon(
        QPolygonF{QPointF(width(), y - 4), QPointF(width() - 5, y), QPointF(width(), y + 4)});
}

} // namespace tabrino
