// Grid model benchmark: fills a 10 x 1,000,000 grid with the shared benchmark content, reads and
// writes random cells, and reports the memory of the empty and the filled grid.
#include "BenchData.h"
#include "engine/grid/Mgr.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include <malloc.h>

using namespace tabrino;
using tabrino::bench::LoadBenchCsv;

namespace {

constexpr int Columns = 10;

// glibc's mallinfo2 figures: bytes in use in the arena plus bytes in mmapped blocks.
qint64 HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

// Needs a live EngineScope, since it sizes that engine's document.
void SizeDocument(int lines) {
    Mgr::ArraySize() = {Columns, lines};
    Mgr::SetArrayLimits();
}

// Every tenth line gets a styled first cell, as a document with some formatting would.
void FillFromCsv() {
    const auto& rows = LoadBenchCsv().Rows;
    const QString styled = QStringLiteral("{$STR-ITM:FonAlg\"2\"FonClr\"clRed\"FonSty\"bold\"}");
    for (int y = 0; y < int(rows.size()); ++y) {
        const QStringList& row = rows[size_t(y)];
        for (int x = 0; x < Columns && x < row.size(); ++x) {
            if (x == 0 && y % 10 == 0)
                Mgr::SetCell(styled + row[x], y, x, false);
            else
                Mgr::SetCell(row[x], y, x, false);
        }
    }
}

void BM_FillGrid(benchmark::State& state) {
    const auto& csv = LoadBenchCsv();
    for (auto _ : state) {
        // Engine creation and sizing happen while paused, and the inner braces close the scope
        // before ResumeTiming, so only FillFromCsv is timed and teardown is not.
        state.PauseTiming();
        {
            EngineScope engine;
            SizeDocument(int(csv.Rows.size()));
            state.ResumeTiming();
            FillFromCsv();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    // Counts cell slots, rows times 10, whether or not a row has all ten fields.
    state.counters["cells"] = double(csv.Rows.size()) * Columns;
    state.counters["text_MB_utf8"] = double(csv.Utf8Bytes) / 1e6;
}
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Memory(benchmark::State& state) {
    const auto& csv = LoadBenchCsv();
    const int lines = int(csv.Rows.size());
    double emptyMb = 0, filledMb = 0, accountedMb = 0;
    for (auto _ : state) {
        // Every figure is relative to the heap after trimming and before the engine exists; for
        // example, a base of 50, 60 after sizing and 300 after filling give 10 and 250 MB. With
        // 100 MB of text, filled_over_text is then 2.5.
        malloc_trim(0);
        const qint64 base = HeapInUse();
        // Declared inside the loop body, so the engine is torn down at the end of each iteration.
        EngineScope engine;
        SizeDocument(lines);
        const qint64 empty = HeapInUse();
        FillFromCsv();
        const qint64 filled = HeapInUse();
        emptyMb = double(empty - base) / 1e6;
        filledMb = double(filled - base) / 1e6;
        // The grid's own count of its block memory, shown beside the heap growth.
        accountedMb = double(engine.Doc().Cells.MemoryBytes()) / 1e6;
    }
    state.counters["empty_grid_MB"] = emptyMb;
    state.counters["filled_grid_MB"] = filledMb;
    state.counters["grid_blocks_MB"] = accountedMb;
    state.counters["text_MB_utf8"] = double(csv.Utf8Bytes) / 1e6;
    state.counters["filled_over_text"] = filledMb / (double(csv.Utf8Bytes) / 1e6);
}
BENCHMARK(BM_Memory)->Unit(benchmark::kMillisecond)->Iterations(1);

struct FilledGrid {
    EngineScope Engine;
    FilledGrid() {
        SizeDocument(int(LoadBenchCsv().Rows.size()));
        FillFromCsv();
    }
};

FilledGrid& Filled() {
    // Built on first call and never deleted; random reads and writes share this one filled grid,
    // so the writes change the cells later reads see.
    static FilledGrid* grid = new FilledGrid;
    return *grid;
}

void BM_GetCellRandom(benchmark::State& state) {
    Filled();
    // A fixed seed gives the same cell sequence on every run.
    QRandomGenerator rng(7);
    const int lines = Mgr::ArraySize().Y;
    // Arg(1) reads with justContents true and Arg(0) with it false.
    const bool justContents = state.range(0) != 0;
    for (auto _ : state) {
        const int y = int(rng.bounded(lines)), x = int(rng.bounded(Columns));
        benchmark::DoNotOptimize(Mgr::GetCell(y, x, justContents));
    }
}
BENCHMARK(BM_GetCellRandom)->Arg(1)->Arg(0)->ArgName("just_contents");

void BM_SetCellRandom(benchmark::State& state) {
    Filled();
    QRandomGenerator rng(8);
    const int lines = Mgr::ArraySize().Y;
    const QString texts[] = {QStringLiteral("Müller 42"), QStringLiteral("東京 2024-01-01"),
                             QStringLiteral("{$STR-ITM:FonSty\"italic\"}note")};
    int i = 0;
    for (auto _ : state) {
        const int y = int(rng.bounded(lines)), x = int(rng.bounded(Columns));
        // i++ % 3 cycles through the three texts, 0, 1, 2, 0 and so on, at random cells.
        Mgr::SetCell(texts[i++ % 3], y, x, false);
    }
}
BENCHMARK(BM_SetCellRandom);

} // namespace

BENCHMARK_MAIN();
