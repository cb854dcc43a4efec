/*
 * Drives one QPainter across a paged device, one page per turn. For each page it first asks
 * `progress`, starts a new device page from the second page on, and has the page painter draw that
 * page. After the painter has begun, every early exit goes through `stop`, which runs `abort` and
 * then ends the painter. An `ESilentAbort` thrown while drawing fails the run instead of escaping.
 */
#include "render/print/PageStream.h"

#include "engine/grid/Mgr.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace tabrino {

TPrintOutcome StreamPages(QPagedPaintDevice& device, const TPagePainter& pages, qint64 pageCount,
                          const std::function<bool(qint64, qint64)>& progress,
                          const std::function<void()>& abort, QString* error) {
    const auto fail = [&](TPrintOutcome outcome, const QString& reason) {
        if (error) *error = reason;
        return outcome;
    };
    QPainter painter;
    if (!painter.begin(&device))
        return fail(TPrintOutcome::Failed, QStringLiteral("the device could not be opened"));
    // `abort` runs before `painter.end()`, so a printer job is dropped while it is still active.
    const auto stop = [&](TPrintOutcome outcome, const QString& reason) {
        if (abort) abort();
        painter.end();
        return fail(outcome, reason);
    };
    for (qint64 page = 0; page < pageCount; ++page) {
        if (progress && !progress(page, pageCount)) return stop(TPrintOutcome::Cancelled, {});
        // `begin()` already opened the first page, so only page 1 and later need `newPage()`.
        if (page > 0 && !device.newPage())
            return stop(TPrintOutcome::Failed, QStringLiteral("a new page could not be started"));
        try {
            pages.Paint(painter, page);
        } catch (const ESilentAbort&) {
            return stop(TPrintOutcome::Failed,
                        QStringLiteral("a logic code nests too deeply to be drawn"));
        }
    }
    if (!painter.end())
        return fail(TPrintOutcome::Failed, QStringLiteral("the pages could not be finished"));
    // The closing call reports completion, for example (5, 5), and its return value is ignored.
    if (progress) progress(pageCount, pageCount);
    return TPrintOutcome::Printed;
}

} // namespace tabrino
