#include "engine/analysis/LowerText.h"

#include <QChar>
#include <QString>

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tabrino {

namespace {

// The lowered UTF-8 of every character below U+0800, taken from QString::toLower itself: it
// holds the one character whose lower case is two characters (U+0130) and the few whose lower
// case takes three bytes.
struct SmallLower {
    std::array<std::array<char, 4>, 0x800> Bytes{};
    std::array<unsigned char, 0x800> Length{};
};

const SmallLower& SmallLowerTable() {
    static const SmallLower table = [] {
        SmallLower t;
        for (char32_t c = 0; c < 0x800; ++c) {
            const QByteArray lowered = QString(QChar(char16_t(c))).toLower().toUtf8();
            t.Length[c] = static_cast<unsigned char>(lowered.size());
            std::memcpy(t.Bytes[c].data(), lowered.constData(), size_t(lowered.size()));
        }
        return t;
    }();
    return table;
}

char* PutUtf8(char* o, char32_t c) {
    if (c < 0x80) {
        *o++ = char(c);
    } else if (c < 0x800) {
        *o++ = char(0xC0 | (c >> 6));
        *o++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *o++ = char(0xE0 | (c >> 12));
        *o++ = char(0x80 | ((c >> 6) & 0x3F));
        *o++ = char(0x80 | (c & 0x3F));
    } else {
        *o++ = char(0xF0 | (c >> 18));
        *o++ = char(0x80 | ((c >> 12) & 0x3F));
        *o++ = char(0x80 | ((c >> 6) & 0x3F));
        *o++ = char(0x80 | (c & 0x3F));
    }
    return o;
}

bool Continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

} // namespace

char* LowerText(const char* text, size_t n, bool utf8, char* o, bool& resized) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const SmallLower& small = SmallLowerTable();
    size_t i = 0;
    while (i < n) {
#if defined(__SSE2__)
        if (i + 16 <= n) {
            // Sixteen bytes lowered as ASCII and stored; only those before the first byte above
            // 0x7F are kept.
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('A' - 1)),
                                                _mm_cmpgt_epi8(_mm_set1_epi8('Z' + 1), v));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o),
                             _mm_or_si128(v, _mm_and_si128(upper, _mm_set1_epi8(0x20))));
            const unsigned high = unsigned(_mm_movemask_epi8(v));
            const size_t ascii = high ? size_t(__builtin_ctz(high)) : 16;
            i += ascii;
            o += ascii;
            if (ascii == 16) continue;
        }
#endif
        const unsigned char b = p[i];
        if (b < 0x80) {
            *o++ = char(b >= 'A' && b <= 'Z' ? b | 0x20 : b);
            ++i;
            continue;
        }
        char32_t c;
        size_t length;
        if (!utf8) {
            c = b;
            length = 1;
        } else if (b >= 0xC2 && b < 0xE0 && i + 1 < n && Continuation(p[i + 1])) {
            c = char32_t(b & 0x1F) << 6 | (p[i + 1] & 0x3F);
            length = 2;
        } else if (b >= 0xE0 && b < 0xF0 && i + 2 < n && Continuation(p[i + 1]) &&
                   Continuation(p[i + 2])) {
            c = char32_t(b & 0x0F) << 12 | char32_t(p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F);
            length = 3;
            if (c < 0x800 || (c >= 0xD800 && c < 0xE000)) return nullptr;
        } else if (b >= 0xF0 && b < 0xF5 && i + 3 < n && Continuation(p[i + 1]) &&
                   Continuation(p[i + 2]) && Continuation(p[i + 3])) {
            c = char32_t(b & 0x07) << 18 | char32_t(p[i + 1] & 0x3F) << 12 |
                char32_t(p[i + 2] & 0x3F) << 6 | (p[i + 3] & 0x3F);
            length = 4;
            if (c < 0x10000 || c > 0x10FFFF) return nullptr;
        } else {
            return nullptr;
        }
        i += length;
        if (c < 0x800) {
            const unsigned char m = small.Length[c];
            std::memcpy(o, small.Bytes[c].data(), 4);
            o += m;
            resized = resized || m != length;
        } else {
            // No character from U+0800 on lowers to more than one character, so Qt's simple
            // mapping is the whole story there.
            char* start = o;
            o = PutUtf8(o, QChar::toLower(c));
            resized = resized || size_t(o - start) != length;
        }
    }
    return o;
}

const unsigned char* Latin1LowerTable() {
    struct Table {
        std::array<unsigned char, 256> Lower{};
        bool Sound = true;
    };
    static const Table table = [] {
        Table t;
        for (unsigned c = 0; c < 256; ++c) {
            const QString lowered = QString(QChar(char16_t(c))).toLower();
            const unsigned l = lowered.size() == 1 ? lowered[0].unicode() : 0x10000;
            t.Lower[c] = static_cast<unsigned char>(l);
            t.Sound = t.Sound && (l == c || (l == (c | 0x20) && (c & 0x20) == 0));
        }
        return t;
    }();
    return table.Sound ? table.Lower.data() : nullptr;
}

size_t FindLowerLatin1(const char* text, size_t from, size_t n, const QByteArray& needle,
                       const unsigned char* lower) {
    const auto q = size_t(needle.size());
    if (q > n || from > n - q) return n;
    const size_t last = n - q; // the last position a match may start at
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    const auto* w = reinterpret_cast<const unsigned char*>(needle.constData());
    const auto matchesAt = [&](size_t at) {
        for (size_t k = 0; k < q; ++k)
            if (lower[t[at + k]] != w[k]) return false;
        return true;
    };
    // A character and its lower case differ at most in bit 0x20, so a match's first and last
    // bytes equal the needle's once that bit is set in both: those positions are the candidates.
    const auto first = static_cast<unsigned char>(w[0] | 0x20);
    const auto final = static_cast<unsigned char>(w[q - 1] | 0x20);
    size_t i = from;
#if defined(__SSE2__)
    if (last - from >= 15) {
        const __m128i fold = _mm_set1_epi8(0x20), vf = _mm_set1_epi8(char(first)),
                      vl = _mm_set1_epi8(char(final));
        // The candidates among positions start + skip .. start + 15, first one that matches.
        const auto block = [&](size_t start, unsigned skip) -> size_t {
            const __m128i a =
                _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + start)), fold);
            const __m128i z = _mm_or_si128(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + start + q - 1)), fold);
            unsigned mask = unsigned(
                _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, vf), _mm_cmpeq_epi8(z, vl))));
            mask &= 0xFFFFu << skip;
            for (; mask; mask &= mask - 1) {
                const size_t at = start + size_t(__builtin_ctz(mask));
                if (matchesAt(at)) return at;
            }
            return n;
        };
        for (; i <= last && last - i >= 15; i += 16)
            if (const size_t at = block(i, 0); at < n) return at;
        // The rest in one block that ends at `last`, its positions before i masked off; no load
        // reaches past n.
        if (i <= last) return block(last - 15, unsigned(i - (last - 15)));
        return n;
    }
#endif
    for (; i <= last; ++i)
        if ((t[i] | 0x20) == first && matchesAt(i)) return i;
    return n;
}

size_t FindBytes(const char* text, size_t from, size_t n, const QByteArray& needle) {
    const auto q = size_t(needle.size());
    if (q > n || from > n - q) return n;
    const size_t last = n - q; // the last position a match may start at
    const char* w = needle.constData();
    size_t i = from;
#if defined(__SSE2__)
    // Candidates are positions whose first and last bytes match the needle's; the loads may
    // read up to fifteen bytes past n, positions past `last` are dropped.
    const __m128i first = _mm_set1_epi8(w[0]), final = _mm_set1_epi8(w[q - 1]);
    for (; i <= last; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + q - 1));
        unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(z, final))));
        if (last - i < 15) mask &= (2u << (last - i)) - 1;
        while (mask) {
            const size_t at = i + size_t(__builtin_ctz(mask));
            if (q <= 2 || std::memcmp(text + at + 1, w + 1, q - 2) == 0) return at;
            mask &= mask - 1;
        }
    }
    return n;
#else
    const void* hit = memmem(text + i, n - i, w, q);
    return hit ? size_t(static_cast<const char*>(hit) - text) : n;
#endif
}

qsizetype StoredAsciiPair(const QByteArray& lowered) {
    const auto plain = [](char c) {
        return static_cast<unsigned char>(c) < 0x80 && c != 'i' && c != 'k';
    };
    for (qsizetype i = 0; i + 1 < lowered.size(); ++i)
        if (plain(lowered[i]) && plain(lowered[i + 1])) return i;
    return -1;
}

size_t FindAsciiPair(const char* p, size_t from, size_t n, char first, char second) {
    // Bytes are folded with 0x20, which makes every upper-case ASCII letter its lower case (and
    // mixes some other bytes up, which only costs a needless search).
    const char a = char(first | 0x20), b = char(second | 0x20);
    size_t i = from;
#if defined(__SSE2__)
    const __m128i fold = _mm_set1_epi8(0x20), va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b);
    for (; i + 17 <= n; i += 16) {
        const __m128i x =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), fold);
        const __m128i y =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1)), fold);
        if (const int mask =
                _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(y, vb))))
            return i + size_t(__builtin_ctz(unsigned(mask)));
    }
#endif
    for (; i + 1 < n; ++i)
        if (char(p[i] | 0x20) == a && char(p[i + 1] | 0x20) == b) return i;
    return n;
}

} // namespace tabrino
