#pragma once
// Number texts of the logic codes: the strict reader of the evaluator, the lenient reader of cell
// values, the integer reader of "=trim" and the general number format. Decimal separators follow
// the current locale (QLocale()).
#include <QString>
#include <QStringView>

#include <optional>
#include <stdexcept>

namespace tabrino {

// A text that is no number, or an arithmetic operation without a finite result. The logic codes
// turn it into 0 or an unreadable coordinate; the message is for diagnostics only.
class EExpressionError : public std::runtime_error {
public:
    explicit EExpressionError(const QString& message);
};

// The characters a number is made of for the evaluator: the digits 0 to 9, "." and ",".
constexpr bool IsNumberChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || u == u'.' || u == u',';
}

// The current locale's decimal separator.
const QString& DecimalSeparator();

// Holds the current locale's decimal separator for its lifetime on this thread, so that the many
// number texts of one evaluation (or one sort) skip the locale look-up. The default locale must
// not change meanwhile. Scopes may nest.
class DecimalSeparatorScope {
public:
    DecimalSeparatorScope();
    ~DecimalSeparatorScope();
    DecimalSeparatorScope(const DecimalSeparatorScope&) = delete;
    DecimalSeparatorScope& operator=(const DecimalSeparatorScope&) = delete;

private:
    QString Separator;
    const QString* Previous;
};

// The evaluator's number reader. Two or more "+" and "-" at the start fold into one "-" (an odd
// number of "-") or none; then a decimal number with the locale's separator and an optional
// exponent ("e" or "E", optional sign, digits), with blanks allowed around it. Nothing for any
// other text, for a text of signs only and for a value beyond the range of double.
std::optional<double> TryReadNumber(QStringView text);
// As TryReadNumber, raising EExpressionError instead of giving nothing.
double ReadNumber(QStringView text);

// The lenient reader of cell values: blanks, an optional sign, digits, optionally "." and
// digits, optionally an exponent. When the whole text is such a number, its value; otherwise the
// digits met before the first character that does not fit, read as one whole number ("12.5x"
// gives 125, "-3x" gives 3); 0 for a text without digits. Values beyond double are infinite.
double ReadLenientNumber(QStringView text);

// The integer reader of "=trim": blanks, an optional sign, decimal digits or hexadecimal ones
// after "$", "x", "X" or "0x". When the text ends after the digits, the signed value; when
// anything follows, the digits read so far without the sign; 0 without digits. Saturates at the
// 64-bit limits.
qint64 ReadLenientInteger(QStringView text);

// The general number format: at most 15 significant digits without trailing zeros, fixed for
// values from 0.0001 up to 15 integer digits and "1.5E-7" / "1E15" style otherwise, with the
// locale's decimal separator; "NAN", "INF" and "-INF" for the values that are no number.
QString FloatToStr(double value);

} // namespace tabrino
