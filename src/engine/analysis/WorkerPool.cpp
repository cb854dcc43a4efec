#include "engine/analysis/WorkerPool.h"

#include <QThread>

#include <algorithm>

namespace tabrino {

int BackgroundThreads() {
    return std::max(1, QThread::idealThreadCount() - 1);
}

QThreadPool& WorkerPool() {
    // Destroyed at exit after waiting for the work still running.
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(BackgroundThreads());
        return true;
    }();
    (void)sized;
    return pool;
}

} // namespace tabrino
