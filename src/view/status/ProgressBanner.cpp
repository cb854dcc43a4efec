/*
 * Draws a frameless tool-tip banner that is shown without taking focus. It is sized from the
 * padded text in a 20-point font, centred horizontally on the window it covers, with its top edge
 * at that window's vertical middle. Painting fills the background, draws the text and the optional
 * picture, and draws a rounded bar along the bottom unless progress is -1.
 */
#include "view/status/ProgressBanner.h"

#include <QPainter>
#include <QPainterPath>

namespace tabrino {
namespace {

QFont BannerFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(20);
    return font;
}

} // namespace

ProgressBanner::ProgressBanner(QWidget* over, const QString& str, const QPixmap& bitmap, int progress)
    : QWidget(over, Qt::ToolTip | Qt::FramelessWindowHint), Picture(bitmap), Progress(progress) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    QString text = QStringLiteral("   ") + str + QStringLiteral("   ");
    // The picture gets room through leading spaces, one per 15 pixels of its width plus one: a
    // 32-pixel picture gets 3.
    if (!bitmap.isNull()) text = QString(bitmap.width() / 15 + 1, u' ') + text;
    Shown = text;
    const QFontMetrics metrics(BannerFont());
    TextHeight = metrics.height();
    resize(metrics.horizontalAdvance(text), int(TextHeight + TextHeight / 1.5));
    const QPoint centre = over->mapToGlobal(QPoint(over->width() / 2, over->height() / 2));
    move(centre.x() - width() / 2, centre.y());
}

void ProgressBanner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setFont(BannerFont());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(0, int(TextHeight / 3.2), width(), TextHeight), Qt::AlignLeft, Shown);
    if (!Picture.isNull())
        p.drawPixmap(5, int(TextHeight / 3.2) + (TextHeight - Picture.height()) / 2, Picture);
    if (Progress != -1) {
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath bar;
        // Progress is held to 0..100 before it is scaled. At 50 on a 208-wide banner, right is
        // 100, so the bar runs from x 4 to 100.
        const int right = int((width() - 8) * qBound(0, Progress, 100) / 100.0);
        bar.addRoundedRect(QRectF(4, height() - 9, qMax(0, right - 4), 6), 5, 5);
        p.fillPath(bar, palette().color(QPalette::Highlight));
    }
}

} // namespace tabrino
