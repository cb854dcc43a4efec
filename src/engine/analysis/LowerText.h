#pragma once
// Lower-casing stored cell texts straight from their bytes, without decoding them into strings:
// the result is the UTF-8 of what QString::toLower makes of the text. ASCII runs are lowered
// sixteen bytes at a time; other characters through a table (below U+0800) or Qt's mapping.
#include <QByteArray>

#include <cstddef>

namespace tabrino {

// Lowers `n` bytes at `p` (UTF-8 when `utf8`, Latin-1 otherwise) into `out`, which must have
// room for LoweredRoom(n) bytes. Returns the end of what was written, or nullptr when the bytes
// are not valid UTF-8. `resized` is set when the lowered text of some character takes a
// different number of bytes than its stored form (always for Latin-1 characters above 0x7F).
char* LowerText(const char* p, size_t n, bool utf8, char* out, bool& resized);
// Room LowerText needs for `n` bytes: a character may grow by half (U+0130 takes three bytes
// lowered), plus sixteen bytes of slack for whole-block stores.
constexpr size_t LoweredRoom(size_t n) {
    return n * 2 + 16;
}

// Finds `needle` (not empty) in text[from, n). The text must be readable sixteen bytes past n
// (LowerText's slack provides that). Returns the position, or n when it does not occur.
size_t FindBytes(const char* text, size_t from, size_t n, const QByteArray& needle);

// Whether `n` bytes at `p` hold two consecutive bytes that lower (as ASCII) to `first` and
// `second`, or may: it may answer true when they do not, never false when they do.
bool MayHoldAsciiPair(const char* p, size_t n, char first, char second);
// The position in `lowered` (a lowered UTF-8 text) of two consecutive ASCII bytes that any text
// lowering to it holds, folded as ASCII, in its stored form too; -1 when there is none. Only
// ASCII letters and two other characters lower to ASCII letters (U+0130 to 'i' and a combining
// dot, the Kelvin sign U+212A to 'k'), so pairs with 'i' or 'k' are not taken.
qsizetype StoredAsciiPair(const QByteArray& lowered);

} // namespace tabrino
