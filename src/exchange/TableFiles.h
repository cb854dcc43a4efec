#pragma once
// Tables in and out of the current document: delimited text files by kind, and an imported
// table installed as the grid with the import's size rules.
#include "exchange/GridExport.h"
#include "exchange/ImportedTable.h"

#include <QString>

#include <optional>

namespace tabrino {

enum class TextKind { Csv, Tsv, Txt };

// The delimited-text kind of a file name's extension (".csv", ".tsv", ".txt", letter case
// ignored); nothing for any other name.
std::optional<TextKind> TextKindOf(const QString& path);
// True when the file starts with the document file's header line.
bool IsDocumentFile(const QString& path);

// Reads a delimited text file: CSV with its delimiter detected (comma unless the text says
// otherwise), .tsv and .txt split at tabs (a text without tabs is one column).
// Raises EExchangeError when it cannot be read.
ImportedTable ReadTextFile(const QString& path, TextKind kind);
// Writes the rows as CSV (comma, CR LF) or tab-separated UTF-8 text (LF), replacing the file
// atomically. Raises EExchangeError when it cannot be written.
void WriteTextFile(const QString& path, TextKind kind, ExportRows& rows);

// Makes `table` the document's grid: `Columns` columns by `Rows` lines, at least 10 lines; the
// visible columns and lines are cut to the new size and the first shown line reset when it
// would show past the end. Column titles are kept (cut or padded to the new width).
void InstallImportedTable(ImportedTable&& table);

} // namespace tabrino
