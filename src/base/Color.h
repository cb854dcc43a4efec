#pragma once
// Colours are 32-bit values in 0x00BBGGRR order, signed as the document format writes them
// ("-16777201" is a system colour). Values 0xFF0000nn name a system colour by index nn;
// clNone (0x1FFFFFFF) and clDefault (0x20000000) are special values.
#include <cstdint>

namespace tabrino {

using TColor = std::int32_t;

constexpr TColor RgbColor(int r, int g, int b) {
    return static_cast<TColor>((static_cast<std::uint32_t>(b & 0xFF) << 16) |
                               (static_cast<std::uint32_t>(g & 0xFF) << 8) |
                               static_cast<std::uint32_t>(r & 0xFF));
}
constexpr int RedOf(TColor c) {
    return static_cast<int>(static_cast<std::uint32_t>(c) & 0xFF);
}
constexpr int GreenOf(TColor c) {
    return static_cast<int>((static_cast<std::uint32_t>(c) >> 8) & 0xFF);
}
constexpr int BlueOf(TColor c) {
    return static_cast<int>((static_cast<std::uint32_t>(c) >> 16) & 0xFF);
}

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr bool IsSystemColor(TColor c) {
    return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0xFF000000u;
}

} // namespace tabrino
