#pragma once
// Writing an image of the document on the engine's worker pool, one write at a time, with the
// result handed back to the thread that started it. The user keeps working meanwhile: the
// image shares the grid's lines, so later edits copy what they change and never touch it.
#include "engine/file/DocumentImage.h"

#include <QObject>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace tabrino {

class BackgroundSave : public QObject {
public:
    using Done = std::function<void(const TImageWriteResult&, const DocumentImage&)>;

    BackgroundSave() = default;
    // Waits for a running write, so that the file is whole when the program ends.
    ~BackgroundSave() override;

    // Starts writing `image` to `target`; `done` runs later on this object's thread. False (and
    // nothing started) while an earlier write or its hand-back is still pending.
    bool Start(DocumentImage image, const QString& target, Done done);
    // True from Start until `done` has run.
    bool Busy() const { return Pending; }
    // Blocks until a running write has finished with the file (its `done` still comes later).
    void Wait();

    // Called on the writing thread at each step of the write (tests stop the process there).
    std::function<void(TWriteStep)> Step;

private:
    bool Pending = false;
    std::mutex Lock;
    std::condition_variable Finished;
    bool Writing = false;
};

} // namespace tabrino
