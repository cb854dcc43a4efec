#pragma once
// Printing a plan into a PDF file, for the command line and the windows alike.
#include "render/print/PageStream.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace tabrino {

struct TPdfPrintResult {
    TPrintOutcome Outcome = TPrintOutcome::Failed;
    QString Error; // why it failed, for the user; empty otherwise
};

// Writes the plan's pages to the PDF file `path`: A4 in the options' orientation, 10 mm margins,
// vector lines and text. The file is written under a temporary name beside `path`, synced, and
// renamed over it only when every page is in; a cancelled or failed run leaves whatever was at
// `path` untouched and no temporary file behind. `documentPath` and `printedAt` go into the
// footer. `progress` as for StreamPages.
TPdfPrintResult PrintToPdf(const QString& path, const TPrintPlan& plan,
                           const TPrintOptions& options, const QString& documentPath,
                           const QDateTime& printedAt,
                           const std::function<bool(qint64, qint64)>& progress = {});

} // namespace tabrino
