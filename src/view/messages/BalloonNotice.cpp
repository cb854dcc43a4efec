/*
 * Shows a transient tooltip-style notice with a bold title and a wrapped body above a widget's
 * top-right corner, replacing any earlier notice.
 */
#include "view/messages/BalloonNotice.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace tabrino {

void ShowBalloonNotice(QWidget* anchor, const QString& title, const QString& text) {
    // Nothing appears for a null or hidden anchor, or when its window is not active.
    if (!anchor || !anchor->isVisible() || !anchor->window()->isActiveWindow()) return;
    // Only one balloon exists at a time: the static QPointer holds the last one and reads null
    // once it has closed and deleted itself.
    static QPointer<QWidget> current;
    if (current) current->deleteLater();
    auto* balloon = new QWidget(anchor->window(), Qt::ToolTip | Qt::FramelessWindowHint);
    balloon->setAttribute(Qt::WA_DeleteOnClose);
    balloon->setAttribute(Qt::WA_ShowWithoutActivating);
    balloon->setBackgroundRole(QPalette::ToolTipBase);
    balloon->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(balloon);
    auto* heading = new QLabel(title);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* body = new QLabel(text);
    body->setWordWrap(true);
    body->setMaximumWidth(320);
    layout->addWidget(heading);
    layout->addWidget(body);
    balloon->adjustSize();
    // The balloon's right edge lines up with the anchor's right edge, 4 pixels above the anchor's
    // top.
    const QPoint corner = anchor->mapToGlobal(QPoint(anchor->width(), 0));
    balloon->move(corner.x() - balloon->width(), corner.y() - balloon->height() - 4);
    balloon->show();
    current = balloon;
    // Closing after 2000 ms deletes it through WA_DeleteOnClose; the timer is tied to the balloon,
    // so it is dropped if the balloon goes first.
    QTimer::singleShot(2000, balloon, &QWidget::close);
}

} // namespace tabrino
