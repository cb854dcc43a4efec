/*
 * Lays text out paragraph by paragraph with QTextLayout. One helper both measures (without a
 * painter) and draws, so the heights used for sizing match the painting. FitTo sets the size from
 * the natural width and the wrapped height. paintEvent recomputes the height for the current width
 * and centres the text vertically.
 */
#include "kit/dialogs/DialogLabel.h"

#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace tabrino {

namespace {

// Lays out one paragraph in Width; returns its height and draws it at Top when a painter is
// given.
double LayoutParagraph(const QString& text, const QFont& font, double width, QPainter* p,
                       double top) {
    const QFontMetricsF fm(font);
    // An empty paragraph still takes one line height, so "a\n\nb" is three lines tall.
    if (text.isEmpty()) return fm.height();
    QTextLayout layout(text, font);
    QTextOption option;
    // Breaks at word boundaries, and inside a word only when no boundary fits.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    // Drawing happens after endLayout, offset down by top.
    if (p) layout.draw(p, QPointF(0, top));
    return y;
}

} // namespace

DialogLabel::DialogLabel(QWidget* parent) : QWidget(parent) {
    // The starting colour is the palette's WindowText at construction.
    FColor = palette().color(QPalette::WindowText);
}

void DialogLabel::SetText(const QString& Text) {
    FText = Text;
    setAccessibleName(Text);
    update();
}

void DialogLabel::SetTextColor(const QColor& Color) {
    FColor = Color;
    update();
}

QStringList DialogLabel::Paragraphs() const {
    QString text = FText;
    // "\r\n" is replaced first so it does not become two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

int DialogLabel::NaturalWidth() const {
    const QFontMetricsF fm(font());
    double widest = 0;
    for (const QString& line : Paragraphs())
        widest = qMax(widest, fm.horizontalAdvance(line));
    // Rounds up so a fractional advance is not cut off.
    return qCeil(widest);
}

int DialogLabel::TextHeightFor(int Width) const {
    double h = 0;
    for (const QString& line : Paragraphs())
        h += LayoutParagraph(line, font(), qMax(1, Width), nullptr, 0);
    return qCeil(h);
}

void DialogLabel::FitTo(int MaxWidth) {
    const int max = qMax(1, MaxWidth);
    // Natural 180 with max 250 gives 180 wide. Natural 400 gives 250 wide, with the text wrapped.
    const int width = qMin(NaturalWidth(), max);
    setMaximumWidth(max);
    resize(qMax(1, width), TextHeightFor(qMax(1, width)));
}

void DialogLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(FColor);
    p.setFont(font());
    const int w = width();
    // A box 60 high holding text 40 high starts drawing at 10.
    double y = (height() - TextHeightFor(w)) / 2.0;
    for (const QString& line : Paragraphs())
        y += LayoutParagraph(line, font(), w, &p, y);
}

} // namespace tabrino
