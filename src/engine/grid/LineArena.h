#pragma once
// Memory for the line blocks a document reader builds: slabs of 2 MB, handed out by bumping a
// pointer, instead of one heap allocation per line.
//
// An arena belongs to one building thread. A slab counts the blocks still in use in it; the last
// block released (on any thread) frees the slab, so lines built in an arena live and die like any
// other line, and freeing a whole grid is one count per line and one unmapping per slab. A slab
// whose lines have mostly gone stays while one of them is held: the price of cheap building,
// paid only by documents read from a file.
#include <QtGlobal>

#include <cstddef>

namespace tabrino {

class LineArena {
public:
    // Bytes that may be written past the end of a block taken from an arena (copies in whole
    // words); they belong to nothing yet.
    static constexpr size_t Slack = 32;
    // Blocks larger than this are not taken from slabs.
    static constexpr size_t LargestBlock = size_t(64) << 10;

    LineArena() = default;
    ~LineArena();
    LineArena(const LineArena&) = delete;
    LineArena& operator=(const LineArena&) = delete;

    // Memory for a block of `bytes` (at most LargestBlock), aligned to 8, with Slack writable
    // bytes after it. Raises std::bad_alloc when no slab can be had.
    void* Take(size_t bytes) {
        const size_t size = (bytes + 7) & ~size_t(7);
        if (size + Slack > size_t(End - Next)) NewSlab();
        void* p = Next;
        Next += size;
        ++Taken;
        return p;
    }
    // A block taken from some arena is no longer used.
    static void Release(void* block) noexcept;

private:
    struct Slab;
    Slab* Current = nullptr;
    char* Next = nullptr;
    char* End = nullptr;
    qint64 Taken = 0; // blocks taken from the current slab

    void NewSlab();
    void Retire() noexcept;
};

} // namespace tabrino
