#pragma once
// The text form of colours and integers used by the cell style code and the document file.
#include "base/Color.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace tabrino {

// A text that is no integer where one is required. Its message is the conversion error the user
// sees: "'<text>' is not a valid integer value".
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& text);
    QString Message() const { return QString::fromUtf8(what()); }
};

// Reads a 32-bit integer: decimal with an optional sign, or hexadecimal after "$" or "0x"
// (optionally signed; hexadecimal wraps to 32 bits as the colour values need). No blanks.
std::optional<qint32> ReadInteger(const QString& text);
// The same for 64 bits: hexadecimal up to 16 significant digits, wrapping to 64 bits; nothing for
// a decimal number outside the 64-bit range.
std::optional<qint64> ReadInteger64(const QString& text);
// As ReadInteger, raising EConvertError for a text that is no integer.
qint32 StrToInt(const QString& text);

// A colour's text: its name when the value has one, else "$" and 8 upper-case hex digits.
QString ColorToString(TColor color);
// A colour name (any letter case) or an integer as ReadInteger reads it; nothing otherwise.
std::optional<TColor> StringToColor(const QString& text);

// The 52 colour names in their fixed order with their values.
struct ColorName {
    const char* Name;
    TColor Value;
};
const ColorName* ColorNames(int* count);

} // namespace tabrino
