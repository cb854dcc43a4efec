#include "view/main/ProjectButton.h"

#include "view/actions/RibbonPictures.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace tabrino {

QPoint ProjectButtonPosition(const QRect& mainFrame, bool maximised, int buttonWidth) {
    if (maximised) return mainFrame.topLeft();
    return {mainFrame.left() - int(buttonWidth / 4.8), mainFrame.top() - buttonWidth / 5};
}

ProjectButton::ProjectButton(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      Main(mainWindow) {
    setObjectName(QStringLiteral("Thovbt"));
    setFixedSize(40, 40);
    setAttribute(Qt::WA_TranslucentBackground);
    // Round also where the desktop has no compositor for translucent windows.
    setMask(QRegion(rect().adjusted(1, 1, -1, -1), QRegion::Ellipse));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    setToolTip(QStringLiteral("Projects"));
    // A modal window over the main one (a dialog, the printing or layout windows) must not have
    // the button over its own corner: it hides while the main window is blocked by one.
    mainWindow->installEventFilter(this);
}

void ProjectButton::Follow(bool allowed) {
    Allowed = allowed;
    // Only a window system that lets a program place its windows can keep the button on the
    // main window's corner.
    const bool placeable = QGuiApplication::platformName() == u"xcb";
    const bool show = allowed && placeable && Main->isVisible() && !Main->isMinimized() && !Blocked;
    if (show) move(ProjectButtonPosition(Main->frameGeometry(), Main->isMaximized(), width()));
    if (show != isVisible()) setVisible(show);
    if (show) raise(); // over the main window's corner
}

bool ProjectButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Main &&
        (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked)) {
        Blocked = event->type() == QEvent::WindowBlocked;
        Follow(Allowed);
    }
    return false;
}

void ProjectButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    const QPalette& pal = palette();
    p.fillPath(circle, Lit ? pal.color(QPalette::Highlight) : pal.color(QPalette::Button));
    p.setPen(QPen(pal.color(QPalette::Mid), 1));
    p.drawPath(circle);
    RibbonPicture(QStringLiteral("project")).paint(&p, rect().adjusted(10, 10, -10, -10));
}

void ProjectButton::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const bool lit = at.x() >= 10 && at.x() <= 30 && at.y() >= 10 && at.y() <= 30;
    if (lit != Lit) {
        Lit = lit;
        update();
    }
}

void ProjectButton::leaveEvent(QEvent*) {
    Lit = false;
    update();
}

void ProjectButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && Clicked)
        Clicked();
}

} // namespace tabrino
