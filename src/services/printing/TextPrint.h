#pragma once
// The text printer's work without its window: reading its fields (with the resets the window
// writes back), the plain text of a range of grid lines, and printing that text on as many pages
// as it needs.
#include "base/Color.h"

#include <QList>
#include <QString>

class QPagedPaintDevice;
class QTextDocument;

namespace tabrino {

// The sizes the size list offers, in points.
const QList<int>& TextPrintSizes();
constexpr int DefaultTextPrintSize = 14;

// The fields as read for the preview. A field that is not a whole number is reset: "From" to
// "0", "To" to "8" and the size to "12"; the window writes `...Reset` texts back into the fields.
struct TTextPrintFields {
    int From = 0;
    int To = 8;
    int Size = 12;
    QString FromReset; // empty when the field was readable
    QString ToReset;
    QString SizeReset;
};
TTextPrintFields ReadTextPrintFields(const QString& from, const QString& to, const QString& size);

// The text of grid lines `from` to `to` inclusive (none when `to` is below `from`): per line the
// stored texts of all its cells joined without separator, then an empty line. Lines outside the
// grid (below 0 or past its last line) give nothing: the printout ends with the document.
QString TextPrintBody(int from, int to);

// What the text is shown and printed in.
struct TTextPrintLook {
    QString Family;
    int Size = DefaultTextPrintSize; // points on paper
    TColor Color = 0;                // 0x00BBGGRR
};

// The preview shows the text at a fifth of the chosen size (truncated, at least 1 point).
int PreviewPointSize(int size);

// Fills `document` with `body` in the look at `points` (plain text, never markup).
void FillTextDocument(QTextDocument& document, const QString& body, const TTextPrintLook& look,
                      int points);

// Prints `body` in `look` on `device` (a printer or a PDF writer already set up), laid out to the
// device's printable area less what MinimumMarginMm from the paper's edges needs and continued on as many pages as the text needs (a line never splits
// between pages); an empty body prints one empty page. False when the device could not be painted
// on or a page could not be started.
constexpr double MinimumMarginMm = 15;
bool PrintTextPages(QPagedPaintDevice& device, const QString& body, const TTextPrintLook& look);

} // namespace tabrino
