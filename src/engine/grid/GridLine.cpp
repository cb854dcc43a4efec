/*
 * Carries out the LineRef block operations: cell edits, the choice between Latin-1 and UTF-8,
 * truncation, whole-line building and freeing. A cell edit changes the block in place only when
 * this handle is its sole owner, the cell count, style presence and encoding stay the same, and
 * the new texts fit the block's capacity. Every other edit goes through Rebuild, which copies each
 * cell into a fresh block and re-encodes Latin-1 texts when the line turns UTF-8. Document readers
 * use FromUtf8Cells or ForFilling, which size the whole block before writing it. Drop gives a
 * block back to the heap or to its LineArena slab.
 */
#include "engine/grid/GridLine.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <vector>

namespace tabrino {

namespace {

bool FitsLatin1(QStringView text) {
    for (QChar c : text)
        if (c.unicode() > 0xFF) return false;
    return true;
}

bool FitsLatin1(QUtf8StringView text) {
    // Characters up to U+00FF take lead bytes 0xC2 or 0xC3 (or are ASCII).
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Continuation bytes (0x80..0xBF) and the lead bytes 0xC2 and 0xC3 pass; any lead byte
        // from 0xC4 up starts a character at U+0100 or above. For example "é" is C3 A9 and fits.
        if (u >= 0xC4) return false;
    }
    return true;
}

// The text in a line's encoding.
QByteArray Encode(QStringView text, bool utf8) {
    return utf8 ? text.toUtf8() : text.toLatin1();
}

} // namespace

LineRef& LineRef::operator=(const LineRef& other) noexcept {
    // Handles on the same block need no count change; otherwise the new block is retained before
    // the old one is released.
    if (D != other.D) {
        other.Retain();
        Release();
        D = other.D;
    }
    return *this;
}

LineRef& LineRef::operator=(LineRef&& other) noexcept {
    // A self-move must not release the block it is about to keep; the source is left as a null
    // line.
    if (this != &other) {
        Release();
        D = other.D;
        other.D = nullptr;
    }
    return *this;
}

void LineRef::Drop() noexcept {
    // fetch_sub returns the count before the decrement, so 1 means this was the last handle;
    // acq_rel makes every other thread's use of the block happen before it is destroyed.
    if (D->Ref.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // Read before the destructor runs, because the header is gone afterwards.
        const bool inArena = D->InArena;
        D->~Header();
        if (inArena)
            LineArena::Release(D);
        else
            std::free(D);
    }
    D = nullptr;
}

size_t LineRef::BlockSize(quint32 cells, bool styled, quint32 bytes) {
    // For example, 3 styled cells with 10 text bytes take the header plus 3 * 4 * 2 + 10 = 34
    // bytes.
    return sizeof(Header) + size_t(cells) * sizeof(quint32) * (styled ? 2 : 1) + bytes;
}

LineRef::Header* LineRef::Allocate(size_t bytes) {
    // Capacity is a quint32, so a larger block is reported as an allocation failure.
    if (bytes > std::numeric_limits<quint32>::max()) throw std::bad_alloc();
    void* p = std::malloc(bytes);
    if (!p) throw std::bad_alloc();
    auto* h = new (p) Header;
    h->Ref.store(1, std::memory_order_relaxed);
    h->Capacity = static_cast<quint32>(bytes);
    h->InArena = false;
    return h;
}

quint32 LineRef::StoredBytes(int x) const {
    if (!D || x < 0 || x >= static_cast<int>(D->Cells)) return 0;
    // Begin(x) is the end of the previous cell, so the difference is the text's length.
    return Ends()[x] - Begin(x);
}

QString LineRef::Text(int x) const {
    return VisitText(x, [](auto view) {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
            // Qt's UTF-8 decoding drops a leading U+FEFF as a byte order mark; in a cell it is
            // a character of the text.
            if (view.size() >= 3 && std::memcmp(view.data(), "\xEF\xBB\xBF", 3) == 0) {
                QStringDecoder keep(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
                return QString(keep(view));
            }
        }
        return view.toString();
    });
}

StyleId LineRef::Style(int x) const {
    if (!D || !D->Styled || x < 0 || x >= static_cast<int>(D->Cells)) return EmptyStyleId;
    return Styles()[x];
}

void LineRef::SetStyle(int x, StyleId style) {
    // An unchanged style costs nothing, and a null line stays null when its empty style is set
    // again.
    if (Style(x) == style) return;
    // In place only for a sole owner whose block already has a style array and stores cell x;
    // otherwise SetCell rebuilds the line with the cell's current text.
    if (D && D->Styled && D->Ref.load(std::memory_order_acquire) == 1 && x < int(D->Cells)) {
        Styles()[x] = style;
        return;
    }
    SetCell(x, Text(x), style);
}

void LineRef::SetCell(int x, QStringView text, StyleId style) {
    if (x < 0) return;
    // Clearing a cell of a null line keeps it null.
    if (!D && text.isEmpty() && style == EmptyStyleId) return;
    // A UTF-8 line stays UTF-8 even when the new text fits Latin-1 (only Truncate narrows a line);
    // a Latin-1 line turns UTF-8 as soon as one text needs it.
    const bool utf8 = (D && D->Utf8) || !FitsLatin1(text);
    const QByteArray encoded = Encode(text, utf8);
    if (encoded.size() > std::numeric_limits<qint32>::max() / 2) throw std::bad_alloc();
    const auto newLen = static_cast<quint32>(encoded.size());
    if (!D) {
        Rebuild(static_cast<quint32>(x) + 1, style != EmptyStyleId, utf8, x, encoded, style);
        return;
    }
    // The line grows so that it stores cell x.
    const quint32 cells = std::max<quint32>(D->Cells, static_cast<quint32>(x) + 1);
    const bool styled = D->Styled || style != EmptyStyleId;
    const bool unique = D->Ref.load(std::memory_order_acquire) == 1;
    if (unique && cells == D->Cells && styled == D->Styled && utf8 == D->Utf8) {
        const quint32 b = Begin(x);
        const quint32 oldLen = Ends()[x] - b;
        // Computed in 64 bits so that a shrinking or growing text cannot wrap around before the
        // range check.
        const quint64 bytes = quint64(D->Bytes) - oldLen + newLen;
        if (bytes <= std::numeric_limits<quint32>::max() &&
            BlockSize(cells, styled, static_cast<quint32>(bytes)) <= D->Capacity) {
            char* t = TextBytes();
            // The bytes of the following cells move by the change in length, and the ranges
            // overlap, hence memmove. For example, replacing a 3-byte text with 5 bytes moves the
            // rest 2 bytes right.
            std::memmove(t + b + newLen, t + b + oldLen, size_t(D->Bytes) - b - oldLen);
            if (newLen) std::memcpy(t + b, encoded.constData(), newLen);
            const qint64 delta = qint64(newLen) - qint64(oldLen);
            quint32* ends = Ends();
            // Every end from x on shifts by delta, ends[x] included, because Begin(x) itself does
            // not move.
            for (quint32 i = static_cast<quint32>(x); i < cells; ++i)
                ends[i] = static_cast<quint32>(qint64(ends[i]) + delta);
            D->Bytes = static_cast<quint32>(bytes);
            if (styled) Styles()[x] = style;
            return;
        }
    }
    Rebuild(cells, styled, utf8, x, encoded, style);
}

void LineRef::Rebuild(quint32 cells, bool styled, bool utf8, int x, const QByteArray& encoded,
                      StyleId style) {
    // Bytes of each kept cell in the new encoding: a Latin-1 line turning UTF-8 re-encodes.
    const bool reencode = D && !D->Utf8 && utf8;
    auto bytesOf = [&](int i) -> quint64 {
        if (i == x) return quint64(encoded.size());
        if (!reencode) return StoredBytes(i);
        // Measures the UTF-8 size that a Latin-1 text will take in the new block.
        return VisitText(i, [](auto v) { return quint64(v.toString().toUtf8().size()); });
    };
    quint64 used = 0;
    for (quint32 i = 0; i < cells; ++i)
        used += bytesOf(static_cast<int>(i));
    // Half the 32-bit range, so that the slack added below still fits a quint32.
    if (used > std::numeric_limits<quint32>::max() / 2) throw std::bad_alloc();
    const auto usedBytes = static_cast<quint32>(used);
    // Slack lets later edits of an edited line happen in place. A line being filled cell after
    // cell (a document being loaded or generated) gets none.
    const quint32 slack = D && cells == D->Cells ? usedBytes / 8 + 16 : 0;
    Header* n = Allocate(BlockSize(cells, styled, usedBytes + slack));
    n->Cells = cells;
    n->Bytes = usedBytes;
    n->Utf8 = utf8;
    n->Styled = styled;

    // The new block is owned by a handle at once, so it is freed if re-encoding throws before the
    // move below.
    LineRef fresh;
    fresh.D = n;
    quint32* ends = fresh.Ends();
    StyleId* styles = styled ? fresh.Styles() : nullptr;
    char* out = fresh.TextBytes();
    quint32 at = 0;
    for (quint32 i = 0; i < cells; ++i) {
        const int xi = static_cast<int>(i);
        if (xi == x) {
            if (!encoded.isEmpty())
                std::memcpy(out + at, encoded.constData(), size_t(encoded.size()));
            at += static_cast<quint32>(encoded.size());
            if (styles) styles[i] = style;
        } else {
            if (reencode) {
                // Reads from the old block, which *this still holds until the move.
                const QByteArray u = VisitText(xi, [](auto v) { return v.toString().toUtf8(); });
                if (!u.isEmpty()) std::memcpy(out + at, u.constData(), size_t(u.size()));
                at += static_cast<quint32>(u.size());
            } else if (const quint32 len = StoredBytes(xi)) {
                std::memcpy(out + at, TextBytes() + Begin(xi), len);
                at += len;
            }
            // Cells beyond the old block's stored count read as EmptyStyleId.
            if (styles) styles[i] = Style(xi);
        }
        // Ends are cumulative offsets into the text bytes.
        ends[i] = at;
    }
    *this = std::move(fresh);
    // A line left without text bytes or a style array becomes null, the form of an all-empty line.
    if (D->Bytes == 0 && !D->Styled) Release();
}

void LineRef::Truncate(int cells) {
    // A null line or one that is already short enough has nothing to drop.
    if (!D || cells >= static_cast<int>(D->Cells)) return;
    if (cells <= 0) {
        Release();
        return;
    }
    bool utf8 = false;
    // Stops at the first kept cell that needs UTF-8.
    if (D->Utf8)
        for (int i = 0; i < cells && !utf8; ++i)
            utf8 = !FitsLatin1(QUtf8StringView(TextBytes() + Begin(i), StoredBytes(i)));
    // Rewriting the last kept cell with its own content copies the first `cells` cells; a UTF-8
    // line whose kept texts all fit Latin-1 goes back to Latin-1.
    const QString last = Text(cells - 1);
    // SetCell on a null handle picks Latin-1 for texts that fit, so building the kept cells one by
    // one yields a Latin-1 line.
    if (D->Utf8 && !utf8) {
        LineRef narrow;
        for (int i = 0; i < cells; ++i)
            narrow.SetCell(i, Text(i), Style(i));
        *this = std::move(narrow);
        return;
    }
    // Rebuild copies only the first `cells` cells and, because the count changes, adds no slack.
    Rebuild(static_cast<quint32>(cells), D->Styled, D->Utf8, cells - 1, Encode(last, D->Utf8),
            Style(cells - 1));
}

namespace {

// The largest byte of a text: a loop the compiler vectorises.
unsigned char TopByte(QUtf8StringView t) {
    unsigned char top = 0;
    for (char c : t)
        top = std::max(top, static_cast<unsigned char>(c));
    return top;
}

} // namespace

LineRef LineRef::FromUtf8Cells(const QUtf8StringView* texts, const StyleId* styles, int cells) {
    // A negative count gives no tops and, below, a null line.
    std::vector<unsigned char> tops(size_t(std::max(cells, 0)));
    for (int i = 0; i < cells; ++i)
        tops[size_t(i)] = TopByte(texts[i]);
    return FromUtf8Cells(texts, styles, cells, tops.data());
}

LineRef LineRef::ForFilling(LineArena& arena, int cells, bool styled, bool utf8, quint32 bytes,
                            Filling& fill) {
    // The same limit as in SetCell, applied to the total text bytes.
    if (bytes > std::numeric_limits<quint32>::max() / 2) throw std::bad_alloc();
    const size_t size = BlockSize(quint32(cells), styled, bytes);
    Header* n = nullptr;
    // Small blocks are bumped out of the arena slab, which leaves Slack writable bytes after each
    // one. Larger blocks come from the heap with Slack added to their size, so the caller's
    // over-writes stay inside the allocation.
    if (size <= LineArena::LargestBlock) {
        n = new (arena.Take(size)) Header;
        n->Ref.store(1, std::memory_order_relaxed);
        n->Capacity = static_cast<quint32>(size);
        n->InArena = true;
    } else {
        n = Allocate(size + LineArena::Slack);
    }
    n->Cells = quint32(cells);
    n->Bytes = bytes;
    n->Utf8 = utf8;
    n->Styled = styled;
    LineRef line;
    line.D = n;
    // The header fields are already set, so Ends, Styles and TextBytes find their offsets within
    // the block.
    fill = {line.Ends(), styled ? line.Styles() : nullptr, line.TextBytes()};
    return line;
}

LineRef LineRef::FromUtf8Cells(const QUtf8StringView* texts, const StyleId* styles, int cells,
                               const unsigned char* tops) {
    int used = 0; // cells up to the last one holding a text or a style
    quint64 bytes = 0;
    unsigned char top = 0;
    bool styled = false;
    for (int i = 0; i < cells; ++i) {
        const QUtf8StringView t = texts[i];
        const bool hasStyle = styles && styles[i] != EmptyStyleId;
        // `used` ends at the last cell with a text or a style, which drops trailing empty,
        // unstyled cells.
        if (!t.isEmpty() || hasStyle) used = i + 1;
        styled = styled || hasStyle;
        // Counts the bytes of every cell, dropped ones included, for the size limit.
        bytes += quint64(t.size());
        top = std::max(top, tops[i]);
    }
    LineRef line;
    // All cells empty and unstyled: a null line.
    if (used == 0) return line;
    if (bytes > std::numeric_limits<quint32>::max() / 2) throw std::bad_alloc();
    // Latin-1 when every character is below U+0100 (lead bytes up to 0xC3); a Latin-1 line that
    // is not plain ASCII takes one byte for each two-byte sequence.
    const bool utf8 = top >= 0xC4;
    const bool narrow = !utf8 && top >= 0x80;
    quint64 stored = 0;
    // Each continuation byte of a narrowed text disappears. For example "é!" is C3 A9 21: 3 bytes,
    // one continuation byte, 2 bytes stored.
    for (int i = 0; i < used; ++i) {
        stored += quint64(texts[i].size());
        if (narrow && tops[i] >= 0x80)
            for (char c : texts[i])
                stored -= (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    }
    Header* n = Allocate(BlockSize(quint32(used), styled, quint32(stored)));
    n->Cells = quint32(used);
    n->Bytes = quint32(stored);
    n->Utf8 = utf8;
    n->Styled = styled;
    line.D = n;
    quint32* ends = line.Ends();
    StyleId* ids = styled ? line.Styles() : nullptr;
    char* out = line.TextBytes();
    quint32 at = 0;
    for (int i = 0; i < used; ++i) {
        const QUtf8StringView t = texts[i];
        // ASCII texts have the same bytes in both encodings and are copied unchanged.
        if (!narrow || tops[i] < 0x80) {
            if (!t.isEmpty()) std::memcpy(out + at, t.data(), size_t(t.size()));
            at += quint32(t.size());
        } else {
            const auto* p = reinterpret_cast<const unsigned char*>(t.data());
            const auto* e = p + t.size();
            while (p < e) {
                if (*p < 0x80) {
                    out[at++] = static_cast<char>(*p++);
                } else {
                    // A lead byte C2 or C3 carries the top two bits and the continuation byte the
                    // low six. For example C3 A9 gives (3 << 6) | 0x29 = 0xE9.
                    out[at++] = static_cast<char>(((p[0] & 0x03) << 6) | (p[1] & 0x3F));
                    p += 2;
                }
            }
        }
        ends[i] = at;
        // ids is set only when some style is not empty, which implies that `styles` is not null.
        if (ids) ids[i] = styles[i];
    }
    return line;
}

} // namespace tabrino
