/*
 * Lays out printed pages in units of 1/96 inch and draws each one with the grid's painters. The
 * constructor works out the device scale, the body and header settings, the header and footer
 * heights, and the footer's font size. Paint scales to the device, and Preview scales into an
 * image. Both go through PaintLayout, which points the shared view state at the page's first line
 * and draws the header, body and footer. ViewStateKeeper restores that view state afterwards, even
 * when ESilentAbort is thrown.
 */
#include "render/print/PagePainter.h"

#include "engine/grid/Mgr.h"
#include "render/grid/GridGeometry.h"
#include "render/grid/GridPainters.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QScopeGuard>

#include <algorithm>

namespace tabrino {

namespace {

constexpr int UnitsPerInch = 96;
// The information line and its indent, in pixels of a 600 dpi printer.
constexpr double PrinterDpi = 600;
// 150 / 600 × 96 = 24 units.
constexpr double FooterPrinterPixels = 150;
constexpr double FooterIndentPrinterPixels = 30;
// The lowest header strip, in units: titles of about 7 points.
constexpr int MinHeader = 16;

QString FooterTextOf(const QString& documentPath, const QDateTime& printedAt) {
    return QStringLiteral("Tabrino Version ") + QStringLiteral(TABRINO_VERSION_TEXT) +
           QStringLiteral("  |  ") + QLocale::system().toString(printedAt, QLocale::ShortFormat) +
           QStringLiteral("  |  ") + QStringLiteral("Document: ") + documentPath;
}

// The largest size at which "A|A" fits `width` x `height`: from 11 up until it reaches either
// edge, then down until it fits (or is 1).
int FooterFontPoints(const QString& family, int width, int height) {
    const auto size = [&family](int points) {
        const QFontMetrics m(GridFont(family, points));
        return QSize(m.horizontalAdvance(QStringLiteral("A|A")), m.height());
    };
    int points = 11;
    // The cap of 4096 bounds the climb. A zero height, as when there is no footer, skips the
    // climb, and the second loop then walks down to 1.
    for (QSize s = size(points); s.width() < width && s.height() < height && points < 4096;
         s = size(points))
        ++points;
    for (QSize s = size(points); (s.width() > width || s.height() > height) && points > 1;
         s = size(points))
        --points;
    return points;
}

// The view state the painters read or change, put back however the page ends.
class ViewStateKeeper {
public:
    // Captures the values on construction and writes them back in the destructor, so they are also
    // restored while unwinding from ESilentAbort. Copying is deleted so that the restore happens
    // only once.
    ViewStateKeeper() : View(Mgr::View()), MinLine(View.CurrentMinLine),
        Fraction(View.ScrollFraction), Marks(View.DirtyCells), LiveCell(View.LiveCellSeen) {}
    ~ViewStateKeeper() {
        View.CurrentMinLine = MinLine;
        View.ScrollFraction = Fraction;
        View.DirtyCells = std::move(Marks);
        View.LiveCellSeen = LiveCell;
    }
    ViewStateKeeper(const ViewStateKeeper&) = delete;
    ViewStateKeeper& operator=(const ViewStateKeeper&) = delete;

private:
    ViewState& View;
    int MinLine;
    double Fraction;
    RepaintMarks Marks;
    bool LiveCell;
};

} // namespace

TPagePainter::TPagePainter(const TPrintPlan& plan, const TPrintOptions& options, QSize pagePixels,
                           int dotsPerInch, QString documentPath, QDateTime printedAt)
    : Plan(plan), Options(options) {
    // A non-positive resolution falls back to 96, which gives a scale of 1. At 600 dpi the scale
    // is 6.25, so a 4800x6600 page becomes a layout of 768x1056.
    const int dpi = dotsPerInch > 0 ? dotsPerInch : UnitsPerInch;
    DeviceScale = double(dpi) / UnitsPerInch;
    Layout = QSize(static_cast<int>(pagePixels.width() / DeviceScale),
                   static_cast<int>(pagePixels.height() / DeviceScale));
    const int H = Layout.height();

    const TGridSettings& document = Mgr::GridSettings();
    Body = PrintGridSettings(document, plan.LinesPerPage, options.Grayscale);
    // The header strip shows the titles on the top box's colours; in grayscale on the paper's
    // white in black, rather than black on the black that "every other colour 0" would give.
    Titles = Body;
    Titles.Sheet.EnableTopInfoBox = true;
    Titles.Font.InfoTextBold = document.Font.InfoTextBold;
    if (options.Grayscale) {
        Titles.Colors.TopBox = Body.Colors.BackGround;
        Titles.Colors.InfoText = Body.Colors.Text;
    }

    if (options.Footer)
        Footer = std::min(RoundEven(FooterPrinterPixels / PrinterDpi * UnitsPerInch), H / 4);
    if (options.TopBox && plan.RangeLength > 0 && plan.LinesPerPage > 0) {
        const qint64 lines = std::max<qint64>(plan.RangeLength, plan.LinesPerPage);
        const int most = std::max(0, H / 8);
        // Example with H = 1056, RangeLength 40 and LinesPerPage 50: lines = 50, and 1056 / 50 =
        // 21.12, which rounds to 21, within [16, 132]. With a million lines the quotient rounds to
        // 0 and is raised to 16. Taking min(MinHeader, most) keeps the lower bound no higher than
        // the upper bound on tiny pages, as std::clamp requires.
        Header = std::clamp(RoundEven(double(H) / double(lines)), std::min(MinHeader, most), most);
    }
    FooterLine = FooterTextOf(documentPath, printedAt);
    // With the 24-unit footer the height limit is int(14.4) = 14.
    FooterSize = FooterFontPoints(Body.Font.FontName, Layout.width(),
                                  static_cast<int>(Footer * 0.6));
}

void TPagePainter::Paint(QPainter& painter, qint64 page) const {
    painter.save();
    // The guard restores the painter even when painting throws.
    const auto restore = qScopeGuard([&painter] { painter.restore(); });
    painter.scale(DeviceScale, DeviceScale);
    PaintLayout(painter, page);
}

QImage TPagePainter::Preview(qint64 page, QSize maxPixels) const {
    // A missing page, an empty layout or an empty size yields a null image.
    if (page < 0 || page >= Plan.PageCount || Layout.isEmpty() || maxPixels.isEmpty()) return {};
    const QSize size = Layout.scaled(maxPixels, Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    const double scale = double(size.width()) / Layout.width();
    // Shrunk below the page's units, one-unit grid lines would fall between pixels and vanish:
    // they are blended in instead.
    if (scale < 1) painter.setRenderHint(QPainter::Antialiasing);
    // The two axes are scaled separately because the aspect-kept size is rounded to whole pixels.
    painter.scale(scale, double(size.height()) / Layout.height());
    try {
        PaintLayout(painter, page);
    } catch (const ESilentAbort&) {
        return {};
    }
    return image;
}

void TPagePainter::PaintLayout(QPainter& painter, qint64 page) const {
    if (page < 0 || page >= Plan.PageCount || Layout.isEmpty()) return;
    const ViewStateKeeper keeper;
    ViewState& view = Mgr::View();
    // The page's first line becomes the top shown line, and a zero fraction puts it flush at the
    // body's top edge.
    view.CurrentMinLine = static_cast<int>(Plan.PageFirstLine(page));
    view.ScrollFraction = 0;

    TGridPaintContext context;
    context.NumberPane = false;
    context.ItemHighlighting = false;
    context.Grayscale = Options.Grayscale;
    context.WholeRows = true;
    context.LetterForLetter = true;
    const int W = Layout.width();

    if (Header > 0) {
        const QSize size(W, Header);
        ClearTopBox(painter, size, Titles);
        // The header is drawn at the origin with a number box of 0, since the number pane is off.
        WriteToTopBox(painter, size, Titles, 0, context);
    }
    {
        const QSize size(W, BodyHeight());
        painter.save();
        const auto restore = qScopeGuard([&painter] { painter.restore(); });
        // The body starts below the header. Texts are written last, after the backgrounds and the
        // grid lines, so that they stay on top.
        painter.translate(0, Header);
        ClearGrid(painter, size, Body, context);
        ReDrawGrid(painter, size, Body);
        WriteToGrid(painter, size, Body, context);
    }
    if (Footer > 0) {
        painter.save();
        const auto restore = qScopeGuard([&painter] { painter.restore(); });
        QFont font = GridFont(Body.Font.FontName, FooterSize);
        // Matches LetterForLetter, so the footer's text also reads letter for letter in a PDF.
        font.setStyleStrategy(QFont::PreferNoShaping);
        painter.setFont(font);
        painter.setPen(Qt::black); // on the paper, whatever the grid's colours
        const double indent = FooterIndentPrinterPixels / PrinterDpi * UnitsPerInch;
        const QRectF line(indent, Layout.height() - Footer, W - indent, Footer);
        // The clip keeps a long document path from spilling past the footer strip.
        painter.setClipRect(line);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, FooterLine);
    }
}

} // namespace tabrino
