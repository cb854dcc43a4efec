// Logic-code benchmark: evaluates a full visible page of 60 lines by 20 columns, every cell
// holding a typical code, as the grid view does on each repaint. The referenced cells hold the
// shared benchmark content.
#include "BenchData.h"
#include "engine/grid/Mgr.h"

#include <benchmark/benchmark.h>

#include <QLocale>

using namespace tabrino;
using tabrino::bench::LoadBenchCsv;

namespace {

constexpr int Columns = 20;
constexpr int PageLines = 60;
constexpr int DataLines = 1000; // below the page: the content the codes refer to

// The codes of a page, by column: sums and products over two or three cells, a copied cell,
// a shortened text and the date.
const char* const Codes[] = {
    "=eq([3,y+60]*[4,y+60]+[0,y+60])", "=cell(x,y+60)", "=trim(8, =cell(7,y+60))", "=date",
    "=eq([3,y+60]+[13,y+60])",
};

void FillDocument(int codeKind) {
    Mgr::ArraySize() = {Columns, PageLines + DataLines};
    Mgr::SetArrayLimits();
    const auto& rows = LoadBenchCsv().Rows;
    for (int y = 0; y < DataLines && y < int(rows.size()); ++y)
        for (int x = 0; x < Columns; ++x)
            Mgr::Doc().Cells.SetText(PageLines + y, x, rows[size_t(y)].value(x % 10));
    for (int y = 0; y < PageLines; ++y)
        for (int x = 0; x < Columns; ++x) {
            const int kind = codeKind < 0 ? x % 5 : codeKind;
            Mgr::Doc().Cells.SetText(y, x, QString::fromUtf8(Codes[kind]));
        }
}

void EvaluatePage(benchmark::State& state, int codeKind) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EngineScope engine;
    FillDocument(codeKind);
    qsizetype shown = 0;
    for (auto _ : state) {
        for (int y = 0; y < PageLines; ++y)
            for (int x = 0; x < Columns; ++x)
                shown += Mgr::ParseItemCode(Mgr::Doc().Cells.Text(y, x), TPoint{x, y}, 0).size();
    }
    benchmark::DoNotOptimize(shown);
    state.counters["cells"] = PageLines * Columns;
    state.counters["us_per_cell"] = benchmark::Counter(
        double(PageLines * Columns),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PageMixedCodes(benchmark::State& state) {
    EvaluatePage(state, -1);
}
BENCHMARK(BM_PageMixedCodes)->Unit(benchmark::kMillisecond);

void BM_PageOneCode(benchmark::State& state) {
    state.SetLabel(Codes[state.range(0)]);
    EvaluatePage(state, int(state.range(0)));
}
BENCHMARK(BM_PageOneCode)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
