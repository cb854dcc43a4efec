#pragma once
// A stretch of a zip member's bytes deflated ahead of time, while they are being made.
//
// The workbook writer's rows go to a stdio stream (Stream()) as libxlsxwriter makes them; a
// thread of the run's own deflates them as they come, at ISA-L's fastest level, into a
// temporary file: an independent stretch of deflate blocks (no reference to bytes before it),
// byte-aligned at its end by a full flush and not final, with the CRC-32 and size of the bytes.
// Read back after a rewind, the stream gives a marker in place of the bytes, once. The zip
// member whose data holds the marker gets the deflated stretch in its place (FastDeflate.cpp):
// so the rows are neither copied into the assembled sheet, nor read back and deflated once the
// sheet is closed, and deflating overlaps with making them.
#include "exchange/Handoff.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace tabrino {

class DeflatedRun {
public:
    DeflatedRun();
    ~DeflatedRun();
    DeflatedRun(const DeflatedRun&) = delete;
    DeflatedRun& operator=(const DeflatedRun&) = delete;

    // The stream the bytes are written to (opened "w+"; fclose allowed), or null when it or
    // the temporary file could not be made.
    FILE* Stream() const { return File; }
    // How many bytes have been written to the stream.
    std::uint64_t Written() const { return Taken; }
    // Whether the marker has been read from the stream, and whether the deflated stretch has
    // been put in its place in a member.
    bool MarkerRead() const { return MarkerGiven; }
    bool Placed() const { return Put; }

    // For the zip side (FastDeflate.cpp). The run whose marker has been read and that waits for
    // its member, taken by the member that looks for it (null if none); a member that closes
    // without finding the marker gives the run back.
    static DeflatedRun* TakeWaiting();
    static void GiveBack(DeflatedRun* run);
    // Has `next`'s stretch follow this one's where the marker is (`next` is never read back).
    void Follow(DeflatedRun& next) { Next = &next; }
    std::string_view Marker() const { return MarkerText; }
    // The CRC-32 and size of the bytes, with those of the runs that follow once placed.
    std::uint32_t Crc() const { return RunCrc; }
    std::uint64_t Size() const { return RunSize; }
    // Hands the deflated stretch, then those of the runs that follow, to `write` in pieces (it
    // returns 0 for success) and marks the runs placed. Returns the first non-zero result of
    // `write`, or -1 if a stretch could not be made or read.
    int Place(const std::function<int(const void*, unsigned)>& write);

private:
    struct Chunk {
        std::unique_ptr<std::uint8_t[]> Data{new std::uint8_t[1 << 20]};
        std::size_t Used = 0;
        static constexpr std::size_t Capacity = 1 << 20;
    };

    static ssize_t CookieWrite(void* cookie, const char* data, std::size_t size);
    static ssize_t CookieRead(void* cookie, char* data, std::size_t size);
    static int CookieSeek(void* cookie, off64_t* offset, int whence);
    static int CookieClose(void* cookie);

    bool Take(const char* data, std::size_t size);
    void Finish();
    void Deflate();

    FILE* File = nullptr;
    FILE* Store = nullptr; // the deflated stretch
    std::string MarkerText;
    Handoff<Chunk, 4> Chunks;
    Chunk* Current = nullptr;
    DeflatedRun* Next = nullptr;
    std::thread Deflater;
    std::uint64_t Taken = 0;
    bool Finished = false;
    bool Closed = false;
    std::size_t ReadAt = 0; // in the marker, once reading
    bool MarkerGiven = false;
    bool Put = false;
    // Set by the deflating thread, read after it has been joined.
    std::uint32_t RunCrc = 0;
    std::uint64_t RunSize = 0;
    bool Failed = false;
};

} // namespace tabrino
