#pragma once
// The document protection. The key of the password is derived with Argon2id (libsodium's
// crypto_pwhash) from a random salt made at every save, with the costs written in the file; the
// lines after the protection line ("IsEncrypted: true <token> SH:<n>") are one
// XChaCha20-Poly1305 secret stream (crypto_secretstream_xchacha20poly1305) of chunks, the last
// one tagged final, each chunk written as one line of base64. The layout is in
// docs/document-file.md.
//
// The token ("P2.<passes>.<memory KiB>.<salt>.<stream header>.<check>", base64 without padding)
// holds no blank and no pair of hexadecimal digits at its start, so a reader of the older cipher
// finds no password right for it. The check is a keyed hash of the token's other fields under a
// key derived from the password's key: it tells a wrong password from a damaged body.
#include "engine/bytes/DocumentSource.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace tabrino {

struct ProtectionCost {
    quint64 Ops = 0;       // Argon2id passes
    quint64 MemoryKiB = 0; // Argon2id memory
    bool operator==(const ProtectionCost&) const = default;
};

// The costs a reader accepts: from libsodium's "interactive" limits, which the writer never goes
// below, to its "sensitive" memory and a few more passes than it; a file asking for more is
// refused rather than let tie up the machine.
inline constexpr ProtectionCost MinProtectionCost{2, 64 * 1024};
inline constexpr ProtectionCost MaxProtectionCost{10, 1024 * 1024};

using SaltBytes = std::array<unsigned char, 16>;
using HeaderBytes = std::array<unsigned char, 24>;
using CheckBytes = std::array<unsigned char, 16>;
using KeyBytes = std::array<unsigned char, 32>;

struct ProtectionToken {
    ProtectionCost Cost;
    SaltBytes Salt{};
    HeaderBytes Header{}; // the secret stream's header
    CheckBytes Check{};
    // "P2.<passes>.<memory>.<salt>.<header>": what the check covers.
    QByteArray Covered() const;
    // The whole token, check included.
    QByteArray Text() const;
};

// How the token of a protection line reads.
enum class TokenKind {
    Legacy,  // anything that is not of the new family: the older cipher's check token
    Strong,  // this protection, well formed
    Unknown, // the new family ("P" + digits + "."), but another version or malformed
};
struct ParsedToken {
    TokenKind Kind = TokenKind::Legacy;
    ProtectionToken Token;
    QString Why; // for Unknown: what is wrong, for the user
};
ParsedToken ParseProtectionToken(QByteArrayView token);

struct ProtectionKeys {
    KeyBytes Stream{}; // the secret stream's key
    KeyBytes Check{};  // the key of the token's check
};

// Derives the keys of `password` under the token's salt and costs, on the calling thread. Nothing
// when the derivation fails (its memory could not be had).
std::optional<ProtectionKeys> DeriveProtectionKeys(const QString& password,
                                                   const ProtectionToken& token);
// The same on the engine's worker pool, the calling thread waiting through the Prompts seam (the
// editor keeps painting).
std::optional<ProtectionKeys> DeriveProtectionKeysAway(const QString& password,
                                                       const ProtectionToken& token);
CheckBytes CheckOf(const ProtectionKeys& keys, const ProtectionToken& token);
// True when the keys were derived from the password the token was made with.
bool CheckMatches(const ProtectionKeys& keys, const ProtectionToken& token);

// Writes the protected lines: plain bytes in, base64 chunk lines (each ending in CR LF) out.
class ProtectedWriter {
public:
    // Plain bytes per chunk.
    static constexpr qsizetype ChunkBytes = qsizetype(64) << 10;

    // A fresh salt, keys derived away from the calling thread, the stream started. Nothing when
    // the derivation failed.
    static std::unique_ptr<ProtectedWriter> Start(const QString& password, ProtectionCost cost);
    // The same with the keys derived on the calling thread, for a write that already runs away
    // from the user-interface thread.
    static std::unique_ptr<ProtectedWriter> StartHere(const QString& password, ProtectionCost cost);
    // From keys already derived (tests and the fuzz target make small files quickly).
    static std::unique_ptr<ProtectedWriter> StartWith(const ProtectionKeys& keys,
                                                      const ProtectionToken& token);
    ~ProtectedWriter();

    QByteArray Token() const { return Made.Text(); }
    // The bytes the first chunk authenticates besides its own: the file's lines up to and with
    // the protection line, each followed by CR LF.
    void SetAssociated(QByteArray associated) { Associated = std::move(associated); }
    // Takes plain bytes; appends every chunk that is full to `out`.
    void Add(QByteArrayView plain, QByteArray& out);
    // Appends the last chunk, tagged final.
    void Finish(QByteArray& out);

private:
    ProtectedWriter();
    void Seal(QByteArrayView plain, bool last, QByteArray& out);
    struct State;
    std::unique_ptr<State> S;
    ProtectionToken Made;
    QByteArray Associated;
    QByteArray Buffer;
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
    // The next raw line without its line end (valid until the next call); false at the end of
    // the raw bytes or when the line is too long to be a chunk.
    bool NextRawLine(QByteArrayView& line);
    void Fail(bool damaged);

    // The deciphering side (the thread once started).
    std::unique_ptr<DocumentSource> Raw;
    QByteArray RawBytes; // raw bytes read and not yet taken
    qsizetype RawAt = 0;
    bool RawEnded = false;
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

// Base64 (standard alphabet, no padding) of `bytes`, and back; the decoder refuses anything else.
QByteArray ToBase64(QByteArrayView bytes);
bool FromBase64(QByteArrayView text, QByteArray& bytes);

} // namespace tabrino
