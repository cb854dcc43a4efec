/*
 * Runs one write of a document image on the worker pool and hands its result back through a queued
 * call on this object's thread. Pending, touched only on the owning thread, refuses a second Start
 * until done has run. Writing, guarded by Lock, covers only the worker's use of the file, so Wait
 * and the destructor block on Finished until the worker clears it.
 */
#include "engine/file/BackgroundSave.h"

#include "engine/analysis/WorkerPool.h"

#include <memory>

namespace tabrino {

BackgroundSave::~BackgroundSave() { Wait(); }

bool BackgroundSave::Start(DocumentImage image, const QString& target, Done done) {
    if (Pending) return false;
    Pending = true;
    {
        std::lock_guard guard(Lock);
        Writing = true;
    }
    // The shared pointer keeps the image alive for both the worker and the queued hand-back, so
    // done still sees it after the write.
    auto shared = std::make_shared<DocumentImage>(std::move(image));
    const std::function<void(TWriteStep)> step = Step;
    WorkerPool().start([this, shared, target, step, done = std::move(done)] {
        TImageWriteResult result;
        try {
            result = WriteDocumentImage(*shared, target, step, TWriteMode::Background);
        } catch (const std::exception& e) {
            result = {false, QString::fromLocal8Bit(e.what())};
        }
        // Queued to this object: dropped if it is gone by then (it waits for the write first).
        QMetaObject::invokeMethod(
            this,
            [this, shared, result, done] {
                Pending = false;
                if (done) done(result, *shared);
            },
            Qt::QueuedConnection);
        std::lock_guard guard(Lock);
        Writing = false;
        Finished.notify_all();
    });
    return true;
}

void BackgroundSave::Wait() {
    std::unique_lock guard(Lock);
    Finished.wait(guard, [this] { return !Writing; });
}

} // namespace tabrino
