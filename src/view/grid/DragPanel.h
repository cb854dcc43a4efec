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
    // The delete target's caption ("Drag here to Delete" until set).
    void SetCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Kind FKind;
    bool FHighlighted = false;
    QString FCaption = QStringLiteral("Drag here to Delete");
};

} // namespace tabrino
