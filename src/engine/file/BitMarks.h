#pragma once
// Bitmaps that mark bytes of a text, one bit per byte (bit i of word i / 64 for byte i), as the
// line cutters build them to find separators and the bytes a cell needs looked at.
#include <QtGlobal>

#include <cstddef>

namespace tabrino {

// Whether any bit from `from` to `to` - 1 is set: mostly one word for a cell.
inline bool AnyBit(const quint64* bits, size_t from, size_t to) {
    if (from >= to) return false;
    const size_t first = from >> 6;
    const size_t last = (to - 1) >> 6;
    const quint64 head = ~quint64(0) << (from & 63);
    const quint64 tail = ~quint64(0) >> (63 - ((to - 1) & 63));
    if (first == last) return (bits[first] & head & tail) != 0;
    if (bits[first] & head) return true;
    for (size_t w = first + 1; w < last; ++w)
        if (bits[w]) return true;
    return (bits[last] & tail) != 0;
}

} // namespace tabrino
