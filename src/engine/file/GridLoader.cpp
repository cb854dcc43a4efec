#include "engine/file/GridLoader.h"

#include "engine/file/GridBlockCutter.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

namespace tabrino {

void BlockBuffer::Reserve(size_t bytes) {
    if (bytes > Room || !Bytes) {
        const size_t room = std::max(bytes, Room + Room / 2);
        auto grown = std::make_unique_for_overwrite<char[]>(room + GridBlockCutter::Padding);
        if (Used) std::memcpy(grown.get(), Bytes.get(), Used);
        Bytes = std::move(grown);
        Room = room;
    }
    // Defined bytes after the end, for tools that check what is read.
    std::memset(Bytes.get() + bytes, 0, GridBlockCutter::Padding);
}

void BlockBuffer::Append(const char* bytes, size_t size) {
    Reserve(Used + size);
    if (size) std::memcpy(Bytes.get() + Used, bytes, size);
    Used += size;
}

namespace {

class Loader {
public:
    Loader(CellGrid& grid, GridFeed& feed) : Grid(grid), Feed(feed) {}

    GridLoadResult Run() {
        std::thread helper;
        const bool two = Feed.Large() && std::thread::hardware_concurrency() >= 2;
        if (two) helper = std::thread([this] { Work(); });
        Work();
        if (helper.joinable()) helper.join();
        if (Failure) std::rethrow_exception(Failure);
        Result.RanOut = FeedEnded && !Result.HasBad && Result.Read < Grid.LineCount();
        return Result;
    }

private:
    struct Parsed {
        std::vector<LineRef> Lines;
        bool HasBad = false;
        BadStyledCell Bad;
        std::exception_ptr Failure;
    };

    CellGrid& Grid;
    GridFeed& Feed;
    std::mutex FeedLock;
    quint64 Taken = 0; // blocks handed out
    bool FeedEnded = false;
    std::mutex StoreLock;
    std::map<quint64, Parsed> Waiting; // blocks cut before an earlier one was
    quint64 Stored = 0; // blocks stored (or skipped after the end)
    // Nothing more is to be stored. Written under StoreLock; read without it when taking a
    // block, so that taking one never waits for the other thread storing its lines.
    std::atomic<bool> Done{false};
    GridLoadResult Result;
    std::exception_ptr Failure;

    void Work() {
        GridBlockCutter cutter(Grid.Styling(), Grid.Columns());
        GridBlock block;
        for (;;) {
            quint64 number = 0;
            {
                std::lock_guard lock(FeedLock);
                if (FeedEnded || IsDone()) return;
                block.Bytes.Resize(0);
                block.Lines.clear();
                bool more = false;
                try {
                    more = Feed.Next(block);
                } catch (...) {
                    // A buffer that could not grow: reported like a failure to store.
                    std::lock_guard store(StoreLock);
                    if (!Failure) Failure = std::current_exception();
                    Done.store(true, std::memory_order_release);
                }
                if (!more) {
                    FeedEnded = true;
                    return;
                }
                number = Taken++;
            }
            Parsed parsed;
            try {
                // Lines past the grid's end are not read (nor is a bad cell in them reported).
                const size_t wanted = size_t(std::max(0, Grid.LineCount()));
                if (block.Lines.empty()) {
                    parsed.HasBad = !cutter.Cut(block.Bytes.Data(), block.Bytes.Size(), wanted,
                                                parsed.Lines, parsed.Bad);
                } else {
                    const std::vector<std::string_view>& lines = block.Lines;
                    const size_t count = std::min(lines.size(), wanted);
                    parsed.Lines.resize(count);
                    for (size_t i = 0; i < count; ++i) {
                        if (!cutter.LineCutter().Cut(lines[i], parsed.Lines[i], parsed.Bad)) {
                            parsed.Lines.resize(i);
                            parsed.HasBad = true;
                            break;
                        }
                    }
                }
            } catch (...) {
                parsed.Failure = std::current_exception();
            }
            Store(number, std::move(parsed));
        }
    }

    bool IsDone() const { return Done.load(std::memory_order_acquire); }

    // Stores block `number` once every block before it is stored: the thread that cuts the
    // next block to store stores it and the blocks after it that are waiting, so no thread waits
    // for another.
    void Store(quint64 number, Parsed parsed) {
        std::lock_guard lock(StoreLock);
        if (number != Stored) {
            Waiting.emplace(number, std::move(parsed));
            return;
        }
        for (;;) {
            StoreOne(parsed);
            ++Stored;
            const auto next = Waiting.find(Stored);
            if (next == Waiting.end()) break;
            parsed = std::move(next->second);
            Waiting.erase(next);
        }
    }

    void StoreOne(Parsed& parsed) {
        if (Done.load(std::memory_order_relaxed)) return;
        try {
            for (LineRef& line : parsed.Lines) {
                if (Result.Read >= Grid.LineCount()) break;
                Grid.SetLine(Result.Read++, std::move(line));
            }
        } catch (...) {
            parsed.Failure = std::current_exception();
        }
        if (parsed.Failure) {
            Failure = parsed.Failure;
            Done.store(true, std::memory_order_release);
        } else if (parsed.HasBad && Result.Read < Grid.LineCount()) {
            Result.HasBad = true;
            Result.Bad = std::move(parsed.Bad);
            ++Result.Read;
            Done.store(true, std::memory_order_release);
        }
        if (Result.Read >= Grid.LineCount()) Done.store(true, std::memory_order_release);
    }
};

} // namespace

GridLoadResult LoadGridLines(CellGrid& grid, GridFeed& feed) {
    return Loader(grid, feed).Run();
}

} // namespace tabrino
