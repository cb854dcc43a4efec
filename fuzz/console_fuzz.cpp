// Runs arbitrary command lines (one per input line) through the console interpreter on a small
// document: no input may crash, read or write outside the grid, or leave a document that does not
// survive its file (DocumentRoundTrip.h).
#include "DocumentRoundTrip.h"
#include "engine/grid/ColorText.h"
#include "engine/console/ConsoleDisplay.h"
#include "engine/logic/SystemTexts.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrino;
    fuzz::ResetEngine(6, 9, 0);
    Mgr::GridSettings().Sheet.Colons = 4;
    Mgr::GridSettings().Sheet.Lines = 3;
    Mgr::SetArrayLimits();
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\n');
    for (const QString& line : lines) {
        try {
            const QString result = Mgr::RunCommand(line);
            if (result.isEmpty()) std::abort();
            ShowConsoleResult(result, lines);
        } catch (const EConvertError&) {
        } catch (const ESilentAbort&) {
        } catch (const EUserNameError&) {
        }
        const int minLine = Mgr::View().CurrentMinLine;
        if (Mgr::ArraySize() != TPoint{6, 9} || minLine < 0 || minLine > 9 - 3) std::abort();
    }
    fuzz::CheckRoundTrip(4000);
    return 0;
}
