#pragma once
// Measuring and drawing text: widths, a font size that fills a box, and text laid out in a
// rectangle with alignment and greedy word wrap. The painter routines need an active painter and
// use its font. Everything here needs a QGuiApplication (fonts).
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>

namespace tabrino {

// Flags of DrawTextInRect; bit 1 has no meaning (the text starts at the top unless told).
enum TTextDrawFlag : int {
    tdWrap = 1 << 0,
    tdVerticalCenter = 1 << 2,
    tdBottom = 1 << 3,
    tdLeft = 1 << 4,
    tdCenter = 1 << 5,
    tdRight = 1 << 6,
    tdNoClip = 1 << 7,
    tdWrapWhenTooWide = 1 << 8, // wraps when the text is wider than the rectangle
};
using TTextDrawFlags = int;

// The text's width in pixels in the font, on the primary screen. The overload takes a font
// family name and a size in points.
int TextWidthIn(const QString& Text, const QFont& Font);
int TextWidthIn(const QString& Text, const QString& FontName, int Size);

// The largest point size, found by stepping from 10, at which the text fits Width x Height:
// the canvas font grows by 1 until the text's width reaches Width or its height reaches Height
// (at most to 1000), then shrinks by 1 until both fit or the size is 1. Leaves the canvas font at
// that size and returns it; 0 for an empty text (the font is left alone).
int FitFontSize(QPainter& Canvas, const QString& Text, int Width, int Height);

// Draws Text into Rect shrunk by Inset on every side, in the canvas font and pen. Without wrap:
// one line, aligned by the flags (centre before right, vertical centre before bottom), clipped to
// the rectangle unless tdNoClip. With wrap: the lines of WrapTextLines, each in a strip as high
// as the font's line, from the top, or as a block centred (rounded) or at the bottom; every line
// takes the horizontal alignment and is clipped to its strip within the rectangle unless
// tdNoClip. An empty text draws nothing.
void DrawTextInRect(QPainter& Canvas, const QRect& Rect, const QString& Text, int Inset,
                    TTextDrawFlags Flags);

// The greedy word wrap of DrawTextInRect: the text is split into words at blanks; a word joins
// the current line (after a blank) while the line stays within Width, otherwise it starts a new
// line (a single word wider than Width stands alone). A line break inside a word (CR, LF or CR
// LF) ends the line there and the rest of the word starts the next line.
QStringList WrapTextLines(const QString& Text, const QFontMetrics& Metrics, int Width);

} // namespace tabrino
