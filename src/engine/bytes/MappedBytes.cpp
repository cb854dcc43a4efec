#include "engine/bytes/MappedBytes.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace tabrino {

namespace {

// The guarded mappings. The handler reads them without locks: a slot's range is published before
// its mapping is read and withdrawn only after the mapping is gone.
struct GuardSlot {
    std::atomic<std::uintptr_t> Begin{0};
    std::atomic<std::uintptr_t> End{0};
    std::atomic<bool> Damaged{false};
    std::atomic<bool> Taken{false};
};
constexpr int SlotCount = 8;
GuardSlot Slots[SlotCount];

std::uintptr_t PageBytes = 4096;
struct sigaction Previous = {};
std::once_flag Installed;
bool HandlerReady = false;

void OnBus(int signal, siginfo_t* info, void* context) {
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (GuardSlot& slot : Slots) {
        if (at < slot.Begin.load(std::memory_order_acquire) ||
            at >= slot.End.load(std::memory_order_acquire))
            continue;
        // A page of zeros where the file's page was; the faulting read then completes.
        void* page = reinterpret_cast<void*>(at & ~(PageBytes - 1));
        if (mmap(page, PageBytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
            slot.Damaged.store(true, std::memory_order_release);
            return;
        }
    }
    // Not a guarded mapping: what would have happened without this handler.
    if ((Previous.sa_flags & SA_SIGINFO) && Previous.sa_sigaction) {
        Previous.sa_sigaction(signal, info, context);
    } else if (Previous.sa_handler != SIG_DFL && Previous.sa_handler != SIG_IGN) {
        Previous.sa_handler(signal);
    } else {
        // The faulting instruction runs again and ends the program as it would have.
        struct sigaction fallback = {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(SIGBUS, &fallback, nullptr);
    }
}

void Install() {
    const long page = sysconf(_SC_PAGESIZE);
    if (page > 0) PageBytes = std::uintptr_t(page);
    struct sigaction action = {};
    action.sa_sigaction = OnBus;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    HandlerReady = sigaction(SIGBUS, &action, &Previous) == 0;
}

int TakeSlot() {
    for (int i = 0; i < SlotCount; ++i) {
        bool expected = false;
        if (Slots[i].Taken.compare_exchange_strong(expected, true)) return i;
    }
    return -1;
}

} // namespace

std::unique_ptr<MappedBytes> MappedBytes::Map(int fd, qint64 offset, qint64 size) {
    if (fd < 0 || offset < 0 || size <= 0) return nullptr;
    std::call_once(Installed, Install);
    if (!HandlerReady) return nullptr;
    const int slot = TakeSlot();
    if (slot < 0) return nullptr;
    const auto skip = std::uintptr_t(offset) & (PageBytes - 1);
    const size_t length = size_t(size) + skip;
    void* region = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, off_t(offset - qint64(skip)));
    if (region == MAP_FAILED) {
        Slots[slot].Taken.store(false);
        return nullptr;
    }
    std::unique_ptr<MappedBytes> mapped(new MappedBytes);
    mapped->Region = region;
    mapped->RegionSize = length;
    mapped->Start = static_cast<const char*>(region) + skip;
    mapped->Size = size_t(size);
    mapped->Slot = slot;
    GuardSlot& guard = Slots[slot];
    guard.Damaged.store(false, std::memory_order_relaxed);
    // Begin before End, and End withdrawn first: a half-published range matches no address.
    guard.Begin.store(reinterpret_cast<std::uintptr_t>(region), std::memory_order_release);
    guard.End.store(reinterpret_cast<std::uintptr_t>(region) + length, std::memory_order_release);
    return mapped;
}

MappedBytes::~MappedBytes() {
    // Withdrawn before unmapping: the range may be mapped again by anything once it is free.
    GuardSlot& guard = Slots[Slot];
    guard.End.store(0, std::memory_order_release);
    guard.Begin.store(0, std::memory_order_release);
    munmap(Region, RegionSize);
    guard.Taken.store(false, std::memory_order_release);
}

bool MappedBytes::Damaged() const {
    return Slots[Slot].Damaged.load(std::memory_order_acquire);
}

} // namespace tabrino
