#pragma once
// The end of a piece of background work that the user-interface thread waits for: the work calls
// Finish() once; a waiter either blocks (Wait) or asks to be woken (WhenDone) and keeps its event
// loop running meanwhile.
#include <condition_variable>
#include <functional>
#include <mutex>

namespace tabrino {

class WorkSignal {
public:
    void Finish() {
        std::function<void()> wake;
        {
            std::lock_guard lock(Lock);
            Done = true;
            wake = std::move(Waker);
        }
        Changed.notify_all();
        if (wake) wake();
    }
    bool IsDone() const {
        std::lock_guard lock(Lock);
        return Done;
    }
    void Wait() {
        std::unique_lock lock(Lock);
        Changed.wait(lock, [this] { return Done; });
    }
    // `wake` runs once: at once when the work has ended, otherwise on the working thread when it
    // ends (so it must only post to the waiting thread's event loop).
    void WhenDone(std::function<void()> wake) {
        {
            std::lock_guard lock(Lock);
            if (!Done) {
                Waker = std::move(wake);
                return;
            }
        }
        wake();
    }

private:
    mutable std::mutex Lock;
    std::condition_variable Changed;
    bool Done = false;
    std::function<void()> Waker;
};

} // namespace tabrino
