#pragma once
// Runs the searches on the thread pool and hands their results to the user-interface thread.
#include "engine/analysis/Search.h"

#include <QObject>

#include <memory>

namespace tabrino {

// The text search behind the search box. A new search cancels the running one; a cancelled
// search delivers nothing.
class TextSearchRunner {
public:
    using Done = std::function<void(std::vector<TSearchMatch>)>;
    ~TextSearchRunner();
    // Starts a search of the current grid; `done` runs on the thread that owns `context`.
    void Start(const QString& query, QObject* context, Done done);
    void Cancel();
    // Waits for the running search, if any (tests, shutdown).
    void Wait();

private:
    struct Job;
    std::shared_ptr<Job> Running;
};

// The search window's search: state kept for the whole run, one search at a time.
class WindowSearch {
public:
    WindowSearchState State;
    // Runs one Find to its end on this thread, with the restarts the Loop option asks for, and
    // applies the outcome to the view (first shown line, current row, queued message, redraw).
    // Returns the last outcome.
    WindowSearchOutcome FindNow(const WindowSearchOptions& options);
};

} // namespace tabrino
