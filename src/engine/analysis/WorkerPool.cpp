#include "engine/analysis/WorkerPool.h"

#include <QThread>

#include <algorithm>

namespace tabrino {

QThreadPool& WorkerPool() {
    // Destroyed at exit after waiting for the work still running.
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        return true;
    }();
    (void)sized;
    return pool;
}

} // namespace tabrino
