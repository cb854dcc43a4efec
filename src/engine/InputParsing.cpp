/*
 * Reads signed 64-bit integers in decimal or, after a '$' or "0x" prefix, in hexadecimal, and
 * splits "x,y" coordinate pairs. ReadInteger64 returns no value on missing digits, stray
 * characters or out-of-range input. ParseCoordinatePair lowers the text, drops spaces and reads
 * the parts on either side of the first comma.
 */
#include "engine/InputParsing.h"

#include "engine/ColorText.h"

#include <limits>

namespace tabrino {

namespace {

int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

} // namespace

std::optional<qint64> ReadInteger64(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < n && text[i] == u'$') {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (i >= n) return std::nullopt;
    quint64 value = 0;
    if (hex) {
        // Leading zeros may make a longer text; more than 64 significant bits cannot fit.
        while (n - i > 16 && text[i] == u'0')
            ++i;
        // Once leading zeros are skipped, more than 16 digits left means more than 64 bits, so
        // "$1" followed by sixteen zeros fails.
        if (n - i > 16) return std::nullopt;
        for (; i < n; ++i) {
            const int d = HexValue(text[i]);
            if (d < 0) return std::nullopt;
            value = value * 16 + static_cast<quint64>(d);
        }
        // Hex text is taken as a raw 64-bit pattern, so "$FFFFFFFFFFFFFFFF" gives -1, and a minus
        // sign negates with wraparound.
        if (negative) value = 0u - value;
        return static_cast<qint64>(value);
    }
    constexpr quint64 limit = quint64(std::numeric_limits<qint64>::max()) + 1;
    for (; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < '0' || u > '9') return std::nullopt;
        const quint64 d = u - '0';
        // limit is 2^63, so "-9223372036854775808" can be read; this test keeps value * 10 + d at
        // or below limit, and the unsigned case of exactly limit is rejected after the loop.
        if (value > (limit - d) / 10) return std::nullopt;
        value = value * 10 + d;
    }
    if (!negative && value == limit) return std::nullopt;
    if (negative) return static_cast<qint64>(0u - value);
    return static_cast<qint64>(value);
}

std::optional<TPoint> ParseCoordinatePair(const QString& text) {
    QString s = text.toLower();
    s.remove(QLatin1Char(' '));
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma < 0) return std::nullopt;
    const auto x = ReadInteger(s.left(comma));
    const auto y = ReadInteger(s.mid(comma + 1));
    if (!x || !y) return std::nullopt;
    return TPoint{*x, *y};
}

} // namespace tabrino
