#include "base/SizeText.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cstdint>

namespace tabrino {

QString SizeToText(int Decimals, qint64 Size) {
    static constexpr std::array<const char*, 4> Units = {"B", "KB", "MB", "GB"};

    // The magnitude as unsigned, which also holds |INT64_MIN|.
    const std::uint64_t magnitude =
        Size < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(Size) : std::uint64_t(Size);
    // The unit follows the whole magnitude: choosing it from the low 32 bits alone would write
    // 4 GiB as "4294967296 B" and 4 GiB + 1 as "1 B".
    std::size_t unit = 0;
    while (unit + 1 < Units.size() && magnitude >= (std::uint64_t{1} << (10 * (unit + 1))))
        ++unit;

    const int shift = static_cast<int>(10 * unit);
    const std::uint64_t mask = (std::uint64_t{1} << shift) - 1;
    QString text;
    if (Size < 0) text += QChar(u'-');
    text += QString::number(magnitude >> shift);

    // Long division of the remainder gives the decimals exactly, truncated after Decimals of
    // them; the remainder stays below 2^30, so times 10 it cannot overflow.
    QString decimals;
    std::uint64_t rest = magnitude & mask;
    for (int i = std::clamp(Decimals, 0, 15); i > 0 && rest != 0; --i) {
        rest *= 10;
        decimals += QChar(static_cast<char16_t>(u'0' + (rest >> shift)));
        rest &= mask;
    }
    while (decimals.endsWith(QChar(u'0')))
        decimals.chop(1);
    if (!decimals.isEmpty()) text += QLocale().decimalPoint() + decimals;

    return text + QChar(u' ') + QLatin1String(Units[unit]);
}

} // namespace tabrino
