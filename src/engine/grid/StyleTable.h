#pragma once
// Interned cell styles. Almost every cell has the empty style, and styled documents use few
// distinct styles, so cells hold a 32-bit style id and the table holds each style once.
//
// Ids are never reused or removed while the table lives, so an id stays valid in every undo
// snapshot. Reading a style by id is lock-free and safe from worker threads while the
// user-interface thread interns new styles: styles live in fixed chunks that never move, and a
// chunk pointer is published before any id that points into it.
#include "engine/grid/CellStyling.h"

#include <QHash>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

namespace tabrino {

using StyleId = quint32;
constexpr StyleId EmptyStyleId = 0;

class StyleTable {
public:
    StyleTable();
    ~StyleTable();
    StyleTable(const StyleTable&) = delete;
    StyleTable& operator=(const StyleTable&) = delete;

    // The id of the style, adding it when new. Raises std::bad_alloc when the table is full.
    StyleId Intern(const TCellStyling& style);
    // The style of an id that Intern returned. Thread-safe.
    const TCellStyling& Get(StyleId id) const {
        const Chunk* chunk = Chunks[id >> ChunkBits].load(std::memory_order_acquire);
        return chunk->Styles[id & (ChunkSize - 1)];
    }
    quint32 Count() const { return Used.load(std::memory_order_acquire); }

private:
    static constexpr int ChunkBits = 10;
    static constexpr quint32 ChunkSize = 1u << ChunkBits;
    static constexpr quint32 ChunkCount = 1u << 14; // room for 16 million distinct styles
    struct Chunk {
        std::array<TCellStyling, ChunkSize> Styles;
    };
    std::unique_ptr<std::atomic<Chunk*>[]> Chunks;
    std::atomic<quint32> Used{0};
    QHash<TCellStyling, StyleId> Index;
    std::mutex InternLock;
};

} // namespace tabrino
