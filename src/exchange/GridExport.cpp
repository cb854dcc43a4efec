/*
 * Reads the current document's grid for an export. The constructor measures the block that holds
 * something, Utf8Values gives one line at a time as UTF-8 in a single reused buffer, and Style and
 * StyleOf give each cell's styling. Each Utf8Values call overwrites the previous result, so a
 * caller finishes one line before asking for the next. ExportProgress turns line numbers into
 * whole percentages.
 */
#include "exchange/GridExport.h"

#include "engine/grid/Mgr.h"

#include <algorithm>
#include <cstring>

namespace tabrino {

ExportRows::ExportRows(bool withStyles) {
    const CellGrid& cells = Mgr::Doc().Cells;
    // Both sizes are cut to the document's array size, so cells stored beyond it are never
    // exported.
    const int lines = std::min(cells.LineCount(), Mgr::ArraySize().Y);
    const int columns = std::min(cells.Columns(), Mgr::ArraySize().X);
    for (int y = 0; y < lines; ++y) {
        const LineRef& line = cells.Line(y);
        // Scans each line from its last stored cell leftwards. The first cell holding something
        // sets the row count to this line and may widen the column count, then the scan goes on
        // with the next line.
        for (int x = std::min(line.StoredCells(), columns) - 1; x >= 0; --x) {
            if (!line.TextIsEmpty(x) ||
                (withStyles && cells.Styling().Get(line.Style(x)).HasVisibleFlag())) {
                RowCount = y + 1;
                ColumnCount = std::max(ColumnCount, x + 1);
                break;
            }
        }
    }
}

const ExportRows::Utf8Line& ExportRows::Utf8Values(int y) {
    const LineRef& line = Mgr::Doc().Cells.Line(y);
    const LineRef::RawView raw = line.Raw();
    Bytes.Text.clear();
    Bytes.Built.clear();
    // Every cell starts as an empty view, so cells past the stored ones come out empty.
    Bytes.Cells.assign(size_t(ColumnCount), std::string_view());
    const int stored = std::min(raw.Cells, ColumnCount);
    if (stored == 0) return Bytes;
    // One look over the whole line finds the lines without logic codes and, for Latin-1
    // lines, without bytes that differ from their UTF-8 form.
    const size_t lineBytes = raw.Ends[stored - 1];
    // With True Values on, nothing is evaluated and texts with '=' are passed on as stored.
    const bool codes = !Mgr::View().TrueValues && std::memchr(raw.Bytes, '=', lineBytes);
    const bool same = raw.Utf8 || std::all_of(raw.Bytes, raw.Bytes + lineBytes,
                                              [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    for (int x = 0; x < stored; ++x) {
        const char* text = raw.Bytes + raw.Begin(x);
        const size_t size = raw.Ends[x] - raw.Begin(x);
        if (size == 0) continue;
        const bool code = codes && std::memchr(text, '=', size);
        if (!code && same) {
            Bytes.Cells[size_t(x)] = std::string_view(text, size);
            continue;
        }
        // Only the start offset is kept here: Text may reallocate while later cells are appended,
        // so views into it are taken after the loop.
        Bytes.Built.emplace_back(std::uint32_t(x), std::uint32_t(Bytes.Text.size()));
        if (code) {
            // A logic code: evaluated as the grid shows it.
            const QByteArray value = Mgr::ParseItemCode(line.Text(x), TPoint{x, y}, 0).toUtf8();
            Bytes.Text.append(value.constData(), size_t(value.size()));
        } else {
            // Each byte from 0x80 up becomes two bytes, e.g. 0xE9 becomes 0xC3 0xA9.
            for (size_t i = 0; i < size; ++i) { // Latin-1 to UTF-8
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
    for (size_t i = 0; i < Bytes.Built.size(); ++i) {
        const auto [x, begin] = Bytes.Built[i];
        // A built cell ends where the next built cell starts, or at the end of Text for the last
        // one.
        const size_t end = i + 1 < Bytes.Built.size() ? Bytes.Built[i + 1].second : Bytes.Text.size();
        Bytes.Cells[x] = std::string_view(Bytes.Text).substr(begin, end - begin);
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
