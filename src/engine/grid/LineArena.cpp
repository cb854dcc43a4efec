#include "engine/grid/LineArena.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <new>

namespace tabrino {

namespace {

// Slabs are aligned to their size, so a block finds its slab by rounding its address down.
constexpr size_t SlabBytes = size_t(2) << 20;
// The count a slab starts with while its arena still fills it: the blocks taken are subtracted
// once, when the arena lets it go, instead of one atomic addition per block.
constexpr qint64 FillingBias = qint64(1) << 48;

void* MapSlab(bool huge) {
    // Twice the size, then the unaligned ends are given back.
    void* raw = mmap(nullptr, 2 * SlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                     -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + SlabBytes - 1) & ~std::uintptr_t(SlabBytes - 1);
    if (aligned > start) munmap(raw, aligned - start);
    const std::uintptr_t tail = aligned + SlabBytes;
    const std::uintptr_t end = start + 2 * SlabBytes;
    if (end > tail) munmap(reinterpret_cast<void*>(tail), end - tail);
#ifdef MADV_HUGEPAGE
    // One huge page instead of 512 page faults, where the system allows it.
    if (huge) madvise(reinterpret_cast<void*>(aligned), SlabBytes, MADV_HUGEPAGE);
#else
    (void)huge;
#endif
    return reinterpret_cast<void*>(aligned);
}

} // namespace

struct LineArena::Slab {
    std::atomic<qint64> Live{FillingBias};
};

LineArena::~LineArena() {
    Retire();
}

void LineArena::NewSlab() {
    // The first slab in small pages: a small document touches a few of them, not a whole huge
    // page.
    const bool first = Current == nullptr;
    Retire();
    void* memory = MapSlab(!first);
    Current = new (memory) Slab;
    Next = static_cast<char*>(memory) + ((sizeof(Slab) + 63) & ~size_t(63));
    End = static_cast<char*>(memory) + SlabBytes;
    Taken = 0;
}

void LineArena::Retire() noexcept {
    if (!Current) return;
    const qint64 drop = FillingBias - Taken;
    if (Current->Live.fetch_sub(drop, std::memory_order_acq_rel) == drop) {
        Current->~Slab();
        munmap(Current, SlabBytes);
    }
    Current = nullptr;
    Next = End = nullptr;
}

void LineArena::Release(void* block) noexcept {
    const auto at = reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t(SlabBytes - 1);
    auto* slab = reinterpret_cast<Slab*>(at);
    if (slab->Live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        slab->~Slab();
        munmap(slab, SlabBytes);
    }
}

} // namespace tabrino
