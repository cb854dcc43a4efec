#pragma once
// The small line glyphs of CButtonIcon, drawn as vectors so they stay sharp at any scale.
#include "kit/controls/ControlTypes.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace tabrino {

// Draws Icon centred in the square that fits Rect, in Color. cicSegoeFluent draws Glyph (one
// character of the icon font) instead; cicNone draws nothing.
void DrawButtonIcon(QPainter& Painter, const QRectF& Rect, CButtonIcon Icon, const QColor& Color,
                    const QString& Glyph = QString());

} // namespace tabrino
