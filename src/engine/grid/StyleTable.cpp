/*
 * Styles are interned into numeric ids, so equal styles share one stored copy and the empty style
 * needs no slot lookup. New styles go into fixed-size chunks that are allocated on first use.
 * Interning runs under InternLock, and each chunk pointer and the Used count are stored with
 * release order only after the style is in place.
 */
#include "engine/grid/StyleTable.h"

#include <new>

namespace tabrino {

size_t qHash(const TCellStyling& s, size_t seed) noexcept {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, s.enb_fontcolor);
    seed = combine(seed, s.customfontcolor);
    seed = combine(seed, s.enb_fontalign);
    seed = combine(seed, s.customfontalign);
    seed = combine(seed, s.enb_fontnm);
    seed = combine(seed, s.customfontnm);
    // The six flags are packed into one integer and combined in a single step.
    const int flags = (s.enb_fontbold ? 1 : 0) | (s.enb_fontuline ? 2 : 0) |
                      (s.enb_fontustrike ? 4 : 0) | (s.enb_fontitalic ? 8 : 0) |
                      (s.enb_cellcolor ? 16 : 0) | (s.enb_cellborder ? 32 : 0);
    seed = combine(seed, flags);
    seed = combine(seed, s.customcellcolor);
    seed = combine(seed, s.customcellborder);
    seed = combine(seed, s.customcellbordercolor);
    seed = combine(seed, s.customcellborderthick);
    return seed;
}

StyleTable::StyleTable() : Chunks(new std::atomic<Chunk*>[ChunkCount]) {
    for (quint32 i = 0; i < ChunkCount; ++i)
        Chunks[i].store(nullptr, std::memory_order_relaxed);
    Chunks[0].store(new Chunk, std::memory_order_release);
    Index.insert(TCellStyling{}, EmptyStyleId);
    // Used starts at 1, so Intern never hands out id 0.
    Used.store(1, std::memory_order_release);
}

StyleTable::~StyleTable() {
    for (quint32 i = 0; i < ChunkCount; ++i)
        delete Chunks[i].load(std::memory_order_relaxed);
}

StyleId StyleTable::Intern(const TCellStyling& style) {
    if (style.IsEmptyStyle()) return EmptyStyleId;
    std::lock_guard guard(InternLock);
    if (auto it = Index.constFind(style); it != Index.constEnd()) return it.value();
    const quint32 id = Used.load(std::memory_order_relaxed);
    // Beyond the table's fixed capacity, interning fails as an allocation failure would.
    if (id >= ChunkSize * ChunkCount) throw std::bad_alloc();
    Chunk* chunk = Chunks[id >> ChunkBits].load(std::memory_order_relaxed);
    if (!chunk) {
        chunk = new Chunk;
        Chunks[id >> ChunkBits].store(chunk, std::memory_order_release);
    }
    chunk->Styles[id & (ChunkSize - 1)] = style;
    Index.insert(style, id);
    // The count is raised only after the style is written and indexed.
    Used.store(id + 1, std::memory_order_release);
    return id;
}

} // namespace tabrino
