#pragma once
// The page printer's state without its window: the three options, the orientation, the pages of
// the range (as a plan: pages are drawn only when shown or sent) and the page shown. Sync() is the
// rebuild of the pages and the preview: a range or lines-per-page text that cannot be read, or
// that gives no page, keeps the previous pages and page shown; a running print job refuses it.
#include "render/print/PrintPlan.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tabrino {

// What the window's fields hold.
struct TAdvPrintFields {
    QString Range;        // "FIRST-LAST"
    QString LinesPerPage;
    bool Grayscale = false;
    bool TopBox = true;
    bool Footer = true;
};

class TAdvPrintState {
public:
    // The fields as the window opens over the document: the range from the first shown line to
    // that line plus the lines per page, the document's lines per page and top box, the
    // grayscale setting, the information line on.
    static TAdvPrintFields StartFields(bool grayscaleSetting);

    enum class TSync { Rebuilt, Kept, Busy };
    // Rebuilds the pages from the fields and the chosen orientation, then keeps the page shown
    // within the pages. Kept: the fields could not be read and the previous pages stay, drawn
    // as they were built (options and orientation included).
    TSync Sync(const TAdvPrintFields& fields);

    // The orientation chosen with the two buttons; it takes effect with the next Sync().
    TPrintOrientation Orientation() const { return Chosen; }
    void SetOrientation(TPrintOrientation orientation) { Chosen = orientation; }

    // The pages as last built: their plan, the options they are drawn with and the time their
    // information line shows (pages kept are drawn exactly as they were built).
    struct TPages {
        TPrintPlan Plan;
        TPrintOptions Options;
        QDateTime BuiltAt;
    };
    const std::optional<TPages>& Pages() const { return Built; }

    qint64 PageCount() const { return Built ? Built->Plan.PageCount : 0; }
    // The page switcher's maximum: the last page's index (-1 without pages).
    qint64 SwitcherMaximum() const { return PageCount() - 1; }
    qint64 CurrentPage() const { return Current; }
    // Shows page `page`, held within the pages.
    void ShowPage(qint64 page);
    // The page is among the pages (otherwise the preview shows that it could not be loaded).
    bool HasCurrentPage() const { return Current >= 0 && Current < PageCount(); }
    // "n/m" above the preview: the page shown counted from 1, and the number of pages.
    QString PageLabel() const;

private:
    TPrintOrientation Chosen = TPrintOrientation::Landscape;
    std::optional<TPages> Built;
    qint64 Current = 0;
};

} // namespace tabrino
