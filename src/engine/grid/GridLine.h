#pragma once
// One line of the grid, packed into a single reference-counted block:
//
//   header | End[cells] (uint32 end offset of each cell's text) | [StyleId[cells]] | text bytes
//
// Texts of a line are stored as Latin-1 (one byte per character) while every character of the
// line fits, and as UTF-8 otherwise, so a line never takes more text memory than its UTF-8 form
// and reading a Latin-1 line needs no decoding. The style ids are present only when some cell of
// the line has a style.
//
// A LineRef is a shared, copy-on-write handle. A null handle is a line of empty, unstyled cells;
// a line may hold fewer cells than the grid is wide, the missing ones being empty. A block is
// changed in place only while exactly one handle refers to it; every other change builds a new
// block, so lines held by a snapshot never change under a reader on another thread.
//
// Document readers build their lines in a LineArena (one slab for many lines); such a line is
// used and changed like any other.
#include "engine/grid/LineArena.h"
#include "engine/grid/StyleTable.h"

#include <QString>
#include <QStringView>
#include <QUtf8StringView>

#include <atomic>
#include <cstdint>

namespace tabrino {

class LineRef {
public:
    LineRef() = default;
    LineRef(const LineRef& other) noexcept : D(other.D) { Retain(); }
    LineRef(LineRef&& other) noexcept : D(other.D) { other.D = nullptr; }
    LineRef& operator=(const LineRef& other) noexcept;
    LineRef& operator=(LineRef&& other) noexcept;
    ~LineRef() { Release(); }

    bool IsNull() const { return D == nullptr; }
    // Number of cells stored; cells beyond it are empty.
    int StoredCells() const { return D ? static_cast<int>(D->Cells) : 0; }
    // True when the line's texts are stored as UTF-8 rather than Latin-1.
    bool IsUtf8() const { return D && D->Utf8; }

    QString Text(int x) const;
    bool TextIsEmpty(int x) const { return StoredBytes(x) == 0; }
    // Calls f with a QLatin1StringView or a QUtf8StringView of the cell's text, without copying.
    template <typename F> decltype(auto) VisitText(int x, F&& f) const;
    StyleId Style(int x) const;

    // Stores text and style of cell x, growing the line to x + 1 cells when needed.
    void SetCell(int x, QStringView text, StyleId style);
    void SetText(int x, QStringView text) { SetCell(x, text, Style(x)); }
    void SetStyle(int x, StyleId style);
    // Drops the cells from `cells` on.
    void Truncate(int cells);
    // The stored bytes of all texts back to back, with the end offset of each stored cell, for
    // scans that walk a whole line without building strings. Empty for a null line.
    struct RawView {
        const char* Bytes = nullptr;
        const quint32* Ends = nullptr;
        int Cells = 0;
        bool Utf8 = false;
        quint32 Begin(int x) const { return x == 0 ? 0 : Ends[x - 1]; }
    };
    RawView Raw() const {
        if (!D) return {};
        return {TextBytes(), Ends(), static_cast<int>(D->Cells), D->Utf8};
    }
    // Asks the processor for this line's block ahead of its use (loops over lines scattered in
    // memory, as after a sort, would otherwise miss the cache on each). Never faults.
    void Prefetch() const { __builtin_prefetch(D); }
    // Bytes held by this line's block (for memory accounting).
    size_t BlockBytes() const { return D ? D->Capacity : 0; }
    bool SharesBlockWith(const LineRef& other) const { return D == other.D; }
    // Builds a whole line at once (document readers): cell i holds the valid UTF-8 text
    // `texts[i]` and the style `styles[i]` (all empty when `styles` is null). Stored as Latin-1
    // when every character fits, as UTF-8 otherwise; trailing empty, unstyled cells are dropped.
    static LineRef FromUtf8Cells(const QUtf8StringView* texts, const StyleId* styles, int cells);
    // The same with the largest byte of each text known (`tops[i]`), which spares a pass over
    // every text.
    static LineRef FromUtf8Cells(const QUtf8StringView* texts, const StyleId* styles, int cells,
                                 const unsigned char* tops);
    // A new line for a document reader to fill: `cells` cells (at least one) holding `bytes`
    // text bytes in all, with style ids when `styled`, stored as UTF-8 when `utf8` and as
    // Latin-1 otherwise, taken from `arena`. The caller writes every end offset, style id and
    // text byte through `fill` (text bytes may be written up to LineArena::Slack past the end)
    // and keeps the line's contract: the last cell holds a text or a style.
    struct Filling {
        quint32* Ends;
        StyleId* Styles; // null unless styled
        char* Text;
    };
    static LineRef ForFilling(LineArena& arena, int cells, bool styled, bool utf8, quint32 bytes,
                              Filling& fill);

private:
    struct Header {
        std::atomic<int> Ref;
        quint32 Cells;
        quint32 Bytes;    // text bytes in use
        quint32 Capacity; // bytes of the whole block
        bool Utf8;
        bool Styled;
        bool InArena; // taken from a LineArena rather than the heap
    };
    Header* D = nullptr;

    void Retain() const noexcept {
        if (D) D->Ref.fetch_add(1, std::memory_order_relaxed);
    }
    void Release() noexcept {
        if (D) Drop();
    }
    void Drop() noexcept; // lets go of the block, freeing it when it was the last handle
    quint32 StoredBytes(int x) const;
    static size_t BlockSize(quint32 cells, bool styled, quint32 bytes);
    static Header* Allocate(size_t bytes);
    const quint32* Ends() const { return reinterpret_cast<const quint32*>(D + 1); }
    quint32* Ends() { return reinterpret_cast<quint32*>(D + 1); }
    const StyleId* Styles() const { return reinterpret_cast<const StyleId*>(Ends() + D->Cells); }
    StyleId* Styles() { return reinterpret_cast<StyleId*>(Ends() + D->Cells); }
    const char* TextBytes() const {
        return reinterpret_cast<const char*>(Ends() + D->Cells * (D->Styled ? 2 : 1));
    }
    char* TextBytes() { return reinterpret_cast<char*>(Ends() + D->Cells * (D->Styled ? 2 : 1)); }
    quint32 Begin(int x) const { return x == 0 ? 0 : Ends()[x - 1]; }
    void Rebuild(quint32 cells, bool styled, bool utf8, int x, const QByteArray& encoded,
                 StyleId style);
};

template <typename F> decltype(auto) LineRef::VisitText(int x, F&& f) const {
    if (!D || x < 0 || x >= static_cast<int>(D->Cells)) return f(QLatin1StringView());
    const quint32 b = Begin(x);
    const auto len = static_cast<qsizetype>(Ends()[x] - b);
    if (D->Utf8) return f(QUtf8StringView(TextBytes() + b, len));
    return f(QLatin1StringView(TextBytes() + b, len));
}

} // namespace tabrino
