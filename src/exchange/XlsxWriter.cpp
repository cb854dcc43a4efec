/*
 * Writes the export rows as a one-sheet workbook with libxlsxwriter in constant-memory mode, line
 * by line, into a temporary file beside the target that is then renamed over it. Each cell becomes
 * a blank (only when styled), a number when its text reads as one in the user's locale, or an
 * escaped string. FormatCache turns each style id into at most one library format, and
 * TypedNumberReader decides what counts as a number.
 */
#include "exchange/XlsxWriter.h"

#include "exchange/FastDeflate.h"
#include "exchange/WorkbookReader.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tabrino {

namespace {

constexpr lxw_color_t ToLxw(TColor c) {
    // Swaps the lowest and third bytes and drops the top one: 0x123456 becomes 0x563412.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\u00A0';
}

// Closes the workbook on every path; a workbook closed early writes nothing usable.
struct WorkbookHandle {
    lxw_workbook* Book = nullptr;
    // Book is set only while the workbook is open: the explicit close clears it, and on an
    // exception it is closed here.
    ~WorkbookHandle() {
        if (Book) workbook_close(Book);
    }
};

class FormatCache {
public:
    FormatCache(lxw_workbook* book, ExportRows& rows) : Book(book), Rows(rows) {}
    lxw_format* For(StyleId id) {
        // The empty style gets no format at all.
        if (id == EmptyStyleId) return nullptr;
        const auto found = ById.constFind(id);
        if (found != ById.cend()) return found.value();
        const TCellStyling& s = Rows.StyleOf(id);
        lxw_format* f = nullptr;
        // Only the six flags below are carried over. A style with none of them maps to null, and
        // that null is cached too, so each style id is examined once.
        if (s.enb_cellcolor || s.enb_fontcolor || s.enb_fontbold || s.enb_fontuline ||
            s.enb_fontitalic || s.enb_fontustrike) {
            f = workbook_add_format(Book);
            // A failed format allocation is treated as running out of memory.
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
        }
        ById.insert(id, f);
        return f;
    }

private:
    lxw_workbook* Book;
    ExportRows& Rows;
    QHash<StyleId, lxw_format*> ById;
};

bool IsHex(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The text as a workbook string: control characters that XML cannot carry (and the NUL that
// would end the library's C string) become "_xHHHH_", and an underscore that would start such
// an escape is itself escaped as "_x005F_", so that every reader gets the text back unchanged.
QString WorkbookText(const QString& text) {
    // An underscore needs escaping only when it opens a complete _xHHHH_ pattern; e.g. "_x0041_"
    // is written as "_x005F_x0041_" so a reader does not unescape it.
    const auto needsEscape = [&](qsizetype i) {
        const QChar c = text[i];
        // Control characters below 0x20 other than tab, LF and CR need escaping.
        if (c.unicode() < 0x20) return c != u'\t' && c != u'\n' && c != u'\r';
        return c == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && IsHex(text[i + 2]) &&
               IsHex(text[i + 3]) && IsHex(text[i + 4]) && IsHex(text[i + 5]) && text[i + 6] == u'_';
    };
    qsizetype first = 0;
    while (first < text.size() && !needsEscape(first))
        ++first;
    // A text needing no escape is returned as it is; otherwise the unchanged prefix is copied
    // once.
    if (first == text.size()) return text;
    QString out = text.left(first);
    for (qsizetype i = first; i < text.size(); ++i) {
        // E.g. the character 0x01 becomes "_x0001_".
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
    // A byte-level pre-check: any byte below 0x20 or any underscore sends the text through the
    // full escape, even when it turns out to need none.
    const bool plain = std::none_of(value.begin(), value.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == '_';
    });
    // At most 32767 bytes means at most that many UTF-16 units, so the byte count alone can pass a
    // text. Longer texts are decoded and counted in UTF-16 units.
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

QString ErrorText(lxw_error e) {
    return QString::fromLatin1(lxw_strerror(e));
}

} // namespace

// The default locale's separators are read once; the UTF-8 form of the decimal separator serves
// the byte-level pre-check.
TypedNumberReader::TypedNumberReader()
    : Decimal(QLocale().decimalPoint()), Group(QLocale().groupSeparator()),
      DecimalUtf8(Decimal.toStdString()) {}

std::optional<double> TypedNumberReader::operator()(std::string_view text) const {
    // Most texts are no number, and show it by their first character after the blanks (a
    // space or a no-break space): a number starts with a sign, a digit or the decimal
    // separator.
    size_t i = 0;
    // Skips leading spaces and UTF-8 no-break spaces (0xC2 0xA0).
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
    // A text that passes here is still parsed in full below; this only rejects early.
    if (!(c >= '0' && c <= '9') && c != '+' && c != '-' &&
        text.substr(i, DecimalUtf8.size()) != DecimalUtf8)
        return std::nullopt;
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
    // The sign is taken before the percent sign is cut, so "-5%" gives -0.05.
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
    // A group separator counts only after a digit: after a first group of one to three digits,
    // then only after exactly three. With a comma separator, "1,234,567" reads as 1234567, while
    // "1234,567" stops at the comma and is then refused as leftover text.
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
    // An incomplete last group refuses the text: "12,34" is no number.
    if (groupDigits >= 0 && groupDigits != 3) return std::nullopt;
    // Either side of the decimal separator may lack digits, so "5." and ".5" read, but "." alone
    // does not.
    if (i < t.size() && t.sliced(i).startsWith(decimal)) {
        ascii += '.';
        i += decimal.size();
        for (; i < t.size() && t[i].unicode() >= u'0' && t[i].unicode() <= u'9'; ++i) {
            ascii += char(t[i].unicode());
            anyDigit = true;
        }
    }
    if (!anyDigit) return std::nullopt;
    // An exponent needs at least one digit: "1e" is refused.
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ascii += char(t[i++].unicode());
        const qsizetype start = i;
        for (; i < t.size() && t[i].unicode() >= u'0' && t[i].unicode() <= u'9'; ++i)
            ascii += char(t[i].unicode());
        if (i == start) return std::nullopt;
    }
    // Any trailing text, such as "12 kg", makes the cell a string.
    if (i != t.size()) return std::nullopt;
    const double value = std::strtod(ascii.c_str(), nullptr);
    // An overflowing value such as "1e999" becomes infinite and is written as text instead.
    if (!std::isfinite(value)) return std::nullopt;
    return percent ? value / 100 : value;
}

void WriteWorkbook(const QString& path, ExportRows& rows,
                   const std::function<void(int)>& progress) {
    // Checked before any file is made, so an oversize document leaves the target untouched.
    if (rows.Rows() > SheetMaxRows || rows.Columns() > SheetMaxColumns)
        throw EExchangeError(
            QStringLiteral("the document holds cells beyond line %1 or column %2, which a "
                           "workbook cannot hold")
                .arg(SheetMaxRows)
                .arg(SheetMaxColumns));
    const QFileInfo target(path);
    // The temporary lies in the target's directory, so the rename at the end stays within one file
    // system.
    QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temporary.open())
        throw EExchangeError(QStringLiteral("%1 cannot be written: %2").arg(path, temporary.errorString()));
    // Opening only creates the file and reserves its name; the library writes to it by name.
    temporary.close();
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());

    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        // Zip64 only where a sheet may pass 4 GB: older readers do not expect it.
        options.use_zip64 = qint64(rows.Rows()) * rows.Columns() > 20'000'000 ? LXW_TRUE : LXW_FALSE;
        // The parts are deflated at ISA-L's fastest level when the workbook is closed.
        const FastDeflateScope fastDeflate;
        // On any exception below, the handle closes the workbook into the temporary, which is then
        // removed.
        WorkbookHandle handle;
        handle.Book = workbook_new_opt(temporaryName.constData(), &options);
        if (!handle.Book) throw EExchangeError(QStringLiteral("%1 cannot be written").arg(path));
        lxw_worksheet* sheet = workbook_add_worksheet(handle.Book, nullptr);
        if (!sheet) throw std::bad_alloc();
        FormatCache formats(handle.Book, rows);
        ExportProgress report(rows.Rows(), progress);
        const TypedNumberReader typedNumber;
        std::string text;
        for (int y = 0; y < rows.Rows(); ++y) {
            const ExportRows::Utf8Line& values = rows.Utf8Values(y);
            for (int x = 0; x < rows.Columns(); ++x) {
                const std::string_view value = values.Cell(x);
                lxw_format* format = formats.For(rows.Style(y, x));
                lxw_error e = LXW_NO_ERROR;
                if (value.empty()) {
                    // An empty cell is written only when it has a format, so unstyled empty cells
                    // stay out of the sheet.
                    if (format) e = worksheet_write_blank(sheet, lxw_row_t(y), lxw_col_t(x), format);
                } else if (const auto number = typedNumber(value)) {
                    e = worksheet_write_number(sheet, lxw_row_t(y), lxw_col_t(x), *number, format);
                } else {
                    // The escaped value lands in `text`, which is reused from cell to cell.
                    WorkbookText(value, text, x, y);
                    e = worksheet_write_string(sheet, lxw_row_t(y), lxw_col_t(x), text.c_str(), format);
                }
                if (e != LXW_NO_ERROR)
                    throw EExchangeError(QStringLiteral("the cell at column %1, line %2 cannot be "
                                                        "written: %3")
                                             .arg(x)
                                             .arg(y)
                                             .arg(ErrorText(e)));
            }
            report.LineDone(y);
        }
        // Only the explicit close returns the error. Clearing Book keeps the handle from closing
        // the workbook again.
        const lxw_error closed = workbook_close(handle.Book);
        handle.Book = nullptr;
        if (closed != LXW_NO_ERROR)
            throw EExchangeError(QStringLiteral("%1 could not be written: %2").arg(path, ErrorText(closed)));
    }
    // Gives group and others read access, since the temporary was created for its owner alone.
    QFile::setPermissions(temporary.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // On failure the temporary still removes itself when it goes out of scope.
    if (std::rename(temporaryName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw EExchangeError(QStringLiteral("%1 could not be replaced").arg(path));
    // After the rename, the temporary name no longer exists, so auto-removal is turned off.
    temporary.setAutoRemove(false);
}

} // namespace tabrino
