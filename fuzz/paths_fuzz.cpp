// Expands arbitrary strings as paths: no input may crash, and the expansions keep their
// contracts (text without a "%" is left alone by the environment expansion, the fixed
// expansion leaves no double quote).
#include "kit/paths/Paths.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrino;
    static const bool environment = [] {
        // A few variables so that tokens find values, one of them holding a token itself.
        qputenv("FUZZ_A", "alpha");
        qputenv("fuzz_b", "%FUZZ_A%");
        qputenv("FUZZ_EMPTY", "");
        return true;
    }();
    (void)environment;
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString expanded = ExpandEnvironment(input);
    if (!input.contains(u'%') && expanded != input) std::abort();
    const QString path = ExpandPath(input);
    if (!input.contains(u'%') && !input.contains(QStringLiteral("shell:"), Qt::CaseInsensitive) &&
        path != input)
        std::abort();
    if (ExpandPathFixed(input).contains(u'"')) std::abort();
    return 0;
}
