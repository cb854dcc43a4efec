// Reads arbitrary bytes as delimited text (the first byte chooses the delimiter, or detection),
// also in two halves on two threads, which must give the same table; writes what was read as CSV
// and reads that back: every cell must come back unchanged. Runs in
// TMPDIR (use /dev/shm).
#include "engine/grid/Mgr.h"
#include "exchange/DelimitedText.h"
#include "exchange/TableFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrino;
    if (size < 1) return 0;
    const QByteArray text(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    static const char delimiters[] = {',', ';', '\t', '|'};
    const char delimiter = data[0] < 4 ? delimiters[data[0]] : DetectDelimiter(text, ',');
    EngineScope engine;
    ImportedTable first = ReadDelimitedText(text, delimiter);
    if (first.Rows < 1 || first.Columns < 1 || first.Lines.size() != size_t(first.Rows)) abort();
    // Read in two halves side by side, the text gives the same table.
    const ImportedTable halves = ReadDelimitedText(text, delimiter, 0);
    if (halves.Rows != first.Rows || halves.Columns != first.Columns) abort();
    for (int y = 0; y < first.Rows; ++y)
        for (int x = 0; x < first.Columns; ++x)
            if (halves.Lines[size_t(y)].Text(x) != first.Lines[size_t(y)].Text(x)) abort();
    InstallImportedTable(ImportedTable(first));

    static const QString path = QDir::temp().filePath(QStringLiteral("delimited_fuzz-%1.csv")
                                                          .arg(QCoreApplication::applicationPid()));
    ExportRows rows(false);
    WriteTextFile(path, TextKind::Csv, rows);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) abort();
    const ImportedTable second = ReadDelimitedText(file.readAll(), ',');
    file.close();
    QFile::remove(path);
    for (int y = 0; y < rows.Rows(); ++y)
        for (int x = 0; x < rows.Columns(); ++x)
            if (first.Lines[size_t(y)].Text(x) != second.Lines[size_t(y)].Text(x)) abort();
    return 0;
}
