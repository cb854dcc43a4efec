// The grid lines of a document file. Each file line is cut at the cell separators and built into
// a grid line at once, straight from the file's UTF-8; only cells that carry a style code go
// through the style code reader.
#include "engine/grid/ColorText.h"
#include "engine/file/DocumentFile.h"
#include "engine/file/DocumentReader.h"
#include "engine/seams/MessageTables.h"
#include "engine/grid/Mgr.h"
#include "engine/grid/StyleCode.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

namespace tabrino {

using namespace docfile;

namespace {

// The position of the first cell separator in `line` from `from` on, -1 when there is none.
qsizetype FindSeparator(std::string_view line, qsizetype from) {
    while (from < qsizetype(line.size())) {
        const auto bar = line.find('|', size_t(from));
        if (bar == std::string_view::npos) return -1;
        const auto at = qsizetype(bar) - 3;
        if (at >= from && at + CellSeparatorBytes <= qsizetype(line.size()) &&
            std::memcmp(line.data() + at, CellSeparatorUtf8, CellSeparatorBytes) == 0)
            return at;
        from = qsizetype(bar) + 1;
    }
    return -1;
}

// Looks at every byte of a cell once (a loop the compiler vectorises): whether it is valid UTF-8
// (plain ASCII or else checked) and whether it holds a "}", without which no style code is read.
struct CellScan {
    bool Valid;
    bool Brace;
};
CellScan ScanCell(std::string_view cell) {
    unsigned char top = 0;
    unsigned char brace = 0;
    for (char c : cell) {
        top = std::max(top, static_cast<unsigned char>(c));
        brace |= static_cast<unsigned char>(c == '}');
    }
    return {top < 0x80 || IsValidUtf8(cell.data(), qsizetype(cell.size())), brace != 0};
}

// The cells of one file line, cut as the reader cuts them.
struct LineCells {
    std::vector<QUtf8StringView> Texts;
    std::vector<StyleId> Styles;
    std::vector<QByteArray> Owned; // texts of cells that carried a style code
    bool Styled = false;
    // A cell whose style code has a bad alignment number: where it is and what was read of it.
    int BadCell = -1;
    qsizetype BadFrom = 0; // the cell's first byte in the line
    QString BadText;
    TCellStyling BadStyle;
};

enum class Cut { Done, NotUtf8, BadStyle };

// Cuts `line` into `columns` cells: each cell is the text before the next separator; without one
// the cell is empty and so is every cell after it.
Cut CutLine(std::string_view line, int columns, StyleTable& styles, LineCells& cells) {
    cells.Owned.clear();
    cells.Styled = false;
    qsizetype at = 0;
    for (int x = 0; x < columns; ++x) {
        const qsizetype sep = at < qsizetype(line.size()) ? FindSeparator(line, at) : -1;
        if (sep < 0) {
            for (int rest = x; rest < columns; ++rest) {
                cells.Texts[size_t(rest)] = {};
                cells.Styles[size_t(rest)] = EmptyStyleId;
            }
            return Cut::Done;
        }
        const std::string_view cell = line.substr(size_t(at), size_t(sep - at));
        const CellScan scan = ScanCell(cell);
        if (!scan.Valid) return Cut::NotUtf8;
        cells.Styles[size_t(x)] = EmptyStyleId;
        cells.Texts[size_t(x)] = QUtf8StringView(cell.data(), qsizetype(cell.size()));
        // SetCell reads a style code when the marker and a "}" both occur.
        if (scan.Brace && cell.find("{$STR-ITM:") != std::string_view::npos) {
            QString text;
            TCellStyling style;
            try {
                SplitCellString(QString::fromUtf8(cell.data(), qsizetype(cell.size())), text,
                                style);
            } catch (const EConvertError&) {
                cells.BadCell = x;
                cells.BadFrom = at;
                cells.BadText = text;
                cells.BadStyle = style;
                return Cut::BadStyle;
            }
            cells.Owned.push_back(text.toUtf8());
            cells.Texts[size_t(x)] = QUtf8StringView(cells.Owned.back());
            cells.Styles[size_t(x)] = styles.Intern(style);
            cells.Styled = cells.Styled || cells.Styles[size_t(x)] != EmptyStyleId;
        }
        at = sep + CellSeparatorBytes;
    }
    return Cut::Done;
}

} // namespace

DocumentReader::Flow DocumentReader::ReadGrid(qsizetype first) {
    Document& d = Mgr::Doc();
    if ((d.Cells.Columns() != d.ArraySize.X || d.Cells.LineCount() != d.ArraySize.Y ||
         d.ColumnTitles.size() != d.ArraySize.X) &&
        !ApplyLimitsOrFallback())
        return Flow::Stop;

    const int columns = d.ArraySize.X;
    const int lines = d.ArraySize.Y;
    LineCells cells;
    cells.Texts.resize(size_t(columns));
    cells.Styles.resize(size_t(columns));
    int read = 0;
    Flow flow = Flow::Go;
    for (int y = 0; y < lines; ++y) {
        if (first + y >= Lines.Count()) {
            Mgr::NewMessageToQueue(DIALOGS(82) + QLatin1StringView(" E6"), false);
            flow = Flow::Stop;
            break;
        }
        auto bytes = Lines.Line(first + y);
        Cut cut = CutLine({bytes.data(), size_t(bytes.size())}, columns, d.Cells.Styling(), cells);
        if (cut == Cut::NotUtf8) {
            Lines.Repair(first + y);
            bytes = Lines.Line(first + y);
            cut = CutLine({bytes.data(), size_t(bytes.size())}, columns, d.Cells.Styling(), cells);
        }
        read = y + 1;
        if (cut == Cut::BadStyle) {
            // The cells before it and its text with the style read so far are stored, as storing
            // cell after cell would have left them; the rest of the line keeps what it held.
            const int x = cells.BadCell;
            for (int i = 0; i < x; ++i)
                d.Cells.SetCell(y, i, cells.Texts[size_t(i)].toString(),
                                d.Cells.Styling().Get(cells.Styles[size_t(i)]));
            d.Cells.SetCell(y, x, cells.BadText, cells.BadStyle);
            ParseFailed = true;
            Mgr::cbdialog(
                OBJECTDATA(8),
                DIALOGS(83) + QLatin1StringView(" E6\n\n") + DIALOGS(84) +
                    QLatin1StringView("\ni, a, j, txt: ") + QString::number(y) +
                    QLatin1StringView(" ; ") + QString::number(x) + QLatin1StringView(" ; \"") +
                    QString::fromUtf8(bytes.sliced(cells.BadFrom)) + QLatin1StringView("\" ;"),
                ctError, Buttons(mbClose));
            break;
        }
        d.Cells.SetLine(y, LineRef::FromUtf8Cells(cells.Texts.data(),
                                                  cells.Styled ? cells.Styles.data() : nullptr,
                                                  columns));
    }

    // Repaint marks of the visible cells that were stored, as storing each through SetCell sets.
    ViewState& v = Mgr::View();
    const TSheetSettings& sheet = d.GridSettings.Sheet;
    const int lastRow = std::min(read - 1, v.CurrentMinLine + sheet.Lines);
    for (int y = std::max(0, v.CurrentMinLine); y <= lastRow; ++y)
        for (int x = 0; x < std::min(columns, sheet.Colons); ++x)
            v.MarkDirty(x, y - v.CurrentMinLine);
    return flow;
}

} // namespace tabrino
