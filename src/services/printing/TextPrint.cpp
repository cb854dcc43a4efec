#include "services/printing/TextPrint.h"

#include "engine/grid/Mgr.h"
#include "kit/drawing/KitColors.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace tabrino {

const QList<int>& TextPrintSizes() {
    static const QList<int> sizes = {8,  9,  10, 11, 12, 14, 16, 18,  20,  22,
                                     24, 26, 28, 32, 48, 72, 96, 128, 144, 186};
    return sizes;
}

namespace {

// A whole number as the fields take it: optional sign and digits, blanks around allowed, within
// 32 bits.
bool ReadWhole(const QString& text, int& value) {
    bool ok = false;
    const int read = text.trimmed().toInt(&ok);
    if (ok) value = read;
    return ok;
}

} // namespace

TTextPrintFields ReadTextPrintFields(const QString& from, const QString& to, const QString& size) {
    TTextPrintFields fields;
    if (!ReadWhole(from, fields.From)) {
        fields.From = 0;
        fields.FromReset = QStringLiteral("0");
    }
    if (!ReadWhole(to, fields.To)) {
        fields.To = 8;
        fields.ToReset = QStringLiteral("8");
    }
    if (!ReadWhole(size, fields.Size)) {
        fields.Size = 12;
        fields.SizeReset = QStringLiteral("12");
    }
    return fields;
}

QString TextPrintBody(int from, int to) {
    const CellGrid& cells = Mgr::Doc().Cells;
    const int columns = Mgr::ArraySize().X;
    const int first = std::max(from, 0);
    const int last = std::min<qint64>(to, qint64(Mgr::ArraySize().Y) - 1);
    QString body;
    for (int y = first; y <= last; ++y) {
        for (int x = 0; x < columns; ++x) body += cells.Text(y, x);
        body += QStringLiteral("\n\n");
    }
    // The last line's empty follower ends the text rather than adding an empty paragraph.
    if (body.endsWith(u'\n')) body.chop(1);
    return body;
}

int PreviewPointSize(int size) { return std::max(size / 5, 1); }

void FillTextDocument(QTextDocument& document, const QString& body, const TTextPrintLook& look,
                      int points) {
    QFont font(look.Family);
    font.setPointSize(std::max(points, 1));
    document.setDefaultFont(font);
    document.setPlainText(body);
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(ToQColor(look.Color));
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);
}

bool PrintTextPages(QPagedPaintDevice& device, const QString& body, const TTextPrintLook& look) {
    QPainter painter(&device);
    if (!painter.isActive()) return false;
    // The painter's origin is the corner of the device's printable area. The text keeps at least
    // MinimumMargin from the paper's edges, whatever margins the device has.
    const int dpi = device.logicalDpiX();
    const QPageLayout layout = device.pageLayout();
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    const int want = static_cast<int>(MinimumMarginMm / 25.4 * dpi);
    const int left = std::max(0, want - paint.left());
    const int top = std::max(0, want - paint.top());
    const int right = std::max(0, want - (full.right() - paint.right()));
    const int bottom = std::max(0, want - (full.bottom() - paint.bottom()));
    const QSizeF page(paint.width() - left - right, paint.height() - top - bottom);
    if (page.isEmpty()) return false;

    // The text is laid out on the device itself (its fonts at its resolution) in pages of that
    // size; lines that do not fit on a page move to the next one.
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    document.setDocumentMargin(0);
    FillTextDocument(document, body, look, look.Size);
    document.setPageSize(page);
    const int pages = std::max(document.pageCount(), 1);
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !device.newPage()) return false;
        painter.save();
        painter.translate(left, top - page.height() * i);
        document.drawContents(&painter, QRectF(QPointF(0, page.height() * i), page));
        painter.restore();
    }
    return painter.end();
}

} // namespace tabrino
