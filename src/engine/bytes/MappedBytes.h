#pragma once
// A read-only mapping of part of an open file, safe against the file being cut short while it is
// mapped.
//
// Reading a mapped page that the file no longer reaches raises SIGBUS, which would end the whole
// program. While a MappedBytes lives, a process-wide SIGBUS handler puts a page of zeros in place
// of such a page and marks the mapping Damaged(); the reader goes on and reports a read error at
// its end. A SIGBUS at any other address goes to the handler that was there before (or to the
// default action). At most a few mappings are guarded at once; Map() declines when none is free,
// and the caller reads the file instead.
#include <QtGlobal>

#include <memory>
#include <string_view>

namespace tabrino {

class MappedBytes {
public:
    // Maps `size` bytes of `fd` from `offset` (any offset). Null when it cannot be done.
    static std::unique_ptr<MappedBytes> Map(int fd, qint64 offset, qint64 size);
    ~MappedBytes();
    MappedBytes(const MappedBytes&) = delete;
    MappedBytes& operator=(const MappedBytes&) = delete;

    std::string_view Bytes() const { return {Start, Size}; }
    // Whether a page of the mapping was missing from the file when read (its bytes read as zeros).
    bool Damaged() const;

private:
    MappedBytes() = default;
    void* Region = nullptr; // the page-aligned mapping
    size_t RegionSize = 0;
    const char* Start = nullptr;
    size_t Size = 0;
    int Slot = -1;
};

} // namespace tabrino
