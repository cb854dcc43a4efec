#pragma once
// The thread pool the editor's background work runs on: the statistics counts, the searches.
//
// It is not QThreadPool::globalInstance() on purpose. Qt's raster painting splits large fills
// and blends into pieces that it runs on the global pool and then waits for; while the two
// statistics counts held every thread of that pool, a paint of the grid waited until one of
// them ended (a pause of 60 - 180 ms on a 1,000,000-line document).
//
// It has one thread fewer than the machine has cores (at least one), so that background work
// always leaves a core to the user-interface thread and the helpers its painting waits for. On
// a two-core machine the two counts therefore run one after the other.
#include <QThreadPool>

namespace tabrino {

QThreadPool& WorkerPool();
// The threads background work may use at once: one fewer than the machine's cores, at least one.
int BackgroundThreads();

} // namespace tabrino
