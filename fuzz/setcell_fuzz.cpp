// Stores arbitrary strings as cell strings and reads them back: no input may crash, and whatever
// was stored must survive a round trip through the style code.
#include "engine/grid/ColorText.h"
#include "engine/grid/Mgr.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrino;
    static EngineScope* engine = [] {
        auto* e = new EngineScope;
        Mgr::ArraySize() = {4, 4};
        Mgr::SetArrayLimits();
        return e;
    }();
    (void)engine;
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        Mgr::SetCell(input, 1, 2, size % 2 == 0);
    } catch (const EConvertError&) {
        return 0;
    }
    const QString text = Mgr::GetCell(1, 2, true);
    const bool styled = Mgr::Doc().Cells.Style(1, 2).HasVisibleFlag();
    const QString code = Mgr::GetCell(1, 2, false);
    // An unstyled text holding the marker and a "}" cannot travel as a cell string unchanged;
    // every other text must read back exactly.
    if (!styled && text.contains(u'}') && text.contains(QStringLiteral("{$STR-ITM:"))) return 0;
    try {
        Mgr::SetCell(code, 3, 3, false);
    } catch (const EConvertError&) {
        // A font name holding the alignment key reads back as a bad alignment; the text is
        // stored before the error.
    }
    if (Mgr::GetCell(3, 3, true) != text) std::abort();
    return 0;
}
