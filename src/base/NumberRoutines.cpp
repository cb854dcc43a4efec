#include "base/NumberRoutines.h"

#include <limits>

namespace tabrino {

namespace {
// Wide enough for the product of any two qint64 values.
__extension__ typedef __int128 WideInt;
} // namespace

qint64 PercentOf(qint64 Percent, qint64 Value) {
    // Integer division truncates toward zero, as the result must.
    const WideInt result = static_cast<WideInt>(Percent) * Value / 100;
    if (result > std::numeric_limits<qint64>::max()) return std::numeric_limits<qint64>::max();
    if (result < std::numeric_limits<qint64>::min()) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(result);
}

} // namespace tabrino
