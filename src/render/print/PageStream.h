#pragma once
// Sends the pages of a plan to a paged device (a printer or a PDF writer) one at a time: each
// page is drawn straight onto the device's painter when its turn comes, so a run of any length
// holds one page at most.
#include "render/print/PagePainter.h"

#include <functional>

class QPagedPaintDevice;

namespace tabrino {

enum class TPrintOutcome { Printed, Cancelled, Failed };

// `progress(done, total)` is called before each page and once after the last; returning false
// before a page cancels the run. `abort`, when given, is called on a cancelled or failed run
// while the device's painter is still active (a printer's job is dropped there, so nothing of
// it is printed). `error` receives a reason on failure.
TPrintOutcome StreamPages(QPagedPaintDevice& device, const TPagePainter& pages, qint64 pageCount,
                          const std::function<bool(qint64, qint64)>& progress,
                          const std::function<void()>& abort = {}, QString* error = nullptr);

} // namespace tabrino
