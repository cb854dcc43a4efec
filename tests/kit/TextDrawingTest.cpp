/*
 * Checks the text helpers: greedy line wrapping, drawing in a rectangle with alignment, inset,
 * wrapping and clipping flags, fitting a font to a box, and measuring widths. Ink paints onto a
 * white 200 x 120 image with a fixed 10-point font and returns the bounding box of the non-white
 * pixels. Most checks are therefore about pixel positions, with tolerances for glyph bearings and
 * rasterising.
 */
#include "kit/drawing/TextDrawing.h"

#include "kit/TestApp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace tabrino;

namespace {

class TextDrawingTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureApp(); }

    // Its size matches the 200 x 120 rectangle of the alignment test, so a right edge of at most
    // 189 means a 10-pixel inset from column 199.
    QImage image{200, 120, QImage::Format_ARGB32};
    QFont font{QStringLiteral("DejaVu Sans"), 10};

    // The bounding box of what was painted by a drawing on a white image.
    QRect Ink(const std::function<void(QPainter&)>& draw) {
        // The fill clears the previous drawing, so each call measures only its own ink.
        image.fill(Qt::white);
        {
            // The painter is scoped so it ends before any pixels are read.
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            draw(painter);
        }
        // A union of 1 x 1 rectangles. It stays a null QRect when nothing was painted, which the
        // empty-text check relies on.
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
        return box;
    }
};

// The width is exactly that of "aaa bbb", so that text fits and one pixel less forces a break. A
// word wider than the limit stays whole on its own line. \r, \n and \r\n each break a line, and
// \r\n\r\n leaves an empty line between. Leading and doubled blanks are kept, and a width of 0
// puts every word on its own line.
TEST_F(TextDrawingTest, WrapsGreedilyAtBlanksAndLineBreaks) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QStringLiteral("aaa bbb"));
    const struct {
        const char* text;
        int width;
        QStringList lines;
    } cases[] = {
        {"aaa bbb ccc", width, {QStringLiteral("aaa bbb"), QStringLiteral("ccc")}},
        {"aaa bbb", width - 1, {QStringLiteral("aaa"), QStringLiteral("bbb")}},
        {"averyveryverylongword x",
         10,
         {QStringLiteral("averyveryverylongword"), QStringLiteral("x")}},
        {"aa\rbb cc", width, {QStringLiteral("aa"), QStringLiteral("bb cc")}},
        {"a\r\n\r\nb", width, {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"a\nb c", width, {QStringLiteral("a"), QStringLiteral("b c")}},
        {" a  b", width, {QStringLiteral(" a  b")}},
        {"x y", 0, {QStringLiteral("x"), QStringLiteral("y")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapTextLines(QString::fromLatin1(c.text), metrics, c.width), c.lines) << c.text;
}

// An inset of 10 moves the ink inward from each edge it is aligned to. Left-aligned ink starts in
// columns 10 to 13, and right and bottom ink ends at or before 189 and 109. Centred ink lies
// within 3 pixels of the middle horizontally and within 6 vertically. Empty text with tdWrap
// paints nothing.
TEST_F(TextDrawingTest, AlignsAndInsetsOneLine) {
    const QRect rect(0, 0, 200, 120);
    const QString text = QStringLiteral("Hello");
    const QRect left = Ink([&](QPainter& p) { DrawTextInRect(p, rect, text, 10, 0); });
    const QRect right =
        Ink([&](QPainter& p) { DrawTextInRect(p, rect, text, 10, tdRight | tdBottom); });
    const QRect centre =
        Ink([&](QPainter& p) { DrawTextInRect(p, rect, text, 0, tdCenter | tdVerticalCenter); });
    EXPECT_GE(left.left(), 10);
    EXPECT_LT(left.left(), 14);
    EXPECT_LT(left.top(), 25);
    EXPECT_LE(right.right(), 189);
    EXPECT_GT(right.right(), 183);
    EXPECT_LE(right.bottom(), 109);
    EXPECT_GT(right.bottom(), 95);
    EXPECT_NEAR(centre.center().x(), 100, 3);
    EXPECT_NEAR(centre.center().y(), 60, 6);
    EXPECT_TRUE(Ink([&](QPainter& p) { DrawTextInRect(p, rect, QString(), 0, tdWrap); }).isNull());
}

// In an 80-pixel-wide rectangle the text is too wide for one line. With tdNoClip it stays on one
// line past the edge. tdWrap keeps it within column 79, and tdWrapWhenTooWide gives the same
// pixels because the text does not fit.
TEST_F(TextDrawingTest, WrapsOnlyWhenAskedOrWhenTooWide) {
    const QRect rect(0, 0, 80, 120);
    const QString text = QStringLiteral("one two three four");
    const int lineHeight = QFontMetrics(font).height();
    const QRect single = Ink([&](QPainter& p) { DrawTextInRect(p, rect, text, 0, tdNoClip); });
    const QRect wrapped = Ink([&](QPainter& p) { DrawTextInRect(p, rect, text, 0, tdWrap); });
    const QRect automatic =
        Ink([&](QPainter& p) { DrawTextInRect(p, rect, text, 0, tdWrapWhenTooWide); });
    EXPECT_LT(single.height(), lineHeight + 1);
    EXPECT_GT(single.right(), 80); // not clipped
    // More than one and a half line heights proves at least two lines were drawn.
    EXPECT_GT(wrapped.height(), lineHeight + lineHeight / 2);
    EXPECT_LE(wrapped.right(), 79);
    EXPECT_EQ(automatic, wrapped);
    // tdBottom moves the wrapped block down without changing its height.
    const QRect bottom =
        Ink([&](QPainter& p) { DrawTextInRect(p, rect, text, 0, tdWrap | tdBottom); });
    EXPECT_GT(bottom.bottom(), 110);
    EXPECT_EQ(bottom.height(), wrapped.height());
}

// The 20-pixel-tall rectangle holds about one line. Without tdNoClip the wrapped lines are clipped
// to it; with tdNoClip they run more than 10 pixels below it.
TEST_F(TextDrawingTest, ClipsWrappedLinesToTheRectangleUnlessTold) {
    const QRect rect(20, 20, 60, 20); // room for about one line
    const QString text = QStringLiteral("one two three four five six");
    const QRect clipped = Ink([&](QPainter& p) { DrawTextInRect(p, rect, text, 0, tdWrap); });
    const QRect free =
        Ink([&](QPainter& p) { DrawTextInRect(p, rect, text, 0, tdWrap | tdNoClip); });
    EXPECT_TRUE(rect.contains(clipped));
    EXPECT_GT(free.bottom(), rect.bottom() + 10);
}

// Empty text gives 0 and leaves the painter's font at 10 points. Otherwise the painter gets the
// largest point size whose advance and height both fit, and one point more must not fit. The
// result never drops below 1 even when nothing fits, and is capped at 1000 for a huge box.
TEST_F(TextDrawingTest, FitsTheFontToTheBox) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    EXPECT_EQ(FitFontSize(painter, QString(), 100, 40), 0);
    EXPECT_EQ(painter.font().pointSize(), 10);
    const QString text = QStringLiteral("Fit me");
    const int size = FitFontSize(painter, text, 150, 60);
    EXPECT_EQ(painter.font().pointSize(), size);
    EXPECT_LE(painter.fontMetrics().horizontalAdvance(text), 150);
    EXPECT_LE(painter.fontMetrics().height(), 60);
    QFont bigger = painter.font();
    bigger.setPointSize(size + 1);
    const QFontMetrics next(bigger, &image);
    EXPECT_TRUE(next.horizontalAdvance(text) > 150 || next.height() > 60);
    EXPECT_GT(size, 10);
    EXPECT_EQ(FitFontSize(painter, text, 2, 2), 1);
    EXPECT_LE(FitFontSize(painter, text, 1 << 30, 1 << 30), 1000);
}

// The family-and-size overload must match the QFont overload, empty text measures 0, and a larger
// size measures wider.
TEST_F(TextDrawingTest, MeasuresWidths) {
    const int narrow = TextWidthIn(QStringLiteral("ii"), font);
    const int wide = TextWidthIn(QStringLiteral("WWWW"), font);
    EXPECT_GT(wide, narrow);
    EXPECT_EQ(TextWidthIn(QString(), font), 0);
    EXPECT_EQ(TextWidthIn(QStringLiteral("WWWW"), QStringLiteral("DejaVu Sans"), 10), wide);
    EXPECT_GT(TextWidthIn(QStringLiteral("WWWW"), QStringLiteral("DejaVu Sans"), 20), wide);
}

} // namespace
