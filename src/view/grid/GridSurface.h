#pragma once
// One drawing surface of the grid area (the table, the top box or the number bar). It owns no
// logic: it shows what the grid area painted and hands its pointer events back to it.
#include <QWidget>

namespace tabrino {

class TGridArea;

enum class TSurfaceRole { Table, TopBox, NumberBar };

class TGridSurface : public QWidget {
public:
    TGridSurface(TGridArea* area, TSurfaceRole role, QWidget* parent);
    TSurfaceRole Role() const { return FRole; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TGridArea* Area;
    TSurfaceRole FRole;
};

} // namespace tabrino
