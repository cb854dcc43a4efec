/*
 * Sends planned pages either to a system printer through QPrinter or to a PDF file through
 * PrintToPdf, and reports the page format each target draws on. A file-wide flag, set by a
 * RunningMark for the whole of SendPages, lets PrintJobRunning() say that a run is in progress.
 */
#include "services/printing/PrintJob.h"

#include "render/print/PagePainter.h"
#include "render/print/PageStream.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace tabrino {

namespace {

bool Running = false;

// Marks the process's print job running for its lifetime.
class RunningMark {
public:
    RunningMark() { Running = true; }
    ~RunningMark() { Running = false; }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;
};

QPageLayout::Orientation PageOrientation(TPrintOrientation orientation) {
    return orientation == TPrintOrientation::Portrait ? QPageLayout::Portrait
                                                      : QPageLayout::Landscape;
}

// The PDF file's page: A4 with 10 mm margins, as the PDF writer lays it out.
QPageLayout PdfLayout(TPrintOrientation orientation) {
    return QPageLayout(QPageSize(QPageSize::A4), PageOrientation(orientation),
                       QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

} // namespace

bool PrintJobRunning() { return Running; }

QStringList SystemPrinters() { return QPrinterInfo::availablePrinterNames(); }

QString DefaultSystemPrinter() { return QPrinterInfo::defaultPrinterName(); }

TPageFormat TargetPageFormat(const QString& printerName, TPrintOrientation orientation) {
    if (printerName.isEmpty()) {
        // The PDF page is measured at 96 dpi: A4 portrait less 10 mm margins is 190 x 277 mm,
        // about 718 x 1047 pixels.
        constexpr int dpi = 96;
        return {PdfLayout(orientation).paintRectPixels(dpi).size(), dpi};
    }
    QPrinter printer(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution);
    // The orientation is set before the layout is read, so the paint rectangle has the chosen
    // width and height.
    printer.setPageOrientation(PageOrientation(orientation));
    return {printer.pageLayout().paintRectPixels(printer.resolution()).size(),
            printer.resolution()};
}

TPdfPrintResult SendPages(const TPrintTarget& target, const TPrintPlan& plan,
                          const TPrintOptions& options, const QString& documentPath,
                          const QDateTime& printedAt,
                          const std::function<bool(qint64, qint64)>& progress) {
    // Set before either branch and cleared when SendPages returns by any path, including the PDF
    // return.
    const RunningMark mark;
    if (target.IsPdf())
        return PrintToPdf(target.PdfPath, plan, options, documentPath, printedAt, progress);

    QPrinter printer(QPrinterInfo::printerInfo(target.PrinterName), QPrinter::HighResolution);
    printer.setPageOrientation(PageOrientation(options.Orientation));
    printer.setDocName(documentPath.isEmpty() ? QStringLiteral("Tabrino") : documentPath);
    // The painter draws for the printer's own paint rectangle and resolution, the same values
    // TargetPageFormat reports for the preview.
    const TPagePainter pages(plan, options,
                             printer.pageLayout().paintRectPixels(printer.resolution()).size(),
                             printer.resolution(), documentPath, printedAt);
    TPdfPrintResult result;
    // The cancel callback aborts the printer's job, and any error text lands in result.Error.
    result.Outcome = StreamPages(printer, pages, plan.PageCount, progress,
                                 [&printer] { printer.abort(); }, &result.Error);
    return result;
}

} // namespace tabrino
