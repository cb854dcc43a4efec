#pragma once
// Draws the pages of a print plan with the grid's own painters: the column header strip, the
// lines of the page, and the information line at the bottom.
//
// Pages are laid out in units of 1/96 inch, the screen's pixels, so that the grid's lines, fonts
// and spacings come out on paper as they look on screen; Paint scales them to the device's
// resolution, and a vector device (a PDF) keeps every line and text as drawn. The information
// line is 150 pixels of a 600 dpi printer high (a quarter inch) at any resolution.
//
// Header height: the page height divided by the range length (rounded half to even); a range
// shorter than a page is headed as a full page (divided by the lines per page instead); no
// header is taller than an eighth of the page, so that a short range never leaves the body
// without room (a one-line range would otherwise take the whole page for its header), nor lower
// than a sixth of an inch, so that a long range keeps legible titles (the page height over a
// million lines would round to no header at all).
#include "render/print/PrintPlan.h"

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

class QPainter;

namespace tabrino {

class TPagePainter {
public:
    // `pagePixels`: the printable page in device pixels at `dotsPerInch` (a preview may pass
    // any size with the resolution it stands for). Reads the document's grid settings now.
    TPagePainter(const TPrintPlan& plan, const TPrintOptions& options, QSize pagePixels,
                 int dotsPerInch, QString documentPath, QDateTime printedAt);

    // Paints page `page` (from 0) onto `painter`, whose device is the page at the resolution
    // given: header, body and footer from the painter's origin. The grid's first shown line is
    // set for the page and restored, with the other view state the painters touch, before
    // returning; nothing processes events meanwhile. A logic code that runs away ends the
    // drawing with ESilentAbort (the view state is restored all the same).
    void Paint(QPainter& painter, qint64 page) const;
    // Page `page` drawn into a white image no larger than `maxPixels` with the page's aspect; a
    // null image when the page does not exist or cannot be drawn.
    QImage Preview(qint64 page, QSize maxPixels) const;

    // Heights in page units (1/96 inch).
    int HeaderHeight() const { return Header; }
    int FooterHeight() const { return Footer; }
    int BodyHeight() const { return Layout.height() - Header - Footer; }
    QSize LayoutSize() const { return Layout; }
    qint64 PageCount() const { return Plan.PageCount; }
    const TPrintPlan& PrintPlan() const { return Plan; }
    // "Tabrino Version 0.42.0  |  <date and time>  |  Document: <path>".
    QString FooterText() const { return FooterLine; }
    // The footer's font size in points: the largest at which "A|A" fits the page's width and
    // 0.6 of the footer's height.
    int FooterPoints() const { return FooterSize; }

private:
    void PaintLayout(QPainter& painter, qint64 page) const;

    TPrintPlan Plan;
    TPrintOptions Options;
    TGridSettings Body;   // the page bodies
    TGridSettings Titles; // the header strip
    QSize Layout;         // the page in units of 1/96 inch
    double DeviceScale = 1; // device pixels per unit
    int Header = 0;
    int Footer = 0;
    int FooterSize = 1;
    QString FooterLine;
};

} // namespace tabrino
