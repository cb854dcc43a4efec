// The shared strings and the worksheet stream of a workbook.
#include "exchange/CellValueText.h"
#include "exchange/reading/SheetParts.h"
#include "exchange/reading/WorkbookStyles.h"
#include "exchange/reading/XmlScanner.h"
#include "exchange/reading/XmlStream.h"
#include "exchange/reading/ZipReader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

namespace tabrino {

namespace {

// Gathers each "si" item's "t" text, skipping text inside "rPh" phonetic runs, decodes its escapes
// and adds it to the table. The budget is charged for the raw text as it arrives and again for the
// decoded string plus 16 bytes per entry.
class StringsHandler final : public XmlHandler {
public:
    StringsHandler(SharedStrings& strings, StoreBudget& budget)
        : Strings(strings), Budget(budget) {}

    void Start(std::string_view name, const char**) override {
        if (name == "si") {
            InItem = true;
            // An "si" with no "t" still adds an empty string, so the table's indices follow the
            // items' order.
            Current.clear();
        } else if (name == "rPh") {
            // A counter rather than a flag, so that "t" elements inside nested phonetic runs are
            // skipped too.
            ++Phonetic;
        } else if (name == "t" && InItem && Phonetic == 0) {
            Capture = true;
        }
    }
    void End(std::string_view name) override {
        if (name == "t") {
            Capture = false;
        } else if (name == "rPh") {
            --Phonetic;
        } else if (name == "si" && InItem) {
            // Escapes are decoded once, over the joined text of all runs.
            DecodeEscapes(Current);
            Budget.Take(std::int64_t(Current.size()) + 16);
            Strings.Add(Current);
            InItem = false;
        }
    }
    void Text(const char* text, int length) override {
        if (!Capture) return;
        Budget.Take(length);
        Current.append(text, size_t(length));
    }

private:
    SharedStrings& Strings;
    StoreBudget& Budget;
    std::string Current;
    bool InItem = false;
    bool Capture = false;
    int Phonetic = 0;
};

QString ReferenceText(std::string_view ref) {
    // At most 40 bytes of the reference go into a message, so a huge value cannot bloat the error.
    return QString::fromUtf8(ref.data(), qsizetype(std::min<size_t>(ref.size(), 40)));
}

// The cells of a worksheet as SheetEvents reports them, built into grid lines.
class SheetCells final : public CellSink {
public:
    // One slot per cell format, so each format is interned only once, on first use.
    explicit SheetCells(const SheetContext& c) : C(c), XfIds(size_t(c.Styles.Count()), -1) {
        TCellStyling error;
        error.enb_fontcolor = true;
        error.customfontcolor = 0xFFFFFF;
        error.enb_cellcolor = true;
        error.customcellcolor = 0x0000FF;
        // Cells of type "e" get this style in place of their format's.
        ErrorStyle = c.Table.Intern(error);
    }

    void RowStart(const char* r) override { StartRow(r); }
    void CellStart(const char* r, const char* s, const char* t) override { StartCell(r, s, t); }
    void CellEnd(bool hasValue, std::string_view value) override {
        HasValue = hasValue;
        EndCell(nullptr, value, 0);
    }
    void SharedCellEnd(std::string_view text, unsigned char top) override {
        HasValue = true;
        EndCell(&text, {}, top);
    }
    void RowEnd() override { FlushRow(); }

    ImportedTable Finish();

private:
    enum class CellType { Number, Shared, Bool, Error, String, Inline, Date };
    struct RowCell {
        int Column;
        const char* Data; // the text when it lies outside RowText (a shared string), or null
        std::size_t Begin, Size; // Begin: where the text starts in RowText
        StyleId Style;
        unsigned char Top; // the text's largest byte
    };

    const SheetContext& C;
    std::vector<qint64> XfIds; // interned style of each cell format, -1 until first used
    StyleId ErrorStyle = EmptyStyleId;

    bool InRow = false;
    // NextRow and NextColumn give rows and cells without an "r" the position after the previous
    // one.
    int Row = 0, NextRow = 0, NextColumn = 0;
    bool InCell = false, HasValue = false;
    int Column = 0;
    qsizetype Xf = 0;
    CellType Type = CellType::Number;
    std::string Decoded, Scratch;

    std::vector<RowCell> Cells;
    std::string RowText;
    bool CellsInOrder = true;
    std::vector<QUtf8StringView> Texts;
    std::vector<StyleId> Styles;
    std::vector<unsigned char> Tops;

    std::vector<std::pair<int, LineRef>> Rows;
    bool RowsInOrder = true;
    // Start out inverted, so the first cell sets them; MaxRow stays -1 while no row has been kept.
    int MinRow = SheetMaxRows, MaxRow = -1, MinColumn = SheetMaxColumns, MaxColumn = -1;

    void StartRow(const char* r) {
        FlushRow();
        InRow = true;
        // A row with no "r" follows the previous row: after r="5" (Row 4) it becomes Row 5.
        Row = NextRow;
        if (r) {
            int value = 0;
            const size_t n = std::strlen(r);
            const auto res = std::from_chars(r, r + n, value);
            // Rejects "0", "12a", a negative number or one past SheetMaxRows.
            if (res.ec != std::errc() || res.ptr != r + n || value < 1 || value > SheetMaxRows)
                throw EExchangeError(QStringLiteral("the row number %1 lies beyond the sheet's "
                                                    "limits")
                                         .arg(ReferenceText(r)));
            Row = value - 1;
        }
        NextRow = Row + 1;
        NextColumn = 0;
    }

    void StartCell(const char* r, const char* s, const char* t) {
        // A cell outside any row opens an implied one.
        if (!InRow) StartRow(nullptr);
        Column = NextColumn;
        if (r && !QuickReference(r, Column)) {
            int row = 0;
            // Only the column is used; a cell's row always comes from its enclosing row.
            ReadCellReference(r, Column, row);
        }
        if (Column >= SheetMaxColumns)
            throw EExchangeError(QStringLiteral("a cell lies beyond the sheet's last column"));
        NextColumn = Column + 1;
        Type = CellType::Number;
        if (t) Type = TypeOf(t);
        Xf = 0;
        if (s && s[0] >= '0' && s[0] <= '9' && s[1] == 0) {
            // A malformed, zero or negative "s" leaves the cell on format 0.
            Xf = s[0] - '0'; // most formats have one digit
        } else if (s) {
            int value = 0;
            const auto res = std::from_chars(s, s + std::strlen(s), value);
            if (res.ec == std::errc() && value > 0) Xf = value;
        }
        InCell = true;
    }

    StyleId XfStyle(qsizetype xf) {
        // A format index outside the table gets no style.
        if (xf < 0 || size_t(xf) >= XfIds.size()) return EmptyStyleId;
        if (XfIds[size_t(xf)] < 0) XfIds[size_t(xf)] = C.Table.Intern(C.Styles.Format(xf).Style);
        return StyleId(XfIds[size_t(xf)]);
    }

    // A cell's type attribute.
    static CellType TypeOf(const char* t) {
        // "s" is Shared and "str" is String, "inlineStr" is Inline, and any other type, "n"
        // included, is read as Number.
        const bool one = t[0] != 0 && t[1] == 0;
        switch (t[0]) {
        case 's':
            return one                          ? CellType::Shared
                   : std::strcmp(t, "str") == 0 ? CellType::String
                                                : CellType::Number;
        case 'b':
            return one ? CellType::Bool : CellType::Number;
        case 'e':
            return one ? CellType::Error : CellType::Number;
        case 'd':
            return one ? CellType::Date : CellType::Number;
        case 'i':
            return std::strcmp(t, "inlineStr") == 0 ? CellType::Inline : CellType::Number;
        default:
            return CellType::Number;
        }
    }

    // The column of a reference of capital letters and digits within the sheet's limits (nearly
    // all); false for any other, which ReadCellReference then reads or reports.
    static bool QuickReference(const char* r, int& column) {
        int col = 0;
        const char* p = r;
        for (; *p >= 'A' && *p <= 'Z'; ++p)
            if ((col = col * 26 + (*p - 'A' + 1)) > SheetMaxColumns) return false;
        const char* digits = p;
        int row = 0;
        for (; *p >= '0' && *p <= '9'; ++p)
            if ((row = row * 10 + (*p - '0')) > SheetMaxRows) return false;
        // Rejects lowercase letters, a reference without letters, a row of 0 such as "A0" and
        // trailing characters; letters alone such as "AB" pass.
        if (*p != 0 || col == 0 || (p > digits && row == 0)) return false;
        column = col - 1;
        return true;
    }

    // The cell's text as a spreadsheet gives its value (`value`: its "v" or inline text).
    std::string_view CellText(std::string_view value) {
        if (!HasValue) return {};
        // The Append* helpers below append to Scratch, so it must start empty.
        Scratch.clear();
        switch (Type) {
        case CellType::Shared: {
            // Shared indices are looked up here only on the expat path; the scanner's path arrives
            // through SharedCellEnd with the string already found.
            const std::int64_t index = C.Strings.IndexOf(value);
            if (index < 0)
                throw EExchangeError(QStringLiteral("the shared string %1 does not exist (the "
                                                    "workbook has %2)")
                                         .arg(ReferenceText(value))
                                         .arg(C.Strings.Count()));
            return C.Strings.At(size_t(index));
        }
        case CellType::Bool:
            return value == "1" || value == "true" ? CellValueText::True : CellValueText::False;
        case CellType::Error:
            return CellValueText::Error;
        case CellType::String:
        case CellType::Inline:
            Decoded.assign(value);
            DecodeEscapes(Decoded);
            return Decoded;
        case CellType::Date:
            // A "d" cell whose text AppendIsoDate cannot read is kept as it stands.
            return C.Values.AppendIsoDate(value, Scratch) ? std::string_view(Scratch)
                                                          : std::string_view(value);
        case CellType::Number:
            break;
        }
        if (value.empty()) return {};
        // A number whose format is a date is shown as a date when its serial parses; otherwise it
        // falls back to number formatting.
        if (C.Styles.Format(Xf).IsDate) {
            double serial = 0;
            const auto res = std::from_chars(value.data(), value.data() + value.size(), serial);
            if (res.ec == std::errc() && res.ptr == value.data() + value.size() &&
                C.Values.AppendDate(serial, Scratch))
                return Scratch;
            Scratch.clear();
        }
        return C.Values.AppendNumber(value, Scratch) ? std::string_view(Scratch)
                                                     : std::string_view(value);
    }

    // `shared`: the cell's shared string, when it has been looked up already (it outlives the
    // row, so it is not copied).
    void EndCell(const std::string_view* shared, std::string_view stored, unsigned char top) {
        // An end without a start is ignored.
        if (!InCell) return;
        InCell = false;
        if (!HasValue && Xf == 0) return; // neither a value nor a format: not part of the range
        const StyleId style = Type == CellType::Error && HasValue ? ErrorStyle : XfStyle(Xf);
        // Set off by a column that does not increase, duplicates included, so FlushRow has to
        // sort.
        if (!Cells.empty() && Column <= Cells.back().Column) CellsInOrder = false;
        if (shared) {
            Cells.push_back({Column, shared->data(), 0, shared->size(), style, top});
        } else {
            const std::string_view text = CellText(stored);
            unsigned char textTop = 0;
            for (const char c : text)
                textTop = std::max(textTop, static_cast<unsigned char>(c));
            // Stored as an offset, not a pointer, since later cells can move RowText's buffer when
            // they append to it.
            Cells.push_back({Column, nullptr, RowText.size(), text.size(), style, textTop});
            RowText.append(text);
        }
        MinColumn = std::min(MinColumn, Column);
        MaxColumn = std::max(MaxColumn, Column);
    }

    void FlushRow() {
        if (!InRow) return;
        InRow = false;
        if (Cells.empty()) return;
        // The stable sort keeps repeated columns in arrival order, so the last one wins: B, A, B
        // yields A and the second B.
        if (!CellsInOrder) {
            // A later cell of the same column replaces an earlier one.
            std::stable_sort(Cells.begin(), Cells.end(),
                             [](const RowCell& l, const RowCell& r) { return l.Column < r.Column; });
            std::vector<RowCell> unique;
            for (const RowCell& cell : Cells) {
                if (!unique.empty() && unique.back().Column == cell.Column)
                    unique.back() = cell;
                else
                    unique.push_back(cell);
            }
            Cells.swap(unique);
            CellsInOrder = true;
        }
        // The line spans from column 0 to the last cell; columns before the first cell stay empty.
        const size_t width = size_t(Cells.back().Column) + 1;
        std::int64_t bytes = 0;
        for (const RowCell& cell : Cells)
            bytes += std::int64_t(cell.Size);
        // 48 bytes per row, 8 per column and the text; for example 3 columns with 10 text bytes
        // take 82.
        C.Budget.Take(48 + std::int64_t(width) * 8 + bytes);
        Texts.assign(width, QUtf8StringView());
        Styles.assign(width, EmptyStyleId);
        Tops.assign(width, 0);
        for (const RowCell& cell : Cells) {
            const char* text = cell.Data ? cell.Data : RowText.data() + cell.Begin;
            Texts[size_t(cell.Column)] = QUtf8StringView(text, qsizetype(cell.Size));
            Styles[size_t(cell.Column)] = cell.Style;
            Tops[size_t(cell.Column)] = cell.Top;
        }
        if (!Rows.empty() && Row <= Rows.back().first) RowsInOrder = false;
        LineRef line = LineRef::FromUtf8Cells(Texts.data(), Styles.data(), int(width), Tops.data());
        Rows.emplace_back(Row, std::move(line));
        MinRow = std::min(MinRow, Row);
        MaxRow = std::max(MaxRow, Row);
        Cells.clear();
        RowText.clear();
    }
};

// Copies the cells of `from` that hold a text or a style over those of `into`.
void MergeLine(LineRef& into, const LineRef& from) {
    // Merging cell by cell means a later row with the same number keeps the earlier row's cells
    // where its own are empty.
    for (int x = 0; x < from.StoredCells(); ++x)
        if (!from.TextIsEmpty(x) || from.Style(x) != EmptyStyleId)
            into.SetCell(x, from.Text(x), from.Style(x));
}

// The line without its first `columns` cells.
LineRef ShiftLine(const LineRef& line, int columns) {
    LineRef shifted;
    // Cells before `columns` are dropped; with columns 2, cell 5 becomes cell 3.
    for (int x = line.StoredCells() - 1; x >= columns; --x)
        if (!line.TextIsEmpty(x) || line.Style(x) != EmptyStyleId)
            shifted.SetCell(x - columns, line.Text(x), line.Style(x));
    return shifted;
}

ImportedTable SheetCells::Finish() {
    FlushRow();
    ImportedTable sheet;
    // A sheet with no kept rows becomes a single empty line.
    if (Rows.empty()) {
        sheet.Lines.resize(1);
        return sheet;
    }
    if (!RowsInOrder) {
        std::stable_sort(Rows.begin(), Rows.end(),
                         [](const auto& l, const auto& r) { return l.first < r.first; });
        std::vector<std::pair<int, LineRef>> merged;
        for (auto& row : Rows) {
            if (!merged.empty() && merged.back().first == row.first)
                MergeLine(merged.back().second, row.second);
            else
                merged.push_back(std::move(row));
        }
        Rows.swap(merged);
    }
    // Only the used span is kept: rows 3 to 7 give 5 lines, and row numbers that never appeared
    // stay as default lines.
    sheet.Rows = MaxRow - MinRow + 1;
    sheet.Columns = MaxColumn - MinColumn + 1;
    sheet.Lines.resize(size_t(sheet.Rows));
    for (auto& [row, line] : Rows)
        sheet.Lines[size_t(row - MinRow)] = MinColumn > 0 ? ShiftLine(line, MinColumn) : std::move(line);
    return sheet;
}

} // namespace

void SharedStrings::Read(ZipReader& zip, const QString& part, StoreBudget& budget) {
    // Kept so that, when the scanner declines, the second pass starts from the same budget and
    // inflated mark.
    const StoreBudget stored = budget;
    const std::int64_t inflated = zip.InflatedMark();
    {
        StringsHandler handler(*this, budget);
        if (ScanXmlMember(zip, part, handler)) return;
    }
    // The scanner declined: expat reads the part from the start, with the budgets as they were.
    Clear();
    budget = stored;
    zip.GiveBack(inflated);
    StringsHandler handler(*this, budget);
    ParseXmlMember(zip, part, handler);
}

ImportedTable ReadWorksheet(const SheetContext& context, const QString& part) {
    const StoreBudget stored = context.Budget;
    const std::int64_t inflated = context.Zip.InflatedMark();
    {
        // Scoped so that the partial cells of a declined scan are destroyed before expat's pass
        // builds new ones.
        SheetCells cells(context);
        if (ScanSheet(context.Zip, part, context.Budget, context.Strings, cells)) return cells.Finish();
    }
    // The scanner declined: expat reads the sheet from the start.
    context.Budget = stored;
    context.Zip.GiveBack(inflated);
    SheetCells cells(context);
    SheetEvents events(cells, context.Budget);
    ParseXmlMember(context.Zip, part, events);
    return cells.Finish();
}

void ReadCellReference(std::string_view ref, int& column, int& row) {
    const auto beyond = [&] {
        return EExchangeError(
            QStringLiteral("the cell reference %1 lies beyond the sheet's limits").arg(ReferenceText(ref)));
    };
    size_t i = 0;
    qint64 col = 0;
    // Unlike QuickReference this takes lowercase letters too: "ab12" gives column 27 and row 11.
    while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
        col = col * 26 + ((ref[i] | 0x20) - 'a' + 1);
        // Checked at each letter and digit, so a long reference fails before its number can
        // overflow.
        if (col > SheetMaxColumns) throw beyond();
        ++i;
    }
    qint64 r = 0;
    const size_t digits = i;
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9') {
        r = r * 10 + (ref[i] - '0');
        if (r > SheetMaxRows) throw beyond();
        ++i;
    }
    // Damaged when there are no letters ("12"), characters follow the digits, or the row is 0
    // ("A0").
    if (col == 0 || i != ref.size() || (i > digits && r == 0))
        throw EExchangeError(QStringLiteral("the cell reference %1 is damaged").arg(ReferenceText(ref)));
    column = int(col - 1);
    // Letters with no digits, such as "AB", give row -1.
    row = i > digits ? int(r - 1) : -1;
}

} // namespace tabrino
