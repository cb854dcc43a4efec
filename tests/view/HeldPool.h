#pragma once
// Occupies every thread of a thread pool until released, so that work started meanwhile waits
// in the pool's queue: a test can then act while that work is certainly still to run, without
// depending on how fast the machine is.
#include <QSemaphore>
#include <QThreadPool>

#include <memory>

namespace tabrino::test {

class HeldPool {
public:
    explicit HeldPool(QThreadPool& pool) : Threads(pool.maxThreadCount()) {
        for (int i = 0; i < Threads; ++i)
            pool.start([gates = Gates] {
                gates->Started.release();
                gates->Open.acquire();
            });
        Gates->Started.acquire(Threads); // every thread now waits at the gate
    }
    ~HeldPool() { Release(); }
    HeldPool(const HeldPool&) = delete;
    HeldPool& operator=(const HeldPool&) = delete;

    void Release() {
        if (Released) return;
        Released = true;
        Gates->Open.release(Threads);
    }

private:
    struct Semaphores {
        QSemaphore Started, Open;
    };
    // Shared with the held tasks, which may still be leaving the gate when this object goes.
    std::shared_ptr<Semaphores> Gates = std::make_shared<Semaphores>();
    const int Threads;
    bool Released = false;
};

} // namespace tabrino::test
