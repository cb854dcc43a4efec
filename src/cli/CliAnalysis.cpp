// tabrino-cli's sort, stats and search: the editor's sort, statistics and text search on a
// document without a window.
#include "cli/CliCommands.h"
#include "cli/CliDocument.h"
#include "engine/analysis/Search.h"
#include "engine/analysis/Statistics.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <type_traits>

namespace tabrino::cli {

namespace {

// Appends the text of a cell as UTF-8, straight from its stored bytes. One line per match must
// stay one line: a backslash, tab, CR or LF is written escaped.
template <typename View> void AppendEscapedUtf8(std::string& out, View text) {
    constexpr bool latin1 = std::is_same_v<View, QLatin1StringView>;
    const char* p = text.data();
    const auto n = size_t(text.size());
    size_t plain = 0; // bytes from p on that are copied as they are
    for (size_t i = 0; i < n; ++i) {
        const auto u = static_cast<unsigned char>(p[i]);
        const char* escaped = u == '\\'   ? "\\\\"
                              : u == '\t' ? "\\t"
                              : u == '\r' ? "\\r"
                              : u == '\n' ? "\\n"
                                          : nullptr;
        if (!escaped && !(latin1 && u >= 0x80)) continue;
        out.append(p + plain, i - plain);
        plain = i + 1;
        if (escaped) {
            out += escaped;
        } else {
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        }
    }
    out.append(p + plain, n - plain);
}

void AppendNumber(std::string& out, int n) {
    char digits[16];
    out.append(digits, size_t(std::to_chars(digits, digits + sizeof digits, n).ptr - digits));
}

} // namespace

int SortCommand(const CliOptions& options, QTextStream& err) {
    CliEngine engine(options, err);
    if (!OpenDocument(AbsolutePath(options.Operands.first()), false, err)) return 1;
    const int column = *options.Column;
    const bool valid = column >= 0 && column < Mgr::ArraySize().X;
    Mgr::SortArrray(column, options.Numbers, !options.Whole); // reports a bad column itself
    if (!valid) return 1;
    return SaveDocument(AbsolutePath(*options.SaveTo), options.Yes, err) ? 0 : 1;
}

int StatsCommand(const CliOptions& options, QTextStream& out, QTextStream& err) {
    CliEngine engine(options, err);
    if (!OpenDocument(AbsolutePath(options.Operands.first()), false, err)) return 1;
    const auto [grid, text] = CountAll(Mgr::Doc().Cells.Snapshot());
    for (const QString& line :
         StatisticLines(grid, text, Mgr::FileSizeInStr(Mgr::Doc().CurrentDocument)))
        out << line << '\n';
    out << "Percent Filled: " << grid.PercentFilled() << '\n';
    return 0;
}

int SearchCommand(const CliOptions& options, QTextStream& out, QTextStream& err) {
    CliEngine engine(options, err);
    if (!OpenDocument(AbsolutePath(options.Operands.first()), false, err)) return 1;
    // Every match is printed: the lines are built as UTF-8 straight from the stored texts and
    // written in large blocks, which costs a fraction of formatting each value as a string.
    out.flush();
    const GridSnapshot grid = Mgr::Doc().Cells.Snapshot();
    constexpr size_t BlockBytes = size_t(1) << 20;
    std::string block;
    block.reserve(BlockBytes + 4096);
    const auto write = [&] {
        if (!block.empty()) std::fwrite(block.data(), 1, block.size(), stdout);
        block.clear();
    };
    for (const TSearchHit& hit : FindCells(grid, options.Operands[1])) {
        AppendNumber(block, hit.CellPosition.X);
        block += '\t';
        AppendNumber(block, hit.CellPosition.Y);
        block += hit.identical ? "\t1\t" : "\t0\t";
        grid.Line(hit.CellPosition.Y).VisitText(hit.CellPosition.X, [&](auto text) {
            AppendEscapedUtf8(block, text);
        });
        block += '\n';
        if (block.size() >= BlockBytes) write();
    }
    write();
    std::fflush(stdout);
    return 0;
}

} // namespace tabrino::cli
