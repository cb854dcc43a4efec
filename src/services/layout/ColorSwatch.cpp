/*
 * Paints a clickable swatch itself: SetColor stores the colour and repaints, the enter and leave
 * handlers track hovering, and paintEvent draws border, fill and caption from that state.
 */
#include "services/layout/ColorSwatch.h"

#include "base/ColorRoutines.h"
#include "kit/drawing/KitColors.h"

#include <QPainter>

#include <algorithm>

namespace tabrino {

ColorSwatch::ColorSwatch(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    // Strong focus lets Tab reach the swatch; focus also draws the marked border.
    setFocusPolicy(Qt::StrongFocus);
}

void ColorSwatch::SetColor(TColor color) {
    FColor = color;
    setToolTip(ColorToHex(color));
    update();
}

QSize ColorSwatch::sizeHint() const {
    const QFontMetrics m(font());
    return QSize(std::max(110, m.horizontalAdvance(text()) + 24), std::max(28, m.height() + 12));
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 1.5 so the 2-pixel marked border stays inside the widget.
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const bool marked = FHover || hasFocus() || isDown();
    p.setPen(QPen(palette().color(marked ? QPalette::Highlight : QPalette::Mid), marked ? 2 : 1));
    p.setBrush(ToQColor(FColor));
    p.drawRoundedRect(r, 5, 5);
    p.setPen(ToQColor(TextColorFor(FColor)));
    // The caption is elided to the fill width less 8, in the text colour TextColorFor picks for
    // the fill.
    p.drawText(r, Qt::AlignCenter, fontMetrics().elidedText(text(), Qt::ElideRight, int(r.width()) - 8));
}

void ColorSwatch::enterEvent(QEnterEvent* event) {
    FHover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ColorSwatch::leaveEvent(QEvent* event) {
    FHover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace tabrino
