/*
 * Measures text and lays it out for the kit's painters. FitFontSize walks the painter's point size
 * up and then down against the text's extent. DrawTextInRect either hands one aligned line to
 * QPainter::drawText, or splits the text with WrapTextLines and draws each line in its own strip.
 * The painter routines read or change the painter's current font, so callers set the font first.
 */
#include "kit/drawing/TextDrawing.h"

#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cmath>

namespace tabrino {
namespace {

constexpr int LargestFitSize = 1000;

// Width is the advance of the whole text; height is the font's line height, whatever the text
// contains.
QSize Extent(const QPainter& canvas, const QString& text) {
    const QFontMetrics metrics = canvas.fontMetrics();
    return {metrics.horizontalAdvance(text), metrics.height()};
}

void SetPointSize(QPainter& canvas, int size) {
    QFont font = canvas.font();
    font.setPointSize(size);
    canvas.setFont(font);
}

// Centre wins over right, and with neither the result is left, so tdLeft behaves the same as no
// flag.
Qt::Alignment HorizontalAlignment(TTextDrawFlags flags) {
    if (flags & tdCenter) return Qt::AlignHCenter;
    if (flags & tdRight) return Qt::AlignRight;
    return Qt::AlignLeft;
}

Qt::Alignment VerticalAlignment(TTextDrawFlags flags) {
    if (flags & tdVerticalCenter) return Qt::AlignVCenter;
    if (flags & tdBottom) return Qt::AlignBottom;
    return Qt::AlignTop;
}

} // namespace

int TextWidthIn(const QString& Text, const QFont& Font) {
    // Measured against a scratch bitmap, so the result does not depend on the screen (or on
    // whether a screen is known yet when the font was made).
    static const QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    return QFontMetrics(Font, &scratch).horizontalAdvance(Text);
}

int TextWidthIn(const QString& Text, const QString& FontName, int Size) {
    QFont font(FontName);
    // A size of 0 or less keeps QFont's default point size.
    if (Size > 0) font.setPointSize(Size);
    return TextWidthIn(Text, font);
}

int FitFontSize(QPainter& Canvas, const QString& Text, int Width, int Height) {
    if (Text.isEmpty()) return 0;
    int size = 10;
    SetPointSize(Canvas, size);
    // Grows while both dimensions are strictly inside the box and the size is below 1000 points.
    for (QSize extent = Extent(Canvas, Text);
         extent.width() < Width && extent.height() < Height && size < LargestFitSize;
         extent = Extent(Canvas, Text))
        SetPointSize(Canvas, ++size);
    // Then shrinks while either dimension exceeds the box; an exact fit stays. For example, if 13
    // pt is 98 wide and 14 pt is 104 wide for a Width of 100, growth stops at 14 and this loop
    // goes back to 13.
    for (QSize extent = Extent(Canvas, Text);
         (extent.width() > Width || extent.height() > Height) && size > 1;
         extent = Extent(Canvas, Text))
        SetPointSize(Canvas, --size);
    return size;
}

QStringList WrapTextLines(const QString& Text, const QFontMetrics& Metrics, int Width) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    QString line;
    // The first word's first part starts the line without a leading blank.
    bool started = false;
    for (const QString& word : Text.split(u' ')) {
        const QStringList parts = word.split(lineBreak);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QString& part = parts[i];
            if (i > 0) { // a line break ends the line; the rest starts the next one
                lines.append(line);
                line = part;
                continue;
            }
            if (!started) {
                line = part;
                started = true;
                continue;
            }
            const QString joined = line + u' ' + part;
            // The width is measured with the blank included, so a line built by joining words
            // never exceeds Width.
            if (Metrics.horizontalAdvance(joined) <= Width) {
                line = joined;
            } else {
                lines.append(line);
                line = part;
            }
        }
    }
    // The last line is always appended, so an empty text yields one empty line.
    lines.append(line);
    return lines;
}

void DrawTextInRect(QPainter& Canvas, const QRect& Rect, const QString& Text, int Inset,
                    TTextDrawFlags Flags) {
    if (Text.isEmpty()) return;
    const QRect area = Rect.adjusted(Inset, Inset, -Inset, -Inset);
    const QFontMetrics metrics = Canvas.fontMetrics();
    const bool clip = !(Flags & tdNoClip);
    // tdWrapWhenTooWide measures the whole text as a single line against the inset area.
    const bool wrap = (Flags & tdWrap) || ((Flags & tdWrapWhenTooWide) &&
                                           metrics.horizontalAdvance(Text) > area.width());
    const int clipFlag = clip ? 0 : Qt::TextDontClip;
    if (!wrap) {
        Canvas.drawText(area,
                        int(HorizontalAlignment(Flags) | VerticalAlignment(Flags)) |
                            Qt::TextSingleLine | clipFlag,
                        Text);
        return;
    }
    const QStringList lines = WrapTextLines(Text, metrics, area.width());
    const int lineHeight = metrics.height();
    // Uses 64 bits so that many lines times the line height cannot overflow an int.
    const qint64 total = qint64(lineHeight) * lines.size();
    qint64 top = area.top();
    if (Flags & tdVerticalCenter)
        top = area.top() + std::llround((area.height() - total) / 2.0);
    else if (Flags & tdBottom)
        top = area.top() + area.height() - total;
    const int lineFlags =
        int(HorizontalAlignment(Flags) | Qt::AlignTop) | Qt::TextSingleLine | clipFlag;
    for (const QString& line : lines) {
        const QRect strip(area.left(),
                          static_cast<int>(std::clamp<qint64>(top, INT_MIN / 2, INT_MAX / 2)),
                          area.width(), lineHeight);
        top += lineHeight;
        if (clip) {
            const QRect visible = strip.intersected(area);
            if (visible.isEmpty()) continue;
            // The clip is intersected with the painter's existing clip and undone by restore, so
            // it limits only this line.
            Canvas.save();
            Canvas.setClipRect(visible, Qt::IntersectClip);
            Canvas.drawText(strip, lineFlags, line);
            Canvas.restore();
        } else {
            Canvas.drawText(strip, lineFlags, line);
        }
    }
}

} // namespace tabrino
