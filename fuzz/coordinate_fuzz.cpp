// Reads arbitrary texts as typed into the coordinate and number input boxes: no input may crash,
// and whatever is read must read back the same from the text the box would show for it.
#include "engine/seams/InputParsing.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrino;
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    if (const auto point = ParseCoordinatePair(input)) {
        // The input box starts from "X, Y".
        const auto again =
            ParseCoordinatePair(QStringLiteral("%1, %2").arg(point->X).arg(point->Y));
        if (!again || !(*again == *point)) std::abort();
        // Only blanks are dropped and letters lower-cased: the comma must be there.
        if (!input.contains(QLatin1Char(','))) std::abort();
    }
    if (const auto number = ReadInteger64(input)) {
        const auto again = ReadInteger64(QString::number(*number));
        if (!again || *again != *number) std::abort();
    }
    return 0;
}
