// Arbitrary bytes as a block of grid lines, cut by the reader's block cutter and by the one-line
// cutter it must equal (first byte: the number of columns). Every line must be stored the same
// (encoding, texts, styles), and a bad style code must stop both at the same line and cell.
#include "engine/file/GridBlockCutter.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace tabrino;

bool Same(const LineRef& a, const LineRef& b) {
    if (a.StoredCells() != b.StoredCells() || a.IsUtf8() != b.IsUtf8()) return false;
    for (int x = 0; x < a.StoredCells(); ++x)
        if (a.Text(x) != b.Text(x) || a.Style(x) != b.Style(x)) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int columns = data[0] % 16;
    const auto* bytes = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    // The block with its padding, exactly as the reader gives it (the padding's bytes must not
    // matter: they are bars here).
    std::string padded(bytes, length);
    padded.append(GridBlockCutter::Padding, '|');

    // One style table for all runs: making one costs more than a run.
    static StyleTable styles;
    GridBlockCutter block(styles, columns);
    std::vector<LineRef> lines;
    BadStyledCell blockBad;
    const bool blockDone = block.Cut(padded.data(), length, size_t(-1) / 2, lines, blockBad);

    GridLineCutter line(styles, columns);
    BadStyledCell lineBad;
    size_t at = 0;
    size_t count = 0;
    const char* p = bytes;
    const char* end = bytes + length;
    const char* start = p;
    bool lineDone = true;
    auto take = [&](const char* stop) {
        LineRef cut;
        if (!line.Cut({start, size_t(stop - start)}, cut, lineBad)) return false;
        if (at >= lines.size() || !Same(cut, lines[at])) std::abort();
        ++at;
        ++count;
        return true;
    };
    while (p < end && lineDone) {
        if (*p == '\r' || *p == '\n') {
            lineDone = take(p);
            p += (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
            start = p;
        } else {
            ++p;
        }
    }
    if (lineDone && start < end) lineDone = take(end);
    if (lineDone != blockDone || count != lines.size()) std::abort();
    if (!lineDone && (lineBad.Column != blockBad.Column || lineBad.Rest != blockBad.Rest))
        std::abort();
    return 0;
}
