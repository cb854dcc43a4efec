#pragma once
// Builds the grid lines of a document on up to two threads. Lines come in blocks (runs of whole
// lines) from a feed; each thread cuts the lines of the blocks it takes, and the blocks are
// stored into the grid strictly in file order, so the result is the same as reading line after
// line: the first bad cell stops the reading with every line before it stored and none after.
#include "engine/file/GridLineCutter.h"
#include "engine/grid/CellGrid.h"

#include <memory>
#include <string_view>
#include <vector>

namespace tabrino {

// Bytes with GridBlockCutter::Padding readable bytes after them. Growing keeps the bytes.
class BlockBuffer {
public:
    char* Data() { return Bytes.get(); }
    const char* Data() const { return Bytes.get(); }
    size_t Size() const { return Used; }
    // Room for `bytes` bytes (and the padding).
    void Reserve(size_t bytes);
    void Resize(size_t bytes) {
        Reserve(bytes);
        Used = bytes;
    }
    void Append(const char* bytes, size_t size);

private:
    std::unique_ptr<char[]> Bytes;
    size_t Used = 0;
    size_t Room = 0;
};

// A run of whole lines: either bytes to split at CR, LF or CR LF (the last line may lack its
// line end), or lines already split. A loading thread keeps its block from one to the next, so
// the buffer is reused.
struct GridBlock {
    BlockBuffer Bytes;
    std::vector<std::string_view> Lines; // used when Bytes is empty
};

class GridFeed {
public:
    virtual ~GridFeed() = default;
    // The next block into `block` (emptied before); false at the end. Called by one thread at a
    // time.
    virtual bool Next(GridBlock& block) = 0;
    // Whether what is left is worth a second thread.
    virtual bool Large() const = 0;
};

struct GridLoadResult {
    int Read = 0;              // lines stored, a bad one included
    bool RanOut = false;       // the feed ended before the grid was full
    bool HasBad = false;       // reading stopped at a bad cell of line Read - 1
    BadStyledCell Bad;
};

// Stores lines 0.. of `grid` (at most grid.LineCount()) from the feed. Rethrows an allocation
// failure of a thread after all have stopped.
GridLoadResult LoadGridLines(CellGrid& grid, GridFeed& feed);

} // namespace tabrino
