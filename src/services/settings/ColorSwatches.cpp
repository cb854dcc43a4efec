/*
 * Draws six rounded accent colour swatches in a row with a highlight bar under the chosen one, and
 * moves that bar. FSelected is the chosen id and changes at once. FMarkerX is where the bar is
 * drawn; Step moves it toward SwatchRect(FSelected).x() on each timer tick. SwatchRect is the
 * single source of the geometry for painting, for hit tests and for the marker's target.
 */
#include "services/settings/ColorSwatches.h"

#include "kit/drawing/KitColors.h"
#include "services/settings/SettingsIO.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace tabrino {
namespace {

// These values give a size hint of 6 × 28 + 5 × 12 = 228 by 36 pixels.
constexpr int Size = 28;
constexpr int Gap = 12;
constexpr int MarkerTop = Size + 4;
constexpr int MarkerHeight = 4;

} // namespace

ColorSwatches::ColorSwatches(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    FSlide.setInterval(1);
    connect(&FSlide, &QTimer::timeout, this, [this] { Step(); });
    // The marker starts under the default id 2, at x 40.
    FMarkerX = SwatchRect(FSelected).x();
}

QSize ColorSwatches::sizeHint() const { return QSize(6 * Size + 5 * Gap, MarkerTop + MarkerHeight); }

// Left to right, id 1 lies at x 0 and id 3 at x 80.
QRect ColorSwatches::SwatchRect(int id) const {
    const QRect r((id - 1) * (Size + Gap), 0, Size, Size);
    // Right to left the first swatch stands at the right.
    return layoutDirection() == Qt::RightToLeft ? QRect(sizeHint().width() - r.right() - 1, 0, Size, Size) : r;
}

void ColorSwatches::SetSelected(int id, bool animate) {
    // Out-of-range ids are clamped, for example 9 to 6 and 0 to 1.
    FSelected = std::clamp(id, 1, 6);
    if (animate) {
        FSlide.start();
    } else {
        FSlide.stop();
        FMarkerX = SwatchRect(FSelected).x();
    }
    update();
}

void ColorSwatches::Step() {
    const int target = SwatchRect(FSelected).x();
    // From 40 to 120 the marker moves 48, 56, … 112. There the distance is 8, so it snaps to 120
    // and the timer stops after ten ticks.
    if (std::abs(target - FMarkerX) <= 8) {
        FMarkerX = target;
        FSlide.stop();
    } else {
        FMarkerX += target > FMarkerX ? 8 : -8;
    }
    update();
}

void ColorSwatches::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int id = 1; id <= 6; ++id) {
        const QRect r = SwatchRect(id);
        p.setPen(QPen(palette().color(QPalette::Mid), 1));
        p.setBrush(ToQColor(AccentColorOfID(id)));
        // The half-pixel inset puts the 1-pixel pen on whole pixels.
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::Highlight));
    p.drawRoundedRect(QRectF(FMarkerX, MarkerTop, Size, MarkerHeight), 2, 2);
}

void ColorSwatches::changeEvent(QEvent* event) {
    // The swatches turn round with the layout; the marker goes with its swatch.
    if (event->type() == QEvent::LayoutDirectionChange) SetSelected(FSelected, false);
    QWidget::changeEvent(event);
}

void ColorSwatches::mousePressEvent(QMouseEvent* event) {
    for (int id = 1; id <= 6; ++id) {
        // Clicks in the gaps or below the swatches do nothing. OnChoose runs after the selection
        // has changed.
        if (SwatchRect(id).contains(event->position().toPoint())) {
            SetSelected(id, true);
            if (OnChoose) OnChoose(id);
            return;
        }
    }
}

} // namespace tabrino

