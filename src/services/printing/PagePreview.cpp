/*
 * Paints one page in a widget, asking the page source for an image only when the drawable room
 * changes, and shows a fixed placeholder when there is no source or the source returns a null
 * image. Show() stores the source and clears the cache; DrawIfNeeded() fills it lazily from
 * paintEvent() or Shown().
 */
#include "services/printing/PagePreview.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace tabrino {

QImage NoPreviewImage(const QString& text) {
    QImage image(250, 250, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPixelSize(16);
    painter.setFont(font);
    painter.drawText(image.rect().adjusted(10, 10, -10, -10),
                     Qt::AlignCenter | Qt::TextWordWrap, text);
    return image;
}

TPagePreview::TPagePreview(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(260, 260);
}

void TPagePreview::Show(PageSource page, const QImage& missing) {
    Page = std::move(page);
    MissingImage = missing;
    DrawnFor = {};
    Image = {};
    Missing = !Page;
    update();
}

QSize TPagePreview::Room() const {
    const qreal ratio = devicePixelRatioF();
    // The room is the widget less 8 pixels each way, in device pixels: a 300 x 260 box at ratio 2
    // gives 584 x 504.
    return {int(std::lround((width() - 8) * ratio)), int(std::lround((height() - 8) * ratio))};
}

void TPagePreview::DrawIfNeeded() {
    const QSize room = Room();
    // An unchanged room reuses the cached image; Show() clears DrawnFor so a new source draws on
    // the next paint.
    if (!Page || room.isEmpty() || room == DrawnFor) return;
    DrawnFor = room;
    Image = Page(room);
    Image.setDevicePixelRatio(devicePixelRatioF());
    Missing = Image.isNull();
}

QImage TPagePreview::Shown() {
    DrawIfNeeded();
    return Missing ? MissingImage : Image;
}

void TPagePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawIfNeeded();
    const QImage& image = Missing ? MissingImage : Image;
    if (image.isNull()) return;
    const QSize size = image.deviceIndependentSize().toSize();
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawImage(target, image);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(target.adjusted(-1, -1, 0, 0));
}

void TPagePreview::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release still inside the box counts, so dragging off before letting go does not
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        OnClick)
        OnClick();
    QWidget::mouseReleaseEvent(event);
}

} // namespace tabrino
