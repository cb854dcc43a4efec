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

    // Appends up to `max` bytes to `into`. False when nothing was appended: at the end, or after
    // a read error (then Failed()).
    virtual bool ReadMore(QByteArray& into, qsizetype max) = 0;
    // The bytes still to come, as far as known (0 when unknown).
    virtual qint64 Remaining() const = 0;
    bool Failed() const { return ReadFailed; }

protected:
    bool ReadFailed = false;
};

} // namespace tabrino
