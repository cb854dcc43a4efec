/*
 * Writes a plan as a PDF through a QSaveFile, so the pages go to a temporary file and replace
 * `path` only on commit. A QPdfWriter on that file is given the page layout, a TPagePainter is
 * sized to the writer's pixels, and StreamPages draws the pages. Any failure or cancel calls
 * `cancelWriting()`; a finished run is flushed, fsynced and then committed.
 */
#include "render/print/PdfPrint.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include <unistd.h>

namespace tabrino {

namespace {

// The resolution the PDF's coordinates are given in. Lines and text stay vectors at any value;
// at 600 dpi the information line is the 150 pixels of the page printer.
constexpr int PdfDpi = 600;

// Builds a message such as "could not write out.pdf: reason", which is what the user sees.
TPdfPrintResult Failure(const QString& path, const QString& reason) {
    return {TPrintOutcome::Failed, QStringLiteral("could not write %1: %2").arg(path, reason)};
}

} // namespace

TPdfPrintResult PrintToPdf(const QString& path, const TPrintPlan& plan,
                           const TPrintOptions& options, const QString& documentPath,
                           const QDateTime& printedAt,
                           const std::function<bool(qint64, qint64)>& progress) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Failure(path, file.errorString());
    // Stays Failed unless StreamPages runs and reports otherwise.
    TPrintOutcome outcome = TPrintOutcome::Failed;
    QString error;
    {
        QPdfWriter writer(&file);
        writer.setResolution(PdfDpi);
        writer.setCreator(QStringLiteral(TABRINO_PRODUCT_NAME " " TABRINO_VERSION_TEXT));
        writer.setTitle(QFileInfo(documentPath).fileName());
        const QPageLayout layout(QPageSize(QPageSize::A4),
                                 options.Orientation == TPrintOrientation::Portrait
                                     ? QPageLayout::Portrait
                                     : QPageLayout::Landscape,
                                 QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        if (!writer.setPageLayout(layout)) {
            // Discards the temporary file so that `path` is left as it was.
            file.cancelWriting();
            return Failure(path, QStringLiteral("the page layout was refused"));
        }
        // The page size is in device pixels at PdfDpi, so A4 with its margins becomes a few
        // thousand pixels each way.
        const TPagePainter pages(plan, options, QSize(writer.width(), writer.height()),
                                 writer.resolution(), documentPath, printedAt);
        // No abort callback is needed: on failure the temporary file is simply dropped below.
        outcome = StreamPages(writer, pages, plan.PageCount, progress, {}, &error);
    }
    if (outcome != TPrintOutcome::Printed) {
        file.cancelWriting();
        // A cancel is not an error, so no message is returned.
        if (outcome == TPrintOutcome::Cancelled) return {outcome, {}};
        return Failure(path, error);
    }
    // The pages reach the disk before the name does.
    if (!file.flush() || ::fsync(file.handle()) != 0) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Failure(path, reason);
    }
    // Commit renames the temporary file over `path`; if it fails, the old file stays.
    if (!file.commit()) return Failure(path, file.errorString());
    return {TPrintOutcome::Printed, {}};
}

} // namespace tabrino
