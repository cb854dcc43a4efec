// tabrino-cli's sort, stats and search: the editor's sort, statistics and text search on a
// document without a window.
#include "cli/CliCommands.h"
#include "cli/CliDocument.h"
#include "engine/analysis/Search.h"
#include "engine/analysis/Statistics.h"

#include <algorithm>
#include <cstdio>

namespace tabrino::cli {

namespace {

// One line per match must stay one line: a backslash, tab, CR or LF is written escaped.
void AppendEscapedUtf8(QByteArray& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const bool plain = std::none_of(utf8.begin(), utf8.end(), [](char c) {
        return c == '\\' || c == '\t' || c == '\r' || c == '\n';
    });
    if (plain) {
        out += utf8;
        return;
    }
    for (const char c : utf8) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

int SortCommand(const CliOptions& options, QTextStream& err) {
    CliEngine engine(options, err);
    if (!OpenDocument(AbsolutePath(options.Operands.first()), false, err)) return 1;
    const int column = *options.Column;
    const bool valid = column >= 0 && column < Mgr::ArraySize().X;
    Mgr::SortArrray(column, options.Numbers, !options.Whole); // reports a bad column itself
    if (!valid) return 1;
    return SaveDocument(AbsolutePath(*options.SaveTo), err) ? 0 : 1;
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
    // Every match is printed: the lines are built as UTF-8 and written in large blocks, which
    // costs a fraction of formatting each value through the text stream.
    out.flush();
    constexpr qsizetype BlockBytes = qsizetype(1) << 20;
    QByteArray block;
    block.reserve(BlockBytes + 4096);
    const auto write = [&] {
        if (!block.isEmpty()) std::fwrite(block.constData(), 1, size_t(block.size()), stdout);
        block.clear();
    };
    for (const TSearchMatch& m : ItemSearch(Mgr::Doc().Cells.Snapshot(), options.Operands[1])) {
        block += QByteArray::number(m.CellPosition.X);
        block += '\t';
        block += QByteArray::number(m.CellPosition.Y);
        block += m.identical ? "\t1\t" : "\t0\t";
        AppendEscapedUtf8(block, m.CellText);
        block += '\n';
        if (block.size() >= BlockBytes) write();
    }
    write();
    std::fflush(stdout);
    return 0;
}

} // namespace tabrino::cli
