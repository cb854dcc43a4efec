// The page printer's preview of a long range: the plan of lines 0 to 1,000,000, the page
// painter and the first page's image, as the window makes them when the range is entered, on
// the 1,000,000-line document. Also a page deep in the range (texts not drawn before). Prints
// the first (cold) run and the median, 95th percentile and maximum of the warm runs in
// milliseconds. Run on the offscreen platform: TABRINO_BENCH_DOC=DOC print_preview_bench
#include "engine/grid/Mgr.h"
#include "render/print/PagePainter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tabrino;

namespace {

constexpr int Rounds = 31;
constexpr int Dpi = 600;

// The printable part of an A4 landscape page with 10 mm margins at 600 dpi, as the PDF path uses.
QSize PagePixels() {
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                             QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    return layout.paintRectPixels(Dpi).size();
}

// Plan, painter and preview of `page`: what the window does for a new range.
double PreviewMs(qint64 page, QSize maxPixels) {
    QElapsedTimer t;
    t.start();
    const auto plan = MakePrintPlan(QStringLiteral("0-1000000"),
                                    QString::number(Mgr::GridSettings().Sheet.Lines));
    const TPagePainter pages(*plan, {}, PagePixels(), Dpi, Mgr::Doc().CurrentDocument,
                             QDateTime::currentDateTime());
    const QImage image = pages.Preview(page, maxPixels);
    const double ms = t.nsecsElapsed() / 1e6;
    if (image.isNull()) {
        std::fprintf(stderr, "no preview of page %lld\n", page);
        std::exit(1);
    }
    return ms;
}

void Report(const char* what, qint64 firstPage, QSize maxPixels) {
    std::vector<double> runs;
    const double cold = PreviewMs(firstPage, maxPixels);
    for (int i = 0; i < Rounds; ++i) runs.push_back(PreviewMs(firstPage + i, maxPixels));
    std::sort(runs.begin(), runs.end());
    std::printf("| %s, %dx%d | %.1f | %.1f | %.1f | %.1f |\n", what, maxPixels.width(),
                maxPixels.height(), cold, runs[runs.size() / 2], runs[runs.size() * 95 / 100],
                runs.back());
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString path = qEnvironmentVariable("TABRINO_BENCH_DOC");
    if (path.isEmpty()) {
        std::fprintf(stderr, "set TABRINO_BENCH_DOC to a document\n");
        return 2;
    }
    EngineScope engine;
    QElapsedTimer load;
    load.start();
    if (!Mgr::LoadDocument(path, false, true)) {
        std::fprintf(stderr, "could not read %s\n", qPrintable(path));
        return 1;
    }
    std::printf("document: %d lines, %d lines a page, read in %.0f ms\n\n", Mgr::ArraySize().Y,
                Mgr::GridSettings().Sheet.Lines, load.nsecsElapsed() / 1e6);
    std::printf("| range 0-1000000: plan + page painter + preview of | first run (ms) | median | "
                "95th pct | max |\n|---|---|---|---|---|\n");
    // Cold: the first run of the process also loads the fonts, as the editor's first print does
    // not (its grid has drawn with them already).
    Report("page 1 (each warm run one page further)", 0, QSize(1123, 794));
    Report("a page in the middle of the range", 25000, QSize(1123, 794));
    Report("page 1 at the size of a small preview", 0, QSize(560, 400));
    return 0;
}
