#pragma once
// Byte counts as short texts for the user ("1000 B", "1.5 KB", "2 GB").
#include <QString>

namespace tabrino {

// Size in the largest unit of B, KB, MB and GB (powers of 1024) that |Size| reaches, truncated
// toward zero to Decimals decimals and written without trailing zeros: the integer part, then
// the decimal separator of the default QLocale and the remaining decimals when any are not zero,
// then " " and the unit. Digits are ASCII and a negative size starts with "-". Decimals is held
// to 0..15. Every qint64, INT64_MIN included, has its text; sizes of 1024 GB and more stay in GB.
QString SizeToText(int Decimals, qint64 Size);

} // namespace tabrino
