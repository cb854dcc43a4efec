/*
 * Converts between colour values and their text, and reads integer texts. In both directions, a
 * colour is first looked up in the fixed table of 52 names. Otherwise it is written as "$" and 8
 * hex digits and read back as an integer. The integer readers share ParseIntegerText, which splits
 * off the sign and any hex prefix and checks the size limits. ReadInteger and ReadInteger64 then
 * apply the 32-bit or 64-bit range rules and the wrapping of hexadecimal values.
 */
#include "engine/grid/ColorText.h"

#include <array>

namespace tabrino {

namespace {

// A system colour has its high byte set and its index in the low bits, e.g. SystemColor(5) is
// 0xFF000005.
constexpr TColor SystemColor(int index) {
    return static_cast<TColor>(0xFF000000u | static_cast<unsigned>(index));
}

// ColorToString returns the first entry whose value matches, so where two entries share a value,
// the earlier name is the one written.
constexpr std::array<ColorName, 52> kColorNames{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clNone", clNone},
    {"clDefault", clDefault},
    {"clScrollBar", SystemColor(0)},
    {"clBackground", SystemColor(1)},
    {"clActiveCaption", SystemColor(2)},
    {"clInactiveCaption", SystemColor(3)},
    {"clMenu", SystemColor(4)},
    {"clWindow", SystemColor(5)},
    {"clWindowFrame", SystemColor(6)},
    {"clMenuText", SystemColor(7)},
    {"clWindowText", SystemColor(8)},
    {"clCaptionText", SystemColor(9)},
    {"clActiveBorder", SystemColor(10)},
    {"clInactiveBorder", SystemColor(11)},
    {"clAppWorkSpace", SystemColor(12)},
    {"clHighlight", SystemColor(13)},
    {"clHighlightText", SystemColor(14)},
    {"clBtnFace", SystemColor(15)},
    {"clBtnShadow", SystemColor(16)},
    {"clGrayText", SystemColor(17)},
    {"clBtnText", SystemColor(18)},
    {"clInactiveCaptionText", SystemColor(19)},
    {"clBtnHighlight", SystemColor(20)},
    {"cl3DDkShadow", SystemColor(21)},
    {"cl3DLight", SystemColor(22)},
    {"clInfoText", SystemColor(23)},
    {"clInfoBk", SystemColor(24)},
    {"clHotLight", SystemColor(26)},
    {"clGradientActiveCaption", SystemColor(27)},
    {"clGradientInactiveCaption", SystemColor(28)},
    {"clMenuHighlight", SystemColor(29)},
    {"clMenuBar", SystemColor(30)},
}};

// Returns -1 for any character that is no hex digit, which makes the caller reject the whole text.
int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

} // namespace

EConvertError::EConvertError(const QString& text)
    : std::runtime_error(
          QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString()) {}

namespace {

// An integer text taken apart: decimal with an optional sign, or hexadecimal after "$" or "0x"
// (optionally signed). Nothing when the text is no such number, when a hexadecimal number has
// more than `hexDigits` significant digits, or a decimal one a magnitude above `decimalLimit`.
struct IntegerText {
    quint64 Magnitude = 0;
    bool Negative = false;
    bool Hex = false;
};

std::optional<IntegerText> ParseIntegerText(const QString& text, int hexDigits,
                                            quint64 decimalLimit) {
    IntegerText r;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // The sign comes before any prefix, so "-$FF" and "+0x10" are read, but "$-FF" is not.
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        r.Negative = text[i] == u'-';
        ++i;
    }
    if (i < n && text[i] == u'$') {
        r.Hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        r.Hex = true;
        i += 2;
    }
    // A sign or prefix with no digits after it, as in "-" or "$", is no number.
    if (i >= n) return std::nullopt;
    if (r.Hex) {
        // Leading zeros may make a longer text.
        while (n - i > hexDigits && text[i] == u'0')
            ++i;
        if (n - i > hexDigits) return std::nullopt;
        for (; i < n; ++i) {
            const int d = HexDigit(text[i]);
            if (d < 0) return std::nullopt;
            r.Magnitude = r.Magnitude * 16 + static_cast<quint64>(d);
        }
        return r;
    }
    for (; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < '0' || u > '9') return std::nullopt;
        const quint64 d = u - '0';
        // Rejects before multiplying so that Magnitude * 10 + d never passes decimalLimit. With
        // 2147483648 as the limit, the last digit 8 after 214748364 passes, while 9 fails, since
        // (2147483648 - 9) / 10 is 214748363.
        if (r.Magnitude > (decimalLimit - d) / 10) return std::nullopt;
        r.Magnitude = r.Magnitude * 10 + d;
    }
    return r;
}

} // namespace

std::optional<qint32> ReadInteger(const QString& text) {
    // The limit 2^31 lets "-2147483648" through; a positive value that large is then refused
    // below.
    const auto p = ParseIntegerText(text, 8, 0x80000000ull);
    if (!p) return std::nullopt;
    if (p->Hex) {
        // Hexadecimal wraps to 32 bits, as colour values need.
        const auto bits = static_cast<quint32>(p->Magnitude);
        // "$FFFFFFFF" gives -1, and "-$1" also gives -1, because 0 - 1 wraps to 0xFFFFFFFF.
        return static_cast<qint32>(p->Negative ? 0u - bits : bits);
    }
    if (!p->Negative && p->Magnitude > 0x7FFFFFFFull) return std::nullopt;
    return static_cast<qint32>(p->Negative ? -static_cast<qint64>(p->Magnitude)
                                           : static_cast<qint64>(p->Magnitude));
}

std::optional<qint64> ReadInteger64(const QString& text) {
    constexpr quint64 limit = 0x8000000000000000ull;
    const auto p = ParseIntegerText(text, 16, limit);
    if (!p) return std::nullopt;
    // A decimal magnitude of 2^63 fits only as a negative number.
    if (!p->Hex && !p->Negative && p->Magnitude == limit) return std::nullopt;
    return static_cast<qint64>(p->Negative ? 0u - p->Magnitude : p->Magnitude);
}

qint32 StrToInt(const QString& text) {
    if (auto v = ReadInteger(text)) return *v;
    throw EConvertError(text);
}

QString ColorToString(TColor color) {
    for (const auto& entry : kColorNames)
        if (entry.Value == color) return QString::fromLatin1(entry.Name);
    // A colour with no name, such as 0x00123456, becomes "$00123456".
    return QStringLiteral("$%1")
        .arg(static_cast<quint32>(color), 8, 16, QLatin1Char('0'))
        .toUpper();
}

std::optional<TColor> StringToColor(const QString& text) {
    // Only a text of at least 3 characters starting with "cl" in any case is looked up by name. An
    // unknown name falls through to ReadInteger, which refuses it.
    if (text.size() >= 3 && text.startsWith(QLatin1String("cl"), Qt::CaseInsensitive)) {
        for (const auto& entry : kColorNames)
            if (text.compare(QLatin1String(entry.Name), Qt::CaseInsensitive) == 0)
                return entry.Value;
    }
    return ReadInteger(text);
}

const ColorName* ColorNames(int* count) {
    // The count may be skipped by passing a null pointer.
    if (count) *count = static_cast<int>(kColorNames.size());
    return kColorNames.data();
}

} // namespace tabrino
