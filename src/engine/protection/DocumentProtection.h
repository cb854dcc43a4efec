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

// Every copy of the keys is wiped when it goes away.
struct ProtectionKeys {
    KeyBytes Stream{}; // the secret stream's key
    KeyBytes Check{};  // the key of the token's check

    ProtectionKeys() = default;
    ProtectionKeys(const ProtectionKeys&) = default;
    ProtectionKeys& operator=(const ProtectionKeys&) = default;
    ~ProtectionKeys();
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

// libsodium is set up (once per process); false when it cannot be.
bool SodiumReady();

// Base64 (standard alphabet, no padding) of `bytes`, and back; the decoder refuses anything else.
QByteArray ToBase64(QByteArrayView bytes);
bool FromBase64(QByteArrayView text, QByteArray& bytes);

} // namespace tabrino
