/*
 * Connects delimited text files and the grid. It picks a text kind by extension, recognises a
 * document file by its header, reads a text file into an ImportedTable and writes ExportRows as
 * delimited text. It also installs an imported table as the current grid, cutting the visible
 * sizes to fit.
 */
#include "exchange/TableFiles.h"

#include "engine/file/DocumentFile.h"
#include "engine/grid/Mgr.h"
#include "exchange/DelimitedText.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tabrino {

std::optional<TextKind> TextKindOf(const QString& path) {
    // Only the last suffix counts: "data.backup.csv" is CSV.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1StringView("csv")) return TextKind::Csv;
    if (suffix == QLatin1StringView("tsv")) return TextKind::Tsv;
    if (suffix == QLatin1StringView("txt")) return TextKind::Txt;
    return std::nullopt;
}

bool IsDocumentFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = docfile::HeaderLine.toString().toUtf8();
    // Three bytes beyond the header leave room for a UTF-8 byte-order mark before it; a shorter
    // file gives false.
    const QByteArray start = file.read(header.size() + 3);
    return start.startsWith(header) || start.startsWith(QByteArray("\xEF\xBB\xBF") + header);
}

ImportedTable ReadTextFile(const QString& path, TextKind kind) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EExchangeError(QStringLiteral("%1 cannot be opened: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // A read failure after a successful open also raises.
    if (file.error() != QFileDevice::NoError)
        throw EExchangeError(QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
    // Only CSV varies its delimiter; text files are tab-separated (one column without tabs).
    return ReadDelimitedText(bytes, kind == TextKind::Csv ? DetectDelimiter(bytes, ',') : '\t');
}

void WriteTextFile(const QString& path, TextKind kind, ExportRows& rows) {
    const bool csv = kind == TextKind::Csv;
    DelimitedWriter writer(path, csv ? ',' : '\t', csv ? "\r\n" : "\n");
    // One record per exported line with Columns() fields each, so short lines get empty fields;
    // each line is written before the next replaces its views.
    for (int y = 0; y < rows.Rows(); ++y) {
        const ExportRows::Utf8Line& values = rows.Utf8Values(y);
        for (int x = 0; x < rows.Columns(); ++x)
            writer.Field(values.Cell(x));
        writer.EndRecord();
    }
    writer.Commit();
}

void InstallImportedTable(ImportedTable&& table) {
    Document& d = Mgr::Doc();
    const int rows = std::max(table.Rows, 10);
    const int columns = table.Columns;
    // Cutting to zero lines first makes the resize to the new size start from no old lines.
    d.Cells.Resize(d.Cells.Columns(), 0);
    d.Cells.Resize(columns, rows);
    // Table lines beyond the line count are ignored; with fewer than 10, the rest stay empty.
    for (size_t y = 0; y < table.Lines.size() && y < size_t(rows); ++y)
        d.Cells.SetLine(int(y), std::move(table.Lines[y]));
    d.ArraySize = TPoint{columns, rows};
    TSheetSettings& sheet = d.GridSettings.Sheet;
    // A count of 0 or one above the new size becomes the size, e.g. 8 visible columns over a
    // 3-column table become 3.
    if (d.ArraySize.X < sheet.Colons || sheet.Colons < 1) sheet.Colons = d.ArraySize.X;
    if (d.ArraySize.Y < sheet.Lines || sheet.Lines < 1) sheet.Lines = d.ArraySize.Y;
    ViewState& v = Mgr::View();
    // E.g. with 10 lines and 10 visible, the threshold is 0, so any first line is reset to 0.
    if (v.CurrentMinLine >= d.ArraySize.Y - sheet.Lines) v.CurrentMinLine = 0;
    Mgr::SetArrayLimits();
}

} // namespace tabrino
