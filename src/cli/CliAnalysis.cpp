// tabrino-cli's sort, stats and search: the editor's sort, statistics and text search on a
// document without a window.
#include "cli/CliCommands.h"
#include "cli/CliDocument.h"
#include "engine/analysis/OrderedPieces.h"
#include "engine/analysis/Search.h"
#include "engine/analysis/Statistics.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace tabrino::cli {

namespace {

// Writes the text of a cell as UTF-8 at `o`, straight from its stored bytes, and returns the end;
// `o` has room for twice the text's bytes. One line per match must stay one line: a backslash,
// tab, CR or LF is written escaped.
template <typename View> char* PutEscapedUtf8(char* o, View text) {
    constexpr bool latin1 = std::is_same_v<View, QLatin1StringView>;
    const char* p = text.data();
    const auto n = size_t(text.size());
    for (size_t i = 0; i < n; ++i) {
        const auto u = static_cast<unsigned char>(p[i]);
        const bool plain = latin1 ? (u > '\\' && u < 0x80) || (u >= 0x0E && u < '\\')
                                  : u > '\\' || (u >= 0x0E && u < '\\');
        if (plain) {
            *o++ = char(u);
            continue;
        }
        const char escaped = u == '\\'   ? '\\'
                             : u == '\t' ? 't'
                             : u == '\r' ? 'r'
                             : u == '\n' ? 'n'
                                         : 0;
        if (escaped) {
            *o++ = '\\';
            *o++ = escaped;
        } else if (latin1 && u >= 0x80) {
            *o++ = char(0xC0 | (u >> 6));
            *o++ = char(0x80 | (u & 0x3F));
        } else {
            *o++ = char(u);
        }
    }
    return o;
}

char* PutNumber(char* o, int n) {
    return std::to_chars(o, o + 11, n).ptr;
}

// The line printed for each match of `hits` in `line` (column, line, 1 when the text is the query,
// text), appended to `out`.
void AppendMatchLines(const LineRef& line, const std::vector<TSearchHit>& hits, std::string& out) {
    // Per match: two numbers of at most 11 characters, three tabs, the flag, the line end, and
    // the text, which takes at most twice its stored bytes.
    const LineRef::RawView raw = line.Raw();
    size_t room = 0;
    for (const TSearchHit& hit : hits)
        room += 27 + 2 * size_t(raw.Ends[hit.CellPosition.X] - raw.Begin(hit.CellPosition.X));
    const size_t start = out.size();
    out.resize(start + room);
    char* o = out.data() + start;
    for (const TSearchHit& hit : hits) {
        o = PutNumber(o, hit.CellPosition.X);
        *o++ = '\t';
        o = PutNumber(o, hit.CellPosition.Y);
        *o++ = '\t';
        *o++ = hit.identical ? '1' : '0';
        *o++ = '\t';
        o = line.VisitText(hit.CellPosition.X, [o](auto text) { return PutEscapedUtf8(o, text); });
        *o++ = '\n';
    }
    out.resize(size_t(o - out.data()));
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
    // Every match is printed: the lines are built as UTF-8 straight from the stored texts, which
    // costs a fraction of formatting each value as a string. The document is searched and its
    // lines printed in pieces on every core, written in document order.
    out.flush();
    const GridSnapshot grid = Mgr::Doc().Cells.Snapshot();
    const QString& query = options.Operands[1];
    if (!query.isEmpty()) {
        const LowerCaseMatcher matcher(query);
        const int columns = grid.Columns(), lines = grid.LineCount();
        constexpr int PieceLines = 8192;
        const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
        BuildInOrder(
            (lines + PieceLines - 1) / PieceLines, threads, 4 * threads,
            [&](int piece, std::string& text) {
                thread_local std::vector<TSearchHit> hits;
                const int from = piece * PieceLines, to = std::min(lines, from + PieceLines);
                for (int y = from; y < to; ++y) {
                    if (y + 8 < to) grid.Line(y + 8).Prefetch();
                    // Printed while the line is at hand, not looked up again afterwards.
                    const LineRef& line = grid.Line(y);
                    hits.clear();
                    matcher.FindInLine(line, columns, y, hits);
                    if (!hits.empty()) AppendMatchLines(line, hits, text);
                }
            },
            [](const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); });
    }
    std::fflush(stdout);
    return 0;
}

} // namespace tabrino::cli
