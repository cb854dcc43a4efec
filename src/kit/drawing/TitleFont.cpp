#include "kit/drawing/TitleFont.h"

#include <QFont>
#include <QWidget>

namespace tabrino {

void SetTitleFont(QWidget* widget, double scale, bool bold) {
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    if (bold) font.setBold(true);
    widget->setFont(font);
}

} // namespace tabrino
