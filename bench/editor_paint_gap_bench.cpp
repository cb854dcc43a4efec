// The main window's grid while background work runs: how long the longest pause between two
// paints of the table is while the user scrolls (a wheel notch every 16 ms) during a statistics
// count and during a search that reads the whole document, beside the same scroll with nothing
// running. The document is the shared benchmark content (TABRINO_BENCH_CSV). Run on the
// offscreen platform.
#include "BenchData.h"
#include "engine/grid/Mgr.h"
#include "services/settings/SettingsIO.h"
#include "view/features/EditorFeatures.h"
#include "view/grid/GridArea.h"
#include "view/grid/GridSurface.h"
#include "view/main/TGUI.h"
#include "view/search/TSearchForm.h"
#include "view/stats/TStats.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tabrino;

namespace {

// Records when each paint of a widget has finished (the paint runs inside the filter).
class PaintClock : public QObject {
public:
    explicit PaintClock(QWidget* widget) {
        Clock.start();
        widget->installEventFilter(this);
    }
    std::vector<qint64> Ends; // nanoseconds since the clock started
    QElapsedTimer Clock;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || Inside) return false;
        Inside = true;
        static_cast<QObject*>(watched)->event(event);
        Inside = false;
        Ends.push_back(Clock.nsecsElapsed());
        return true;
    }

private:
    bool Inside = false;
};

void RunEventsUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Gaps {
    double LongestMs = 0;
    double MedianMs = 0;
    int Paints = 0;
    double WorkMs = 0;
};

// Scrolls by a wheel notch every 16 ms while `start` has begun work that `running` reports, and
// measures the pauses between paints from the first notch to the end of the work.
Gaps ScrollDuring(TGUI& window, PaintClock& paints, const std::function<void()>& start,
                  const std::function<bool()>& running, int minimumMs) {
    TGridArea& grid = window.Grid();
    QTimer wheel;
    wheel.setInterval(16);
    int direction = 1;
    QObject::connect(&wheel, &QTimer::timeout, [&] {
        if (Mgr::View().CurrentMinLine > Mgr::ArraySize().Y - 200) direction = -1;
        if (Mgr::View().CurrentMinLine < 100) direction = 1;
        grid.WheelNotch(direction, Qt::NoModifier);
    });
    grid.TableMouseEnter(); // the wheel scrolls while the pointer is over the table
    paints.Ends.clear();
    wheel.start();
    QElapsedTimer t;
    t.start();
    const qint64 from = paints.Clock.nsecsElapsed();
    start();
    RunEventsUntil([&] { return !running() && t.elapsed() >= minimumMs; }, 60000);
    Gaps g;
    g.WorkMs = double(t.nsecsElapsed()) / 1e6;
    wheel.stop();
    std::vector<double> gaps;
    qint64 last = from;
    for (qint64 end : paints.Ends) {
        gaps.push_back(double(end - last) / 1e6);
        last = end;
    }
    g.Paints = int(paints.Ends.size());
    if (!gaps.empty()) {
        g.LongestMs = *std::max_element(gaps.begin(), gaps.end());
        std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
        g.MedianMs = gaps[gaps.size() / 2];
    }
    return g;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);

    const auto& rows = bench::LoadBenchCsv().Rows;
    Document& d = Mgr::Doc();
    d.ArraySize = {10, int(rows.size())};
    Mgr::SetArrayLimits();
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < 10 && x < rows[size_t(y)].size(); ++x) d.Cells.SetText(y, x, rows[size_t(y)][x]);

    TGUI window(UserSettings());
    window.resize(1600, 1000);
    window.show();
    RunEventsUntil([&] { return window.Grid().Table()->isVisible(); }, 5000);
    window.Grid().FullRedraw(rmComplete);
    PaintClock paints(window.Grid().Table());
    RunEventsUntil([] { return false; }, 300);

    EditorFeatures& features = window.FeatureWindows();
    TStats& stats = features.Stats();
    TSearchForm& search = features.SearchForm();
    search.InitSearch(&window);
    search.Text->setText(QStringLiteral("no line holds this text"));
    window.activateWindow();

    std::printf("document: %d lines x 10 columns; table %d x %d pixels\n", int(rows.size()),
                window.Grid().Table()->width(), window.Grid().Table()->height());
    std::printf("%-28s %10s %10s %8s %10s\n", "scroll during", "longest", "median", "paints", "work");
    const auto report = [](const char* name, const Gaps& g) {
        std::printf("%-28s %8.1f ms %7.1f ms %8d %7.0f ms\n", name, g.LongestMs, g.MedianMs, g.Paints,
                    g.WorkMs);
    };
    for (int round = 0; round < 3; ++round) {
        report("nothing (1 s)", ScrollDuring(window, paints, [] {}, [] { return false; }, 1000));
        report("statistics count", ScrollDuring(window, paints, [&] { stats.CalculateAll(); },
                                                [&] { return stats.Busy() > 0; }, 0));
        report("search (no match)", ScrollDuring(window, paints, [&] { search.FindClick(); },
                                                 [&] { return search.Running(); }, 0));
    }

    return 0;
}
