/*
 * Counts the bytes of the regular files under a folder, either on the calling thread or on a
 * worker thread that hands the result back to the application object's thread. Measure returns a
 * shared cancel flag: setting it ends the walk early and suppresses the callback.
 */
#include "services/settings/StorageUsage.h"

#include "engine/analysis/WorkerPool.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <filesystem>

namespace tabrino {

qint64 StorageUsage::TotalSize(const QString& folder, const std::atomic<bool>* cancel) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Unreadable folders are skipped; if the folder itself cannot be opened, ec is set, the loop
    // never runs and the total is 0.
    fs::recursive_directory_iterator it(QFile::encodeName(folder).toStdString(),
                                        fs::directory_options::skip_permission_denied, ec);
    qint64 total = 0;
    // An error while advancing ends the walk and keeps the total so far.
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        if (cancel && cancel->load(std::memory_order_relaxed)) break;
        // symlink_status does not follow links, so a link is never counted as a regular file.
        const fs::file_status status = it->symlink_status(ec);
        if (ec) {
            ec.clear();
            continue;
        }
        if (fs::is_regular_file(status)) {
            const auto size = it->file_size(ec);
            if (!ec) total += qint64(size);
            ec.clear();
        }
    }
    return total;
}

std::shared_ptr<std::atomic<bool>> StorageUsage::Measure(QObject* receiver, const QString& folder,
                                                         std::function<void(qint64)> done) {
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    // The guard is made here and read only on the user-interface thread.
    QPointer<QObject> guard(receiver);
    WorkerPool().start([folder, cancel, guard, done = std::move(done)]() mutable {
        const qint64 size = TotalSize(folder, cancel.get());
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, cancel, size, done = std::move(done)] {
                // Runs on the application object's thread; the callback is skipped when the
                // receiver has been destroyed or the measurement cancelled in the meantime.
                if (guard && !cancel->load()) done(size);
            },
            Qt::QueuedConnection);
    });
    return cancel;
}

} // namespace tabrino
