/*
 * Reads a coordinate pair such as "12, -3" into a TPoint. Nothing is returned when no comma splits
 * the text or either half fails ReadInteger.
 */
#include "engine/seams/InputParsing.h"

#include "engine/grid/ColorText.h"

namespace tabrino {

std::optional<TPoint> ParseCoordinatePair(const QString& text) {
    QString s = text.toLower();
    // Blanks anywhere are dropped, so "1 2,3" reads as "12,3".
    s.remove(QLatin1Char(' '));
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma < 0) return std::nullopt;
    const auto x = ReadInteger(s.left(comma));
    const auto y = ReadInteger(s.mid(comma + 1));
    if (!x || !y) return std::nullopt;
    return TPoint{*x, *y};
}

} // namespace tabrino
