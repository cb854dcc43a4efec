#include "exchange/writing/DeflatedRun.h"

#include "exchange/writing/Level1Deflate.h"

#include <isa-l/crc.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <random>
#include <utility>
#include <vector>

namespace tabrino {

namespace {

std::mutex WaitingLock;
DeflatedRun* Waiting = nullptr;

// A marker that no XML the writer makes around it holds: control characters that XML cannot
// carry, around a random number.
std::string MakeMarker() {
    std::random_device random;
    char text[64];
    std::snprintf(text, sizeof text, "\x01\x02tabrino-deflated-run-%08x%08x\x02\x01", random(), random());
    return text;
}

} // namespace

DeflatedRun::DeflatedRun() : MarkerText(MakeMarker()) {
    Store = std::tmpfile();
    if (!Store) return;
    File = fopencookie(this, "w+", {CookieRead, CookieWrite, CookieSeek, CookieClose});
    if (!File) return;
    // Large pieces for the deflating thread, few calls from stdio.
    std::setvbuf(File, nullptr, _IOFBF, 1 << 18);
    Deflater = std::thread([this] { Deflate(); });
}

DeflatedRun::~DeflatedRun() {
    {
        const std::lock_guard guard(WaitingLock);
        if (Waiting == this) Waiting = nullptr;
    }
    // A stream its writer never closed (a sheet without rows is never read back).
    if (File && !Closed) std::fclose(File);
    Finish();
    if (Store) std::fclose(Store);
}

DeflatedRun* DeflatedRun::TakeWaiting() {
    const std::lock_guard guard(WaitingLock);
    return std::exchange(Waiting, nullptr);
}

void DeflatedRun::GiveBack(DeflatedRun* run) {
    const std::lock_guard guard(WaitingLock);
    Waiting = run;
}

bool DeflatedRun::Take(const char* data, std::size_t size) {
    try {
        while (size > 0) {
            if (!Current) {
                Current = Chunks.Acquire();
                Current->Used = 0;
            }
            const std::size_t n = std::min(size, Chunk::Capacity - Current->Used);
            std::memcpy(Current->Data.get() + Current->Used, data, n);
            Current->Used += n;
            Taken += n;
            data += n;
            size -= n;
            if (Current->Used == Chunk::Capacity) Chunks.Publish(std::exchange(Current, nullptr));
        }
        return true;
    } catch (const HandoffStopped&) {
        Current = nullptr;
        return false;
    }
}

// Ends the writing: the last bytes go to the deflating thread, which makes the end of the
// stretch and stops.
void DeflatedRun::Finish() {
    if (Finished) return;
    Finished = true;
    if (!Deflater.joinable()) return;
    try {
        if (Current && Current->Used > 0) Chunks.Publish(Current);
    } catch (const HandoffStopped&) {
    }
    Current = nullptr;
    Chunks.Close();
    Deflater.join();
}

void DeflatedRun::Deflate() {
    Level1Deflate stream;
    const auto write = [&](const std::uint8_t* out, std::size_t n) {
        return std::fwrite(out, 1, n, Store) == n;
    };
    bool ok = true;
    while (Chunk* chunk = Chunks.Next()) {
        if (ok) {
            RunCrc = crc32_gzip_refl(RunCrc, chunk->Data.get(), chunk->Used);
            RunSize += chunk->Used;
            ok = stream.Deflate(chunk->Data.get(), chunk->Used, Level1Deflate::Then::More, write);
            if (!ok) Chunks.Stop();
        }
        Chunks.Release(chunk);
    }
    // Byte-aligned and not final: the member's own blocks follow.
    if (ok) ok = stream.Deflate(nullptr, 0, Level1Deflate::Then::Flush, write) && std::fflush(Store) == 0;
    Failed = !ok;
}

int DeflatedRun::Place(const std::function<int(const void*, unsigned)>& write) {
    // A run never read back (one that follows) still holds its last bytes in stdio's buffer.
    if (File && !Closed && !Finished && std::fflush(File) != 0) return -1;
    Finish();
    if (Failed || std::fseek(Store, 0, SEEK_SET) != 0) return -1;
    std::vector<char> piece(1 << 20);
    for (;;) {
        const std::size_t n = std::fread(piece.data(), 1, piece.size(), Store);
        if (n > 0) {
            if (const int e = write(piece.data(), unsigned(n))) return e;
        }
        if (n < piece.size()) break;
    }
    if (std::ferror(Store)) return -1;
    Put = true;
    if (!Next) return 0;
    if (const int e = Next->Place(write)) return e;
    RunCrc = std::uint32_t(crc32_combine64(RunCrc, Next->Crc(), z_off64_t(Next->Size())));
    RunSize += Next->Size();
    return 0;
}

ssize_t DeflatedRun::CookieWrite(void* cookie, const char* data, std::size_t size) {
    auto* run = static_cast<DeflatedRun*>(cookie);
    // Nothing more can be written once the stream has been read back.
    if (run->Finished || !run->Take(data, size)) return 0;
    return ssize_t(size);
}

ssize_t DeflatedRun::CookieRead(void* cookie, char* data, std::size_t size) {
    auto* run = static_cast<DeflatedRun*>(cookie);
    run->Finish();
    if (run->ReadAt == 0 && size > 0) {
        run->MarkerGiven = true;
        GiveBack(run);
    }
    const std::size_t n = std::min(size, run->MarkerText.size() - run->ReadAt);
    std::memcpy(data, run->MarkerText.data() + run->ReadAt, n);
    run->ReadAt += n;
    return ssize_t(n);
}

// Only what a rewind and a position query ask for: the start, or where the stream is.
int DeflatedRun::CookieSeek(void* cookie, off64_t* offset, int whence) {
    auto* run = static_cast<DeflatedRun*>(cookie);
    if (whence == SEEK_CUR && *offset == 0) {
        *offset = off64_t(run->Finished ? run->ReadAt : run->Taken);
        return 0;
    }
    if (whence == SEEK_SET && *offset == 0) {
        run->Finish();
        if (run->MarkerGiven) return -1; // the marker is given once
        run->ReadAt = 0;
        return 0;
    }
    return -1;
}

int DeflatedRun::CookieClose(void* cookie) {
    auto* run = static_cast<DeflatedRun*>(cookie);
    run->Closed = true;
    run->Finish();
    return 0;
}

} // namespace tabrino
