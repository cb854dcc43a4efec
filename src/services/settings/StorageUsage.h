#pragma once
// "Storage Used by Databases:": the total size of the files under the workspace, counted on the
// editor's worker pool and handed back on the user-interface thread.
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QObject;

namespace tabrino {

class StorageUsage {
public:
    // The sum of the sizes of the regular files under `folder`, links not followed, unreadable
    // folders skipped. Stops early (with the sum so far) once `cancel` is set.
    static qint64 TotalSize(const QString& folder, const std::atomic<bool>* cancel = nullptr);

    // Counts `folder` on WorkerPool() and calls `done` with the size on the user-interface
    // thread, unless `receiver` has been destroyed meanwhile (then nothing is called). Setting
    // the returned flag ends the count early; the receiver sets it when it goes.
    static std::shared_ptr<std::atomic<bool>> Measure(QObject* receiver, const QString& folder,
                                                      std::function<void(qint64)> done);
};

} // namespace tabrino
