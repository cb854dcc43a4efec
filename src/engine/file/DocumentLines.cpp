/*
 * Splits a whole file's bytes into per-line spans that point into the kept buffer, without
 * copying. It can also check that bytes are valid UTF-8 in one pass. The constructor records the
 * spans, and Line, Text and Contains read through them. DecipherFrom deciphers the lines from a
 * given index on into one new buffer and points their spans there. Older deciphered buffers move
 * to Earlier, so the spans of earlier lines stay valid.
 */
#include "engine/file/DocumentLines.h"

#include "engine/file/DocumentCipher.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace tabrino {

bool IsValidUtf8(const char* data, qsizetype size) {
    return Utf8TopByte(data, size) >= 0;
}

// Only lead bytes reach top, because a sequence's continuation bytes are skipped with it: "é" (C3
// A9) gives 0xC3.
int Utf8TopByte(const char* data, qsizetype size) {
    int top = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const auto* end = p + size;
    while (p < end) {
        // Eight ASCII bytes at a time.
        if (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            // The mask keeps each byte's high bit, so zero means all eight bytes are ASCII.
            if ((word & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        top = std::max(top, int(b));
        const size_t length = Utf8SequenceLength(p, size_t(end - p));
        if (length == 0) return -1;
        p += length;
    }
    return top;
}

DocumentLines::DocumentLines(QByteArray bytes) : Bytes(std::move(bytes)) {
    const char* data = Bytes.constData();
    qsizetype size = Bytes.size();
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
        data += 3;
        size -= 3;
    }
    const char* end = data + size;
    const char* p = data;
    while (p < end) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* stop = lf ? lf : end;
        const auto* cr = static_cast<const char*>(std::memchr(p, '\r', size_t(stop - p)));
        // A CR before the next LF ends the line, and an LF right after it is consumed: "a\rb\n"
        // gives "a" and "b".
        if (cr) {
            Spans.push_back({p, cr - p});
            p = cr + 1;
            if (p < end && *p == '\n') ++p;
        } else {
            Spans.push_back({p, stop - p});
            p = lf ? lf + 1 : end;
        }
    }
}

bool DocumentLines::Contains(qsizetype i, const char* word) const {
    const Span& s = Spans[size_t(i)];
    return std::string_view(s.Data, size_t(s.Size)).find(word) != std::string_view::npos;
}

void DocumentLines::DecipherFrom(qsizetype first, qint32 key) {
    qsizetype total = 0;
    for (qsizetype i = first; i < Count(); ++i)
        total += Spans[size_t(i)].Size / 2;
    QByteArray plain;
    plain.reserve(total);
    // Offsets are kept instead of pointers because plain may reallocate while lines are appended.
    // Each line has a begin/end pair, so a line that fails to decipher gets an empty span.
    std::vector<qsizetype> starts;
    for (qsizetype i = first; i < Count(); ++i) {
        starts.push_back(plain.size());
        if (const auto line = DecipherBytes(Line(i), key)) plain.append(*line);
        starts.push_back(plain.size());
    }
    // Lines before `first` may still point into an earlier deciphered buffer: keep it.
    if (!Deciphered.isEmpty()) Earlier.push_back(std::move(Deciphered));
    Deciphered = std::move(plain);
    for (qsizetype i = first; i < Count(); ++i) {
        const size_t k = size_t(i - first) * 2;
        Span& span = Spans[size_t(i)];
        span = {Deciphered.constData() + starts[k], starts[k + 1] - starts[k]};
    }
}

} // namespace tabrino
