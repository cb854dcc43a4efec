/*
 * Protects document text with a password through libsodium. A token line,
 * "P2.<passes>.<KiB>.<salt>.<header>.<check>" in unpadded base64, records the Argon2id cost and
 * salt. The password's key is split by crypto_kdf into a stream key and a check key. CheckOf tags
 * the token's covered text with the check key, so a password can be tested before any decryption.
 * A ProtectedWriter comes from Start, StartHere or StartWith, takes text through Add any number of
 * times and Finish once, and writes XChaCha20-Poly1305 secretstream chunks as base64 lines.
 */
#include "engine/protection/DocumentProtection.h"

#include "engine/analysis/WorkerPool.h"
#include "engine/grid/Mgr.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tabrino {

// The cost bounds match libsodium's interactive limits at the low end and its sensitive memory
// limit at the high end. MemoryKiB counts KiB, while libsodium counts bytes.
static_assert(MinProtectionCost.Ops == crypto_pwhash_OPSLIMIT_INTERACTIVE);
static_assert(MinProtectionCost.MemoryKiB * 1024 == crypto_pwhash_MEMLIMIT_INTERACTIVE);
static_assert(MaxProtectionCost.MemoryKiB * 1024 == crypto_pwhash_MEMLIMIT_SENSITIVE);

namespace {

// Compared against a token's "P<digits>" prefix, and the start of every covered text.
constexpr QByteArrayView Version("P2");
// The context of the two keys derived from the password's key (crypto_kdf: 8 characters).
constexpr char KdfContext[crypto_kdf_CONTEXTBYTES + 1] = "TabrDoc2";

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct DecodeTable {
    signed char Value[256];
    // Every byte outside the 64-character alphabet maps to -1, '=' included, so padded text does
    // not decode.
    constexpr DecodeTable() : Value() {
        for (int i = 0; i < 256; ++i)
            Value[i] = -1;
        for (int i = 0; i < 64; ++i)
            Value[static_cast<unsigned char>(Alphabet[i])] = static_cast<signed char>(i);
    }
};
constexpr DecodeTable Decode;

// The value of a character at each of the four places of a group, shifted into place; a
// character outside the alphabet sets bit 24. Four look-ups and an OR decode a group.
struct GroupTables {
    quint32 At[4][256];
    constexpr GroupTables() : At() {
        for (int place = 0; place < 4; ++place)
            for (int c = 0; c < 256; ++c) {
                // Place 0 holds the top six of a group's 24 bits, and place 3 the lowest six.
                const int v = DecodeTable().Value[c];
                At[place][c] = v < 0 ? 0x01000000u : quint32(v) << (18 - 6 * place);
            }
    }
};
constexpr GroupTables Groups;

// Decodes one token field and requires exactly N bytes, so a salt, header or check of the wrong
// length marks the token as damaged.
template <size_t N> bool FieldBytes(QByteArrayView text, std::array<unsigned char, N>& out) {
    QByteArray bytes;
    if (!FromBase64(text, bytes) || bytes.size() != qsizetype(N)) return false;
    std::memcpy(out.data(), bytes.constData(), N);
    return true;
}

std::optional<quint64> Number(QByteArrayView text) {
    // Plain decimal digits, no sign, no leading zero, at most 12 digits.
    if (text.isEmpty() || text.size() > 12 || (text.size() > 1 && text[0] == '0')) return {};
    quint64 n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return {};
        n = n * 10 + quint64(c - '0');
    }
    return n;
}

} // namespace

// The derived keys are wiped when a ProtectionKeys goes away.
ProtectionKeys::~ProtectionKeys() {
    sodium_memzero(Stream.data(), Stream.size());
    sodium_memzero(Check.data(), Check.size());
}

bool SodiumReady() {
    // sodium_init runs once per process; it returns 1 when already initialized, so only a negative
    // result means failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QByteArray ToBase64(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    QByteArray out;
    // There is no padding, so a trailing byte gives two characters and two trailing bytes give
    // three: 5 bytes give 4 + 3 = 7 characters.
    out.resize((n / 3) * 4 + (n % 3 ? n % 3 + 1 : 0));
    char* o = out.data();
    qsizetype i = 0;
    for (; i + 3 <= n; i += 3) {
        const quint32 v = quint32(p[i]) << 16 | quint32(p[i + 1]) << 8 | p[i + 2];
        *o++ = Alphabet[v >> 18];
        *o++ = Alphabet[(v >> 12) & 63];
        *o++ = Alphabet[(v >> 6) & 63];
        *o++ = Alphabet[v & 63];
    }
    // Leftover bits are shifted up, so the unused low bits of the last character are zero, which
    // FromBase64 demands.
    if (n - i == 1) {
        *o++ = Alphabet[p[i] >> 2];
        *o++ = Alphabet[(p[i] & 3) << 4];
    } else if (n - i == 2) {
        const quint32 v = quint32(p[i]) << 8 | p[i + 1];
        *o++ = Alphabet[v >> 10];
        *o++ = Alphabet[(v >> 4) & 63];
        *o++ = Alphabet[(v & 15) << 2];
    }
    return out;
}

bool FromBase64(QByteArrayView text, QByteArray& bytes) {
    const qsizetype n = text.size();
    // A tail of one character cannot hold a byte; 6 characters give 3 + 1 = 4 bytes.
    if (n % 4 == 1) return false;
    bytes.resize((n / 4) * 3 + (n % 4 ? n % 4 - 1 : 0));
    const auto* t = reinterpret_cast<const unsigned char*>(text.data());
    auto* o = reinterpret_cast<unsigned char*>(bytes.data());
    qsizetype i = 0;
    quint32 bad = 0;
    // Full groups are written before their validity is known; bad gathers bit 24 of every group
    // and is checked once after the loop.
    for (; i + 4 <= n; i += 4) {
        const quint32 v = Groups.At[0][t[i]] | Groups.At[1][t[i + 1]] | Groups.At[2][t[i + 2]] |
                          Groups.At[3][t[i + 3]];
        bad |= v;
        *o++ = static_cast<unsigned char>(v >> 16);
        *o++ = static_cast<unsigned char>(v >> 8);
        *o++ = static_cast<unsigned char>(v);
    }
    // Any character outside the alphabet in a full group fails the whole text.
    if (bad >> 24) return false;
    const qsizetype rest = n - i;
    if (rest == 0) return true;
    // The two- or three-character tail is decoded character by character through Decode.
    int v[3] = {0, 0, 0};
    for (qsizetype k = 0; k < rest; ++k)
        if ((v[k] = Decode.Value[t[i + k]]) < 0) return false;
    // The unused low bits of the last character must be zero: one text for one byte string.
    if (rest == 2) {
        if (v[1] & 15) return false;
        *o++ = static_cast<unsigned char>(v[0] << 2 | v[1] >> 4);
    } else {
        if (v[2] & 3) return false;
        *o++ = static_cast<unsigned char>(v[0] << 2 | v[1] >> 4);
        *o++ = static_cast<unsigned char>((v[1] & 15) << 4 | v[2] >> 2);
    }
    return true;
}

QByteArray ProtectionToken::Covered() const {
    QByteArray s = Version.toByteArray();
    // Version, passes and memory in KiB, then salt and header in base64, joined by '.'. Text
    // appends the check, which covers all of this.
    s += '.' + QByteArray::number(Cost.Ops) + '.' + QByteArray::number(Cost.MemoryKiB) + '.';
    s += ToBase64(QByteArrayView(Salt.data(), Salt.size())) + '.';
    s += ToBase64(QByteArrayView(Header.data(), Header.size()));
    return s;
}

QByteArray ProtectionToken::Text() const {
    return Covered() + '.' + ToBase64(QByteArrayView(Check.data(), Check.size()));
}

ParsedToken ParseProtectionToken(QByteArrayView token) {
    ParsedToken parsed;
    // The new family: "P", a version number and a point. The older cipher's tokens are hexadecimal.
    qsizetype digits = 1;
    while (digits < token.size() && token[digits] >= '0' && token[digits] <= '9')
        ++digits;
    // A text other than "P", digits and '.' keeps the default kind and no reason.
    if (token.size() < 3 || token[0] != 'P' || digits == 1 || digits >= token.size() ||
        token[digits] != '.')
        return parsed;
    parsed.Kind = TokenKind::Unknown;
    // Another version is recognised but not read: "P3.x" gives the reason "protection version 3".
    if (token.first(digits) != Version) {
        parsed.Why = QStringLiteral("protection version %1")
                         .arg(QString::fromLatin1(token.first(digits).sliced(1)));
        return parsed;
    }
    const QList<QByteArray> fields = token.toByteArray().split('.');
    ProtectionToken& t = parsed.Token;
    // Exactly six fields are required: version, passes, memory, salt, header and check.
    const auto ops = fields.size() == 6 ? Number(fields[1]) : std::nullopt;
    const auto memory = fields.size() == 6 ? Number(fields[2]) : std::nullopt;
    if (!ops || !memory || !FieldBytes(fields[3], t.Salt) || !FieldBytes(fields[4], t.Header) ||
        !FieldBytes(fields[5], t.Check)) {
        parsed.Why = QStringLiteral("a damaged protection line");
        return parsed;
    }
    t.Cost = {*ops, *memory};
    // A cost outside the accepted range is refused before any key derivation, so a token cannot
    // ask for more passes or memory than MaxProtectionCost.
    if (t.Cost.Ops < MinProtectionCost.Ops || t.Cost.Ops > MaxProtectionCost.Ops ||
        t.Cost.MemoryKiB < MinProtectionCost.MemoryKiB ||
        t.Cost.MemoryKiB > MaxProtectionCost.MemoryKiB) {
        parsed.Why = QStringLiteral("a key cost of %1 passes over %2 MiB")
                         .arg(t.Cost.Ops)
                         .arg(t.Cost.MemoryKiB / 1024);
        return parsed;
    }
    parsed.Kind = TokenKind::Strong;
    return parsed;
}

std::optional<ProtectionKeys> DeriveProtectionKeys(const QString& password,
                                                   const ProtectionToken& token) {
    if (!SodiumReady()) return std::nullopt;
    const QByteArray secret = password.toUtf8();
    KeyBytes master;
    // Argon2id runs with the token's salt and cost, with memory converted from KiB to bytes; a
    // failing hash gives nothing.
    if (crypto_pwhash(master.data(), master.size(), secret.constData(),
                      static_cast<unsigned long long>(secret.size()), token.Salt.data(),
                      token.Cost.Ops, size_t(token.Cost.MemoryKiB) * 1024,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    ProtectionKeys keys;
    // Two subkeys come from one master key, with ids 1 and 2 under the same context, so the stream
    // key and the check key differ.
    crypto_kdf_derive_from_key(keys.Stream.data(), keys.Stream.size(), 1, KdfContext,
                               master.data());
    crypto_kdf_derive_from_key(keys.Check.data(), keys.Check.size(), 2, KdfContext,
                               master.data());
    // The master key is wiped once both subkeys exist.
    sodium_memzero(master.data(), master.size());
    return keys;
}

std::optional<ProtectionKeys> DeriveProtectionKeysAway(const QString& password,
                                                       const ProtectionToken& token) {
    struct Job {
        WorkSignal Done;
        std::optional<ProtectionKeys> Keys;
    };
    // The worker and the caller share the job, so its Done signal and result live until both have
    // let go. The password and token are copied into the task.
    auto job = std::make_shared<Job>();
    WorkerPool().start([job, password, token] {
        job->Keys = DeriveProtectionKeys(password, token);
        job->Done.Finish();
    });
    Mgr::Prompt().AwaitWork(job->Done);
    job->Done.Wait(); // a seam that returned early still gets the finished result
    return job->Keys;
}

CheckBytes CheckOf(const ProtectionKeys& keys, const ProtectionToken& token) {
    // The tag covers the token text without its check field and is keyed with the check key, so a
    // wrong password or a changed cost, salt or header gives another check.
    const QByteArray covered = token.Covered();
    CheckBytes check;
    crypto_generichash(check.data(), check.size(),
                       reinterpret_cast<const unsigned char*>(covered.constData()),
                       static_cast<unsigned long long>(covered.size()), keys.Check.data(),
                       keys.Check.size());
    return check;
}

bool CheckMatches(const ProtectionKeys& keys, const ProtectionToken& token) {
    const CheckBytes check = CheckOf(keys, token);
    // sodium_memcmp takes the same time wherever the bytes differ.
    return sodium_memcmp(check.data(), token.Check.data(), check.size()) == 0;
}

// ---- writing

struct ProtectedWriter::State {
    crypto_secretstream_xchacha20poly1305_state Stream;
};

ProtectedWriter::ProtectedWriter() : S(std::make_unique<State>()) {}

ProtectedWriter::~ProtectedWriter() {
    // Wipes the stream state, which holds the stream key.
    sodium_memzero(S.get(), sizeof(State));
}

namespace {

// A fresh salt and the cost kept within what readers accept.
ProtectionToken NewToken(ProtectionCost cost) {
    ProtectionToken token;
    // Clamping keeps written tokens inside the range ParseProtectionToken accepts.
    token.Cost = {std::clamp(cost.Ops, MinProtectionCost.Ops, MaxProtectionCost.Ops),
                  std::clamp(cost.MemoryKiB, MinProtectionCost.MemoryKiB,
                             MaxProtectionCost.MemoryKiB)};
    // The header stays empty here; StartWith fills it.
    randombytes_buf(token.Salt.data(), token.Salt.size());
    return token;
}

} // namespace

std::unique_ptr<ProtectedWriter> ProtectedWriter::Start(const QString& password,
                                                        ProtectionCost cost) {
    if (!SodiumReady()) return nullptr;
    const ProtectionToken token = NewToken(cost);
    // Start derives the keys on the worker pool and StartHere on the calling thread; both then go
    // through StartWith.
    const auto keys = DeriveProtectionKeysAway(password, token);
    if (!keys) return nullptr;
    return StartWith(*keys, token);
}

std::unique_ptr<ProtectedWriter> ProtectedWriter::StartHere(const QString& password,
                                                            ProtectionCost cost) {
    if (!SodiumReady()) return nullptr;
    const ProtectionToken token = NewToken(cost);
    const auto keys = DeriveProtectionKeys(password, token);
    if (!keys) return nullptr;
    return StartWith(*keys, token);
}

std::unique_ptr<ProtectedWriter> ProtectedWriter::StartWith(const ProtectionKeys& keys,
                                                            const ProtectionToken& token) {
    if (!SodiumReady()) return nullptr;
    std::unique_ptr<ProtectedWriter> w(new ProtectedWriter());
    w->Made = token;
    // init_push writes the stream header into Made, and the header is part of the covered text, so
    // the check has to be computed after this call.
    crypto_secretstream_xchacha20poly1305_init_push(&w->S->Stream, w->Made.Header.data(),
                                                    keys.Stream.data());
    w->Made.Check = CheckOf(keys, w->Made);
    w->Buffer.reserve(ChunkBytes * 2);
    return w;
}

void ProtectedWriter::Add(QByteArrayView plain, QByteArray& out) {
    Buffer.append(plain);
    // A full chunk is sealed only once more follows, so that the last chunk is never empty.
    qsizetype at = 0;
    // With 2.5 chunks buffered, two are sealed and half a chunk stays. With exactly one chunk
    // nothing is sealed until more text arrives or Finish runs.
    while (Buffer.size() - at > ChunkBytes) {
        Seal(QByteArrayView(Buffer).sliced(at, ChunkBytes), false, out);
        at += ChunkBytes;
    }
    // Sealed bytes are removed once, after the loop, rather than chunk by chunk.
    if (at) Buffer.remove(0, at);
}

void ProtectedWriter::Finish(QByteArray& out) {
    // What remains, at most one chunk, goes out with the FINAL tag that marks the end of the
    // stream.
    Seal(Buffer, true, out);
    Buffer.clear();
}

void ProtectedWriter::Seal(QByteArrayView plain, bool last, QByteArray& out) {
    QByteArray cipher;
    // Each chunk grows by the stream's ABYTES for its tag and authentication.
    cipher.resize(plain.size() + crypto_secretstream_xchacha20poly1305_ABYTES);
    unsigned long long length = 0;
    const auto* ad = reinterpret_cast<const unsigned char*>(Associated.constData());
    crypto_secretstream_xchacha20poly1305_push(
        &S->Stream, reinterpret_cast<unsigned char*>(cipher.data()), &length,
        reinterpret_cast<const unsigned char*>(plain.data()),
        static_cast<unsigned long long>(plain.size()), ad,
        static_cast<unsigned long long>(Associated.size()),
        last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL
             : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
    // Only the first chunk carries the lines before the stream.
    Associated.clear();
    cipher.resize(qsizetype(length));
    // Each sealed chunk becomes one base64 line ended by CRLF.
    out += ToBase64(cipher);
    out += "\r\n";
}

} // namespace tabrino
