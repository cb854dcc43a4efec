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

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values above
// U+10FFFF).
bool IsValidUtf8(const char* data, qsizetype size);
// The largest byte of well-formed UTF-8 bytes (0 when all are below 0x80 counts as ASCII), -1 when
// they are not well-formed: one pass for both questions.
int Utf8TopByte(const char* data, qsizetype size);

} // namespace tabrino
