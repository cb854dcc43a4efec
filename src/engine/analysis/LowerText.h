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

// The lower case of each Latin-1 character as one Latin-1 byte, for searching Latin-1 texts where
// they are stored; null should Qt's mapping ever take one out of Latin-1 or change it other than
// by setting bit 0x20 of an upper-case letter (FindLowerLatin1's prefilter relies on that).
const unsigned char* Latin1LowerTable();
// Finds `needle` (the lowered query as Latin-1 bytes, not empty) in the Latin-1 text[from, n) as
// `lower` (Latin1LowerTable, not null) lowers it, reading nothing past n. Returns the position,
// or n when it does not occur.
size_t FindLowerLatin1(const char* text, size_t from, size_t n, const QByteArray& needle,
                       const unsigned char* lower);

// Finds `needle` (not empty) in text[from, n). The text must be readable sixteen bytes past n
// (LowerText's slack provides that). Returns the position, or n when it does not occur.
size_t FindBytes(const char* text, size_t from, size_t n, const QByteArray& needle);

// A position in [from, n - 1) of `p` where two consecutive bytes may lower (as ASCII) to `first`
// and `second`, the first such at or after `from`, or n when there is none. A position it skips
// never holds them; one it gives may not.
size_t FindAsciiPair(const char* p, size_t from, size_t n, char first, char second);
// The position in `lowered` (a lowered UTF-8 text) of two consecutive ASCII bytes that any text
// lowering to it holds, folded as ASCII, in its stored form too; -1 when there is none. Only
// ASCII letters and two other characters lower to ASCII letters (U+0130 to 'i' and a combining
// dot, the Kelvin sign U+212A to 'k'), so pairs with 'i' or 'k' are not taken.
qsizetype StoredAsciiPair(const QByteArray& lowered);

} // namespace tabrino
