/*
 * Draws a busy indicator. A timer that runs only between show and hide advances a frame counter
 * every 80 ms and repaints. Each paint draws eight dots on a ring, each fainter the further it
 * lags behind the current frame, with two text lines to the right of the ring.
 */
#include "view/common/BusyPanel.h"

#include <QPainter>

#include <cmath>

namespace tabrino {

namespace {
constexpr int Dots = 8;
}

BusyPanel::BusyPanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
    Animation.setInterval(80);
    QObject::connect(&Animation, &QTimer::timeout, this, [this] {
        FFrame = (FFrame + 1) % Dots;
        update();
    });
}

void BusyPanel::showEvent(QShowEvent*) {
    Animation.start();
}

void BusyPanel::hideEvent(QHideEvent*) {
    Animation.stop();
}

void BusyPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Window));
    // The ring, left of the texts.
    const int radius = std::min(18, height() / 4);
    // With a height of 60 the radius is 15 and the ring's centre sits at (27, 30); the texts then
    // start at x 54.
    const QPointF centre(12 + radius, height() / 2.0);
    for (int i = 0; i < Dots; ++i) {
        const double angle = 2 * M_PI * i / Dots - M_PI / 2;
        const int age = (FFrame - i + Dots) % Dots; // 0: the newest dot
        QColor c = pal.color(QPalette::Highlight);
        // Opacity runs from 1.0 for the newest dot down to 1 - 7/9, about 0.22, for the oldest, so
        // no dot vanishes entirely.
        c.setAlphaF(1.0 - age / double(Dots + 1));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const double dot = radius / 3.5;
        p.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * (radius - dot), dot, dot);
    }
    const int left = int(centre.x()) + radius + 12;
    QFont big = font();
    big.setPointSizeF(big.pointSizeF() * 1.25);
    big.setBold(true);
    p.setPen(pal.color(QPalette::WindowText));
    p.setFont(big);
    const QFontMetrics fm(big);
    const int top = height() / 2 - fm.height();
    p.drawText(QRect(left, top, width() - left, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               Line1);
    p.setFont(font());
    p.drawText(QRect(left, height() / 2 + 2, width() - left, fontMetrics().height()),
               Qt::AlignLeft | Qt::AlignVCenter, Line2);
}

} // namespace tabrino
