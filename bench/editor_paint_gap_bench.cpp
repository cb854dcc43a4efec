// The main window's grid while background work runs: how long the longest pause between two
// paints of the table is while the user scrolls (a wheel notch every 16 ms) during a statistics
// count, during a search that reads the whole document, during an auto-save of the document
// (and, for comparison, the same write done on the user-interface thread as a Save does) and
// during Backup Now of a workspace holding the document, beside the same scroll with nothing
// running. The document is the shared benchmark content (TABRINO_BENCH_CSV). Run on the
// offscreen platform.
//
// Beside the pauses it gives the CPU time of the process and of the user-interface thread, and
// lists every event of the user-interface thread that took longer than a frame with its wall and
// thread CPU time: an event whose wall time is far above its CPU time waited for something (a
// lock, another thread) rather than worked.
#include "BenchData.h"
#include "engine/grid/Mgr.h"
#include "services/backups/TBackupForm.h"
#include "view/main/DocumentCommands.h"
#include "services/settings/SettingsIO.h"
#include "view/features/EditorFeatures.h"
#include "view/grid/GridArea.h"
#include "view/grid/GridSurface.h"
#include "view/main/TGUI.h"
#include "view/search/TSearchForm.h"
#include "view/stats/TStats.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <ctime>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tabrino;

namespace {

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Times every event the user-interface thread handles at the outermost level and keeps those
// longer than a frame.
class TracingApp : public QApplication {
public:
    using QApplication::QApplication;
    struct Slow {
        double WallMs, CpuMs;
        QString What;
    };
    std::vector<Slow> SlowEvents;

    bool notify(QObject* receiver, QEvent* event) override {
        if (Depth > 0) return QApplication::notify(receiver, event);
        ++Depth;
        // Named before the event: a single-shot timer's object is gone after its own event.
        const QString what = QString::fromLatin1(receiver->metaObject()->className()) +
                             QStringLiteral(", event type ") + QString::number(int(event->type()));
        QElapsedTimer wall;
        wall.start();
        const double cpu = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        const bool handled = QApplication::notify(receiver, event);
        --Depth;
        const double ms = double(wall.nsecsElapsed()) / 1e6;
        if (ms > 16)
            SlowEvents.push_back({ms, CpuMs(CLOCK_THREAD_CPUTIME_ID) - cpu, what});
        return handled;
    }

private:
    int Depth = 0;
};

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

// Runs the event loop as the application's own does, sleeping while no event is due (a loop of
// processEvents calls would keep this thread busy and take a core from the work measured); a
// 5 ms tick wakes it to look at `done`.
void RunEventsUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer t;
    t.start();
    QTimer tick;
    tick.start(5);
    while (!done() && t.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

struct Gaps {
    double LongestMs = 0;
    double MedianMs = 0;
    int Paints = 0;
    double WorkMs = 0;
    double ProcessCpuMs = 0; // user + system of every thread
    double UiCpuMs = 0;      // the user-interface thread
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
    const double processCpu = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const double uiCpu = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    start();
    RunEventsUntil([&] { return !running() && t.elapsed() >= minimumMs; }, 60000);
    Gaps g;
    g.WorkMs = double(t.nsecsElapsed()) / 1e6;
    g.ProcessCpuMs = CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processCpu;
    g.UiCpuMs = CpuMs(CLOCK_THREAD_CPUTIME_ID) - uiCpu;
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
    TracingApp app(argc, argv);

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
    app.SlowEvents.clear();

    std::printf("document: %d lines x 10 columns; table %d x %d pixels\n", int(rows.size()),
                window.Grid().Table()->width(), window.Grid().Table()->height());
    std::printf("%-20s %10s %10s %7s %9s %11s %9s\n", "scroll during", "longest", "median",
                "paints", "work", "process CPU", "UI CPU");
    const auto report = [&app](const char* name, const Gaps& g) {
        std::printf("%-20s %7.1f ms %7.1f ms %7d %6.0f ms %8.0f ms %6.0f ms\n", name, g.LongestMs,
                    g.MedianMs, g.Paints, g.WorkMs, g.ProcessCpuMs, g.UiCpuMs);
        for (const auto& slow : app.SlowEvents)
            std::printf("    event over a frame: %.1f ms wall, %.1f ms CPU, %s\n", slow.WallMs,
                        slow.CpuMs, qPrintable(slow.What));
        app.SlowEvents.clear();
    };
    // The statistics as the "&Statistics" command runs them: count, then show the window (which
    // stays open, so later rounds paint its busy panels too).
    const auto countStatistics = [&] {
        stats.CalculateAll();
        stats.Present(&window);
    };
    // The document lives in a workspace of its own, which Backup Now copies.
    const QString workspace = home.filePath(QStringLiteral("workspace"));
    QDir().mkpath(workspace);
    d.CurrentDocument = workspace + QStringLiteral("/document.tabrino");
    Mgr::WriteSaveData(d.CurrentDocument, true);
    DocumentCommands& commands = window.Commands();
    TBackupForm backups(nullptr, TBackupPlaces{home.filePath(QStringLiteral("data/Backups/")), workspace,
                                               home.filePath(QStringLiteral("data/docsstore.cfg"))});
    int backupRound = 0;
    backups.Store().Now = [&backupRound] {
        return QDateTime(QDate(2022, 2, 3), QTime(9, 0)).addSecs(60 * backupRound);
    };
    for (int round = 0; round < 3; ++round) {
        report("nothing (1 s)", ScrollDuring(window, paints, [] {}, [] { return false; }, 1000));
        report("statistics count", ScrollDuring(window, paints, countStatistics,
                                                [&] { return stats.Busy() > 0; }, 0));
        report("search (no match)", ScrollDuring(window, paints, [&] { search.FindClick(); },
                                                 [&] { return search.Running(); }, 0));
        report("auto-save", ScrollDuring(window, paints, [&] { commands.AutoSave(); },
                                         [&] { return commands.AutoSaveWriter().Busy(); }, 0));
        // What auto-save cost before: the same write on the user-interface thread, 50 ms into a
        // second of scrolling (so that paints come before and after it).
        report("save on the UI thread", ScrollDuring(window, paints, [&] {
                   QTimer::singleShot(50, [&] { Mgr::WriteSaveData(d.CurrentDocument, true); });
               }, [] { return false; }, 1000));
        ++backupRound;
        report("Backup Now", ScrollDuring(window, paints, [&] { backups.BackupNow(0); },
                                          [&] { return backups.Running(); }, 0));
    }

    return 0;
}
