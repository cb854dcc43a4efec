/*
 * Paints a fixed-size drop target of one of two kinds: a bin with a caption, or a cross. The
 * highlight state switches the face and ink colours. The panel starts hidden, and a press hides it
 * again. Both setters ask for a repaint through update(), and every paint fills the whole
 * rectangle.
 */
#include "view/grid/DragPanel.h"

#include "kit/drawing/KitColors.h"

#include <QPainter>
#include <QPainterPath>

namespace tabrino {

TDragPanel::TDragPanel(Kind kind, QWidget* parent) : QWidget(parent), FKind(kind) {
    // paintEvent fills the whole rectangle, so Qt need not clear the background before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The delete target is wide enough for the icon plus the caption, which starts at x 44; the
    // cancel target is just the icon.
    resize(kind == DeleteTarget ? QSize(277, 42) : QSize(41, 42));
    hide();
}

QString TDragPanel::Caption() const {
    // The cancel target reports an empty caption even though FCaption keeps its default text.
    return FKind == DeleteTarget ? FCaption : QString();
}

void TDragPanel::SetCaption(const QString& caption) {
    FCaption = caption;
    update();
}

void TDragPanel::SetHighlighted(bool value) {
    // Returning early skips a repaint when the state has not changed, as happens while the pointer
    // moves within the target.
    if (FHighlighted == value) return;
    FHighlighted = value;
    update();
}

void TDragPanel::mousePressEvent(QMouseEvent*) {
    hide();
}

void TDragPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool del = FKind == DeleteTarget;
    // Four face colours, chosen by kind and highlight, are converted through ToQColor.
    const TColor face = del ? (FHighlighted ? 0x000080 : 0x8080FF)
                            : (FHighlighted ? 0x000000 : 0x808080);
    p.fillRect(rect(), ToQColor(face));
    const QColor ink = del ? (FHighlighted ? Qt::white : Qt::black) : QColor(Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    // The 40 x 40 picture: a bin on the delete target, a cross on the other.
    const QRectF icon(1, 1, 40, 40);
    QPen pen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (del) {
        // With the icon at (1,1) and 40 wide, the body spans x 13 to 29 and y 14 to 33. The lid is
        // drawn 2 px above the body and the handle, 6 px wide and centred, 5 px above it.
        const QRectF body = icon.adjusted(12, 13, -12, -8);
        p.drawLine(QPointF(body.left() - 3, body.top() - 2), QPointF(body.right() + 3, body.top() - 2));
        p.drawLine(QPointF(icon.center().x() - 3, body.top() - 5),
                   QPointF(icon.center().x() + 3, body.top() - 5));
        QPainterPath bin;
        bin.moveTo(body.topLeft());
        // The sides close in by 1.5 px at the bottom, so the body tapers.
        bin.lineTo(body.left() + 1.5, body.bottom());
        bin.lineTo(body.right() - 1.5, body.bottom());
        bin.lineTo(body.topRight());
        p.drawPath(bin);
        for (double x : {body.center().x() - 3.5, body.center().x(), body.center().x() + 3.5})
            p.drawLine(QPointF(x, body.top() + 4), QPointF(x, body.bottom() - 4));
        QFont font;
        font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
        font.setPixelSize(17);
        p.setFont(font);
        // The text box starts after the icon: on the 277 px panel it is 229 px wide and as tall as
        // the panel.
        p.drawText(QRect(44, 0, width() - 48, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   Caption());
    } else {
        // Inset by 13 on every side, the cross runs from (14,14) to (28,28).
        const QRectF x = icon.adjusted(13, 13, -13, -13);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.topRight(), x.bottomLeft());
    }
}

} // namespace tabrino
