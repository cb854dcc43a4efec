#include "engine/NumberText.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace tabrino {

namespace {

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
        ascii += std::to_string(parts.Exponent);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    (void)end;
    if (error == std::errc()) return value;
    // Out of range: decide by the decimal position of the first significant digit.
    qint64 leading = 0;
    const std::size_t firstInteger = parts.Integer.find_first_not_of('0');
    if (firstInteger != std::string::npos) {
        // For Integer "00123" with Exponent 310, the first significant digit sits at 10^2, and 2 +
        // 310 > 0 gives infinity; for Fraction "0001" with Exponent -400, it sits at 10^-4, and
        // the sum gives zero.
        leading = qint64(parts.Integer.size() - firstInteger) - 1;
    } else {
        const std::size_t firstFraction = parts.Fraction.find_first_not_of('0');
        if (firstFraction == std::string::npos) return parts.Negative ? -0.0 : 0.0;
        leading = -qint64(firstFraction) - 1;
    }
    const double sign = parts.Negative ? -1.0 : 1.0;
    return leading + parts.Exponent > 0 ? sign * std::numeric_limits<double>::infinity()
                                        : sign * 0.0;
}

void SkipBlanks(QStringView text, qsizetype& i) {
    while (i < text.size() && text[i] == u' ')
        ++i;
}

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
    ReadSign(text, i, negative);
    const qsizetype start = i;
    qint64 value = 0;
    while (i < text.size() && IsDigit(text[i])) {
        if (digits) *digits += char(text[i].unicode());
        value = std::min(ExponentCap, value * 10 + (text[i].unicode() - u'0'));
        ++i;
    }
    exponent = negative ? -value : value;
    return i > start;
}

// A decimal number with `separator`: [blanks][sign]digits[sep digits][e[sign]digits][blanks].
std::optional<double> ReadStrict(QStringView text, QStringView separator) {
    DecimalParts parts;
    qsizetype i = 0;
    SkipBlanks(text, i);
    ReadSign(text, i, parts.Negative);
    ReadDigits(text, i, parts.Integer);
    // The separator may have more than one character, so the whole of it is matched; an empty one
    // leaves no fraction to read.
    if (!separator.isEmpty() && text.mid(i).startsWith(separator)) {
        i += separator.size();
        ReadDigits(text, i, parts.Fraction);
    }
    // A sign alone fails, while a number with digits on only one side of the separator passes.
    if (parts.Integer.empty() && parts.Fraction.empty()) return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        // An 'e' must be followed by digits, so "1e" and "1e+" fail.
        if (!ReadExponent(text, i, parts.Exponent, nullptr)) return std::nullopt;
    }
    SkipBlanks(text, i);
    if (i != text.size()) return std::nullopt;
    const double value = ToDouble(parts);
    // Overflow to infinity fails, while a result too small for double reads as zero.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace

EExpressionError::EExpressionError(const QString& message)
    : std::runtime_error(message.toStdString()) {}

const QString& DecimalSeparator() {
    struct Cache {
        QLocale Locale;
        QString Separator;
        bool Valid = false;
    };
    // There is one cache per thread, and the default locale is compared on every call, so a change
    // of locale is seen by the next call.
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
    qsizetype signs = 0;
    while (signs < text.size() && (text[signs] == u'+' || text[signs] == u'-'))
        ++signs;
    // A single sign goes to ReadStrict as it is; two or more collapse by the parity of minus
    // signs, so "--5" reads as 5 and "+-+5" as -5. Signs are counted only from the first
    // character, so " --5" fails.
    if (signs < 2) return ReadStrict(text, DecimalSeparator());
    const qsizetype minus = text.first(signs).count(u'-');
    QString folded = minus % 2 ? QStringLiteral("-") : QString();
    folded += text.mid(signs);
    return ReadStrict(folded, DecimalSeparator());
}

double ReadNumber(QStringView text) {
    if (const auto value = TryReadNumber(text)) return *value;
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
    // Only '.' is taken as the separator here, whatever the locale.
    if (i < text.size() && text[i] == u'.') {
        ++i;
        ReadDigits(text, i, parts.Fraction);
        digits += parts.Fraction;
    }
    const bool mantissa = !parts.Integer.empty() || !parts.Fraction.empty();
    bool exponentOk = true;
    if (mantissa && i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        exponentOk = ReadExponent(text, i, parts.Exponent, &digits);
    }
    // A text that is not a whole number yields every digit met, joined into an integer: "12a3"
    // gives 123, "1.5e2x" gives 152, and "-7x" gives 7 because the sign is dropped; a text without
    // digits gives 0.
    if (mantissa && exponentOk && i == text.size()) return ToDouble(parts);
    if (digits.empty()) return 0;
    DecimalParts whole;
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
    // A lone '$', 'x' or 'X' selects hexadecimal, as does "0x".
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
        if (digit < 0) break;
        any = true;
        // The magnitude saturates at Max + 1, one beyond the largest qint64, so the magnitude of
        // the smallest qint64 can still be held.
        magnitude = magnitude > (Max + 1 - quint64(digit)) / quint64(base)
                        ? Max + 1
                        : magnitude * quint64(base) + quint64(digit);
    }
    if (!any) return 0;
    // The sign counts only when reading stopped at the end of the text, so "-12a" and "-5 " give
    // 12 and 5; otherwise a saturated magnitude is clamped to Max.
    if (i == text.size() && negative)
        return magnitude > Max ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    return qint64(std::min(magnitude, Max));
}

QString FloatToStr(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Negative zero compares equal to zero and is also written as "0".
    if (value == 0) return QStringLiteral("0");
    // 15 significant digits, correctly rounded: "d.dddddddddddddde[+-]x".
    char buffer[40];
    // Precision 14 in scientific form gives 15 significant digits; one byte of the buffer is kept
    // for the terminator.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific, 14);
    (void)error;
    *end = '\0';
    const char* p = buffer;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::string digits(1, *p);
    p += 2; // the digit and the point
    while (*p != 'e')
        digits += *p++;
    const int exponent = std::atoi(p + 1);
    // Trailing zeros are cut, so 1234.5 leaves the digits "12345" with exponent 3.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const QString& separator = DecimalSeparator();
    QString out;
    if (negative) out += u'-';
    // Exponents -4 to 14 are written positionally: 1234.5 becomes "1234", separator, "5"; 0.00012
    // becomes "0", separator, "000", "12"; 1e14 becomes "1" and fourteen zeros. Outside that
    // range, 1e15 becomes "1E15".
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            out += u'0';
            out += separator;
            out += QString(-exponent - 1, u'0');
            out += QLatin1StringView(digits.data(), qsizetype(digits.size()));
        } else {
            const std::size_t integerDigits = std::size_t(exponent) + 1;
            if (digits.size() <= integerDigits) {
                out += QLatin1StringView(digits.data(), qsizetype(digits.size()));
                out += QString(qsizetype(integerDigits - digits.size()), u'0');
            } else {
                out += QLatin1StringView(digits.data(), qsizetype(integerDigits));
                out += separator;
                out += QLatin1StringView(digits.data() + integerDigits,
                                         qsizetype(digits.size() - integerDigits));
            }
        }
    } else {
        out += QLatin1Char(digits[0]);
        if (digits.size() > 1) {
            out += separator;
            out += QLatin1StringView(digits.data() + 1, qsizetype(digits.size() - 1));
        }
        out += u'E';
        out += QString::number(exponent);
    }
    return out;
}

} // namespace tabrino
