/*
 * Runs the search box's text search on a pool thread over a snapshot taken at its start, and runs
 * each window search synchronously against the live view. A text search shares a Job with its
 * runner: the runner sets its cancel flag, and the worker marks it done under its lock so Wait can
 * return. Results reach `done` only through a queued call on the context's thread.
 */
#include "engine/analysis/SearchRunner.h"

#include "engine/analysis/WorkerPool.h"
#include "engine/grid/Mgr.h"

#include <QMetaObject>

#include <condition_variable>
#include <mutex>

namespace tabrino {

// Shared by the runner and its pool task, so it lives until both let go; Done changes only under
// Lock.
struct TextSearchRunner::Job {
    std::atomic<bool> Cancelled{false};
    std::mutex Lock;
    std::condition_variable Finished;
    bool Done = false;
};

TextSearchRunner::~TextSearchRunner() {
    Cancel();
    Wait();
}

void TextSearchRunner::Cancel() {
    if (Running) Running->Cancelled = true;
}

void TextSearchRunner::Wait() {
    if (!Running) return;
    std::unique_lock lock(Running->Lock);
    Running->Finished.wait(lock, [this] { return Running->Done; });
}

void TextSearchRunner::Start(const QString& query, QObject* context, Done done) {
    // The previous search is only flagged, not waited for; its own flag then drops its result.
    Cancel();
    auto job = std::make_shared<Job>();
    Running = job;
    GridSnapshot grid = Mgr::Doc().Cells.Snapshot();
    WorkerPool().start(
        [job, grid = std::move(grid), query, context, done = std::move(done)]() mutable {
            // The search's own threads count against the pool's share of the cores.
            std::vector<TSearchMatch> matches =
                ItemSearch(grid, query, &job->Cancelled, BackgroundThreads());
            if (!job->Cancelled && context) {
                QMetaObject::invokeMethod(
                    context,
                    [job, done, matches = std::move(matches)]() mutable {
                        // Checked again on the context's thread: a Cancel made after the call was
                        // queued still drops the result.
                        if (!job->Cancelled) done(std::move(matches));
                    },
                    Qt::QueuedConnection);
            }
            // Set whether or not the search was cancelled, so Wait does not block on a finished
            // job.
            std::lock_guard lock(job->Lock);
            job->Done = true;
            job->Finished.notify_all();
        });
}

WindowSearchOutcome WindowSearch::FindNow(const WindowSearchOptions& options) {
    WindowSearchOutcome outcome;
    // Each restart either moves the view to the top or ends the Loop option's wrapped pass, so
    // a Find takes at most a few passes; the bound only guards against a broken invariant.
    for (int pass = 0; pass < 4; ++pass) {
        ViewState& view = Mgr::View();
        const TSheetSettings& sheet = Mgr::GridSettings().Sheet;
        // Read afresh each pass, since the previous pass wrote its restart line into the view.
        int minLine = view.CurrentMinLine, vpos = view.vpos;
        QString message;
        outcome = RunWindowSearch(Mgr::Doc().Cells.Snapshot(), options, State, minLine, vpos,
                                  sheet.Colons, sheet.Lines, &message);
        // An empty query leaves the view, the messages and the table untouched.
        if (outcome.What == WindowSearchOutcome::Nothing) return outcome;
        view.CurrentMinLine = minLine;
        view.vpos = vpos;
        if (!message.isEmpty()) Mgr::NewMessageToQueue(message, false);
        Mgr::Hooks().FullRedraw(rmTable);
        if (outcome.What != WindowSearchOutcome::Restart) return outcome;
    }
    return outcome;
}

} // namespace tabrino
