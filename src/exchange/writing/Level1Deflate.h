#pragma once
// An ISA-L deflate stream at its fastest level, for the zip members the workbook writer deflates
// itself (FastDeflate.cpp) and the stretches deflated ahead of them (DeflatedRun.cpp), which
// must be made alike to be joined into one member.
#include <isa-l/igzip_lib.h>

#include <cstdint>
#include <vector>

namespace tabrino {

class Level1Deflate {
public:
    Level1Deflate() : Level(ISAL_DEF_LVL1_DEFAULT) { Restart(); }
    Level1Deflate(const Level1Deflate&) = delete;
    Level1Deflate& operator=(const Level1Deflate&) = delete;

    // Begins a new, independent deflate stream (no reference to the bytes before).
    void Restart() {
        isal_deflate_init(&Stream);
        Stream.level = 1;
        Stream.level_buf = Level.data();
        Stream.level_buf_size = std::uint32_t(Level.size());
        Stream.flush = NO_FLUSH;
        Stream.gzip_flag = IGZIP_DEFLATE;
    }

    enum class Then { More, Flush, End };

    // Deflates `size` bytes (then byte-aligns with a full flush, or ends the stream) and hands
    // what comes out to `write(const std::uint8_t*, std::size_t)`, which returns false to fail.
    // False when deflating or `write` fails.
    template <class Write>
    bool Deflate(const std::uint8_t* data, std::size_t size, Then then, Write&& write) {
        Stream.next_in = const_cast<std::uint8_t*>(data);
        Stream.avail_in = std::uint32_t(size);
        Stream.end_of_stream = then == Then::End ? 1 : 0;
        Stream.flush = then == Then::Flush ? FULL_FLUSH : NO_FLUSH;
        do {
            Stream.next_out = Out.data();
            Stream.avail_out = std::uint32_t(Out.size());
            if (isal_deflate(&Stream) != COMP_OK) return false;
            const std::size_t produced = Out.size() - Stream.avail_out;
            if (produced > 0 && !write(Out.data(), produced)) return false;
        } while (Stream.avail_in > 0 || Stream.avail_out == 0 ||
                 (then == Then::End && Stream.internal_state.state != ZSTATE_END));
        return true;
    }

private:
    isal_zstream Stream{};
    std::vector<std::uint8_t> Level;
    std::vector<std::uint8_t> Out = std::vector<std::uint8_t>(1 << 18);
};

} // namespace tabrino
