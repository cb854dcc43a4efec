#pragma once
// The document cipher: a 16-bit running state that starts at the low 16 bits of the key for every
// text and advances with each cipher byte, in both directions. Cipher text is upper-case
// hexadecimal, two digits per byte of the text's UTF-8 form.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tabrino {

// The key of a password (Mgr::PassToEncrPass).
qint32 DocumentKey(const QString& password);

// Appends the cipher text of the bytes `plain` to `out`.
void EncipherBytes(QByteArrayView plain, qint32 key, QByteArray& out);
// The bytes of a cipher text: upper-cased, read as pairs of hexadecimal digits from the start (a
// last single digit is ignored). Nothing when a pair is not hexadecimal.
std::optional<QByteArray> DecipherBytes(QByteArrayView hex, qint32 key);

QString EncipherText(const QString& text, qint32 key);
// The empty text for a cipher text that is not hexadecimal.
QString DecipherText(const QString& hex, qint32 key);

} // namespace tabrino
