/*
 * Implements the document cipher. A password is folded into a 32-bit key, and each text is
 * enciphered to hexadecimal or back through a 16-bit state that every cipher byte advances.
 */
#include "engine/file/DocumentCipher.h"

#include "engine/grid/Mgr.h"

namespace tabrino {

namespace {

constexpr quint32 Multiplier = 0xC048;
constexpr quint32 Increment = 0x9E2B;

quint16 Advance(quint16 s, quint8 c) {
    return static_cast<quint16>((quint32(s) + c) * Multiplier + Increment);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

qint32 DocumentKey(const QString& password) {
    if (password.isEmpty()) return 1;
    // Arithmetic modulo 2^32 gives the same low 32 bits as the wrapping signed sum.
    quint32 k = 1;
    for (QChar u : password) {
        const qint32 signedK = static_cast<qint32>(k);
        int digits = signedK < 0 ? 1 : 0;
        // The negation is done in 64 bits, so the most negative 32-bit value does not overflow.
        quint64 magnitude = signedK < 0 ? quint64(-qint64(signedK)) : quint64(signedK);
        do {
            ++digits;
            magnitude /= 10;
        } while (magnitude);
        quint64 power = 1;
        for (int i = 0; i < digits; ++i)
            power *= 10;
        k = k * static_cast<quint32>(power) + u.unicode();
    }
    return static_cast<qint32>(k);
}

void EncipherBytes(QByteArrayView plain, qint32 key, QByteArray& out) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    quint16 s = static_cast<quint16>(key);
    const qsizetype start = out.size();
    out.resize(start + plain.size() * 2);
    char* o = out.data() + start;
    for (char ch : plain) {
        // The text byte is XORed with the state's high byte, and the state then advances with the
        // cipher byte, not the text byte. Deciphering therefore advances with the very byte it
        // reads and stays in step.
        const auto c = static_cast<quint8>(static_cast<quint8>(ch) ^ (s >> 8));
        s = Advance(s, c);
        *o++ = Digits[c >> 4];
        *o++ = Digits[c & 0xF];
    }
}

std::optional<QByteArray> DecipherBytes(QByteArrayView hex, qint32 key) {
    quint16 s = static_cast<quint16>(key);
    QByteArray plain;
    // An odd last digit rounds the size down and is never read, because the loop needs a whole
    // pair.
    plain.resize(hex.size() / 2);
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = HexValue(hex[i]);
        const int lo = HexValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        const auto c = static_cast<quint8>(hi * 16 + lo);
        plain[i / 2] = static_cast<char>(c ^ (s >> 8));
        s = Advance(s, c);
    }
    return plain;
}

QString EncipherText(const QString& text, qint32 key) {
    QByteArray out;
    EncipherBytes(text.toUtf8(), key, out);
    return QString::fromLatin1(out);
}

QString DecipherText(const QString& hex, qint32 key) {
    // Only ASCII hexadecimal digits are valid; anything else makes the text invalid.
    for (QChar c : hex)
        if (c.unicode() > 0x7F) return {};
    // This runs only after the check above, so toLatin1 sees nothing but ASCII and cannot turn
    // other characters into bytes.
    const auto plain = DecipherBytes(hex.toLatin1(), key);
    return plain ? QString::fromUtf8(*plain) : QString();
}

qint32 Mgr::PassToEncrPass(const QString& password) {
    return DocumentKey(password);
}

QString Mgr::EncrWithSettings(const QString& text) {
    return EncipherText(text, DocumentKey(Doc().DocumentPassword));
}

} // namespace tabrino
