// tabrino-cli's sort, stats and search: the editor's sort, statistics and text search on a
// document without a window.
#include "cli/CliCommands.h"
#include "cli/CliDocument.h"
#include "engine/analysis/Search.h"
#include "engine/analysis/Statistics.h"

namespace tabrino::cli {

namespace {

// One line per match must stay one line: escape what would break it.
QString EscapedText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        default:
            out += c;
        }
    }
    return out;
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
    for (const TSearchMatch& m : ItemSearch(Mgr::Doc().Cells.Snapshot(), options.Operands[1]))
        out << m.CellPosition.X << '\t' << m.CellPosition.Y << '\t' << (m.identical ? 1 : 0) << '\t'
            << EscapedText(m.CellText) << '\n';
    return 0;
}

} // namespace tabrino::cli
