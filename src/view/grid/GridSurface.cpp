/*
 * One widget class serves three roles: the table, the top box and the number bar. It paints
 * through TGridArea::PaintSurface and passes pointer events to the area's handler for its role.
 * Keyboard input never reaches it, because the area keeps the focus.
 */
#include "view/grid/GridSurface.h"

#include "view/grid/GridArea.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace tabrino {

TGridSurface::TGridSurface(TGridArea* area, TSurfaceRole role, QWidget* parent)
    : QWidget(parent), Area(area), FRole(role) {
    // With an opaque paint event, PaintSurface must fill every pixel. Mouse tracking sends moves
    // with no button held, which the hover highlight and TitleColumn rely on.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void TGridSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Area->PaintSurface(this, p);
}

void TGridSurface::mousePressEvent(QMouseEvent* event) {
    // A press on any role gives the focus to the area, so keys reach GridKey.
    Area->setFocus(Qt::MouseFocusReason);
    if (FRole == TSurfaceRole::Table)
        Area->TableMouseDown(event->position().toPoint(), event->button(), event->modifiers());
}

void TGridSurface::mouseMoveEvent(QMouseEvent* event) {
    if (FRole == TSurfaceRole::Table)
        Area->TableMouseMove(event->position().toPoint(), event->buttons(), event->modifiers());
    else if (FRole == TSurfaceRole::TopBox)
        Area->TopBoxMouseMove(event->position().toPoint());
}

void TGridSurface::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    switch (FRole) {
    case TSurfaceRole::Table: Area->TableMouseUp(pos, event->button(), event->modifiers()); break;
    case TSurfaceRole::TopBox:
        // The column is hit-tested again at the release point, so TitleColumn is right even when
        // no move came before the release.
        Area->TopBoxMouseMove(pos);
        Area->TopBoxMouseUp(pos, event->button(), event->modifiers());
        break;
    case TSurfaceRole::NumberBar:
        // The click counts only when the release is still inside the number bar.
        if (event->button() == Qt::LeftButton && rect().contains(pos)) Area->NrboxClick();
        break;
    }
}

void TGridSurface::enterEvent(QEnterEvent*) {
    if (FRole == TSurfaceRole::Table) Area->TableMouseEnter();
}

void TGridSurface::leaveEvent(QEvent*) {
    if (FRole == TSurfaceRole::Table) Area->TableMouseLeave();
}

void TGridSurface::contextMenuEvent(QContextMenuEvent* event) {
    if (FRole == TSurfaceRole::Table) {
        // Sets the menu's entries before it opens.
        Area->RItemMenuPopup();
        Area->TableMenu()->popup(event->globalPos());
    } else if (FRole == TSurfaceRole::TopBox) {
        // Updates TitleColumn so that the top box menu acts on the column under the pointer.
        Area->TopBoxMouseMove(event->pos());
        Area->TopBoxMenu()->popup(event->globalPos());
    }
}

} // namespace tabrino
