#pragma once
// The large kind icons of the message dialogs and CStandardIcon, drawn as vector shapes.
#include "kit/controls/ControlTypes.h"

#include <QRectF>

class QPainter;

namespace tabrino {

// Draws Icon filling Rect (a centred square of it when Proportional). PenWidthPercent is the
// part of the width used as outline.
void DrawStandardIcon(QPainter& Painter, const QRectF& Rect, VelIconType Icon,
                      bool Proportional = true, int PenWidthPercent = 10);

} // namespace tabrino
