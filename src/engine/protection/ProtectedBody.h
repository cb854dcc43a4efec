#pragma once
// Reading the protected lines of a document: the chunk lines decoded from base64 (which needs no
// key, so it can run ahead while the key is being derived) and the secret stream deciphered from
// them.
#include "engine/protection/DocumentProtection.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace tabrino {

// The chunk lines that follow the protection line, each decoded from base64. It can decode ahead
// on a thread of its own (StartAhead) while the caller derives the key on another, up to a
// budget of bytes; StopAhead ends that and the decoded chunks are then taken first.
class ProtectedChunkReader {
public:
    // The longest chunk a line may hold, and so the longest line.
    static constexpr qsizetype MaxCipherBytes = (qsizetype(1) << 20) + 17;

    enum class Next {
        Chunk,      // `cipher` holds the next line's bytes (empty for an empty line)
        End,        // no more lines
        Damaged,    // a line that is no base64 or too long to be a chunk
        Unreadable, // the file could not be read
    };

    // `raw` gives the bytes after `pending`, which follows the protection line's end.
    ProtectedChunkReader(std::unique_ptr<DocumentSource> raw, QByteArray pending);
    ~ProtectedChunkReader();
    ProtectedChunkReader(const ProtectedChunkReader&) = delete;
    ProtectedChunkReader& operator=(const ProtectedChunkReader&) = delete;

    // Decodes lines on a thread of its own until the end, a bad line, `budget` decoded bytes or
    // StopAhead. Only one caller thread may use the reader while that runs: the one that stops it.
    void StartAhead(qint64 budget);
    void StopAhead();

    // The next line's bytes; `cipher` may be reused from call to call. Not while ahead.
    Next Take(QByteArray& cipher);
    // The chunk bytes still to come, as far as known: those decoded ahead and three quarters of
    // the raw bytes not yet read. Not while ahead.
    qint64 Remaining() const;

private:
    Next Decode(QByteArray& cipher);
    // The next raw line without its line end (valid until the next call): Chunk, End, Damaged
    // (longer than any chunk's line) or Unreadable.
    Next NextRawLine(QByteArrayView& line);

    std::unique_ptr<DocumentSource> Raw;
    QByteArray RawBytes; // raw bytes read and not yet taken
    qsizetype RawAt = 0;
    bool RawEnded = false;
    struct Ahead;
    std::unique_ptr<Ahead> A;
};

// The plain bytes of the protected lines, deciphered chunk line by chunk line from the raw lines
// that follow the protection line. A chunk that does not authenticate, a line that is no chunk,
// a stream without its final chunk or text after it make the source fail (Read returns -1,
// Failed() and Damaged() are set): nothing of a damaged chunk is ever handed out.
//
// The chunks are read and deciphered on a thread of the source's own, a few chunks ahead of the
// reader, so that deciphering runs beside the two threads that cut the grid lines. Only that
// thread touches the raw source once the first bytes were asked for.
class ProtectedBodySource final : public DocumentSource {
public:
    // The most plain bytes a chunk may hold when read (the writer uses ChunkBytes).
    static constexpr qsizetype MaxChunkBytes = qsizetype(1) << 20;

    // `raw` gives the bytes after `pending`, which follows the protection line's end.
    ProtectedBodySource(std::unique_ptr<DocumentSource> raw, QByteArray pending,
                        const ProtectionKeys& keys, const ProtectionToken& token,
                        QByteArray associated);
    // From a chunk reader that may have decoded ahead (it is stopped first).
    ProtectedBodySource(std::unique_ptr<ProtectedChunkReader> chunks, const ProtectionKeys& keys,
                        const ProtectionToken& token, QByteArray associated);
    ~ProtectedBodySource() override;
    ProtectedBodySource(const ProtectedBodySource&) = delete;
    ProtectedBodySource& operator=(const ProtectedBodySource&) = delete;

    qint64 Read(char* to, qsizetype max) override;
    qint64 Remaining() const override;
    // The stream is damaged (rather than the file unreadable).
    bool Damaged() const { return IsDamaged; }
    // Reads and checks the rest of the stream up to its final chunk, dropping the bytes. False
    // when it failed.
    bool VerifyToEnd();

private:
    // On the deciphering thread: chunks into Ready until the end, a failure or Stop.
    void Run();
    void StartThread();
    // The next deciphered chunk into Current; false at the end (ReadFailed set on failure).
    bool Take();
    // Deciphers the next chunk line into Plain; false at the end or on failure.
    bool NextChunk();
    void Fail(bool damaged);

    // The deciphering side (the thread once started).
    std::unique_ptr<ProtectedChunkReader> Chunks;
    struct State;
    std::unique_ptr<State> S;
    QByteArray Associated;
    QByteArray Cipher;
    QByteArray Plain;
    bool Final = false;
    bool Broken = false;        // the stream failed
    bool BrokenDamaged = false; // ... because it is damaged, not unreadable

    // Between the two sides, under S's lock.
    struct Queue;
    std::unique_ptr<Queue> Q;

    // The reading side.
    QByteArray Current;
    qsizetype CurrentAt = 0;
    qint64 Estimate = 0; // plain bytes expected in all
    qint64 Handed = 0;
    bool IsDamaged = false;
};

} // namespace tabrino
