#pragma once
// The lines of a document file held as byte ranges of the file read in one go: a leading
// byte-order mark is skipped and lines end at CR, LF or CR LF. Lines are not checked for valid
// UTF-8 up front: Text() decodes with replacement characters, and a reader that needs valid bytes
// checks them where it looks at them anyway.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <deque>
#include <vector>

namespace tabrino {

class DocumentLines {
public:
    explicit DocumentLines(QByteArray bytes);

    qsizetype Count() const { return qsizetype(Spans.size()); }
    QByteArrayView Line(qsizetype i) const {
        return {Spans[size_t(i)].Data, Spans[size_t(i)].Size};
    }
    QString Text(qsizetype i) const { return QString::fromUtf8(Line(i)); }
    bool Contains(qsizetype i, const char* word) const;

    // Deciphers every line from `first` on with the document key, each as its own text (a line
    // that is not hexadecimal becomes empty).
    void DecipherFrom(qsizetype first, qint32 key);

private:
    struct Span {
        const char* Data;
        qsizetype Size;
    };
    QByteArray Bytes;
    QByteArray Deciphered;
    std::deque<QByteArray> Earlier; // deciphered buffers that earlier lines may still point into
    std::vector<Span> Spans;
};

// The length of the well-formed UTF-8 sequence that starts at `p` (its lead byte 0x80 or above),
// `avail` bytes being readable from `p`; 0 when it is malformed, overlong, a surrogate, beyond
// U+10FFFF or cut short.
inline size_t Utf8SequenceLength(const unsigned char* p, size_t avail) {
    const unsigned char b = p[0];
    size_t more;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        more = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        more = 2;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        more = 3;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (avail <= more) return 0;
    if (p[1] < lo || p[1] > hi) return 0;
    for (size_t k = 2; k <= more; ++k)
        if ((p[k] & 0xC0) != 0x80) return 0;
    return more + 1;
}

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values above
// U+10FFFF).
bool IsValidUtf8(const char* data, qsizetype size);
// The largest byte of well-formed UTF-8 bytes (0 when all are below 0x80 counts as ASCII), -1 when
// they are not well-formed: one pass for both questions.
int Utf8TopByte(const char* data, qsizetype size);

} // namespace tabrino
