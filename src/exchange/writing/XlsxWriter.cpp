#include "exchange/writing/XlsxWriter.h"

#include "exchange/writing/DeflatedRun.h"
#include "exchange/writing/FastDeflate.h"
#include "exchange/Handoff.h"
#include "exchange/reading/WorkbookReader.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QLocale>
#include <QTemporaryFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace tabrino {

namespace {

constexpr lxw_color_t ToLxw(TColor c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\u00A0';
}

QString ErrorText(lxw_error e) {
    return QString::fromLatin1(lxw_strerror(e));
}

// Closes the workbook on every path; a workbook closed early writes nothing usable.
struct WorkbookHandle {
    lxw_workbook* Book = nullptr;
    ~WorkbookHandle() {
        if (Book) workbook_close(Book);
    }
};

// A workbook's format of each cell style, all made before any cell is written, in the order
// the styles first appear line by line: libxlsxwriter numbers a format (`s` in the sheet, its
// place in styles.xml) when it first meets it, and two workbooks given the same styles in the
// same order number them alike (see WriteWorkbook).
class FormatCache {
public:
    FormatCache(lxw_workbook* book, ExportRows& rows, const std::vector<StyleId>& order) {
        for (const StyleId id : order) {
            const TCellStyling& s = rows.StyleOf(id);
            lxw_format* f = nullptr;
            if (s.enb_cellcolor || s.enb_fontcolor || s.enb_fontbold || s.enb_fontuline ||
                s.enb_fontitalic || s.enb_fontustrike) {
                f = workbook_add_format(book);
                if (!f) throw std::bad_alloc();
                if (s.enb_cellcolor) {
                    format_set_pattern(f, LXW_PATTERN_SOLID);
                    format_set_bg_color(f, ToLxw(s.customcellcolor));
                }
                if (s.enb_fontcolor) format_set_font_color(f, ToLxw(s.customfontcolor));
                if (s.enb_fontbold) format_set_bold(f);
                if (s.enb_fontuline) format_set_underline(f, LXW_UNDERLINE_SINGLE);
                if (s.enb_fontitalic) format_set_italic(f);
                if (s.enb_fontustrike) format_set_font_strikeout(f);
                lxw_format_get_xf_index(f);
            }
            ById.insert(id, f);
        }
    }
    lxw_format* For(StyleId id) const { return id == EmptyStyleId ? nullptr : ById.value(id); }

private:
    QHash<StyleId, lxw_format*> ById;
};

// The cells' styles in the order they first appear, line by line.
std::vector<StyleId> StylesInOrder(ExportRows& rows) {
    std::vector<StyleId> order;
    QSet<StyleId> seen;
    for (int y = 0; y < rows.Rows(); ++y)
        for (int x = 0; x < rows.Columns(); ++x)
            if (const StyleId style = rows.Style(y, x); style != EmptyStyleId && !seen.contains(style)) {
                seen.insert(style);
                order.push_back(style);
            }
    return order;
}

// A run of cells on their way from the document (formatted on the calling thread) to
// libxlsxwriter (on a writing thread).
struct CellBatch {
    enum class Kind : std::uint8_t { Blank, Number, Text };
    struct Cell {
        std::int32_t Row, Column;
        Kind What;
        StyleId Style;
        double Number;      // Kind::Number
        std::uint32_t Text; // Kind::Text: offset of the NUL-terminated text in `Texts`
    };
    std::vector<Cell> Cells;
    std::string Texts;

    bool Full() const { return Cells.size() >= 16384 || Texts.size() >= (1u << 20); }
    void Clear() {
        Cells.clear();
        Texts.clear();
    }
};

// Writes the batches of a band of lines into a sheet on a thread of its own; the first cell
// libxlsxwriter refuses ends the writing.
class SheetWriter {
public:
    SheetWriter(lxw_worksheet* sheet, const FormatCache& formats) : Formats(formats), Sheet(sheet) {}
    ~SheetWriter() { Join(); }
    void Start() {
        Thread = std::thread([this] { Run(); });
    }
    void Join() {
        if (Thread.joinable()) Thread.join();
    }
    Handoff<CellBatch> Batches;
    QString Failure; // why writing stopped, or empty

private:
    void Run() {
        while (CellBatch* b = Batches.Next()) {
            for (const CellBatch::Cell& c : b->Cells) {
                lxw_format* format = Formats.For(c.Style);
                lxw_error e = LXW_NO_ERROR;
                const auto row = lxw_row_t(c.Row);
                const auto column = lxw_col_t(c.Column);
                if (c.What == CellBatch::Kind::Blank) {
                    if (format) e = worksheet_write_blank(Sheet, row, column, format);
                } else if (c.What == CellBatch::Kind::Number) {
                    e = worksheet_write_number(Sheet, row, column, c.Number, format);
                } else {
                    e = worksheet_write_string(Sheet, row, column, b->Texts.data() + c.Text, format);
                }
                if (e != LXW_NO_ERROR) {
                    Failure = QStringLiteral("the cell at column %1, line %2 cannot be written: %3")
                                  .arg(c.Column)
                                  .arg(c.Row)
                                  .arg(ErrorText(e));
                    Batches.Stop();
                    return;
                }
            }
            Batches.Release(b);
        }
    }

    const FormatCache& Formats;
    lxw_worksheet* Sheet;
    std::thread Thread;
};

bool IsHex(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The text as a workbook string: control characters that XML cannot carry (and the NUL that
// would end the library's C string) become "_xHHHH_", and an underscore that would start such
// an escape is itself escaped as "_x005F_", so that every reader gets the text back unchanged.
QString WorkbookText(const QString& text) {
    const auto needsEscape = [&](qsizetype i) {
        const QChar c = text[i];
        if (c.unicode() < 0x20) return c != u'\t' && c != u'\n' && c != u'\r';
        return c == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && IsHex(text[i + 2]) &&
               IsHex(text[i + 3]) && IsHex(text[i + 4]) && IsHex(text[i + 5]) && text[i + 6] == u'_';
    };
    qsizetype first = 0;
    while (first < text.size() && !needsEscape(first))
        ++first;
    if (first == text.size()) return text;
    QString out = text.left(first);
    for (qsizetype i = first; i < text.size(); ++i) {
        if (needsEscape(i))
            out += QStringLiteral("_x") +
                   QString::number(text[i].unicode(), 16).toUpper().rightJustified(4, u'0') + u'_';
        else
            out += text[i];
    }
    return out;
}

// The UTF-8 text as a workbook string in `out` (see above). Raises EExchangeError for a text
// longer than a cell holds.
void WorkbookText(std::string_view value, std::string& out, int x, int y) {
    const bool plain = std::none_of(value.begin(), value.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == '_';
    });
    if (plain && value.size() <= 32767) {
        out.assign(value);
        return;
    }
    const QString text = QString::fromUtf8(value.data(), qsizetype(value.size()));
    if (text.size() > 32767)
        throw EExchangeError(QStringLiteral("the cell at column %1, line %2 holds %3 characters, "
                                           "more than a workbook cell can hold (32,767)")
                                 .arg(x)
                                 .arg(y)
                                 .arg(text.size()));
    const QByteArray utf8 = WorkbookText(text).toUtf8();
    out.assign(utf8.constData(), size_t(utf8.size()));
}

// Has the sheet's rows deflated while they are written (see DeflatedRun.h). That takes the row
// stream of libxlsxwriter 1.1.4's constant-memory sheet: its `optimize_tmpfile`, which is also
// its `file` until the sheet is assembled, and which it reads back after a rewind and closes
// when it assembles the sheet. Other versions, or a sheet not in that state, keep their own.
bool DeflateRowsAhead(lxw_worksheet* sheet, DeflatedRun& run) {
#if LXW_VERSION_ID == 114
    if (!run.Stream() || !FastDeflateScope::Intercepting() || !sheet->optimize || !sheet->optimize_tmpfile ||
        sheet->file != sheet->optimize_tmpfile || std::ftell(sheet->optimize_tmpfile) != 0)
        return false;
    std::fclose(sheet->optimize_tmpfile);
    sheet->optimize_tmpfile = sheet->file = run.Stream();
    return true;
#else
    (void)sheet;
    (void)run;
    return false;
#endif
}

} // namespace

TypedNumberReader::TypedNumberReader()
    : Decimal(QLocale().decimalPoint()), Group(QLocale().groupSeparator()),
      DecimalUtf8(Decimal.toStdString()) {}

std::optional<double> TypedNumberReader::operator()(std::string_view text) const {
    // Most texts are no number, and show it by their first character after the blanks (a
    // space or a no-break space): a number starts with a sign, a digit or the decimal
    // separator.
    size_t i = 0;
    for (;;) {
        if (i < text.size() && text[i] == ' ') {
            ++i;
        } else if (i + 1 < text.size() && text[i] == '\xC2' && text[i + 1] == '\xA0') {
            i += 2;
        } else {
            break;
        }
    }
    if (i == text.size()) return std::nullopt;
    const char c = text[i];
    if (!(c >= '0' && c <= '9') && c != '+' && c != '-' &&
        text.substr(i, DecimalUtf8.size()) != DecimalUtf8)
        return std::nullopt;
    // The common number, a sign, digits and a decimal part, is read here; blanks, group
    // separators, exponents and percent signs are left to the full reader. Both round the same
    // digits correctly, so they give the same value.
    if (i == 0 && text.size() < 64) {
        char ascii[64];
        std::size_t n = 0, j = 0;
        const bool negative = c == '-';
        if (c == '+' || c == '-') ++j;
        const auto digits = [&] {
            const std::size_t from = j;
            for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j)
                ascii[n++] = text[j];
            return j > from;
        };
        if (digits()) {
            if (text.substr(j, DecimalUtf8.size()) == DecimalUtf8) {
                j += DecimalUtf8.size();
                ascii[n++] = '.';
                digits();
            }
            double value = 0;
            const auto [end, error] = std::from_chars(ascii, ascii + n, value);
            if (j == text.size() && error == std::errc() && end == ascii + n && std::isfinite(value))
                return negative ? -value : value;
        }
    }
    return (*this)(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

std::optional<double> TypedNumberReader::operator()(QStringView text) const {
    qsizetype from = 0, to = text.size();
    while (from < to && IsBlank(text[from])) ++from;
    while (to > from && IsBlank(text[to - 1])) --to;
    QStringView t = text.sliced(from, to - from);
    if (t.isEmpty()) return std::nullopt;
    const QString& decimal = Decimal;
    const QString& group = Group;
    std::string ascii;
    ascii.reserve(size_t(t.size()));
    qsizetype i = 0;
    if (t[i] == u'+' || t[i] == u'-') ascii += char(t[i++].unicode());
    bool percent = false;
    if (t.endsWith(u'%')) {
        percent = true;
        t.chop(1);
    }
    // Whole part, with group separators only between complete groups of three digits.
    int digits = 0;
    int groupDigits = -1; // digits since the last group separator, -1 before the first
    bool anyDigit = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.unicode() >= u'0' && c.unicode() <= u'9') {
            ascii += char(c.unicode());
            ++digits;
            if (groupDigits >= 0) ++groupDigits;
            anyDigit = true;
        } else if (!group.isEmpty() && t.sliced(i).startsWith(group) && digits > 0 &&
                   (groupDigits < 0 || groupDigits == 3) && (groupDigits >= 0 || digits <= 3)) {
            groupDigits = 0;
            i += group.size() - 1;
        } else {
            break;
        }
    }
    if (groupDigits >= 0 && groupDigits != 3) return std::nullopt;
    if (i < t.size() && t.sliced(i).startsWith(decimal)) {
        ascii += '.';
        i += decimal.size();
        for (; i < t.size() && t[i].unicode() >= u'0' && t[i].unicode() <= u'9'; ++i) {
            ascii += char(t[i].unicode());
            anyDigit = true;
        }
    }
    if (!anyDigit) return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ascii += char(t[i++].unicode());
        const qsizetype start = i;
        for (; i < t.size() && t[i].unicode() >= u'0' && t[i].unicode() <= u'9'; ++i)
            ascii += char(t[i].unicode());
        if (i == start) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    const double value = std::strtod(ascii.c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    return percent ? value / 100 : value;
}

namespace {

// A band of lines, [From, To), and the writer of its sheet.
struct Band {
    int From, To;
    SheetWriter* Writer;
};

// The export's cells in batches, with their values typed: blank (only a format), number or
// text. A batch for each band in turn, so that the bands' writers work side by side.
void FeedCells(ExportRows& rows, std::vector<Band> bands, const std::function<void(int)>& progress) {
    ExportProgress report(rows.Rows(), progress);
    const TypedNumberReader typedNumber;
    std::string text;
    int done = 0;
    for (bool more = true; more;) {
        more = false;
        for (Band& band : bands) {
            if (band.From >= band.To) continue;
            CellBatch* b = band.Writer->Batches.Acquire();
            b->Clear();
            while (band.From < band.To && !b->Full()) {
                const int y = band.From++;
                const ExportRows::Utf8Line& values = rows.Utf8Values(y);
                for (int x = 0; x < rows.Columns(); ++x) {
                    const std::string_view value = values.Cell(x);
                    const StyleId style = rows.Style(y, x);
                    CellBatch::Cell cell{y, x, CellBatch::Kind::Blank, style, 0, 0};
                    if (value.empty()) {
                        if (style == EmptyStyleId) continue;
                    } else if (const auto number = typedNumber(value)) {
                        cell.What = CellBatch::Kind::Number;
                        cell.Number = *number;
                    } else {
                        WorkbookText(value, text, x, y);
                        cell.What = CellBatch::Kind::Text;
                        cell.Text = std::uint32_t(b->Texts.size());
                        b->Texts.append(text);
                        b->Texts += '\0';
                    }
                    b->Cells.push_back(cell);
                }
                report.LineDone(done++);
            }
            band.Writer->Batches.Publish(b);
            more = more || band.From < band.To;
        }
    }
}

// Frees a workbook that is never written.
struct ScratchHandle {
    lxw_workbook* Book = nullptr;
    ~ScratchHandle() {
        if (Book) lxw_workbook_free(Book);
    }
};

// How many bands of lines a sheet of `cells` cells is written in, side by side: one below
// 32,768 cells, else `asked`, or one for each core (two to four) when `asked` is 0.
int BandCount(qint64 cells, int asked) {
    if (cells < (1 << 15)) return 1;
    if (asked > 0) return asked;
    return std::clamp(int(std::thread::hardware_concurrency()), 2, 4);
}

// A band after the first: the sheet of a scratch workbook, its rows deflated ahead, its formats
// and its writer (null when the band cannot be written this way).
struct ScratchBand {
    ScratchHandle Scratch;
    DeflatedRun Rows;
    lxw_worksheet* Sheet = nullptr;
    std::optional<FormatCache> Formats;
    std::optional<SheetWriter> Writer;

    ScratchBand(const QByteArray& name, lxw_workbook_options options, ExportRows& rows,
                const std::vector<StyleId>& styles) {
        Scratch.Book = workbook_new_opt(name.constData(), &options);
        Sheet = Scratch.Book ? workbook_add_worksheet(Scratch.Book, nullptr) : nullptr;
        if (!Sheet || !DeflateRowsAhead(Sheet, Rows)) return;
        Formats.emplace(Scratch.Book, rows, styles);
        Writer.emplace(Sheet, *Formats);
    }
};

} // namespace

void WriteWorkbook(const QString& path, ExportRows& rows,
                   const std::function<void(int)>& progress, int bands) {
    if (rows.Rows() > SheetMaxRows || rows.Columns() > SheetMaxColumns)
        throw EExchangeError(
            QStringLiteral("the document holds cells beyond line %1 or column %2, which a "
                           "workbook cannot hold")
                .arg(SheetMaxRows)
                .arg(SheetMaxColumns));
    const QFileInfo target(path);
    QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temporary.open())
        throw EExchangeError(QStringLiteral("%1 cannot be written: %2").arg(path, temporary.errorString()));
    temporary.close();
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());

    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        // Zip64 only where a sheet may pass 4 GB: older readers do not expect it.
        options.use_zip64 = qint64(rows.Rows()) * rows.Columns() > 20'000'000 ? LXW_TRUE : LXW_FALSE;
        // The parts are deflated at ISA-L's fastest level when the workbook is closed, but for
        // the sheet's rows, deflated on a thread of their own while they are written.
        const FastDeflateScope fastDeflate;
        const std::vector<StyleId> styles = StylesInOrder(rows);
        DeflatedRun rowsAhead;
        WorkbookHandle handle;
        handle.Book = workbook_new_opt(temporaryName.constData(), &options);
        if (!handle.Book) throw EExchangeError(QStringLiteral("%1 cannot be written").arg(path));
        lxw_worksheet* sheet = workbook_add_worksheet(handle.Book, nullptr);
        if (!sheet) throw std::bad_alloc();
        const bool ahead = DeflateRowsAhead(sheet, rowsAhead);
        const FormatCache formats(handle.Book, rows, styles);
        SheetWriter firstWriter(sheet, formats);
        // libxlsxwriter writes a sheet on one thread, and that is most of an export's time. A
        // large sheet's lines are cut into bands, and each band after the first is written, on
        // a thread of its own, into the sheet of a scratch workbook (never written itself)
        // given the same formats in the same order, so that its rows' XML is what the sheet's
        // own would be; their rows, deflated ahead, follow the first band's in the archive.
        std::vector<std::unique_ptr<ScratchBand>> scratches;
        const int bandCount = BandCount(qint64(rows.Rows()) * rows.Columns(), bands);
        if (ahead && rows.Rows() >= bandCount) {
            for (int i = 1; i < bandCount; ++i) {
                auto band = std::make_unique<ScratchBand>(temporaryName, options, rows, styles);
                if (!band->Writer) break;
                scratches.push_back(std::move(band));
            }
        }
        std::vector<Band> lines{{0, rows.Rows(), &firstWriter}};
        for (const auto& band : scratches) {
            const int from = int(qint64(rows.Rows()) * qint64(lines.size()) / qint64(scratches.size() + 1));
            lines.back().To = from;
            lines.push_back({from, rows.Rows(), &*band->Writer});
        }
        // This thread formats the cells; the writers hand them to libxlsxwriter.
        for (const Band& band : lines)
            band.Writer->Start();
        const auto endWriting = [&] {
            for (const Band& band : lines)
                band.Writer->Batches.Close();
            for (const Band& band : lines)
                band.Writer->Join();
        };
        try {
            FeedCells(rows, lines, progress);
        } catch (const HandoffStopped&) {
        } catch (...) {
            endWriting();
            throw;
        }
        endWriting();
        for (const Band& band : lines)
            if (!band.Writer->Failure.isEmpty()) throw EExchangeError(band.Writer->Failure);
        DeflatedRun* last = &rowsAhead;
        for (const auto& band : scratches) {
            lxw_worksheet* other = band->Sheet;
            // Its last line, which closing a workbook would write.
            lxw_worksheet_write_single_row(other);
            // The sheet's dimension spans every band.
            if (other->dim_rowmin != LXW_ROW_MAX) {
                sheet->dim_rowmin = std::min(sheet->dim_rowmin, other->dim_rowmin);
                sheet->dim_rowmax = std::max(sheet->dim_rowmax, other->dim_rowmax);
                sheet->dim_colmin = std::min(sheet->dim_colmin, other->dim_colmin);
                sheet->dim_colmax = std::max(sheet->dim_colmax, other->dim_colmax);
            }
            last->Follow(band->Rows);
            last = &band->Rows;
        }
        const lxw_error closed = workbook_close(handle.Book);
        handle.Book = nullptr;
        if (closed != LXW_NO_ERROR)
            throw EExchangeError(QStringLiteral("%1 could not be written: %2").arg(path, ErrorText(closed)));
        // Rows deflated ahead but not in the archive would leave a sheet without them.
        const auto lost = [](const DeflatedRun& run) {
            return (run.Written() > 0 || run.MarkerRead()) && !run.Placed();
        };
        if (ahead && (lost(rowsAhead) || std::any_of(scratches.begin(), scratches.end(),
                                                     [&](const auto& band) { return lost(band->Rows); })))
            throw EExchangeError(QStringLiteral("%1 could not be written: the sheet's rows did not reach it").arg(path));
    }
    QFile::setPermissions(temporary.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (std::rename(temporaryName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw EExchangeError(QStringLiteral("%1 could not be replaced").arg(path));
    temporary.setAutoRemove(false);
}

} // namespace tabrino
