/*
 * Shows one page image in a tool window that frees itself when closed, drawn centred inside an
 * 8-pixel border with a thin frame. paintEvent asks the page source for a new image only when the
 * room inside that border, counted in device pixels, differs from the room the cached image was
 * made for. PageRect then scales that image's device-independent size to fit the room, keeping its
 * aspect. ShowPrintImageView builds the view, swaps its start size to suit the page's orientation,
 * centres it over its owner and shows it.
 */
#include "services/printing/TPrintImageView.h"

#include "kit/dialogs/FormPlacement.h"
#include "services/printing/PrintTexts.h"
#include "services/startup/DecorateForm.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace tabrino {

QSize ViewerSizeFor(int orientation, QSize size) {
    const bool wide = size.width() > size.height();
    // Example: orientation 1 with the start size 462x618 (not wide) gives 618x462, while
    // orientation 2 keeps 462x618; any other orientation value returns the size unchanged.
    if ((orientation == 1 && !wide) || (orientation == 2 && wide)) return size.transposed();
    return size;
}

TPrintImageView::TPrintImageView(QWidget* parent, PageSource page)
    : QWidget(parent, Qt::Tool), Page(std::move(page)) {
    setObjectName(QStringLiteral("TPrintImageView"));
    // The view deletes itself when closed, so a caller must not use the pointer returned by
    // ShowPrintImageView after the window has been closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(120, 120);
    resize(StartWidth, StartHeight);
    retranslate();
}

QRect TPrintImageView::PageRect() const {
    const QSize room = size().shrunkBy(QMargins(8, 8, 8, 8));
    if (Shown.isNull() || room.isEmpty()) return {};
    // Shown carries the device pixel ratio set in paintEvent, so its device-independent size is in
    // window pixels and compares directly with the room.
    const QSize shown = (Shown.deviceIndependentSize().toSize()).scaled(room, Qt::KeepAspectRatio);
    // Integer halving puts any odd leftover pixel on the right or bottom side.
    return QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

void TPrintImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const qreal ratio = devicePixelRatioF();
    const QSize room = size().shrunkBy(QMargins(8, 8, 8, 8));
    // Example: a room of 446x602 at ratio 1.5 gives 669x903 device pixels to ask the page source
    // for.
    const QSize want(std::lround(room.width() * ratio), std::lround(room.height() * ratio));
    // The page is drawn anew only when the room for it changed.
    if (Page && !want.isEmpty() && want != DrawnFor) {
        DrawnFor = want;
        Shown = Page(want);
        Shown.setDevicePixelRatio(ratio);
    }
    const QRect target = PageRect();
    if (target.isEmpty()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, Shown);
    painter.setPen(palette().color(QPalette::Mid));
    // Shrinking by one pixel keeps the frame's right and bottom lines inside the page rectangle.
    painter.drawRect(target.adjusted(0, 0, -1, -1));
}

void TPrintImageView::retranslate() { setWindowTitle(PrintWindowText(ptViewerCaption)); }

void TPrintImageView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

TPrintImageView* ShowPrintImageView(QWidget* over, int orientation,
                                    TPrintImageView::PageSource page) {
    auto* view = new TPrintImageView(over, std::move(page));
    view->resize(ViewerSizeFor(orientation, view->size()));
    // The page fills the window: the decoration picture would lie over it, so it has none.
    MarkDecorated(*view);
    if (over) CentreFormOver(view, over, false);
    view->show();
    return view;
}

} // namespace tabrino
