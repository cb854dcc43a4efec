#pragma once
// Where the page printer sends its pages, and the sending: the system's printers (Qt Print
// Support) or a PDF file, pages drawn one at a time as they go out. While a run goes on, the
// process's print job is marked running, which the page printer checks before it rebuilds.
#include "render/print/PdfPrint.h"
#include "render/print/PrintPlan.h"

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace tabrino {

// A print job of this process is running.
bool PrintJobRunning();

// The system's printers by name, and the default one (empty when there is none).
QStringList SystemPrinters();
QString DefaultSystemPrinter();

// A printer of the system by name, or (empty name) a PDF file.
struct TPrintTarget {
    QString PrinterName;
    QString PdfPath; // for a PDF file
    bool IsPdf() const { return PrinterName.isEmpty(); }
};

// The printable page of a target in one orientation: its size in device pixels at `Dpi`.
struct TPageFormat {
    QSize Pixels;
    int Dpi = 96;
};
TPageFormat TargetPageFormat(const QString& printerName, TPrintOrientation orientation);

// Sends the pages of `plan` drawn with `options` to `target`, the footer naming `documentPath` and
// `printedAt`.
// `progress(done, total)` between pages; false cancels. A cancelled or failed run leaves no file
// (and an older PDF of that name untouched) and drops a printer's job.
TPdfPrintResult SendPages(const TPrintTarget& target, const TPrintPlan& plan,
                          const TPrintOptions& options, const QString& documentPath,
                          const QDateTime& printedAt,
                          const std::function<bool(qint64, qint64)>& progress);

} // namespace tabrino
