#include "engine/analysis/WorkerPool.h"

#include <QThread>

#include <algorithm>

namespace tabrino {

QThreadPool& WorkerPool() {
    // Destroyed at exit after waiting for the work still running.
    static QThreadPool pool;
    static const bool sized = [] {
        // The two statistics counts run at once, and a search may run beside them.
        pool.setMaxThreadCount(std::max(3, QThread::idealThreadCount()));
        return true;
    }();
    (void)sized;
    return pool;
}

} // namespace tabrino
