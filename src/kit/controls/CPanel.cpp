/*
 * Paints the whole control as one borderless rounded rectangle, in the resolved Color for acNone
 * or otherwise the chosen accent colour.
 */
#include "kit/controls/CPanel.h"

#include "kit/drawing/AccentColor.h"
#include "kit/drawing/KitColors.h"

#include <QPainter>

namespace tabrino {

CPanel::CPanel(QWidget* parent) : QWidget(parent) {
    resize(185, 41);
}

TColor CPanel::PaintColor() const {
    return UseAccentColor == acNone ? ResolveKitColor(Color) : AccentColorOf(UseAccentColor);
}

void CPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(PaintColor()));
    p.drawRoundedRect(QRectF(rect()), RoundAmount, RoundAmount);
}

} // namespace tabrino
