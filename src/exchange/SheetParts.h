#pragma once
// The pieces a worksheet is read with: the memory budget of one import, the workbook's shared
// strings, and the worksheet reader itself. Internal to the workbook reader.
#include "exchange/WorkbookReader.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace tabrino {

class CellValueText;

// What one import may store (shared strings and grid lines), a multiple of the file's size.
class StoreBudget {
public:
    explicit StoreBudget(std::int64_t fileSize) : Left((64ll << 20) + 32 * fileSize) {}
    // Takes `bytes` from the budget; raises EExchangeError when it is spent.
    void Take(std::int64_t bytes) {
        Left -= bytes;
        if (Left < 0)
            throw EExchangeError(QStringLiteral(
                "the workbook holds far more cells than its size allows; it is refused as "
                "damaged or hostile"));
    }

private:
    std::int64_t Left;
};

// The shared-string table. Cells refer to its strings in no order, so each look-up may miss the
// processor's caches: a short string (most of them) lies in its entry, a longer one in a pool.
class SharedStrings {
public:
    void Read(ZipReader& zip, const QString& part, StoreBudget& budget);
    void Clear() {
        Pool.clear();
        Entries.clear();
    }
    void Add(std::string_view text) {
        Entry e{};
        e.Size = std::uint32_t(text.size());
        if (text.size() <= sizeof(e.Inline)) {
            std::memcpy(e.Inline, text.data(), text.size());
        } else {
            const std::uint64_t at = Pool.size();
            std::memcpy(e.Inline, &at, sizeof(at));
            Pool.append(text);
        }
        Entries.push_back(e);
    }
    std::size_t Count() const { return Entries.size(); }
    std::string_view At(std::size_t i) const {
        const Entry& e = Entries[i];
        if (e.Size <= sizeof(e.Inline)) return std::string_view(e.Inline, e.Size);
        std::uint64_t at = 0;
        std::memcpy(&at, e.Inline, sizeof(at));
        return std::string_view(Pool).substr(at, e.Size);
    }

private:
    struct Entry {
        std::uint32_t Size;
        char Inline[12]; // the text, or where it starts in Pool
    };
    std::string Pool;
    std::vector<Entry> Entries;
};

struct SheetContext {
    ZipReader& Zip;
    const SharedStrings& Strings;
    const WorkbookStyles& Styles;
    const CellValueText& Values;
    StyleTable& Table;
    StoreBudget& Budget;
};

ImportedTable ReadWorksheet(const SheetContext& context, const QString& part);

// Column (from 0) and row (from 0) of a cell reference such as "AB12"; raises EExchangeError for
// a reference beyond the sheet's limits or one that is no reference. `row` is -1 when the
// reference has no row part.
void ReadCellReference(std::string_view ref, int& column, int& row);

} // namespace tabrino
