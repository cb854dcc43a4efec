#include "engine/analysis/OrderedPieces.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tabrino {

namespace {

class InOrder {
public:
    InOrder(int count, int ahead, const std::function<void(int, std::string&)>& build,
            const std::function<void(const std::string&)>& write)
        : Count(count), Ahead(ahead), Slots(size_t(ahead)), Build(build), Write(write) {}

    // Claims pieces until none is left, building each and writing what has become due.
    void Work() {
        std::unique_lock guard(Lock);
        for (;;) {
            // Piece p uses slot p % Ahead, free once piece p - Ahead has been written.
            Changed.wait(guard,
                         [this] { return Failure || Next >= Count || Next < Written + Ahead; });
            if (Failure || Next >= Count) return;
            const int piece = Next++;
            Slot& slot = Slots[size_t(piece % Ahead)];
            guard.unlock();
            bool built = Attempt([&] {
                slot.Text.clear();
                Build(piece, slot.Text);
            });
            guard.lock();
            if (!built) return;
            slot.Built = true;
            // One thread writes at a time: the one that finds the piece due built. A thread
            // that is writing sees this piece when it becomes due.
            if (Writing) continue;
            Writing = true;
            while (!Failure && Written < Count && Slots[size_t(Written % Ahead)].Built) {
                Slot& due = Slots[size_t(Written % Ahead)];
                guard.unlock();
                const bool wrote = Attempt([&] { Write(due.Text); });
                guard.lock();
                if (!wrote) break;
                due.Built = false;
                ++Written;
                Changed.notify_all();
            }
            Writing = false;
        }
    }

    void RethrowFailure() const {
        if (Failure) std::rethrow_exception(Failure);
    }

private:
    struct Slot {
        std::string Text;
        bool Built = false;
    };

    const int Count, Ahead;
    std::vector<Slot> Slots;
    const std::function<void(int, std::string&)>& Build;
    const std::function<void(const std::string&)>& Write;
    std::mutex Lock;
    std::condition_variable Changed;
    int Next = 0;    // the next piece to claim
    int Written = 0; // pieces written
    bool Writing = false;
    std::exception_ptr Failure;

    // Runs `f` outside the lock; keeps its exception, if any, and wakes the waiting threads.
    template <typename F> bool Attempt(F f) {
        try {
            f();
            return true;
        } catch (...) {
            std::lock_guard guard(Lock);
            if (!Failure) Failure = std::current_exception();
            Changed.notify_all();
            return false;
        }
    }
};

} // namespace

void BuildInOrder(int count, int threads, int ahead,
                  const std::function<void(int, std::string&)>& build,
                  const std::function<void(const std::string&)>& write) {
    if (count <= 0) return;
    threads = std::clamp(threads, 1, count);
    InOrder work(count, std::max(ahead, threads), build, write);
    std::vector<std::thread> helpers;
    helpers.reserve(size_t(threads - 1));
    for (int i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back([&work] { work.Work(); });
        } catch (const std::system_error&) {
            break; // no more threads to be had: fewer do the work
        }
    }
    work.Work();
    for (std::thread& helper : helpers)
        helper.join();
    work.RethrowFailure();
}

} // namespace tabrino
