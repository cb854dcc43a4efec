/*
 * Draws a grid of colour swatches laid out by the widget's width, and turns clicks and arrow keys
 * into a picked index. SetPresets and SetColors replace the list. Pick is the one path by which
 * input changes FIndex and calls OnChange, while SetItemIndex changes it silently. Painting and
 * hit testing both place swatches through SwatchRect, so they agree.
 */
#include "kit/color/CColorBox.h"

#include "kit/drawing/KitColors.h"
#include "base/ColorRoutines.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tabrino {

namespace {

QList<TColor> FromHex(std::initializer_list<const char*> hex) {
    QList<TColor> colors;
    for (const char* h : hex)
        colors.append(HexToColor(QString::fromLatin1(h)));
    return colors;
}

} // namespace

// clpNone gives an empty list.
QList<TColor> CColorBox::PresetColors(CColorBoxPresets Preset) {
    switch (Preset) {
    case clpFluent:
        // The accent colours a modern desktop offers.
        return FromHex({"FFB900", "FF8C00", "F7630C", "CA5010", "DA3B01", "EF6950", "D13438",
                        "FF4343", "E74856", "E81123", "EA005E", "C30052", "E3008C", "BF0077",
                        "C239B3", "9A0089", "0078D7", "0063B1", "8E8CD8", "6B69D6", "8764B8",
                        "744DA9", "B146C2", "881798", "0099BC", "2D7D9A", "00B7C3", "038387",
                        "00B294", "018574", "00CC6A", "10893E", "7A7574", "5D5A58", "68768A",
                        "515C6B", "567C73", "486860", "498205", "107C10", "767676", "4C4A48",
                        "69797E", "4A5459", "647C64", "525E54", "847545", "7E735F"});
    case clpMetro:
        return FromHex({"A4C400", "60A917", "008A00", "00ABA9", "1BA1E2", "0050EF", "6A00FF",
                        "AA00FF", "F472D0", "D80073", "A20025", "E51400", "FA6800", "F0A30A",
                        "E3C800", "825A2C", "6D8764", "647687", "76608A", "87794E"});
    case clpWin32:
        return FromHex({"FF8080", "FFFF80", "80FF80", "00FF80", "80FFFF", "0080FF", "FF80C0",
                        "FF80FF", "FF0000", "FFFF00", "80FF00", "00FF40", "00FFFF", "0080C0",
                        "8080C0", "FF00FF", "804040", "FF8040", "00FF00", "008080", "004080",
                        "8080FF", "800040", "FF0080", "800000", "FF8000", "008000", "008040",
                        "0000FF", "0000A0", "800080", "8000FF", "400000", "804000", "004000",
                        "004040", "000080", "000040", "400040", "400080", "000000", "808000",
                        "808040", "808080", "408080", "C0C0C0", "404040", "FFFFFF"});
    case clpNone:
        break;
    }
    return {};
}

// With the 48 Fluent swatches and the default sizes, the first size is 303 by 103: 12 columns and
// 4 rows.
CColorBox::CColorBox(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    SetPresets(clpFluent);
    resize(sizeHint());
}

// FPreset is stored even for clpNone, so the paint style follows it while the swatches stay as
// they were.
void CColorBox::SetPresets(CColorBoxPresets Value) {
    FPreset = Value;
    if (Value != clpNone) SetColors(PresetColors(Value));
}

// A picked index that still fits is kept, though its colour may now differ. updateGeometry is
// needed because sizeHint depends on the count.
void CColorBox::SetColors(const QList<TColor>& Value) {
    FColors = Value;
    if (FIndex >= FColors.size()) FIndex = -1;
    updateGeometry();
    update();
}

void CColorBox::SetItemIndex(int Value) {
    FIndex = (Value >= 0 && Value < FColors.size()) ? Value : -1;
    update();
}

// Counts the whole 25-pixel steps after the leading spacing, at least one: a width of 303 gives
// (303 - 3) / 25 = 12.
int CColorBox::Columns() const {
    const int step = SwatchSize + Spacing;
    return qMax(1, (width() - Spacing) / step);
}

// An empty list still asks for one 28-by-28 cell.
QSize CColorBox::sizeHint() const {
    const int step = SwatchSize + Spacing;
    const int columns = qMin<int>(12, qMax<qsizetype>(1, FColors.size()));
    const int rows = int((FColors.size() + columns - 1) / columns);
    return QSize(Spacing + columns * step, Spacing + qMax(1, rows) * step);
}

// Places swatches row by row: with 12 columns, index 13 is in column 1, row 1, at (28, 28).
QRectF CColorBox::SwatchRect(int i) const {
    const int step = SwatchSize + Spacing;
    const int c = Columns();
    return QRectF(Spacing + (i % c) * step, Spacing + (i / c) * step, SwatchSize, SwatchSize);
}

// Out-of-range indices are ignored, which is how the arrow keys stop at the ends. OnChange fires
// even when the same swatch is picked again.
void CColorBox::Pick(int Index) {
    if (Index < 0 || Index >= FColors.size()) return;
    FIndex = Index;
    update();
    if (OnChange) OnChange(this, FColors[Index]);
}

// Any button picks. Each hit area grows one pixel on every side, so a click in the middle of a gap
// picks nothing.
void CColorBox::mousePressEvent(QMouseEvent* event) {
    for (int i = 0; i < FColors.size(); ++i)
        if (SwatchRect(i).adjusted(-1, -1, 1, 1).contains(event->position())) {
            Pick(i);
            return;
        }
}

// Moves by index, so Left from the first column reaches the end of the previous row. With no pick,
// Right and Down start at 0 while Left and Up do nothing. Arrow keys are consumed even when
// nothing changes.
void CColorBox::keyPressEvent(QKeyEvent* event) {
    const int c = Columns();
    const int at = FIndex < 0 ? 0 : FIndex;
    switch (event->key()) {
    case Qt::Key_Left:
        Pick(at - 1);
        break;
    case Qt::Key_Right:
        Pick(FIndex < 0 ? 0 : at + 1);
        break;
    case Qt::Key_Up:
        Pick(at - c);
        break;
    case Qt::Key_Down:
        Pick(FIndex < 0 ? 0 : at + c);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CColorBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = FPreset == clpFluent ? 4 : FPreset == clpMetro ? 0 : 1;
    const QColor edge = palette().color(QPalette::Mid);
    for (int i = 0; i < FColors.size(); ++i) {
        const QRectF r = SwatchRect(i);
        p.setPen(FPreset == clpWin32 ? QPen(edge, 1) : QPen(Qt::NoPen));
        p.setBrush(ToQColor(FColors[i]));
        // The half-pixel inset keeps the 1-pixel Win32 outline on whole pixels.
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    if (FIndex >= 0) {
        // A ring in the colour's readable opposite, inside a ring in the window text colour.
        const QRectF r = SwatchRect(FIndex);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette().color(QPalette::WindowText), 2));
        p.drawRoundedRect(r.adjusted(-1.5, -1.5, 1.5, 1.5), radius + 1.5, radius + 1.5);
        p.setPen(QPen(ToQColor(TextColorFor(FColors[FIndex])), 1.5));
        // The radius is clamped at zero so Metro's square corners stay valid.
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), qMax(0.0, radius - 2), qMax(0.0, radius - 2));
    }
    // The dotted focus frame shows only while nothing is picked.
    if (hasFocus() && FIndex < 0) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

} // namespace tabrino
