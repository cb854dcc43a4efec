/*
 * Implements LineRef, a reference-counted handle to one line of cells stored in a single malloc'd
 * block: a header, a text end offset per cell, a style id per cell when the line is styled, and
 * the texts packed as Latin-1 bytes or UTF-16 units. A null handle reads as a line of empty,
 * unstyled cells. An edit changes the block in place only when this handle is its sole holder and
 * the result fits its capacity. Otherwise Rebuild copies the line into a fresh block with slack,
 * and other holders of the old block keep their content.
 */
#include "engine/GridLine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace tabrino {

namespace {

// True when every character is below U+0100, so the text fits one byte per unit.
bool FitsLatin1(QStringView text) {
    for (QChar c : text)
        if (c.unicode() > 0xFF) return false;
    return true;
}

// Writes `text` into a unit buffer at `at` (units, not bytes).
void PutText(char* units, bool wide, quint32 at, QStringView text) {
    // Wide lines take raw UTF-16; narrow lines keep only each character's low byte, so a narrow
    // write relies on FitsLatin1 having held for that text.
    if (wide) {
        std::memcpy(units + size_t(at) * 2, text.utf16(), size_t(text.size()) * 2);
    } else {
        char* out = units + at;
        for (QChar c : text) *out++ = static_cast<char>(c.unicode());
    }
}

} // namespace

LineRef& LineRef::operator=(const LineRef& other) noexcept {
    // Comparing blocks makes self-assignment, or assigning a handle to the same block, a no-op.
    // Retain before Release keeps the block alive in between.
    if (D != other.D) {
        other.Retain();
        Release();
        D = other.D;
    }
    return *this;
}

LineRef& LineRef::operator=(LineRef&& other) noexcept {
    if (this != &other) {
        Release();
        D = other.D;
        other.D = nullptr;
    }
    return *this;
}

void LineRef::Release() noexcept {
    // fetch_sub returns the old count: 1 means this was the last holder, which destroys the header
    // and frees the block.
    if (D && D->Ref.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        D->~Header();
        std::free(D);
    }
    D = nullptr;
}

// 3 cells, styled, narrow, 10 units: header + 3*4*2 + 10 bytes.
size_t LineRef::BytesFor(quint32 cells, bool styled, bool wide, quint32 units) {
    return sizeof(Header) + size_t(cells) * sizeof(quint32) * (styled ? 2 : 1) +
           size_t(units) * (wide ? 2 : 1);
}

LineRef::Header* LineRef::Allocate(size_t bytes) {
    // Capacity is a quint32, so larger blocks are refused. The header is built in place, and the
    // count starts at 1 for the caller.
    if (bytes > std::numeric_limits<quint32>::max()) throw std::bad_alloc();
    void* p = std::malloc(bytes);
    if (!p) throw std::bad_alloc();
    auto* h = new (p) Header;
    h->Ref.store(1, std::memory_order_relaxed);
    h->Capacity = static_cast<quint32>(bytes);
    return h;
}

QString LineRef::Text(int x) const {
    return VisitText(x, [](auto view) { return view.toString(); });
}

qsizetype LineRef::TextLength(int x) const {
    // Cells outside the line have length 0.
    if (!D || x < 0 || x >= static_cast<int>(D->Cells)) return 0;
    return Ends()[x] - Begin(x);
}

StyleId LineRef::Style(int x) const {
    if (!D || !D->Styled || x < 0 || x >= static_cast<int>(D->Cells)) return EmptyStyleId;
    return Styles()[x];
}

void LineRef::SetStyle(int x, StyleId style) {
    // Setting the current style changes nothing and keeps a shared block shared.
    if (Style(x) == style) return;
    if (D && D->Styled && D->Ref.load(std::memory_order_acquire) == 1 && x < int(D->Cells)) {
        Styles()[x] = style;
        return;
    }
    // Text of x stays; the rebuild copies it from the old block.
    const QString text = Text(x);
    SetCell(x, text, style);
}

void LineRef::SetCell(int x, QStringView text, StyleId style) {
    if (x < 0) return;
    if (text.size() > std::numeric_limits<qint32>::max()) throw std::bad_alloc();
    const quint32 newLen = static_cast<quint32>(text.size());
    if (!D) {
        // Empty text with the empty style leaves a null line null, since it already reads that
        // way.
        if (newLen == 0 && style == EmptyStyleId) return;
        Rebuild(static_cast<quint32>(x) + 1, style != EmptyStyleId, !FitsLatin1(text), x, text,
                style);
        return;
    }
    // The line grows to reach x; styled and wide only switch on here and are never cleared by an
    // edit.
    const quint32 cells = std::max<quint32>(D->Cells, static_cast<quint32>(x) + 1);
    const bool styled = D->Styled || style != EmptyStyleId;
    const bool wide = D->Wide || !FitsLatin1(text);
    const bool unique = D->Ref.load(std::memory_order_acquire) == 1;
    if (unique && cells == D->Cells && styled == D->Styled && wide == D->Wide) {
        const quint32 b = Begin(x);
        const quint32 oldLen = Ends()[x] - b;
        // 20 units with 5 in cell x and new text of 8: units becomes 23, the tail after the cell
        // moves 3 units right, and every end from x on grows by 3.
        const quint64 units = quint64(D->Units) - oldLen + newLen;
        if (units <= std::numeric_limits<quint32>::max() &&
            BytesFor(cells, styled, wide, static_cast<quint32>(units)) <= D->Capacity) {
            const size_t unit = wide ? 2 : 1;
            char* u = Units();
            // The source and target ranges overlap, hence memmove.
            std::memmove(u + (size_t(b) + newLen) * unit, u + (size_t(b) + oldLen) * unit,
                         (size_t(D->Units) - b - oldLen) * unit);
            PutText(u, wide, b, text);
            const qint64 delta = qint64(newLen) - qint64(oldLen);
            quint32* ends = Ends();
            for (quint32 i = static_cast<quint32>(x); i < cells; ++i)
                ends[i] = static_cast<quint32>(qint64(ends[i]) + delta);
            D->Units = static_cast<quint32>(units);
            if (styled) Styles()[x] = style;
            return;
        }
    }
    Rebuild(cells, styled, wide, x, text, style);
}

void LineRef::Rebuild(quint32 cells, bool styled, bool wide, int x, QStringView text,
                      StyleId style) {
    quint64 units = 0;
    for (quint32 i = 0; i < cells; ++i)
        units += i == static_cast<quint32>(x) ? static_cast<quint64>(text.size())
                                              : static_cast<quint64>(TextLength(static_cast<int>(i)));
    // At most half of quint32's range, so a wide line's byte count plus slack stays in range.
    if (units > std::numeric_limits<quint32>::max() / 2) throw std::bad_alloc();
    const auto usedUnits = static_cast<quint32>(units);
    // A little slack lets later edits of the same line happen in place.
    const quint32 slackUnits = usedUnits / 8 + 8;
    Header* n = Allocate(BytesFor(cells, styled, wide, usedUnits + slackUnits));
    n->Cells = cells;
    n->Units = usedUnits;
    n->Wide = wide;
    n->Styled = styled;

    // The new block is owned by a handle from the start, so it is freed however the function
    // leaves.
    LineRef fresh;
    fresh.D = n;
    quint32* ends = fresh.Ends();
    StyleId* styles = styled ? fresh.Styles() : nullptr;
    char* out = fresh.Units();
    quint32 at = 0;
    for (quint32 i = 0; i < cells; ++i) {
        if (i == static_cast<quint32>(x)) {
            PutText(out, wide, at, text);
            at += static_cast<quint32>(text.size());
            if (styles) styles[i] = style;
        } else {
            // Other cells are read from the old block, still held by this handle until the move
            // below; Latin-1 texts are widened unit by unit when the new line is wide.
            VisitText(static_cast<int>(i), [&](auto view) {
                if constexpr (std::is_same_v<decltype(view), QLatin1StringView>) {
                    if (wide) {
                        char16_t* w = reinterpret_cast<char16_t*>(out) + at;
                        for (char c : view) *w++ = static_cast<unsigned char>(c);
                    } else {
                        std::memcpy(out + at, view.data(), size_t(view.size()));
                    }
                } else {
                    PutText(out, wide, at, view);
                }
                at += static_cast<quint32>(view.size());
            });
            if (styles) styles[i] = Style(static_cast<int>(i));
        }
        ends[i] = at;
    }
    *this = std::move(fresh);
    // A line left with no text and no styles goes back to a null handle.
    if (D->Units == 0 && !D->Styled) Release();
}

void LineRef::Truncate(int cells) {
    if (!D || cells >= static_cast<int>(D->Cells)) return;
    // Keeping no cells empties the line.
    if (cells <= 0) {
        Release();
        return;
    }
    // The kept cells are rescanned, so a line whose only wide texts were in dropped cells becomes
    // narrow again.
    bool wide = false;
    for (int i = 0; i < cells && !wide; ++i)
        wide = VisitText(i, [](auto v) {
            if constexpr (std::is_same_v<decltype(v), QLatin1StringView>)
                return false;
            else
                return !FitsLatin1(v);
        });
    // Rewriting the last kept cell with its own content copies the first `cells` cells.
    const QString lastText = Text(cells - 1);
    Rebuild(static_cast<quint32>(cells), D->Styled, wide, cells - 1, lastText, Style(cells - 1));
}

} // namespace tabrino
