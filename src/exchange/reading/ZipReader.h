#pragma once
// Reads the members of a zip archive held in memory (a mapped file or a byte array): minizip's
// unzip API reads the directory and finds each member's data, which ISA-L inflates straight from
// memory (a large member on a second thread, while the caller consumes what came before). Every
// byte inflated counts against one budget for the whole archive, so a small archive that expands
// to gigabytes (a zip bomb) fails instead of filling memory or time.
#include "exchange/ExchangeError.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

namespace tabrino {

struct ZipMemory;

class ZipReader {
public:
    // Reads the archive in `data` (kept alive by the caller for the reader's lifetime). Raises
    // EExchangeError when it is no zip archive. `inflateBudget` is the most bytes all members
    // together may inflate to.
    ZipReader(const char* data, std::int64_t size, std::int64_t inflateBudget);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // True when the archive has a member of this name (letter case ignored, "/" separators).
    bool Has(const QString& name) const;
    // Calls `sink` with the member's bytes in pieces as they are inflated, in order; `sink`
    // returns false to stop early. Each piece is preceded by `Headroom` bytes that the sink may
    // overwrite (to join the end of the previous piece to it without copying the piece). Raises
    // EExchangeError when the member is missing, encrypted, damaged (data that does not inflate,
    // or to another size or CRC than the directory says) or beyond the budget.
    static constexpr std::size_t Headroom = 64 * 1024;
    using Sink = std::function<bool(char*, std::size_t)>;
    void Read(const QString& name, const Sink& sink);
    // The bytes inflated so far; GiveBack(mark) returns what was inflated since `mark` to the
    // budget, for a member that is read a second time.
    std::int64_t InflatedMark() const { return Inflated; }
    void GiveBack(std::int64_t mark) { Inflated = std::min(Inflated, mark); }
    // The whole member, for the small ones (relationships, workbook, styles); raises
    // EExchangeError when it unpacks to more than `limit` bytes.
    QByteArray ReadAll(const QString& name, std::int64_t limit);

private:
    std::unique_ptr<ZipMemory> Src;
    void* Archive = nullptr;
    QHash<QString, std::uint64_t> Members; // lower-cased name -> position in the directory
    std::int64_t Budget;
    std::int64_t Inflated = 0;
};

// The budget for an archive of `fileSize` bytes: a generous multiple of the size (real workbooks
// expand by well under 50 times) plus a floor for small files.
std::int64_t InflateBudgetFor(std::int64_t fileSize);

} // namespace tabrino
