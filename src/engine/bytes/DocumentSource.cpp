/*
 * Puts two sources behind the DocumentSource interface. BytesSource owns a QByteArray and hands it
 * out through a read cursor. FileSource forwards reads to a borrowed QFile and remembers the first
 * read error. ReadMore grows the caller's buffer by `max`, lets the virtual Read fill the new
 * room, and then shrinks the buffer to what was actually read, so a short read, the end or an
 * error leaves no unfilled tail.
 */
#include "engine/bytes/DocumentSource.h"

#include <QFile>

#include <cstring>

namespace tabrino {

namespace {

class BytesSource final : public DocumentSource {
public:
    explicit BytesSource(QByteArray bytes) : Bytes(std::move(bytes)) {}
    qint64 Read(char* to, qsizetype max) override {
        // At the end Bytes.size() - At is 0, and a non-positive `max` also gives n <= 0; both
        // return 0 before any copy.
        const qsizetype n = std::min(max, Bytes.size() - At);
        if (n <= 0) return 0;
        std::memcpy(to, Bytes.constData() + At, size_t(n));
        At += n;
        return n;
    }
    qint64 Remaining() const override { return Bytes.size() - At; }

private:
    QByteArray Bytes;
    qsizetype At = 0;
};

class FileSource final : public DocumentSource {
public:
    explicit FileSource(QFile& file) : File(file) {}
    qint64 Read(char* to, qsizetype max) override {
        if (ReadFailed) return -1;
        if (max <= 0) return 0;
        const qint64 n = File.read(to, max);
        // Once set, ReadFailed makes every later Read return -1 without touching the file again,
        // so Failed() stays true.
        if (n < 0) ReadFailed = true;
        return n;
    }
    qint64 Remaining() const override {
        const qint64 left = File.size() - File.pos();
        return left > 0 ? left : 0;
    }

private:
    QFile& File;
};

} // namespace

bool DocumentSource::ReadMore(QByteArray& into, qsizetype max) {
    if (max <= 0) return false;
    const qsizetype at = into.size();
    into.resize(at + max);
    const qint64 n = Read(into.data() + at, max);
    // A -1 from Read counts as 0 bytes, so `into` returns to its old size.
    into.resize(at + std::max<qint64>(n, 0));
    return n > 0;
}

std::unique_ptr<DocumentSource> DocumentSource::FromBytes(QByteArray bytes) {
    return std::make_unique<BytesSource>(std::move(bytes));
}

std::unique_ptr<DocumentSource> DocumentSource::FromFile(QFile& file) {
    return std::make_unique<FileSource>(file);
}

} // namespace tabrino
