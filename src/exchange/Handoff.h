#pragma once
// A few buffers passed in order from a producing thread to a consuming one and back, for the
// pipelines that put the second core to work (inflating, scanning and building a worksheet;
// formatting cells and writing a workbook).
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace tabrino {

// Thrown to the producer when the consumer has stopped.
struct HandoffStopped {};

template <class T, int N = 3>
class Handoff {
public:
    Handoff() {
        for (T& item : Items)
            Free.push_back(&item);
    }

    // The producer's side. Acquire gives an empty buffer, Publish hands it over; both throw
    // HandoffStopped once the consumer has stopped. Close ends the stream (with the producer's
    // failure, if any).
    T* Acquire() {
        std::unique_lock lock(M);
        Changed.wait(lock, [&] { return !Free.empty() || Stopped; });
        if (Stopped) throw HandoffStopped{};
        T* item = Free.front();
        Free.pop_front();
        return item;
    }
    void Publish(T* item) {
        const std::lock_guard lock(M);
        Full.push_back(item);
        Changed.notify_all();
        if (Stopped) throw HandoffStopped{};
    }
    void Close(std::exception_ptr failure = nullptr) {
        const std::lock_guard lock(M);
        Failed = std::move(failure);
        Closed = true;
        Changed.notify_all();
    }

    // The consumer's side. Next gives the next buffer in order, or null once the producer has
    // closed and all are taken; Release gives it back; Stop makes the producer give up.
    T* Next() {
        std::unique_lock lock(M);
        Changed.wait(lock, [&] { return !Full.empty() || Closed; });
        if (Full.empty()) return nullptr;
        T* item = Full.front();
        Full.pop_front();
        return item;
    }
    void Release(T* item) {
        const std::lock_guard lock(M);
        Free.push_back(item);
        Changed.notify_all();
    }
    void Stop() {
        const std::lock_guard lock(M);
        Stopped = true;
        Changed.notify_all();
    }
    // What the producer failed with (after Next has given null).
    std::exception_ptr Failure() {
        const std::lock_guard lock(M);
        return Failed;
    }

    // Both sides at once: `produce()` on a thread of its own, then `consume(T&)` on the calling
    // thread with each buffer in order, until it returns false (which stops the producer) or the
    // producer has closed. Rethrows what the consumer failed with, or else the producer's
    // failure unless the consumer stopped early.
    template <class Produce, class Consume>
    void Run(Produce&& produce, Consume&& consume) {
        std::thread producer([&] {
            std::exception_ptr failure;
            try {
                produce();
            } catch (const HandoffStopped&) {
            } catch (...) {
                failure = std::current_exception();
            }
            Close(failure);
        });
        bool stoppedEarly = false;
        try {
            while (T* item = Next()) {
                const bool more = consume(*item);
                Release(item);
                if (!more) {
                    stoppedEarly = true;
                    Stop();
                    break;
                }
            }
        } catch (...) {
            Stop();
            producer.join();
            throw;
        }
        producer.join();
        if (const std::exception_ptr failure = Failure(); failure && !stoppedEarly)
            std::rethrow_exception(failure);
    }

private:
    T Items[N];
    std::mutex M;
    std::condition_variable Changed;
    std::deque<T*> Free, Full;
    bool Closed = false, Stopped = false;
    std::exception_ptr Failed;
};

} // namespace tabrino
