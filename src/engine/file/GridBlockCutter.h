#pragma once
// Cuts a block of whole grid lines (a reader's buffer) into packed grid lines, the fast way.
//
// One SIMD pass over the block marks the line ends and separator bars, and the bytes that need a
// closer look (above 0x7F, "{"); the walk over those marks finds each cell; a cell with no marked
// byte is plain ASCII and is only copied. Each line is built straight from the block into a
// LineArena. A line the fast way cannot take as it stands (a cell that is no valid UTF-8, a bad
// style code) goes to the GridLineCutter, so every line comes out exactly as
// GridLineCutter::Cut builds it.
#include "engine/file/GridLineCutter.h"
#include "engine/grid/LineArena.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace tabrino {

class GridBlockCutter {
public:
    // Bytes after a block that must be readable (their values do not matter).
    static constexpr size_t Padding = 64;

    GridBlockCutter(StyleTable& styles, int columns) : OneLine(styles, columns), Columns(columns) {}

    // Appends the lines of `data` (`size` bytes of lines ending in CR, LF or CR LF; the last one
    // may lack its line end) to `lines`, at most `wanted` of them. False when a cell's style code
    // is bad: the lines before it are appended, that one is not, and `bad` tells what it holds.
    bool Cut(const char* data, size_t size, size_t wanted, std::vector<LineRef>& lines,
             BadStyledCell& bad);
    // The one-line cutter, for lines already split.
    GridLineCutter& LineCutter() { return OneLine; }

private:
    // Fills Bars, Ends (CR, LF) and Special (bytes above 0x7F, "{"), one bit per byte.
    void Mark(const unsigned char* p, size_t size);
    // A cell of the current line: the text in the block, its bytes, its style and its largest
    // lead byte.
    struct Part {
        const char* Text;
        quint32 Size;
        StyleId Id;
        quint32 Top;
    };
    // What the line's cells add up to.
    struct LineSums {
        size_t Used = 0; // cells up to the last one holding a text or a style
        quint64 Bytes = 0;
        quint64 Follow = 0; // continuation bytes: a Latin-1 line takes Bytes - Follow bytes
        quint32 Top = 0;
        bool Styled = false;
    };
    // Room for one more cell of the current line.
    Part& NextPart();
    void GrowParts();
    // Cell [from, to), which holds marked bytes, and its number of continuation bytes; false when
    // the line needs the line cutter (`bad` may then hold what a bad style code left).
    bool MarkedCell(const char* data, size_t from, size_t to, Part& part, quint32& follow,
                    BadStyledCell& bad);
    LineRef BuildLine(LineSums sums);
    // Cuts line [from, to) of the marked block into `lines`; false at a bad style code.
    bool CutLine(const char* data, size_t from, size_t to, std::vector<LineRef>& lines,
                 BadStyledCell& bad);

    GridLineCutter OneLine; // takes the lines the fast way cannot, and reads style codes
    int Columns;
    LineArena Arena;
    std::vector<quint64> Bars, Ends, Special;
    std::unique_ptr<Part[]> Parts; // the current line's cells
    size_t Room = 0;
    size_t Count = 0;
};

} // namespace tabrino
