/*
 * Keeps the page printer's state apart from its window: the fields it opens with, the page plan
 * rebuilt by Sync and the clamped page shown. Sync captures options and orientation with each plan
 * it builds.
 */
#include "services/printing/AdvPrintState.h"

#include "engine/grid/Mgr.h"
#include "services/printing/PrintJob.h"

#include <algorithm>

namespace tabrino {

TAdvPrintFields TAdvPrintState::StartFields(bool grayscaleSetting) {
    const TGridSettings& grid = Mgr::GridSettings();
    const qint64 first = Mgr::View().CurrentMinLine;
    TAdvPrintFields fields;
    fields.Range = QStringLiteral("%1-%2").arg(first).arg(first + grid.Sheet.Lines);
    fields.LinesPerPage = QString::number(grid.Sheet.Lines);
    fields.Grayscale = grayscaleSetting;
    fields.TopBox = grid.Sheet.EnableTopInfoBox;
    fields.Footer = true;
    return fields;
}

TAdvPrintState::TSync TAdvPrintState::Sync(const TAdvPrintFields& fields) {
    // While a print job runs nothing changes, not even the page shown.
    if (PrintJobRunning()) return TSync::Busy;
    std::optional<TPrintPlan> plan = MakePrintPlan(fields.Range, fields.LinesPerPage);
    if (plan) {
        TPrintOptions options;
        options.Grayscale = fields.Grayscale;
        options.TopBox = fields.TopBox;
        options.Footer = fields.Footer;
        options.Orientation = Chosen;
        // Options and orientation are stored with the plan, so after a Kept sync the old pages
        // draw with their old options.
        Built = TPages{*plan, options, QDateTime::currentDateTime()};
    }
    // Without pages SwitcherMaximum is -1, so Current becomes 0.
    if (Current > SwitcherMaximum()) Current = std::max<qint64>(SwitcherMaximum(), 0);
    return plan ? TSync::Rebuilt : TSync::Kept;
}

void TAdvPrintState::ShowPage(qint64 page) {
    // For example, with 3 pages, 7 becomes 2 and -1 becomes 0; without pages every request becomes
    // 0.
    Current = std::clamp<qint64>(page, 0, std::max<qint64>(SwitcherMaximum(), 0));
}

QString TAdvPrintState::PageLabel() const {
    return QStringLiteral("%1/%2").arg(Current + 1).arg(PageCount());
}

} // namespace tabrino
