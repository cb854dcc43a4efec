// Clipboard paste and copy of a 10,000-line x 10-column block, with the benchmark content.
#include "BenchData.h"

#include "engine/grid/Mgr.h"
#include "view/clipboard/ClipboardForms.h"

#include <benchmark/benchmark.h>

namespace tabrino {
namespace {

constexpr int BlockLines = 10000;
constexpr int BlockColumns = 10;

// The first 10,000 rows of the content as a spreadsheet puts them on the clipboard.
const QString& SpreadsheetBlock() {
    // Built once: up to 10,000 CSV rows, each cut or padded with empty cells to 10, joined by tabs
    // and ended by a newline.
    static const QString text = [] {
        const bench::CsvTable& csv = bench::LoadBenchCsv();
        QString t;
        for (int y = 0; y < BlockLines && y < int(csv.Rows.size()); ++y) {
            QStringList row = csv.Rows[y].mid(0, BlockColumns);
            while (row.size() < BlockColumns) row.append(QString());
            // Cells holding a tab or newline, or starting with a quote, are quoted with inner
            // quotes doubled; for example, "x becomes """x".
            for (QString& cell : row)
                if (cell.contains(u'\t') || cell.contains(u'\n') || cell.startsWith(u'"'))
                    cell = u'"' + cell.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
            t += row.join(u'\t');
            t += u'\n';
        }
        return t;
    }();
    return text;
}

struct Grid {
    EngineScope Scope;
    // The EngineScope member is constructed before this body runs, so sizing to 10 columns by
    // 20,000 lines (twice the block) and moving the view to the top-left act on a fresh engine.
    Grid() {
        Mgr::ArraySize() = {BlockColumns, 20000};
        Mgr::SetArrayLimits();
        Mgr::View().CurrentMinLine = 0;
        Mgr::View().vpos = 0;
        Mgr::View().hpos = 0;
    }
};

void BM_PasteSpreadsheetBlock(benchmark::State& state) {
    const QString& text = SpreadsheetBlock();
    for (auto _ : state) {
        // Building the grid is untimed, but its teardown at the end of the loop body falls inside
        // the timed region.
        state.PauseTiming();
        Grid grid;
        state.ResumeTiming();
        int line = 0;
        const QString block = ClipboardForms::FromForeignText(text);
        ClipboardForms::Paste(block, line, false);
        // Reading the last pasted line keeps the paste from being optimised away.
        benchmark::DoNotOptimize(Mgr::Doc().Cells.Text(BlockLines - 1, 0));
    }
}
BENCHMARK(BM_PasteSpreadsheetBlock)->Unit(benchmark::kMillisecond);

void BM_PasteOwnBlock(benchmark::State& state) {
    // The own-format text is made once, outside timing, by pasting the spreadsheet block into a
    // throwaway grid and reading it back with BlockForm; that grid is gone before the loop.
    QString own;
    {
        Grid source;
        int line = 0;
        ClipboardForms::Paste(ClipboardForms::FromForeignText(SpreadsheetBlock()), line, false);
        own = ClipboardForms::BlockForm({0, 0, BlockColumns - 1, BlockLines - 1});
    }
    for (auto _ : state) {
        state.PauseTiming();
        Grid grid;
        state.ResumeTiming();
        int line = 0;
        ClipboardForms::Paste(own, line, false);
        benchmark::DoNotOptimize(Mgr::Doc().Cells.Text(BlockLines - 1, 0));
    }
}
BENCHMARK(BM_PasteOwnBlock)->Unit(benchmark::kMillisecond);

void BM_CopyBlock(benchmark::State& state) {
    Grid grid;
    int line = 0;
    ClipboardForms::Paste(ClipboardForms::FromForeignText(SpreadsheetBlock()), line, false);
    // Each iteration builds both copy forms, BlockForm and HtmlTable, of the same pasted range.
    for (auto _ : state) {
        const TRect r{0, 0, BlockColumns - 1, BlockLines - 1};
        benchmark::DoNotOptimize(ClipboardForms::BlockForm(r));
        benchmark::DoNotOptimize(ClipboardForms::HtmlTable(r));
    }
}
BENCHMARK(BM_CopyBlock)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tabrino

BENCHMARK_MAIN();
