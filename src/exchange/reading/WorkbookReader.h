#pragma once
// Reads .xlsx workbooks: the names of the worksheets in workbook order, and one worksheet's used
// range as grid lines with their values and cell styles. The worksheet is streamed from the
// archive through the XML parser and built line by line, so a sheet never sits in memory as XML
// or as a table of cells. What may be inflated and stored is bounded by multiples of the file's
// size; a damaged or hostile workbook raises EExchangeError and nothing else.
#include "exchange/ExchangeError.h"
#include "exchange/ImportedTable.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tabrino {

class MappedBytes;
class ZipReader;
class WorkbookStyles;

// The largest sheet a workbook can hold.
constexpr int SheetMaxRows = 1'048'576;
constexpr int SheetMaxColumns = 16'384;

class WorkbookReader {
public:
    // Opens a workbook file. Raises EExchangeError when the file cannot be read or is no
    // workbook.
    explicit WorkbookReader(const QString& path);
    // A workbook held in memory.
    explicit WorkbookReader(QByteArray bytes);
    ~WorkbookReader();
    WorkbookReader(const WorkbookReader&) = delete;
    WorkbookReader& operator=(const WorkbookReader&) = delete;

    // The worksheets' names in workbook order (chart sheets are not worksheets).
    const QStringList& SheetNames() const { return Names; }
    // Reads the used range of worksheet `index` (from 0): the smallest block that holds every
    // cell with a value or a format (one empty cell for a sheet without any). Its cell styles
    // are interned into `styles`.
    ImportedTable ReadSheet(int index, StyleTable& styles);

private:
    QFile File;
    std::unique_ptr<MappedBytes> Mapped; // the file's bytes, when they could be mapped
    QByteArray Bytes;
    std::int64_t Size = 0;
    std::unique_ptr<ZipReader> Zip;
    QString WorkbookPart;
    QStringList Names;
    QStringList SheetParts;
    QString SharedStringsPart, StylesPart, ThemePart;
    bool Date1904 = false;

    void Open(const char* data, std::int64_t size);
    // Raises EExchangeError when the mapped file lost bytes while it was read (they read as
    // zeros).
    void CheckIntact() const;
    // The most a small part (relationships, workbook, styles, theme) may unpack to.
    std::int64_t PartLimit() const;
};

} // namespace tabrino
