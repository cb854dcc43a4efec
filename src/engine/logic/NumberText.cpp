#include "engine/logic/NumberText.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace tabrino {

namespace {

// Only the ASCII digits 0 to 9 count, so each one fits a single char of the digit strings.
constexpr bool IsDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The parts of a decimal number as met in a text, ready for std::from_chars.
struct DecimalParts {
    bool Negative = false;
    std::string Integer;  // digits before the separator
    std::string Fraction; // digits after it
    qint64 Exponent = 0;  // saturated far beyond any double's range
};

constexpr qint64 ExponentCap = 1'000'000;

// The value of the parts; beyond the range of double, an infinity (too large) or zero (too
// small), as std::from_chars leaves those to the caller.
double ToDouble(const DecimalParts& parts) {
    // Up to 15 digits are exact as an integer, and so is an integer times or divided by a power
    // of ten up to 1E22: one correctly rounded operation gives the correctly rounded value.
    constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // The power of ten applied to all digits read as one integer: "12.5e1" gives whole 125 and
    // scale 1 - 1 = 0, and "1.25" gives 125 and scale -2.
    const qint64 scale = parts.Exponent - qint64(parts.Fraction.size());
    // The fast path needs the whole digit string exact in qint64 and in a double (15 digits), and
    // a scale whose power is in the table.
    if (parts.Integer.size() + parts.Fraction.size() <= 15 && scale >= -22 && scale <= 22) {
        qint64 whole = 0;
        for (const char c : parts.Integer)
            whole = whole * 10 + (c - '0');
        for (const char c : parts.Fraction)
            whole = whole * 10 + (c - '0');
        const double magnitude =
            scale < 0 ? double(whole) / PowersOfTen[-scale] : double(whole) * PowersOfTen[scale];
        // Quotients (scale <= 0) are taken as they are; larger products fall through to the text
        // path below.
        if (scale <= 0 || magnitude < 9007199254740992.0) // 2^53: the product is exact below
            return parts.Negative ? -magnitude : magnitude;
    }
    std::string ascii;
    ascii.reserve(parts.Integer.size() + parts.Fraction.size() + 12);
    if (parts.Negative) ascii += '-';
    ascii += parts.Integer.empty() ? std::string("0") : parts.Integer;
    if (!parts.Fraction.empty()) {
        ascii += '.';
        ascii += parts.Fraction;
    }
    if (parts.Exponent != 0) {
        ascii += 'e';
        // The exponent is at most ExponentCap in size, so the 12 reserved bytes cover the sign,
        // point, 'e' and this number.
        ascii += std::to_string(parts.Exponent);
    }
    double value = 0;
    // std::from_chars rounds correctly and reports result_out_of_range for overflow and underflow
    // instead of giving a value.
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    (void)end;
    if (error == std::errc()) return value;
    // Out of range: decide by the decimal position of the first significant digit.
    qint64 leading = 0;
    // leading is the decimal exponent of the first nonzero digit: integer "00123" gives 5 - 2 - 1
    // = 2, and fraction "0045" gives -3.
    const std::size_t firstInteger = parts.Integer.find_first_not_of('0');
    if (firstInteger != std::string::npos) {
        leading = qint64(parts.Integer.size() - firstInteger) - 1;
    } else {
        const std::size_t firstFraction = parts.Fraction.find_first_not_of('0');
        // All digits are zero, so the value is a zero of the text's sign.
        if (firstFraction == std::string::npos) return parts.Negative ? -0.0 : 0.0;
        leading = -qint64(firstFraction) - 1;
    }
    const double sign = parts.Negative ? -1.0 : 1.0;
    // Reached only out of range, so a positive position means overflow: "9e999999" gives 0 +
    // 999999. Anything else underflows to a signed zero.
    return leading + parts.Exponent > 0 ? sign * std::numeric_limits<double>::infinity()
                                        : sign * 0.0;
}

// Only the space character is a blank; tabs and other white space stop the readers.
void SkipBlanks(QStringView text, qsizetype& i) {
    while (i < text.size() && text[i] == u' ')
        ++i;
}

// Takes at most one sign and leaves negative untouched when there is none, so callers start it
// false.
void ReadSign(QStringView text, qsizetype& i, bool& negative) {
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
}

void ReadDigits(QStringView text, qsizetype& i, std::string& digits) {
    while (i < text.size() && IsDigit(text[i]))
        digits += char(text[i++].unicode());
}

// Reads exponent digits at i, saturating. Returns false when there is no digit.
bool ReadExponent(QStringView text, qsizetype& i, qint64& exponent, std::string* digits) {
    bool negative = false;
    // The exponent has its own sign, independent of the mantissa's.
    ReadSign(text, i, negative);
    const qsizetype start = i;
    qint64 value = 0;
    while (i < text.size() && IsDigit(text[i])) {
        // The lenient reader collects exponent digits too, for its whole-number fallback.
        if (digits) *digits += char(text[i].unicode());
        // Once at ExponentCap, further digits keep it there, so twenty 9s read as 1000000.
        value = std::min(ExponentCap, value * 10 + (text[i].unicode() - u'0'));
        ++i;
    }
    exponent = negative ? -value : value;
    // A sign without digits ("1e+") fails, with i already past the sign.
    return i > start;
}

// A decimal number with `separator`: [blanks][sign]digits[sep digits][e[sign]digits][blanks].
std::optional<double> ReadStrict(QStringView text, QStringView separator) {
    DecimalParts parts;
    qsizetype i = 0;
    SkipBlanks(text, i);
    ReadSign(text, i, parts.Negative);
    ReadDigits(text, i, parts.Integer);
    // A one-character separator is compared directly and a longer one by prefix. An empty
    // separator matches nothing, and the text then can have no fraction.
    const bool atSeparator = separator.size() == 1
                                 ? i < text.size() && text[i] == separator[0]
                                 : !separator.isEmpty() && text.mid(i).startsWith(separator);
    if (atSeparator) {
        i += separator.size();
        ReadDigits(text, i, parts.Fraction);
    }
    // A lone sign or separator has no digits and is no number.
    if (parts.Integer.empty() && parts.Fraction.empty()) return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        // An 'e' must be followed by digits: "1e" is refused rather than read as 1.
        if (!ReadExponent(text, i, parts.Exponent, nullptr)) return std::nullopt;
    }
    SkipBlanks(text, i);
    // Any character left after the trailing blanks makes the whole text invalid.
    if (i != text.size()) return std::nullopt;
    const double value = ToDouble(parts);
    // An overflow to infinity is refused, while an underflow stays a signed zero.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// The innermost DecimalSeparatorScope's separator on this thread, or null outside any scope.
thread_local const QString* ScopedSeparator = nullptr;

} // namespace

EExpressionError::EExpressionError(const QString& message)
    : std::runtime_error(message.toStdString()) {}

DecimalSeparatorScope::DecimalSeparatorScope()
    : Separator(DecimalSeparator()), Previous(ScopedSeparator) {
    // Separator is filled before the pointer moves, so a nested scope copies its outer scope's
    // separator.
    ScopedSeparator = &Separator;
}

DecimalSeparatorScope::~DecimalSeparatorScope() {
    // Restores the outer scope; scopes have to end in the reverse order of their start.
    ScopedSeparator = Previous;
}

const QString& DecimalSeparator() {
    if (ScopedSeparator) return *ScopedSeparator;
    struct Cache {
        QLocale Locale;
        QString Separator;
        bool Valid = false;
    };
    // Each thread keeps its own cache, refreshed only when the default locale compares unequal to
    // the cached one. The returned reference stays valid until the next refresh on that thread.
    thread_local Cache cache;
    const QLocale current;
    if (!cache.Valid || !(cache.Locale == current)) {
        cache.Locale = current;
        cache.Separator = current.decimalPoint();
        cache.Valid = true;
    }
    return cache.Separator;
}

std::optional<double> TryReadNumber(QStringView text) {
    // Most numbers met are short whole numbers: read those directly.
    if (!text.isEmpty() && text.size() <= 15) {
        // The fast path takes up to 15 characters made of an optional '-' and digits, which fit
        // qint64 and a double exactly. "-42" gives -42 and "-0" gives -0.0. Blanks, a '+' or a
        // separator send the text on to ReadStrict.
        qint64 whole = 0;
        qsizetype i = text[0] == u'-' ? 1 : 0;
        // A lone "-" skips the fast path.
        if (i < text.size()) {
            for (; i < text.size() && IsDigit(text[i]); ++i)
                whole = whole * 10 + (text[i].unicode() - u'0');
            if (i == text.size()) return text[0] == u'-' ? -double(whole) : double(whole);
        }
    }
    qsizetype signs = 0;
    while (signs < text.size() && (text[signs] == u'+' || text[signs] == u'-'))
        ++signs;
    // No sign or one sign is left to ReadStrict's own ReadSign. A blank before the signs makes the
    // count 0, so " --5" is refused.
    if (signs < 2) return ReadStrict(text, DecimalSeparator());
    const qsizetype minus = text.first(signs).count(u'-');
    // "+-+-5" holds two '-', an even count, and folds to "5"; "--+-5" holds three and gives "-5".
    QString folded = minus % 2 ? QStringLiteral("-") : QString();
    folded += text.mid(signs);
    return ReadStrict(folded, DecimalSeparator());
}

double ReadNumber(QStringView text) {
    if (const auto value = TryReadNumber(text)) return *value;
    // The message quotes the whole text as given.
    throw EExpressionError(
        QStringLiteral("'%1' is not a valid floating point value").arg(text.toString()));
}

double ReadLenientNumber(QStringView text) {
    DecimalParts parts;
    std::string digits; // every digit met, for a text that is not a whole number
    qsizetype i = 0;
    SkipBlanks(text, i);
    ReadSign(text, i, parts.Negative);
    ReadDigits(text, i, parts.Integer);
    digits += parts.Integer;
    // Only '.' separates here, whatever the locale.
    if (i < text.size() && text[i] == u'.') {
        ++i;
        ReadDigits(text, i, parts.Fraction);
        digits += parts.Fraction;
    }
    const bool mantissa = !parts.Integer.empty() || !parts.Fraction.empty();
    bool exponentOk = true;
    // An 'e' counts only after mantissa digits; for "e5" nothing is read and the result is 0.
    if (mantissa && i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        // Exponent digits join the collected digits: "1e5x" falls back to 15.
        exponentOk = ReadExponent(text, i, parts.Exponent, &digits);
    }
    // When the whole text matched, a value beyond double's range gives an infinity rather than
    // nothing.
    if (mantissa && exponentOk && i == text.size()) return ToDouble(parts);
    if (digits.empty()) return 0;
    DecimalParts whole;
    // The fallback reads all collected digits as one whole number with no sign or scale: "-1.5e2x"
    // gives 152.
    whole.Integer = std::move(digits);
    return ToDouble(whole);
}

qint64 ReadLenientInteger(QStringView text) {
    constexpr quint64 Max = quint64(std::numeric_limits<qint64>::max());
    qsizetype i = 0;
    SkipBlanks(text, i);
    bool negative = false;
    ReadSign(text, i, negative);
    int base = 10;
    // A '$', 'x' or 'X' right after the sign, or "0x", switches to base 16.
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' &&
               (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    quint64 magnitude = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        // The first character that is no digit of the base ends the number.
        if (digit < 0) break;
        any = true;
        // Saturates at Max + 1, the magnitude of the qint64 minimum. For base 10 and digit 9 the
        // limit is (Max + 1 - 9) / 10 = 922337203685477579. So 922337203685477580 followed by 9
        // saturates, while followed by 8 it lands on Max + 1 exactly.
        magnitude = magnitude > (Max + 1 - quint64(digit)) / quint64(base)
                        ? Max + 1
                        : magnitude * quint64(base) + quint64(digit);
    }
    if (!any) return 0;
    // The sign applies only when the digits end the text; Max + 1 then gives the qint64 minimum.
    if (i == text.size() && negative)
        return magnitude > Max ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    // Unsigned reading, so Max + 1 is clamped to the qint64 maximum.
    return qint64(std::min(magnitude, Max));
}

QString FloatToStr(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0) return QStringLiteral("0");
    // Whole numbers of up to 15 digits are written as they are.
    if (std::abs(value) < 1e15 && value == std::trunc(value)) {
        // Digits are written backwards from the end of the buffer: at most 15 digits and a sign
        // fill 16 of its 17 places.
        char16_t text[17];
        char16_t* end = text + 17;
        char16_t* p = end;
        quint64 whole = quint64(std::abs(value));
        do {
            *--p = char16_t(u'0' + whole % 10);
            whole /= 10;
        } while (whole);
        if (value < 0) *--p = u'-';
        return QString(reinterpret_cast<const QChar*>(p), end - p);
    }
    // The digits and decimal exponent of the value rounded to 15 significant digits. The
    // shortest digits that read back as the value are those digits whenever there are at most
    // 15 of them (the value lies within half a unit of the last place of a double, far less
    // than half a unit of the 15th digit), and they are much quicker to find.
    char buffer[40];
    // Shortest round-trip digits in scientific form, such as "3.0000000000000004e-01" for 0.1 +
    // 0.2. One byte is kept free for the terminator that the parsing below relies on.
    auto written =
        std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific);
    *written.ptr = '\0';
    int shortestDigits = 0;
    for (const char* q = buffer; *q != 'e'; ++q)
        shortestDigits += *q >= '0' && *q <= '9';
    // More than 15 significant digits are rounded to 15, which is precision 14 after the point:
    // 0.1 + 0.2 then gives "3.00000000000000e-01".
    if (shortestDigits > 15) {
        written = std::to_chars(buffer, buffer + sizeof buffer - 1, value,
                                std::chars_format::scientific, 14);
        *written.ptr = '\0';
    }
    const char* p = buffer;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[20];
    int count = 0;
    // The first digit, the point if any, then the rest up to 'e'; shortest output has at most 17
    // digits.
    digits[count++] = *p++;
    if (*p == '.') ++p;
    while (*p != 'e')
        digits[count++] = *p++;
    // to_chars writes the exponent with a sign and at least two digits, as in "e-01", which atoi
    // reads as -1.
    const int exponent = std::atoi(p + 1);
    // Trailing zeros go, such as those of the rounded "3.00000000000000", but one digit is always
    // kept.
    while (count > 1 && digits[count - 1] == '0')
        --count;

    const QString& separator = DecimalSeparator();
    char16_t out[64];
    int n = 0;
    const auto put = [&out, &n](const char* from, int length) {
        for (int k = 0; k < length; ++k)
            out[n++] = char16_t(from[k]);
    };
    const auto putSeparator = [&] {
        for (const QChar c : separator)
            if (n < 40) out[n++] = c.unicode();
    };
    if (negative) out[n++] = u'-';
    // Fixed notation covers decimal exponents -4 to 14, and scientific notation everything else.
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            out[n++] = u'0';
            putSeparator();
            // Exponent -4 with digits "15" writes "0", the separator, three zeros and "15", giving
            // 0.00015.
            for (int k = 1; k < -exponent; ++k)
                out[n++] = u'0';
            put(digits, count);
        } else {
            // 123.45 has digits "12345" and exponent 2: three integer digits, the separator, then
            // "45".
            const int integerDigits = exponent + 1;
            put(digits, std::min(count, integerDigits));
            for (int k = count; k < integerDigits; ++k)
                out[n++] = u'0';
            if (count > integerDigits) {
                putSeparator();
                put(digits + integerDigits, count - integerDigits);
            }
        }
    } else {
        // Scientific form: 1.5e-7 gives "1.5E-7" and 1e15 gives "1E15", with no '+' and no leading
        // zeros in the exponent.
        out[n++] = char16_t(digits[0]);
        if (count > 1) {
            putSeparator();
            put(digits + 1, count - 1);
        }
        out[n++] = u'E';
        if (exponent < 0) out[n++] = u'-';
        char exponentText[8];
        const auto e = std::to_chars(exponentText, exponentText + sizeof exponentText,
                                     exponent < 0 ? -exponent : exponent);
        put(exponentText, int(e.ptr - exponentText));
    }
    return QString(reinterpret_cast<const QChar*>(out), n);
}

} // namespace tabrino
