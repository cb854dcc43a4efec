#include "kit/controls/CStandardIcon.h"

#include "kit/drawing/StandardIcons.h"

#include <QPainter>

namespace tabrino {

CStandardIcon::CStandardIcon(QWidget* parent) : QWidget(parent) {
    resize(40, 40);
}

void CStandardIcon::SetSelectedIcon(VelIconType Icon) {
    FIcon = Icon;
    update();
}

void CStandardIcon::SetProportional(bool Value) {
    FProportional = Value;
    update();
}

void CStandardIcon::SetPenWidth(int Percent) {
    FPenWidth = Percent;
    update();
}

void CStandardIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The outline is drawn centred on the edge of the shape; keep it inside the control.
    DrawStandardIcon(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), FIcon, FProportional,
                     FPenWidth);
}

} // namespace tabrino
