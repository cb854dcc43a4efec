#include "exchange/CellValueText.h"

#include "engine/logic/NumberText.h"

#include <QDateTime>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

namespace tabrino {

namespace {

// The locale's short date format with a four-digit year: a two-digit year would lose the
// century of the value.
QString ShortDateFormat(const QLocale& locale) {
    QString f = locale.dateFormat(QLocale::ShortFormat);
    if (!f.contains(QLatin1StringView("yyyy"))) f.replace(QLatin1StringView("yy"), QLatin1StringView("yyyy"));
    return f;
}

// The locale's long time format without its time zone.
QString LongTimeFormat(const QLocale& locale) {
    QString f = locale.timeFormat(QLocale::LongFormat);
    f.remove(u't');
    return f.trimmed();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void AppendQString(const QString& text, std::string& out) {
    const QByteArray utf8 = text.toUtf8();
    out.append(utf8.constData(), size_t(utf8.size()));
}

} // namespace

CellValueText::CellValueText(bool date1904)
    : Date1904(date1904), Locale(), DateFormat(ShortDateFormat(Locale)),
      TimeFormat(LongTimeFormat(Locale)) {
    const QByteArray sep = DecimalSeparator().toUtf8();
    Separator.assign(sep.constData(), size_t(sep.size()));
}

bool CellValueText::AppendNumber(std::string_view stored, std::string& out) const {
    // Most stored numbers already are their general form: up to 15 significant digits, no
    // exponent, no leading or trailing zeros, and at least 0.0001. Those are copied with the
    // locale's separator; the rest go through the general format.
    std::string_view s = stored;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) s.remove_prefix(1);
    const size_t point = s.find('.');
    const std::string_view whole = s.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    const bool digitsOnly =
        !whole.empty() && std::all_of(whole.begin(), whole.end(), IsDigit) &&
        std::all_of(fraction.begin(), fraction.end(), IsDigit) &&
        (point == std::string_view::npos || !fraction.empty());
    if (digitsOnly) {
        const bool zeroWhole = whole == "0";
        const size_t leadingFractionZeros =
            zeroWhole ? std::min(fraction.find_first_not_of('0'), fraction.size()) : 0;
        const size_t significant =
            (zeroWhole ? 0 : whole.size()) + fraction.size() - leadingFractionZeros;
        const bool plain = (whole[0] != '0' || (zeroWhole && !fraction.empty())) &&
                           (fraction.empty() || fraction.back() != '0') && significant <= 15 &&
                           significant > 0 && leadingFractionZeros <= 3;
        if (plain) {
            if (negative) out += '-';
            out.append(whole);
            if (!fraction.empty()) {
                out += Separator;
                out.append(fraction);
            }
            return true;
        }
    }
    std::string_view t = stored;
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    while (!t.empty() && (t.front() == ' ')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ')) t.remove_suffix(1);
    double value = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
    AppendQString(FloatToStr(value), out);
    return true;
}

bool CellValueText::AppendDate(double serial, std::string& out) const {
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466) return false;
    // Whole seconds, rounded; a time that rounds up to midnight belongs to the next day.
    qint64 seconds = std::llround(serial * 86400.0);
    const qint64 wholeDays = seconds / 86400;
    qint64 days = wholeDays;
    seconds %= 86400;
    // Dates without a time repeat over a sheet's lines: each day is formatted once.
    const bool wholeDay = seconds == 0;
    DayText* slot = nullptr;
    if (wholeDay) {
        for (size_t probe = 0; probe < 8; ++probe) {
            DayText& d = DayTexts[(size_t(wholeDays) + probe) % DayTexts.size()];
            if (d.Day == wholeDays) {
                out.append(d.Text, d.Size);
                return true;
            }
            if (d.Day < 0) {
                slot = &d;
                break;
            }
        }
    }
    const size_t start = out.size();
    QDate date;
    if (Date1904) {
        date = QDate(1904, 1, 1).addDays(days);
    } else {
        // Day 60 is the 29th of February 1900 that never was; the days before it are one day
        // later than their count from 1899-12-30 says.
        if (days < 60) ++days;
        date = QDate(1899, 12, 30).addDays(days);
    }
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    QString text;
    if (wholeDays != 0 || seconds == 0) text = Locale.toString(date, DateFormat);
    if (seconds != 0) {
        if (!text.isEmpty()) text += u' ';
        text += Locale.toString(time, TimeFormat);
    }
    AppendQString(text, out);
    if (slot && out.size() - start <= sizeof(slot->Text)) {
        slot->Day = wholeDays;
        slot->Size = std::uint8_t(out.size() - start);
        std::memcpy(slot->Text, out.data() + start, slot->Size);
    }
    return true;
}

bool CellValueText::AppendIsoDate(std::string_view iso, std::string& out) const {
    const QString text = QString::fromUtf8(iso.data(), qsizetype(iso.size()));
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
        const QTime t = QTime::fromString(text, Qt::ISODateWithMs);
        if (!d.isValid() && t.isValid()) dt = QDateTime(QDate(1899, 12, 30), t);
    }
    if (!dt.isValid()) return false;
    const QDate base = Date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    qint64 days = base.daysTo(dt.date());
    if (!Date1904 && days < 61 && days > 0) --days; // back to the spreadsheet's count
    return AppendDate(double(days) + dt.time().msecsSinceStartOfDay() / 86400000.0, out);
}

void DecodeEscapes(std::string& text) {
    if (text.find("_x") == std::string::npos) return;
    const QString in = QString::fromUtf8(text.data(), qsizetype(text.size()));
    QString result;
    result.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == u'_' && i + 6 < in.size() && in[i + 1] == u'x' && in[i + 6] == u'_') {
            const QStringView hex = QStringView(in).sliced(i + 2, 4);
            if (std::all_of(hex.begin(), hex.end(), [](QChar h) { return h.unicode() < 128 && std::isxdigit(h.unicode()); })) {
                result += QChar(char16_t(hex.toUInt(nullptr, 16)));
                i += 6;
                continue;
            }
        }
        result += in[i];
    }
    // A lone surrogate has no UTF-8 form; QString::toUtf8 writes a replacement character.
    const QByteArray utf8 = result.toUtf8();
    text.assign(utf8.constData(), size_t(utf8.size()));
}

} // namespace tabrino
