// The document reader's line cutting alone, on one thread: the grid lines of a document (named by
// TABRINO_BENCH_DOC) are cut in blocks of the reader's size, from memory, with no file reading,
// storing or second thread. Reports the bytes of grid lines cut per second; what the reader adds
// around it shows in bench/document_read.sh.
#include "engine/file/GridBlockCutter.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace tabrino;

namespace {

constexpr size_t BlockBytes = size_t(2) << 20;

// The grid lines of the document: what follows its "[DOCUMENT-START]" line.
const std::string& GridBytes() {
    static const std::string bytes = [] {
        const char* path = std::getenv("TABRINO_BENCH_DOC");
        if (!path) {
            std::fprintf(stderr, "Set TABRINO_BENCH_DOC to a document file.\n");
            std::exit(2);
        }
        QFile file(QString::fromLocal8Bit(path));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s cannot be read.\n", path);
            std::exit(2);
        }
        const QByteArray read = file.readAll();
        const std::string all(read.constData(), size_t(read.size()));
        const size_t start = all.find("[DOCUMENT-START]");
        if (start == std::string::npos) {
            std::fprintf(stderr, "%s holds no grid lines.\n", path);
            std::exit(2);
        }
        const size_t first = all.find('\n', start);
        std::string grid = all.substr(first + 1);
        grid.append(GridBlockCutter::Padding, '\0');
        return grid;
    }();
    return bytes;
}

void BM_CutGridLines(benchmark::State& state) {
    const std::string& bytes = GridBytes();
    const size_t size = bytes.size() - GridBlockCutter::Padding;
    StyleTable styles;
    for (auto _ : state) {
        GridBlockCutter cutter(styles, 10);
        // One vector a block, as the reader keeps them until they are stored.
        std::vector<std::vector<LineRef>> blocks;
        BadStyledCell bad;
        for (size_t at = 0; at < size;) {
            size_t end = std::min(size, at + BlockBytes);
            if (end < size) end = bytes.rfind('\n', end) + 1;
            std::vector<LineRef>& lines = blocks.emplace_back();
            if (!cutter.Cut(bytes.data() + at, end - at, size_t(-1) / 2, lines, bad)) {
                state.SkipWithError("bad style code");
                return;
            }
            at = end;
        }
        benchmark::DoNotOptimize(blocks.data());
        state.PauseTiming();
        blocks.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(size));
}
BENCHMARK(BM_CutGridLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

} // namespace

BENCHMARK_MAIN();
