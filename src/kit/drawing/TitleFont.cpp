/*
 * Enlarges a widget's own font for headings, scaling its point size and optionally making it bold.
 */
#include "kit/drawing/TitleFont.h"

#include <QFont>
#include <QLabel>
#include <QWidget>

namespace tabrino {

void SetTitleFont(QWidget* widget, double scale, bool bold) {
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    // Passing false leaves the current weight as it is; it does not remove bold.
    if (bold) font.setBold(true);
    widget->setFont(font);
}

QLabel* SubHeading(QWidget* parent, double scale) {
    auto* label = new QLabel(parent);
    SetTitleFont(label, scale, true);
    return label;
}

} // namespace tabrino
