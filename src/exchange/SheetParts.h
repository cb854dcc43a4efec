#pragma once
// The pieces a worksheet is read with: the memory budget of one import, the workbook's shared
// strings, and the worksheet reader itself. Internal to the workbook reader.
#include "exchange/WorkbookReader.h"

#include <cstdint>
#include <string>
#include <string_view>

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

// The shared-string table: every string once, as UTF-8 back to back.
class SharedStrings {
public:
    void Read(ZipReader& zip, const QString& part, StoreBudget& budget);
    std::size_t Count() const { return Ends.size(); }
    std::string_view At(std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : Ends[i - 1];
        return std::string_view(Pool).substr(begin, Ends[i] - begin);
    }

private:
    std::string Pool;
    std::vector<std::size_t> Ends;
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
