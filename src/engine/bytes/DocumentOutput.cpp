#include "engine/bytes/DocumentOutput.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>

#include <fcntl.h>
#include <unistd.h>

namespace tabrino {

namespace {

// Direct writes need block-aligned buffers, lengths and file offsets; 4 KiB covers every disk's
// logical block and the page size.
constexpr qsizetype BlockBytes = 4096;
// The chunk starts small (most documents are small) and doubles with every flush up to 4 MB.
constexpr qsizetype FirstChunkBytes = qsizetype(1) << 16;
constexpr qsizetype ChunkBytes = qsizetype(1) << 22;
// Smaller writes go through the page cache: a direct write waits for the disk.
constexpr qsizetype DirectMinBytes = qsizetype(1) << 20;

} // namespace

DocumentOutput::DocumentOutput(int fd) : Fd(fd) {}

DocumentOutput::~DocumentOutput() {
    Finish();
    std::free(Building.Bytes);
    std::free(Spare.Bytes);
}

bool DocumentOutput::HasFailed() {
    return FailureCode() != 0;
}

int DocumentOutput::FailureCode() {
    std::lock_guard lock(Lock);
    return Failure;
}

void DocumentOutput::Resize(Buffer& buffer, qsizetype size, qsizetype keep) {
    size = (size + BlockBytes - 1) / BlockBytes * BlockBytes;
    auto* bytes = static_cast<char*>(std::aligned_alloc(size_t(BlockBytes), size_t(size)));
    if (!bytes) throw std::bad_alloc();
    if (keep > 0) std::memcpy(bytes, buffer.Bytes, size_t(keep));
    std::free(buffer.Bytes);
    buffer = {bytes, size};
}

void DocumentOutput::MakeRoom(qsizetype n) {
    if (Capacity > 0) Flush(false);
    qsizetype size =
        Capacity == 0 ? FirstChunkBytes : std::min(Capacity * 2, std::max(Capacity, ChunkBytes));
    while (size < Used + n)
        size *= 2;
    if (size > Capacity) {
        Resize(Building, size, Used);
        Data = Building.Bytes;
        Capacity = Building.Size;
    }
}

void DocumentOutput::Flush(bool last) {
    const qsizetype whole = last ? Used : Used / BlockBytes * BlockBytes;
    if (whole == 0) return;
    const qsizetype tail = Used - whole;
    if (!Writer.joinable() && (Capacity < ChunkBytes || last)) {
        // Still small: write at once.
        const int failure = WriteOut(Data, whole);
        {
            std::lock_guard lock(Lock);
            if (failure && !Failure) Failure = failure;
        }
        std::memmove(Data, Data + whole, size_t(tail));
        Used = tail;
        return;
    }
    std::unique_lock lock(Lock);
    if (!Writer.joinable()) Writer = std::thread([this] { WriteChunks(); });
    Idle.wait(lock, [&] { return !Writing; });
    std::swap(Building, Spare);
    if (Building.Size < Spare.Size) Resize(Building, Spare.Size, 0);
    // The partial last block starts the next chunk.
    std::memcpy(Building.Bytes, Spare.Bytes + whole, size_t(tail));
    SpareUsed = whole;
    Writing = true;
    Data = Building.Bytes;
    Capacity = Building.Size;
    Used = tail;
    lock.unlock();
    Work.notify_one();
}

void DocumentOutput::Finish() {
    Flush(true);
    if (!Writer.joinable()) return;
    {
        std::unique_lock lock(Lock);
        Idle.wait(lock, [&] { return !Writing; });
        Stopping = true;
    }
    Work.notify_one();
    Writer.join();
}

void DocumentOutput::WriteChunks() {
    std::unique_lock lock(Lock);
    for (;;) {
        Work.wait(lock, [&] { return Writing || Stopping; });
        if (!Writing) return;
        const char* bytes = Spare.Bytes;
        const qsizetype n = SpareUsed;
        const bool failed = Failure != 0;
        lock.unlock();
        const int failure = failed ? 0 : WriteOut(bytes, n);
        lock.lock();
        if (failure && !Failure) Failure = failure;
        Writing = false;
        Idle.notify_one();
    }
}

bool DocumentOutput::SetDirect(bool on) {
    const int flags = ::fcntl(Fd, F_GETFL);
    if (flags < 0) return false;
    return ::fcntl(Fd, F_SETFL, on ? flags | O_DIRECT : flags & ~O_DIRECT) == 0;
}

int DocumentOutput::WriteOut(const char* bytes, qsizetype n) {
    const bool whole =
        n % BlockBytes == 0 && reinterpret_cast<std::uintptr_t>(bytes) % BlockBytes == 0;
    if (whole && n >= DirectMinBytes && !Direct && !DirectRefused) {
        Direct = SetDirect(true);
        DirectRefused = !Direct;
    } else if (!whole && Direct) {
        Direct = !SetDirect(false);
        if (Direct) return EINVAL;
    }
    // A short write is retried: the system tells why it stops (a full disk, a size limit) only
    // on the write that writes nothing.
    for (qsizetype done = 0; done < n;) {
        const ssize_t written = ::write(Fd, bytes + done, size_t(n - done));
        if (written > 0) {
            done += written;
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EINVAL && Direct) {
            // The file system takes no direct writes after all (or not of this length).
            Direct = !SetDirect(false);
            DirectRefused = true;
            if (Direct) return EINVAL;
        } else {
            return written < 0 ? errno : ENOSPC;
        }
    }
    return 0;
}

} // namespace tabrino
