// Editing benchmark on the shared content: sorting by a text and by a number column, one undo
// snapshot and the memory of five edits with their snapshots, the text search for a
// case-insensitive non-ASCII query, and both statistics counts.
#include "BenchData.h"
#include "engine/grid/Mgr.h"
#include "engine/analysis/Search.h"
#include "engine/analysis/Statistics.h"
#include "engine/analysis/WorkerPool.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace tabrino;
using tabrino::bench::LoadBenchCsv;

namespace {

constexpr int Columns = 10;
constexpr int NameColumn = 1; // "name": two words
constexpr int QtyColumn = 3;  // "qty": an integer

// glibc's mallinfo2 figures: uordblks are bytes in use in the arena, and hblkhd are bytes in
// mmapped blocks.
qint64 HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

struct Loaded {
    EngineScope Engine;
    GridSnapshot Original;
    // Fills the grid from the CSV, then keeps a snapshot that Sort and BM_FiveEditsWithSnapshots
    // restore to reset the content.
    Loaded() {
        const auto& rows = LoadBenchCsv().Rows;
        Mgr::ArraySize() = {Columns, int(rows.size())};
        Mgr::SetArrayLimits();
        for (int y = 0; y < int(rows.size()); ++y)
            for (int x = 0; x < Columns && x < rows[size_t(y)].size(); ++x)
                Mgr::SetCell(rows[size_t(y)][x], y, x, false);
        Original = Mgr::Doc().Cells.Snapshot();
    }
};

Loaded& Grid() {
    // Allocated on first use and never deleted, so every benchmark here shares one loaded engine
    // and no teardown runs at exit.
    static Loaded* loaded = new Loaded;
    return *loaded;
}

void Sort(benchmark::State& state, int column, bool numbers) {
    Loaded& g = Grid();
    for (auto _ : state) {
        state.PauseTiming();
        // Restoring outside the timing makes every sort start from CSV order; the Restore after
        // the loop hands later benchmarks unsorted content.
        Mgr::Doc().Cells.Restore(g.Original);
        state.ResumeTiming();
        Mgr::SortArrray(column, numbers, false);
    }
    Mgr::Doc().Cells.Restore(g.Original);
}
void BM_SortTextColumn(benchmark::State& state) {
    Sort(state, NameColumn, false);
}
void BM_SortNumberColumn(benchmark::State& state) {
    Sort(state, QtyColumn, true);
}
BENCHMARK(BM_SortTextColumn)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortNumberColumn)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoSnapshot(benchmark::State& state) {
    Grid();
    // Undo is cleared once, so iterations keep saving at whatever UndoPosition is current.
    Mgr::ClearUndoRedo();
    for (auto _ : state)
        Mgr::saveTo(Mgr::Doc().Undo.UndoPosition);
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMicrosecond);

void BM_FiveEditsWithSnapshots(benchmark::State& state) {
    Loaded& g = Grid();
    double ratio = 0;
    for (auto _ : state) {
        Mgr::Doc().Cells.Restore(g.Original);
        Mgr::ClearUndoRedo();
        Mgr::TakeRequestedSnapshot();
        // Each round starts from the original content with a taken snapshot; malloc_trim hands
        // back free heap, so the baseline reflects memory in use.
        malloc_trim(0);
        const qint64 before = HeapInUse();
        for (int i = 0; i < 5; ++i) {
            Mgr::SetCell(QStringLiteral("edit %1").arg(i), 1000 + 99'000 * i, 2, false);
            Mgr::ChangesMade();
            Mgr::TakeRequestedSnapshot();
        }
        const double grid = double(Mgr::Doc().Cells.MemoryBytes());
        // Heap growth is added to the grid's own bytes; for example, a 100 MB grid with 20 MB of
        // growth gives 1.2. Only the last iteration's value is reported.
        ratio = (grid + double(HeapInUse() - before)) / grid;
    }
    state.counters["memory_over_grid"] = ratio;
}
BENCHMARK(BM_FiveEditsWithSnapshots)->Unit(benchmark::kMillisecond)->Iterations(1);

// As the search box runs it: on the threads background work may take (one fewer than the cores).
void BM_ItemSearchNonAscii(benchmark::State& state) {
    // Calling Grid() first keeps the loading out of the timed loop.
    Grid();
    size_t found = 0;
    for (auto _ : state)
        found = ItemSearch(Mgr::Doc().Cells.Snapshot(), QStringLiteral("MÜLLER"), nullptr,
                           BackgroundThreads())
                    .size();
    state.counters["matches"] = double(found);
}
BENCHMARK(BM_ItemSearchNonAscii)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StatisticsBothCounts(benchmark::State& state) {
    Grid();
    // The snapshot is taken inside the loop, so its cost is part of each timing.
    for (auto _ : state)
        benchmark::DoNotOptimize(CountAll(Mgr::Doc().Cells.Snapshot()));
}
BENCHMARK(BM_StatisticsBothCounts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
