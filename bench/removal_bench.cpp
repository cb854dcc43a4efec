// Removing an installed folder: Velsweep's walk (handles, no link followed, one file system)
// beside `rm -rf` and QDir::removeRecursively on the same tree. The tree holds the shared
// benchmark content split into files: a folder per 1,000 lines, a file per 50 lines, and a link
// in every folder pointing outside (which must survive).
#include "uninstaller/engine/FolderRemoval.h"

#include "BenchData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace tabrino;

struct Tree {
    QTemporaryDir root;
    QString outside;
    int files = 0;
    int folders = 0;
};

// Lays the tree out below Folder.
void Lay(Tree& tree, const QString& folder) {
    const auto& rows = bench::LoadBenchCsv().Rows;
    QDir().mkpath(folder);
    QString text;
    for (size_t i = 0; i < rows.size(); ++i) {
        text += rows[i].join(u',') + u'\n';
        if ((i + 1) % 50 != 0 && i + 1 != rows.size()) continue;
        const QString sub = folder + QStringLiteral("/part%1").arg(i / 1000);
        if ((i / 50) % 20 == 0) {
            QDir().mkpath(sub + QStringLiteral("/inner"));
            QFile::link(tree.outside, sub + QStringLiteral("/outside-link"));
            tree.folders += 2;
        }
        QFile file(sub + QStringLiteral("/inner/lines%1.csv").arg(i));
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        file.write(text.toUtf8());
        text.clear();
        ++tree.files;
    }
}

template <typename Remove> void RunRemoval(benchmark::State& state, Remove remove) {
    Tree tree;
    tree.outside = tree.root.filePath(QStringLiteral("outside"));
    QDir().mkpath(tree.outside);
    QFile::copy(QStringLiteral("/etc/hostname"), tree.outside + QStringLiteral("/keep"));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = tree.root.filePath(QStringLiteral("install%1").arg(round++));
        tree.files = tree.folders = 0;
        Lay(tree, folder);
        state.ResumeTiming();
        remove(folder);
        state.PauseTiming();
        if (QFileInfo::exists(folder) || !QFileInfo::exists(tree.outside)) std::abort();
        state.ResumeTiming();
    }
    state.counters["files"] = tree.files;
    state.counters["folders"] = tree.folders;
}

void BM_VelsweepWalk(benchmark::State& state) {
    RunRemoval(state, [](const QString& folder) {
        if (!RemoveFolderTree(folder).Gone) std::abort();
    });
}
BENCHMARK(BM_VelsweepWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RmRf(benchmark::State& state) {
    RunRemoval(state, [](const QString& folder) {
        if (QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), folder}) != 0)
            std::abort();
    });
}
BENCHMARK(BM_RmRf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QDirRemoveRecursively(benchmark::State& state) {
    RunRemoval(state, [](const QString& folder) {
        if (!QDir(folder).removeRecursively()) std::abort();
    });
}
BENCHMARK(BM_QDirRemoveRecursively)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
