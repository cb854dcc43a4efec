#include "exchange/GridExport.h"

#include "engine/grid/Mgr.h"

#include <algorithm>
#include <cstring>

namespace tabrino {

ExportRows::ExportRows(bool withStyles) {
    const CellGrid& cells = Mgr::Doc().Cells;
    const int lines = std::min(cells.LineCount(), Mgr::ArraySize().Y);
    const int columns = std::min(cells.Columns(), Mgr::ArraySize().X);
    for (int y = 0; y < lines; ++y) {
        const LineRef& line = cells.Line(y);
        for (int x = std::min(line.StoredCells(), columns) - 1; x >= 0; --x) {
            if (!line.TextIsEmpty(x) ||
                (withStyles && cells.Styling().Get(line.Style(x)).HasVisibleFlag())) {
                RowCount = y + 1;
                ColumnCount = std::max(ColumnCount, x + 1);
                break;
            }
        }
    }
    Line.resize(ColumnCount);
}

const QList<QString>& ExportRows::Values(int y) {
    const LineRef& line = Mgr::Doc().Cells.Line(y);
    for (int x = 0; x < ColumnCount; ++x) {
        if (line.TextIsEmpty(x)) {
            Line[x].clear();
            continue;
        }
        Line[x] = Mgr::ParseItemCode(line.Text(x), TPoint{x, y}, 0);
    }
    return Line;
}

const ExportRows::Utf8Line& ExportRows::Utf8Values(int y) {
    const LineRef& line = Mgr::Doc().Cells.Line(y);
    const LineRef::RawView raw = line.Raw();
    const bool trueValues = Mgr::View().TrueValues;
    Bytes.Text.clear();
    Bytes.Ends.resize(size_t(ColumnCount));
    for (int x = 0; x < ColumnCount; ++x) {
        if (x < raw.Cells) {
            const char* text = raw.Bytes + raw.Begin(x);
            const size_t size = raw.Ends[x] - raw.Begin(x);
            if (size == 0) {
            } else if (!trueValues && std::memchr(text, '=', size)) {
                // A logic code: evaluated as the grid shows it.
                const QByteArray value = Mgr::ParseItemCode(line.Text(x), TPoint{x, y}, 0).toUtf8();
                Bytes.Text.append(value.constData(), size_t(value.size()));
            } else if (raw.Utf8) {
                Bytes.Text.append(text, size);
            } else {
                for (size_t i = 0; i < size; ++i) {
                    const auto c = static_cast<unsigned char>(text[i]);
                    if (c < 0x80) {
                        Bytes.Text += char(c);
                    } else {
                        Bytes.Text += char(0xC0 | (c >> 6));
                        Bytes.Text += char(0x80 | (c & 0x3F));
                    }
                }
            }
        }
        Bytes.Ends[size_t(x)] = std::uint32_t(Bytes.Text.size());
    }
    return Bytes;
}

StyleId ExportRows::Style(int y, int x) const {
    return Mgr::Doc().Cells.Line(y).Style(x);
}

const TCellStyling& ExportRows::StyleOf(StyleId id) const {
    return Mgr::Doc().Cells.Styling().Get(id);
}

void ExportProgress::LineDone(int y) {
    if (!Report) return;
    // The share of lines done, as a whole percentage; a single line is done at once.
    const int p = Rows > 1 ? int(qint64(y) * 100 / (Rows - 1)) : 100;
    if (p != Last) {
        Last = p;
        Report(p);
    }
}

} // namespace tabrino
