/*
 * Inflates one stored or deflated zip member from memory and hands its bytes to a sink in blocks
 * of at most BlockSize, checking the total size and CRC-32 against the directory and charging
 * every block to the archive's shared budget. Produce does all the inflating and writes through an
 * Output. DirectOutput reuses one buffer on the caller's thread, while Pipeline lets Produce fill
 * blocks on a producer thread that the consumer side then passes to the sink through a Handoff.
 * InflateMember picks between the two by the member's compressed size.
 */
#include "exchange/reading/MemberInflater.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include "exchange/Handoff.h"

#include <cstring>
#include <memory>
#include <vector>

namespace tabrino {

namespace {

// avail_out is set from this, so it must fit in 32 bits.
constexpr std::size_t BlockSize = 1 << 20;
// Members whose compressed data is smaller are inflated on the caller's thread.
constexpr std::uint64_t ThreadFrom = 4 << 20;

// Where inflated bytes go: Get gives a block of BlockSize bytes (with ZipReader::Headroom
// writable bytes before it), Put hands over its first `size` bytes and says whether to go on.
class Output {
public:
    virtual ~Output() = default;
    virtual char* Get() = 0;
    virtual bool Put(std::size_t size) = 0;
};

EExchangeError Damaged(const QString& name, const char* what) {
    return EExchangeError(QStringLiteral("%1 is damaged (%2)").arg(name, QLatin1StringView(what)));
}

void Produce(const MemberData& m, const QString& name, InflateBudget budget, Output& out) {
    if (m.Method != 0 && m.Method != 8)
        throw EExchangeError(QStringLiteral("%1 cannot be unpacked (compression method %2)").arg(name).arg(m.Method));
    // Stays null for a stored member; the loop below tells the two methods apart by it.
    std::unique_ptr<inflate_state> state;
    if (m.Method == 8) {
        state = std::make_unique<inflate_state>();
        isal_inflate_init(state.get());
        // Raw deflate with no gzip header, while ISA-L still keeps the CRC-32 of its output in
        // state->crc for the final check.
        state->crc_flag = ISAL_GZIP_NO_HDR;
    }
    std::uint64_t inputLeft = m.CompressedSize;
    const std::uint8_t* input = m.Data;
    std::uint64_t total = 0;
    std::uint32_t crc = 0;
    for (;;) {
        char* block = out.Get();
        std::size_t n = 0;
        bool finished = false;
        if (!state) {
            n = std::size_t(std::min<std::uint64_t>(inputLeft, BlockSize));
            std::memcpy(block, input, n);
            // A stored member's CRC is computed block by block along with the copy.
            crc = crc32_gzip_refl(crc, input, n);
            input += n;
            inputLeft -= n;
            finished = inputLeft == 0;
        } else {
            state->next_out = reinterpret_cast<std::uint8_t*>(block);
            state->avail_out = std::uint32_t(BlockSize);
            while (state->avail_out > 0 && state->block_state != ISAL_BLOCK_FINISH) {
                if (state->avail_in == 0 && inputLeft > 0) {
                    // avail_in is 32 bits, so input goes in pieces of at most 1 GiB; a member
                    // larger than that is fed over several passes.
                    const auto piece = std::uint32_t(std::min<std::uint64_t>(inputLeft, 1u << 30));
                    state->next_in = const_cast<std::uint8_t*>(input);
                    state->avail_in = piece;
                    input += piece;
                    inputLeft -= piece;
                }
                const std::uint32_t before = state->avail_out;
                const std::uint32_t inBefore = state->avail_in;
                if (isal_inflate(state.get()) < 0) throw Damaged(name, "unpacking failed");
                // No output, no input used, nothing left to feed and no final block means a
                // truncated stream; without this check the loop would spin forever.
                if (state->avail_out == before && state->avail_in == inBefore && inputLeft == 0 &&
                    state->block_state != ISAL_BLOCK_FINISH)
                    throw Damaged(name, "its data ends early");
            }
            n = BlockSize - state->avail_out;
            finished = state->block_state == ISAL_BLOCK_FINISH;
            if (finished) crc = state->crc;
        }
        total += n;
        // Stops a member that inflates past its stated size as soon as it does, not only at the
        // end.
        if (total > m.Size) throw Damaged(name, "checksum mismatch");
        // Inflated is a reference, so every member counts against the same archive-wide total.
        budget.Inflated += std::int64_t(n);
        if (budget.Inflated > budget.Limit)
            throw EExchangeError(
                QStringLiteral("the workbook unpacks to more than %1 MB, far more than its "
                               "size allows; it is refused as damaged or hostile")
                    .arg(budget.Limit >> 20));
        // An empty last block is never passed on; when Put returns false, Produce returns without
        // the final size and CRC check.
        if (n > 0 && !out.Put(n)) return;
        if (finished) break;
    }
    // Catches a member that ends short (for example 5 bytes against a stated 6) or whose CRC
    // differs.
    if (total != m.Size || crc != m.Crc) throw Damaged(name, "checksum mismatch");
}

// Inflates on the caller's thread into one block.
class DirectOutput final : public Output {
public:
    // One buffer is reused for every block, so the sink has to be done with the bytes before Put
    // returns.
    explicit DirectOutput(const ZipReader::Sink& sink) : S(sink), Buffer(ZipReader::Headroom + BlockSize) {}
    char* Get() override { return Buffer.data() + ZipReader::Headroom; }
    bool Put(std::size_t size) override { return S(Buffer.data() + ZipReader::Headroom, size); }

private:
    const ZipReader::Sink& S;
    std::vector<char> Buffer;
};

// A producer thread fills blocks while the caller's thread consumes them, in order.
struct Block {
    std::unique_ptr<char[]> Buffer;
    std::size_t Size = 0;
    char* Data() {
        // The buffer is allocated only when a block is first filled and is kept when the block is
        // reused.
        if (!Buffer) Buffer = std::make_unique<char[]>(ZipReader::Headroom + BlockSize);
        return Buffer.get() + ZipReader::Headroom;
    }
};

class Pipeline final : public Output {
public:
    char* Get() override {
        // Filling links each Get to the Put that follows it; Produce always calls Get before Put.
        Filling = H.Acquire();
        return Filling->Data();
    }
    bool Put(std::size_t size) override {
        Filling->Size = size;
        H.Publish(Filling);
        // Always true: whether to go on is decided on the consumer's side, where the sink's result
        // goes back to H.Run.
        return true;
    }

    // Runs the producer on a thread and feeds the sink on this one.
    void Run(const MemberData& m, const QString& name, InflateBudget budget, const ZipReader::Sink& sink) {
        H.Run([&] { Produce(m, name, budget, *this); },
              [&](Block& b) { return sink(b.Data(), b.Size); });
    }

private:
    Handoff<Block> H;
    Block* Filling = nullptr; // the block the producer fills
};

} // namespace

void InflateMember(const MemberData& member, const QString& name, InflateBudget budget,
                   const ZipReader::Sink& sink) {
    // A member under 4 MiB compressed, say 3 MiB, is inflated on the caller's thread into a single
    // reused buffer.
    if (member.CompressedSize < ThreadFrom) {
        DirectOutput out(sink);
        Produce(member, name, budget, out);
        return;
    }
    Pipeline pipeline;
    pipeline.Run(member, name, budget, sink);
}

} // namespace tabrino
