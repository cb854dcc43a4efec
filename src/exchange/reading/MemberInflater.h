#pragma once
// Inflates one zip member straight from memory with ISA-L, and checks its size and CRC-32
// against the archive's directory. A large member is inflated on a second thread into a few
// blocks ahead of the consumer, so that inflating and parsing run side by side.
#include "exchange/reading/ZipReader.h"

#include <cstdint>

namespace tabrino {

struct MemberData {
    const std::uint8_t* Data = nullptr; // the compressed bytes
    std::uint64_t CompressedSize = 0;
    std::uint64_t Size = 0; // uncompressed, as the directory says
    std::uint32_t Crc = 0;
    int Method = 0; // 0 stored, 8 deflated
};

// The budget shared by all members of an archive.
struct InflateBudget {
    std::int64_t& Inflated;
    std::int64_t Limit;
};

// Calls `sink` with the member's bytes in order (see ZipReader::Read); raises EExchangeError
// naming `name` when the data is damaged or passes the budget.
void InflateMember(const MemberData& member, const QString& name, InflateBudget budget,
                   const ZipReader::Sink& sink);

} // namespace tabrino
