#pragma once
// The bytes of a document file as the reader takes them: in blocks, from an open file or from
// bytes already in memory, so that a large document never needs its whole file in memory next
// to the grid built from it.
#include <QByteArray>

#include <memory>

class QFile;

namespace tabrino {

class DocumentSource {
public:
    virtual ~DocumentSource() = default;
    // Bytes in memory (the fuzz target and tests read these).
    static std::unique_ptr<DocumentSource> FromBytes(QByteArray bytes);
    // An open file, read from its current position; the file must outlive the source.
    static std::unique_ptr<DocumentSource> FromFile(QFile& file);

    // Reads up to `max` bytes to `to`: the number read, 0 at the end, -1 after a read error (then
    // Failed()).
    virtual qint64 Read(char* to, qsizetype max) = 0;
    // Appends up to `max` bytes to `into`. False when nothing was appended: at the end, or after
    // a read error (then Failed()).
    bool ReadMore(QByteArray& into, qsizetype max);
    // The bytes still to come, as far as known (0 when unknown).
    virtual qint64 Remaining() const = 0;
    bool Failed() const { return ReadFailed; }

protected:
    bool ReadFailed = false;
};

} // namespace tabrino
