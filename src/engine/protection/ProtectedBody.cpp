/*
 * Turns the base64 chunk lines after the protection line back into plain bytes, in two stages.
 * ProtectedChunkReader splits raw bytes into lines and decodes them, optionally on a thread of its
 * own while the key is derived. ProtectedBodySource stops that thread, takes the reader over, and
 * on a second thread deciphers each chunk with the secret stream into a bounded queue that Read
 * drains. The first chunk also authenticates the associated bytes. The stream must end in a chunk
 * tagged final, followed only by empty lines. Failures found on the deciphering thread are copied
 * to the reading side under the queue's lock, where Read turns them into -1.
 */
#include "engine/protection/ProtectedBody.h"

#include <sodium.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace tabrino {

// A line may hold the largest plain chunk plus its 17-byte tag, and no more.
static_assert(ProtectedChunkReader::MaxCipherBytes ==
              ProtectedBodySource::MaxChunkBytes + crypto_secretstream_xchacha20poly1305_ABYTES);

// ---- the chunk lines

struct ProtectedChunkReader::Ahead {
    std::mutex Lock;
    std::thread Thread;
    bool Stop = false;
    // What the thread decoded, in order, and how it ended (Chunk: stopped or out of budget, so
    // the caller goes on reading).
    std::deque<QByteArray> Decoded;
    Next Ended = Next::Chunk;
};

ProtectedChunkReader::ProtectedChunkReader(std::unique_ptr<DocumentSource> raw, QByteArray pending)
    : Raw(std::move(raw)), RawBytes(std::move(pending)), A(std::make_unique<Ahead>()) {}

ProtectedChunkReader::~ProtectedChunkReader() { StopAhead(); }

qint64 ProtectedChunkReader::Remaining() const {
    qint64 decoded = 0;
    for (const QByteArray& cipher : A->Decoded)
        decoded += cipher.size();
    // Decoded chunks are counted exactly and the raw rest as base64 at three bytes per four
    // characters: 400 raw bytes left count as 300. Line ends are counted too, so this can only
    // overshoot.
    return decoded + (RawBytes.size() - RawAt + Raw->Remaining()) / 4 * 3;
}

void ProtectedChunkReader::StartAhead(qint64 budget) {
    // One decoding thread at a time. A second call before StopAhead is ignored.
    if (A->Thread.joinable()) return;
    A->Stop = false;
    A->Thread = std::thread([this, budget] {
        qint64 decoded = 0;
        for (;;) {
            QByteArray cipher;
            // Decode runs outside the lock: it touches RawBytes and Raw, which the caller must
            // leave alone until StopAhead. The lock only guards what is handed over.
            const Next next = Decode(cipher);
            std::lock_guard lock(A->Lock);
            if (next != Next::Chunk) {
                // End, Damaged or Unreadable is kept so that Take reports it once the decoded
                // chunks are drained.
                A->Ended = next;
                return;
            }
            decoded += cipher.size();
            A->Decoded.push_back(std::move(cipher));
            // The budget counts decoded cipher bytes, and it and Stop are checked only after a
            // whole chunk, so the thread may go one chunk past either.
            if (A->Stop || decoded >= budget) return;
        }
    });
}

void ProtectedChunkReader::StopAhead() {
    if (!A->Thread.joinable()) return;
    {
        std::lock_guard lock(A->Lock);
        A->Stop = true;
    }
    // The join waits for the Decode in progress, so at most one more chunk lands in Decoded.
    A->Thread.join();
}

ProtectedChunkReader::Next ProtectedChunkReader::Take(QByteArray& cipher) {
    if (!A->Decoded.empty()) {
        cipher = std::move(A->Decoded.front());
        A->Decoded.pop_front();
        return Next::Chunk;
    }
    if (A->Ended != Next::Chunk) return A->Ended;
    // Chunks decoded ahead come first and in order, then how the thread ended, and only then fresh
    // decoding on the calling thread.
    return Decode(cipher);
}

ProtectedChunkReader::Next ProtectedChunkReader::Decode(QByteArray& cipher) {
    QByteArrayView line;
    const Next next = NextRawLine(line);
    if (next != Next::Chunk) return next;
    return FromBase64(line, cipher) ? Next::Chunk : Next::Damaged;
}

ProtectedChunkReader::Next ProtectedChunkReader::NextRawLine(QByteArrayView& line) {
    // The longest line a chunk can be.
    static constexpr qsizetype MaxLine = (MaxCipherBytes + 2) / 3 * 4;
    qsizetype searched = RawAt;
    for (;;) {
        const char* data = RawBytes.constData();
        const qsizetype size = RawBytes.size();
        const auto* lf = static_cast<const char*>(
            std::memchr(data + searched, '\n', size_t(size - searched)));
        const char* stop = lf ? lf : data + size;
        const auto* cr = static_cast<const char*>(
            std::memchr(data + searched, '\r', size_t(stop - (data + searched))));
        // A line ends at its first CR or LF. A CR found before the LF wins, so CR LF, a lone CR
        // and a lone LF all end a line.
        const qsizetype end = cr ? cr - data : lf ? lf - data : size;
        // A CR at the very end may still have its LF coming.
        if (end < size && (data[end] == '\n' || end + 1 < size || RawEnded)) {
            line = QByteArrayView(data + RawAt, end - RawAt);
            // For "AB\r\nCD", end is 2 and RawAt moves to 4, past both bytes.
            RawAt = end + (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n' ? 2 : 1);
            return line.size() > MaxLine ? Next::Damaged : Next::Chunk;
        }
        // At the end of the file, a last line without a line end still counts. An empty remainder
        // is End.
        if (RawEnded) {
            if (RawAt >= size) return Next::End;
            line = QByteArrayView(data + RawAt, size - RawAt);
            RawAt = size;
            return line.size() > MaxLine ? Next::Damaged : Next::Chunk;
        }
        // An unfinished line already longer than any chunk's is refused before more is read, so
        // the buffer cannot grow without bound.
        if (end - RawAt > MaxLine) return Next::Damaged;
        // The next search starts where this one stopped, so no byte is scanned twice. A trailing
        // CR is rescanned to see whether its LF arrives.
        searched = end;
        if (RawAt > 0) {
            // Consumed bytes are dropped before reading more. This is also why `line` is valid
            // only until the next call.
            RawBytes.remove(0, RawAt);
            searched -= RawAt;
            RawAt = 0;
        }
        // A false ReadMore is a read failure only when Failed says so. Otherwise the raw bytes
        // have ended.
        if (!Raw->ReadMore(RawBytes, qsizetype(1) << 20)) {
            if (Raw->Failed()) return Next::Unreadable;
            RawEnded = true;
        }
    }
}

// ---- the deciphered stream

struct ProtectedBodySource::State {
    crypto_secretstream_xchacha20poly1305_state Stream;
};

struct ProtectedBodySource::Queue {
    // Chunks deciphered ahead of the reader: enough to keep both sides busy, few enough to cost
    // nothing.
    static constexpr size_t Depth = 8;
    std::mutex Lock;
    std::condition_variable Changed;
    std::deque<QByteArray> Ready;
    // Buffers handed back by the reader, reused for later chunks: fresh memory for every chunk
    // would cost a page fault per 4 KiB.
    std::vector<QByteArray> Spare;
    bool Ended = false;   // the thread has stopped: Failed tells how
    bool Failed = false;
    bool Damaged = false;
    bool Stop = false;    // the reader is going away
    std::thread Thread;
};

ProtectedBodySource::ProtectedBodySource(std::unique_ptr<DocumentSource> raw, QByteArray pending,
                                         const ProtectionKeys& keys,
                                         const ProtectionToken& token, QByteArray associated)
    : ProtectedBodySource(std::make_unique<ProtectedChunkReader>(std::move(raw), std::move(pending)),
                          keys, token, std::move(associated)) {}

ProtectedBodySource::ProtectedBodySource(std::unique_ptr<ProtectedChunkReader> chunks,
                                         const ProtectionKeys& keys,
                                         const ProtectionToken& token, QByteArray associated)
    : Chunks(std::move(chunks)), S(std::make_unique<State>()), Associated(std::move(associated)),
      Q(std::make_unique<Queue>()) {
    // The decoding thread must be stopped before this source takes the reader: afterwards only the
    // deciphering thread uses it.
    Chunks->StopAhead();
    // Estimated from cipher bytes, so it counts each chunk's 17-byte tag as well.
    Estimate = Chunks->Remaining();
    // On either failure the source is marked broken as damaged, so the first Take ends with
    // ReadFailed.
    if (!SodiumReady() || crypto_secretstream_xchacha20poly1305_init_pull(
                              &S->Stream, token.Header.data(), keys.Stream.data()) != 0)
        Fail(true);
}

ProtectedBodySource::~ProtectedBodySource() {
    {
        std::lock_guard lock(Q->Lock);
        Q->Stop = true;
    }
    // Wakes Run if it waits for room in Ready. The thread must be joined before S and Plain are
    // wiped, since it uses both.
    Q->Changed.notify_all();
    if (Q->Thread.joinable()) Q->Thread.join();
    sodium_memzero(S.get(), sizeof(State));
    sodium_memzero(Plain.data(), size_t(Plain.size()));
    sodium_memzero(Current.data(), size_t(Current.size()));
    for (QByteArray& spare : Q->Spare)
        sodium_memzero(spare.data(), size_t(spare.size()));
}

void ProtectedBodySource::Fail(bool damaged) {
    Broken = true;
    // Damaged stays set once set: a later unreadable failure does not clear it.
    BrokenDamaged = BrokenDamaged || damaged;
    Plain.clear();
}

void ProtectedBodySource::StartThread() {
    // Started lazily by the first Take, and never again once the thread has ended.
    if (!Q->Thread.joinable() && !Q->Ended) Q->Thread = std::thread([this] { Run(); });
}

void ProtectedBodySource::Run() {
    for (;;) {
        {
            std::lock_guard lock(Q->Lock);
            if (!Q->Spare.empty()) {
                // A spare buffer handed back by the reader becomes Plain, so NextChunk's resize
                // reuses its memory.
                Plain = std::move(Q->Spare.back());
                Q->Spare.pop_back();
            }
        }
        const bool more = NextChunk();
        std::unique_lock lock(Q->Lock);
        if (!more) {
            Q->Ended = true;
            // Broken and BrokenDamaged belong to this thread. The reading side sees only these
            // copies, taken under the lock.
            Q->Failed = Broken;
            Q->Damaged = BrokenDamaged;
            Q->Changed.notify_all();
            return;
        }
        // Waits while eight chunks are already queued. Stop wakes it so the destructor's join can
        // return.
        Q->Changed.wait(lock, [this] { return Q->Stop || Q->Ready.size() < Queue::Depth; });
        if (Q->Stop) return;
        Q->Ready.push_back(std::move(Plain));
        Plain = QByteArray();
        Q->Changed.notify_all();
    }
}

bool ProtectedBodySource::Take() {
    StartThread();
    std::unique_lock lock(Q->Lock);
    Q->Changed.wait(lock, [this] { return !Q->Ready.empty() || Q->Ended; });
    if (!Q->Ready.empty()) {
        // At most two spare buffers are kept, and only ones that own memory. The notify wakes Run
        // if it waits for room.
        if (Current.capacity() > 0 && Q->Spare.size() < 2) Q->Spare.push_back(std::move(Current));
        Current = std::move(Q->Ready.front());
        Q->Ready.pop_front();
        CurrentAt = 0;
        Q->Changed.notify_all();
        return true;
    }
    // A clean end returns false without ReadFailed, so Read returns what it has, and 0 when
    // nothing is left.
    if (Q->Failed) {
        ReadFailed = true;
        IsDamaged = Q->Damaged;
    }
    return false;
}

bool ProtectedBodySource::NextChunk() {
    if (Broken) return false;
    using Next = ProtectedChunkReader::Next;
    Next next = Chunks->Take(Cipher);
    if (Final) {
        // Nothing may follow the final chunk but empty lines.
        while (next == Next::Chunk && Cipher.isEmpty())
            next = Chunks->Take(Cipher);
        if (next != Next::End) Fail(next != Next::Unreadable);
        return false;
    }
    // The stream ending before its final chunk means the file was cut short.
    if (next != Next::Chunk || Cipher.size() < crypto_secretstream_xchacha20poly1305_ABYTES ||
        Cipher.size() > ProtectedChunkReader::MaxCipherBytes) {
        Fail(next != Next::Unreadable);
        return false;
    }
    // Room for the plain bytes: a 65553-byte line gives 65536.
    Plain.resize(Cipher.size() - crypto_secretstream_xchacha20poly1305_ABYTES);
    unsigned long long length = 0;
    unsigned char tag = 0;
    const int pulled = crypto_secretstream_xchacha20poly1305_pull(
        &S->Stream, reinterpret_cast<unsigned char*>(Plain.data()), &length, &tag,
        reinterpret_cast<const unsigned char*>(Cipher.constData()),
        static_cast<unsigned long long>(Cipher.size()),
        reinterpret_cast<const unsigned char*>(Associated.constData()),
        static_cast<unsigned long long>(Associated.size()));
    // Only the first chunk authenticates the associated bytes. Later chunks are pulled with none,
    // as the writer adds them only to its first.
    Associated.clear();
    // Only message and final tags are accepted. Any other tag the stream can carry makes the chunk
    // damaged.
    if (pulled != 0 || (tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE &&
                        tag != crypto_secretstream_xchacha20poly1305_TAG_FINAL)) {
        Fail(true);
        return false;
    }
    Plain.resize(qsizetype(length));
    Final = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
    return true;
}

qint64 ProtectedBodySource::Read(char* to, qsizetype max) {
    // Once failed, every later Read returns -1.
    if (ReadFailed) return -1;
    qsizetype done = 0;
    while (done < max) {
        if (CurrentAt == Current.size()) {
            if (!Take()) {
                // On a failure, bytes already copied in this call are not counted, and Handed
                // stays as it was.
                if (ReadFailed) return -1;
                break;
            }
            continue;
        }
        const qsizetype n = std::min(max - done, Current.size() - CurrentAt);
        std::memcpy(to + done, Current.constData() + CurrentAt, size_t(n));
        CurrentAt += n;
        done += n;
    }
    Handed += done;
    return done;
}

qint64 ProtectedBodySource::Remaining() const {
    // The estimate includes tags and line ends, so it is clamped at zero.
    return std::max<qint64>(0, Estimate - Handed);
}

bool ProtectedBodySource::VerifyToEnd() {
    // Each chunk is deciphered and dropped. Reaching the end runs NextChunk's checks of the final
    // tag and of what follows it.
    while (!ReadFailed && Take())
        CurrentAt = Current.size();
    return !ReadFailed;
}

} // namespace tabrino
