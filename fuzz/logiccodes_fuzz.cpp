// Evaluates a fuzzer-chosen text as a cell of a 3 x 3 grid whose cells are fuzzer-chosen too.
// Input: one flag byte (bit 0: decimal comma; the rest picks the evaluated cell), then the text
// and up to nine cell texts separated by line feeds. No input may crash, hang or read outside
// the grid; a runaway reference must end in the stop notice.
#include "engine/logic/LogicClock.h"
#include "engine/grid/Mgr.h"

#include <QLocale>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrino;
    static EngineScope* engine = [] {
        auto* e = new EngineScope;
        Mgr::ArraySize() = {3, 3};
        Mgr::SetArrayLimits();
        return e;
    }();
    static LogicClockOverride clock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    (void)engine;
    (void)clock;
    if (size == 0) return 0;
    static const QLocale dot(QLocale::English, QLocale::UnitedStates);
    static const QLocale comma(QLocale::German, QLocale::Germany);
    QLocale::setDefault(data[0] & 1 ? comma : dot);
    const int cell = (data[0] >> 1) % 9;

    const QStringList parts =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1))
            .split(u'\n');
    for (int i = 0; i < 9; ++i)
        Mgr::Doc().Cells.SetText(i / 3, i % 3, i + 1 < parts.size() ? parts[i + 1] : QString());

    ViewState& view = Mgr::View();
    view.DrawStopped = false;
    try {
        Mgr::ParseItemCode(parts[0], TPoint{cell % 3, cell / 3}, 0);
        if (view.DrawStopped) std::abort(); // stopped without abandoning the evaluation
    } catch (const ESilentAbort&) {
        if (!view.DrawStopped) std::abort(); // abandoned without the notice
    }
    return 0;
}
