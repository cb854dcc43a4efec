#pragma once
// The two drop targets shown while lines are dragged: "Drag here to Delete" and the cross that
// cancels. They light up while the pointer is over them; a click hides them.
#include <QWidget>

namespace tabrino {

class TDragPanel : public QWidget {
public:
    enum Kind { DeleteTarget, CancelTarget };
    TDragPanel(Kind kind, QWidget* parent);

    bool Highlighted() const { return FHighlighted; }
    void SetHighlighted(bool value);
    QString Caption() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Kind FKind;
    bool FHighlighted = false;
};

} // namespace tabrino
