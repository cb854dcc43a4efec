#include "engine/file/GridBlockCutter.h"

#include "engine/file/BitMarks.h"
#include "engine/file/DocumentFile.h"
#include "engine/file/DocumentLines.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace tabrino {

using namespace docfile;

namespace {

// The seven bytes of the cell separator as one word, and the mask of those bytes.
struct SeparatorWord {
    quint64 Bytes = 0;
    quint64 Mask = 0;
    SeparatorWord() {
        static_assert(sizeof(CellSeparatorUtf8) == 8);
        std::memcpy(&Bytes, CellSeparatorUtf8, 8);
        const unsigned char ones[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0};
        std::memcpy(&Mask, ones, 8);
    }
};
const SeparatorWord Separator;

bool IsSeparator(const char* p) {
    quint64 word;
    std::memcpy(&word, p, 8);
    return (word & Separator.Mask) == Separator.Bytes;
}

// The marked bits from `from` to `to` - 1 of word `w`.
quint64 BitsIn(const quint64* bits, size_t w, size_t from, size_t to) {
    const size_t base = w << 6;
    if (from >= base + 64) return 0;
    quint64 word = bits[w];
    if (from > base) word &= ~quint64(0) << (from - base);
    if (to < base + 64) word &= (quint64(1) << (to - base)) - 1;
    return word;
}

// Checks the UTF-8 sequences of cell [from, to) by visiting only its marked bytes (above 0x7F
// or "{"). The largest lead byte (0 for ASCII), or -1 when the cell is no valid UTF-8; `brace`
// tells whether a "{" occurs, `follow` counts the continuation bytes.
int ScanCell(const unsigned char* p, const quint64* special, size_t from, size_t to, bool& brace,
             quint32& follow) {
    int top = 0;
    brace = false;
    follow = 0;
    if (from >= to) return 0;
    size_t next = from; // marked bytes before it were continuation bytes already checked
    for (size_t w = from >> 6, last = (to - 1) >> 6; w <= last; ++w) {
        const size_t base = w << 6;
        quint64 bits = BitsIn(special, w, next, to);
        while (bits) {
            const size_t i = base + size_t(std::countr_zero(bits));
            const unsigned char b = p[i];
            if (b == '{') {
                brace = true;
                bits &= bits - 1;
                continue;
            }
            const size_t length = Utf8SequenceLength(p + i, to - i);
            if (length == 0) return -1;
            top = std::max(top, int(b));
            follow += quint32(length - 1);
            next = i + length;
            // The sequence's continuation bytes are marked too: drop them with it.
            bits = next - base >= 64 ? 0 : bits & (~quint64(0) << (next - base));
        }
    }
    return top;
}

// The largest byte of a text and its number of continuation bytes.
unsigned char TopByte(std::string_view text, quint32& follow) {
    unsigned char top = 0;
    follow = 0;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        top = std::max(top, u);
        follow += (u & 0xC0) == 0x80;
    }
    return top;
}

// Where the marks of 64-byte words go: bars, line ends (CR, LF), and bytes above 0x7F or "{".
struct WordMarks {
    quint64* Bars;
    quint64* Ends;
    quint64* Special;
};

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TABRINO_MARK_AVX2 1
__attribute__((target("avx2"))) void MarkWordsAvx2(const unsigned char* p, size_t words,
                                                   WordMarks out) {
    const __m256i bar = _mm256_set1_epi8('|');
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i open = _mm256_set1_epi8('{');
    for (size_t w = 0; w < words; ++w) {
        const unsigned char* b = p + (w << 6);
        quint64 bars = 0, ends = 0, special = 0;
        for (int k = 0; k < 2; ++k) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 32 * k));
            const __m256i e = _mm256_or_si256(_mm256_cmpeq_epi8(v, cr), _mm256_cmpeq_epi8(v, lf));
            const __m256i s = _mm256_or_si256(v, _mm256_cmpeq_epi8(v, open));
            bars |= quint64(unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, bar)))) << (32 * k);
            ends |= quint64(unsigned(_mm256_movemask_epi8(e))) << (32 * k);
            special |= quint64(unsigned(_mm256_movemask_epi8(s))) << (32 * k);
        }
        out.Bars[w] = bars;
        out.Ends[w] = ends;
        out.Special[w] = special;
    }
}
#endif

void MarkWords(const unsigned char* p, size_t words, WordMarks out) {
    for (size_t w = 0; w < words; ++w) {
        const unsigned char* b = p + (w << 6);
        quint64 bars = 0, ends = 0, special = 0;
#if defined(__SSE2__)
        const __m128i bar = _mm_set1_epi8('|');
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        const __m128i open = _mm_set1_epi8('{');
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 16 * k));
            const __m128i e = _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf));
            const __m128i s = _mm_or_si128(v, _mm_cmpeq_epi8(v, open)); // top bit: high or "{"
            bars |= quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, bar)))) << (16 * k);
            ends |= quint64(unsigned(_mm_movemask_epi8(e))) << (16 * k);
            special |= quint64(unsigned(_mm_movemask_epi8(s))) << (16 * k);
        }
#else
        for (int k = 0; k < 64; ++k) {
            const unsigned char c = b[k];
            bars |= quint64(c == '|') << k;
            ends |= quint64(c == '\r' || c == '\n') << k;
            special |= quint64(c >= 0x80 || c == '{') << k;
        }
#endif
        out.Bars[w] = bars;
        out.Ends[w] = ends;
        out.Special[w] = special;
    }
}

} // namespace

void GridBlockCutter::Mark(const unsigned char* p, size_t size) {
    const size_t words = (size + 63) / 64;
    Bars.resize(words);
    Ends.resize(words);
    Special.resize(words);
    const WordMarks out = {Bars.data(), Ends.data(), Special.data()};
    // The padding makes all 64 bytes of the last word readable.
#ifdef TABRINO_MARK_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        MarkWordsAvx2(p, words, out);
    else
#endif
        MarkWords(p, words, out);
    if (const size_t rest = size & 63; rest && words) {
        const quint64 keep = (quint64(1) << rest) - 1;
        Bars[words - 1] &= keep;
        Ends[words - 1] &= keep;
        Special[words - 1] &= keep;
    }
}

void GridBlockCutter::GrowParts() {
    const size_t room = std::max<size_t>(16, Room * 2);
    auto grown = std::make_unique<Part[]>(room);
    std::copy(Parts.get(), Parts.get() + Count, grown.get());
    Parts = std::move(grown);
    Room = room;
}

inline GridBlockCutter::Part& GridBlockCutter::NextPart() {
    if (Count == Room) GrowParts();
    return Parts[Count++];
}

bool GridBlockCutter::MarkedCell(const char* data, size_t from, size_t to, Part& part,
                                 quint32& follow, BadStyledCell& bad) {
    bool brace = false;
    // The largest byte of valid UTF-8 is its largest lead byte.
    const int top = ScanCell(reinterpret_cast<const unsigned char*>(data), Special.data(), from,
                             to, brace, follow);
    if (top < 0) return false;
    std::string_view cell(data + from, to - from);
    StyleId id = EmptyStyleId;
    // SetCell reads a style code when the marker and a "}" both occur.
    if (brace && cell.find('}') != std::string_view::npos &&
        cell.find("{$STR-ITM:") != std::string_view::npos) {
        // A bad code sends the line to the line cutter, which meets it again and fills `bad`.
        QUtf8StringView text;
        if (!OneLine.StyledCell(cell, text, id, bad)) return false;
        cell = {text.data(), size_t(text.size())};
        part = {cell.data(), quint32(cell.size()), id, TopByte(cell, follow)};
    } else {
        part = {cell.data(), quint32(cell.size()), id, quint32(top)};
    }
    return true;
}

namespace {

// Copies a Latin-1 text given as UTF-8 (characters of one or two bytes) as one byte each; the
// number of bytes written.
quint32 Narrow(const char* text, quint32 size, char* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const auto* e = p + size;
    char* o = out;
    while (p < e) {
        quint64 word;
        if (e - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ULL) == 0)) {
            std::memcpy(o, p, 8);
            p += 8;
            o += 8;
        } else if (*p < 0x80) {
            *o++ = static_cast<char>(*p++);
        } else {
            *o++ = static_cast<char>(((p[0] & 0x03) << 6) | (p[1] & 0x3F));
            p += 2;
        }
    }
    return quint32(o - out);
}

} // namespace

LineRef GridBlockCutter::BuildLine(LineSums sums) {
    if (sums.Used == 0) return {};
    if (sums.Bytes > std::numeric_limits<quint32>::max() / 2) throw std::bad_alloc();
    // Latin-1 when every character is below U+0100 (lead bytes up to 0xC3); a Latin-1 line that
    // is not plain ASCII takes one byte for each two-byte sequence.
    const bool utf8 = sums.Top >= 0xC4;
    const bool narrow = !utf8 && sums.Top >= 0x80;
    LineRef::Filling fill;
    LineRef line = LineRef::ForFilling(Arena, int(sums.Used), sums.Styled, utf8,
                                       quint32(narrow ? sums.Bytes - sums.Follow : sums.Bytes), fill);
    char* out = fill.Text;
    quint32 at = 0;
    const Part* parts = Parts.get();
    // Whole 16-byte words: the block and the line may both be overrun by up to Padding / Slack
    // bytes, and the next cell's copy overwrites what went past this one.
    const auto copy = [&](const Part& part) {
        for (quint32 k = 0; k < part.Size; k += 16)
            std::memcpy(out + at + k, part.Text + k, 16);
        at += part.Size;
    };
    if (!narrow && !fill.Styles) {
        // Most lines: every cell copied as it is, no styles.
        for (size_t i = 0; i < sums.Used; ++i) {
            copy(parts[i]);
            fill.Ends[i] = at;
        }
        return line;
    }
    for (size_t i = 0; i < sums.Used; ++i) {
        const Part& part = parts[i];
        if (!narrow || part.Top < 0x80) {
            copy(part);
        } else {
            at += Narrow(part.Text, part.Size, out + at);
        }
        fill.Ends[i] = at;
        if (fill.Styles) fill.Styles[i] = part.Id;
    }
    return line;
}

bool GridBlockCutter::CutLine(const char* data, size_t from, size_t to,
                              std::vector<LineRef>& lines, BadStyledCell& bad) {
    Count = 0;
    // Kept here rather than in the parts, so that they stay in registers.
    LineSums sums;
    bool fallback = false;
    quint32 follow = 0;
    size_t cellStart = from;
    int cells = 0;
    for (size_t w = from >> 6, last = to > from ? (to - 1) >> 6 : 0; to > from && w <= last;
         ++w) {
        for (quint64 bits = BitsIn(Bars.data(), w, from, to); bits; bits &= bits - 1) {
            if (cells >= Columns) goto built; // later bars belong to no cell
            const size_t q = (w << 6) + size_t(std::countr_zero(bits));
            // A bar is a separator's when the separator's bytes stand around it and it does not
            // reach back into the previous separator.
            if (q < cellStart + 3 || !IsSeparator(data + q - 3)) continue;
            const size_t cellEnd = q - 3;
            if (fallback) {
            } else if (!AnyBit(Special.data(), cellStart, cellEnd)) {
                // A cell without a marked byte is plain ASCII: taken as it is.
                const auto bytes = quint32(cellEnd - cellStart);
                NextPart() = {data + cellStart, bytes, EmptyStyleId, 0};
                if (bytes) sums.Used = Count;
                sums.Bytes += bytes;
            } else if (Part& part = NextPart();
                       MarkedCell(data, cellStart, cellEnd, part, follow, bad)) {
                const bool styled = part.Id != EmptyStyleId;
                if (part.Size || styled) sums.Used = Count;
                sums.Bytes += part.Size;
                sums.Follow += follow;
                sums.Top = std::max(sums.Top, part.Top);
                sums.Styled = sums.Styled || styled;
            } else {
                fallback = true;
            }
            cellStart = q + 4;
            ++cells;
        }
    }
built:
    LineRef line;
    if (fallback) {
        if (!OneLine.Cut({data + from, to - from}, line, bad)) return false;
    } else {
        line = BuildLine(sums);
    }
    lines.push_back(std::move(line));
    return true;
}

bool GridBlockCutter::Cut(const char* data, size_t size, size_t wanted,
                          std::vector<LineRef>& lines, BadStyledCell& bad) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const size_t stop = lines.size() + wanted;
    if (wanted == 0) return true;
    Mark(p, size);
    lines.reserve(lines.size() + size / 128);
    const size_t words = Ends.size();
    size_t lineStart = 0;
    size_t w = 0;
    quint64 ends = words ? Ends[0] : 0;
    for (;;) {
        while (!ends && ++w < words) ends = Ends[w];
        if (!ends) {
            // A last line without a line end.
            return lineStart >= size || CutLine(data, lineStart, size, lines, bad);
        }
        const size_t q = (w << 6) + size_t(std::countr_zero(ends));
        ends &= ends - 1;
        if (q < lineStart) continue; // the LF of a CR LF
        if (!CutLine(data, lineStart, q, lines, bad)) return false;
        if (lines.size() >= stop) return true;
        lineStart = q + 1 + (p[q] == '\r' && q + 1 < size && p[q + 1] == '\n');
    }
}

} // namespace tabrino
