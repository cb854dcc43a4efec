#pragma once
// The pieces a worksheet is read with: the memory budget of one import, the workbook's shared
// strings, and the worksheet reader itself. Internal to the workbook reader.
#include "exchange/reading/WorkbookReader.h"
#include "exchange/reading/XmlStream.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace tabrino {

class CellValueText;

// What one import may store (shared strings and grid lines), a multiple of the file's size. Two
// threads of one import may take from it.
class StoreBudget {
public:
    explicit StoreBudget(std::int64_t fileSize) : Left((64ll << 20) + 32 * fileSize) {}
    StoreBudget(const StoreBudget& other) : Left(other.Left.load()) {}
    StoreBudget& operator=(const StoreBudget& other) {
        Left = other.Left.load();
        return *this;
    }
    // Takes `bytes` from the budget; raises EExchangeError when it is spent.
    void Take(std::int64_t bytes) {
        if (Left.fetch_sub(bytes, std::memory_order_relaxed) - bytes < 0)
            throw EExchangeError(QStringLiteral(
                "the workbook holds far more cells than its size allows; it is refused as "
                "damaged or hostile"));
    }

private:
    std::atomic<std::int64_t> Left;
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
        for (const char c : text)
            e.Top = std::max(e.Top, static_cast<std::uint8_t>(c));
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
    // The index a cell's value names, or -1 when it is no index of this table.
    std::int64_t IndexOf(std::string_view value) const {
        std::size_t index = 0;
        const auto res = std::from_chars(value.data(), value.data() + value.size(), index);
        if (res.ec != std::errc() || res.ptr != value.data() + value.size() || index >= Count()) return -1;
        return std::int64_t(index);
    }
    // Ask the processor for entry i, and then for its text, ahead of At.
    void Prefetch(std::size_t i) const { __builtin_prefetch(&Entries[i]); }
    void PrefetchText(std::size_t i) const {
        const Entry& e = Entries[i];
        if (e.Size <= sizeof(e.Inline)) return;
        std::uint64_t at = 0;
        std::memcpy(&at, e.Inline, sizeof(at));
        __builtin_prefetch(Pool.data() + at);
    }
    std::string_view At(std::size_t i) const {
        const Entry& e = Entries[i];
        if (e.Size <= sizeof(e.Inline)) return std::string_view(e.Inline, e.Size);
        std::uint64_t at = 0;
        std::memcpy(&at, e.Inline, sizeof(at));
        return std::string_view(Pool).substr(at, e.Size);
    }
    // The largest byte of string i (see LineRef::FromUtf8Cells).
    unsigned char Top(std::size_t i) const { return Entries[i].Top; }

private:
    struct Entry {
        std::uint32_t Size;
        std::uint8_t Top;
        char Inline[11]; // the text, or where it starts in Pool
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

// What a worksheet's XML says about its cells, in document order: SheetEvents turns the XML
// events into these calls, and the cell builder takes them, on the same thread or on two.
class CellSink {
public:
    virtual ~CellSink() = default;
    // `r`: the row's "r" attribute, or null.
    virtual void RowStart(const char* r) = 0;
    // The cell's "r", "s" and "t" attributes, each null when missing.
    virtual void CellStart(const char* r, const char* s, const char* t) = 0;
    // `value`: the text of its "v", or of its inline string's "t" elements (phonetic runs left
    // out); `hasValue`: it has a "v" or an inline string.
    virtual void CellEnd(bool hasValue, std::string_view value) = 0;
    // The end of a shared-string cell ("t" is "s") whose "v" is a valid index: `text` is the
    // string it refers to, which outlives the sink, and `top` its largest byte.
    virtual void SharedCellEnd(std::string_view text, unsigned char top) = 0;
    virtual void RowEnd() = 0; // also at the end of the sheet data
};

class SheetEvents final : public XmlHandler {
public:
    SheetEvents(CellSink& sink, StoreBudget& budget) : Sink(sink), Budget(budget) {}
    void Start(std::string_view name, const char** attributes) override;
    void End(std::string_view name) override;
    void Text(const char* text, int length) override;

private:
    CellSink& Sink;
    StoreBudget& Budget;
    bool InSheetData = false;
    bool InCell = false, HasValue = false, Capture = false, Inline = false;
    int Phonetic = 0;
    int Untaken = 0; // bytes of values not yet taken from the budget
    std::string Value;
};

// Reads the worksheet `part` with the fast scanner into `cells`: the scanner on a second thread
// (with the inflating on a third; it also looks up the shared strings, whose table the caller
// does not change meanwhile), the cells on this one. False when the scanner declined; the
// cells then hold a part of the sheet and are to be dropped.
bool ScanSheet(ZipReader& zip, const QString& part, StoreBudget& budget,
               const SharedStrings& strings, CellSink& cells);

// Column (from 0) and row (from 0) of a cell reference such as "AB12"; raises EExchangeError for
// a reference beyond the sheet's limits or one that is no reference. `row` is -1 when the
// reference has no row part.
void ReadCellReference(std::string_view ref, int& column, int& row);

} // namespace tabrino
