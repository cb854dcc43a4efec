#include "engine/file/GridLoader.h"

#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

namespace tabrino {

namespace {

// Splits a block's bytes into lines: a line ends at CR, LF or CR LF; a final line without a line
// end counts when it is not empty.
void SplitLines(const QByteArray& bytes, std::vector<std::string_view>& lines) {
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    while (p < end) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* stop = lf ? lf : end;
        const auto* cr = static_cast<const char*>(std::memchr(p, '\r', size_t(stop - p)));
        if (cr) {
            lines.emplace_back(p, size_t(cr - p));
            p = cr + 1;
            if (p < end && *p == '\n') ++p;
        } else {
            lines.emplace_back(p, size_t(stop - p));
            p = lf ? lf + 1 : end;
        }
    }
}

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
    std::condition_variable Turn;
    quint64 Stored = 0; // blocks stored (or skipped after the end)
    bool Done = false;  // nothing more is to be stored
    GridLoadResult Result;
    std::exception_ptr Failure;

    void Work() {
        GridLineCutter cutter(Grid.Styling(), Grid.Columns());
        std::vector<std::string_view> lines;
        for (;;) {
            GridBlock block;
            quint64 number = 0;
            {
                std::lock_guard lock(FeedLock);
                if (FeedEnded || IsDone()) return;
                if (!Feed.Next(block)) {
                    FeedEnded = true;
                    return;
                }
                number = Taken++;
            }
            Parsed parsed;
            try {
                lines.clear();
                if (block.Bytes.isEmpty())
                    lines.swap(block.Lines);
                else
                    SplitLines(block.Bytes, lines);
                // Lines past the grid's end are not read (nor is a bad cell in them reported).
                const size_t wanted = size_t(std::max(0, Grid.LineCount()));
                if (lines.size() > wanted) lines.resize(wanted);
                parsed.Lines.resize(lines.size());
                for (size_t i = 0; i < lines.size(); ++i) {
                    if (!cutter.Cut(lines[i], parsed.Lines[i], parsed.Bad)) {
                        parsed.Lines.resize(i);
                        parsed.HasBad = true;
                        break;
                    }
                }
            } catch (...) {
                parsed.Failure = std::current_exception();
            }
            Store(number, parsed);
        }
    }

    bool IsDone() {
        std::lock_guard lock(StoreLock);
        return Done;
    }

    // Stores block `number` once every block before it is stored.
    void Store(quint64 number, Parsed& parsed) {
        std::unique_lock lock(StoreLock);
        Turn.wait(lock, [&] { return Stored == number; });
        if (!Done) {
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
                Done = true;
            } else if (parsed.HasBad && Result.Read < Grid.LineCount()) {
                Result.HasBad = true;
                Result.Bad = std::move(parsed.Bad);
                ++Result.Read;
                Done = true;
            }
            if (Result.Read >= Grid.LineCount()) Done = true;
        }
        ++Stored;
        lock.unlock();
        Turn.notify_all();
    }
};

} // namespace

GridLoadResult LoadGridLines(CellGrid& grid, GridFeed& feed) {
    return Loader(grid, feed).Run();
}

} // namespace tabrino
