#pragma once
// Writes the export's rows into a new one-sheet workbook with libxlsxwriter, in its
// constant-memory mode (each row goes to a temporary file as it is written). A value that a
// spreadsheet would read as a number when typed is written as a number, everything else as a
// text; each cell carries its fill colour, font colour, bold, single underline, italic and
// strike-out. The file is replaced only once the workbook is complete.
#include "exchange/ExchangeError.h"
#include "exchange/GridExport.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tabrino {

// The number a spreadsheet reads from a typed text: blanks around, a sign, digits with the
// locale's group separators between groups of three, the locale's decimal separator, an
// exponent, a final percent sign. Nothing for any other text. The locale is the default one
// when the reader is made.
class TypedNumberReader {
public:
    TypedNumberReader();
    std::optional<double> operator()(QStringView text) const;
    std::optional<double> operator()(std::string_view utf8) const;

private:
    QString Decimal;
    QString Group;
    std::string DecimalUtf8;
};

inline std::optional<double> TypedNumber(QStringView text) {
    return TypedNumberReader()(text);
}

// Raises EExchangeError when the workbook cannot be written, or when a cell cannot be held by a
// workbook (beyond 1,048,576 lines or 16,384 columns, or a text over 32,767 characters): a
// workbook missing cells would pass for a complete copy. A large sheet's lines are written by
// `bands` threads side by side (0: one for each core, two to four).
void WriteWorkbook(const QString& path, ExportRows& rows, const std::function<void(int)>& progress,
                   int bands = 0);

} // namespace tabrino
