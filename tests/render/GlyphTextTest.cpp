#include "render/text/GlyphText.h"

#include "render/GuiApp.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace tabrino;

namespace {

QFont CellFont(int pixels = 15) {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixels);
    font.setKerning(false);
    return font;
}

// The text drawn by Qt's shaper and by the glyph tables on the same tinted image at `scale`, with
// the pen at (x, baseline) and an optional clip; empty images when the tables refuse the text.
struct Drawn {
    QImage Shaped, Tables;
};
Drawn DrawBothWays(const QFont& font, const QString& text, int scale, QPointF pen,
                   const QRect* clip = nullptr, QColor color = QColor(0x10, 0x20, 0x80)) {
    TGlyphFace* face = GlyphFaceFor(font);
    TGlyphLine line;
    if (!face || !face->Layout(text, line)) return {};
    QImage shaped(240 * scale, 40 * scale, QImage::Format_RGB32);
    shaped.setDevicePixelRatio(scale);
    shaped.fill(QColor(0xe8, 0xd0, 0xa0));
    QImage tables = shaped.copy();
    {
        QPainter p(&shaped);
        p.setFont(font);
        p.setPen(color);
        if (clip) p.setClipRect(*clip);
        p.drawText(pen, text);
    }
    {
        QPainter p(&tables);
        p.setFont(font);
        p.setPen(color);
        const int count =
            clip ? face->CountBefore(line, clip->right() + 1 - pen.x()) : int(line.Glyphs.size());
        face->Draw(p, pen, line, count, clip);
    }
    return {shaped, tables};
}

// How many pixels differ (the images have one size).
int Differing(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

// The glyphs the shaper gives for `text`.
QList<quint32> ShapedGlyphs(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns())
        glyphs += run.glyphIndexes();
    return glyphs;
}

class GlyphTextTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureGuiApp(); }
};

// Whatever the tables accept must come out pixel for pixel as the shaper draws it: plain, bold and
// italic, at 1x and 2x, whole or cut by a clip, at odd pens.
TEST_F(GlyphTextTest, AcceptedTextsDrawExactlyAsShaped) {
    const QStringList texts = {
        QStringLiteral("4012"),
        QStringLiteral("223.21"),
        QStringLiteral("2004-08-06 21:47:57"),
        QStringLiteral("Müller Ødegaard Łódź"),
        QStringLiteral("café naïve X229258"),
        QStringLiteral("Ψυχή Москва €12,50"),
        QStringLiteral("WAVE Ty. [x] {y} \"q\" 'a' ~!@#$%"),
        QStringLiteral("theta kappa lambda gamma epsilon zeta eta iota beta alpha delta"),
    };
    QList<QFont> fonts;
    for (int variant = 0; variant < 4; ++variant) {
        QFont f = CellFont(variant == 3 ? 11 : 15);
        f.setBold(variant == 1);
        f.setItalic(variant == 2);
        fonts.append(f);
    }
    const QRect clip(5, 0, 120, 30);
    int accepted = 0;
    for (const int scale : {1, 2})
        for (const QFont& font : fonts)
            for (const QString& text : texts)
                for (const QPointF pen : {QPointF(5, 22), QPointF(17, 21)})
                    for (const QRect* c : {static_cast<const QRect*>(nullptr), &clip}) {
                        const Drawn d = DrawBothWays(font, text, scale, pen, c);
                        if (d.Shaped.isNull()) continue;
                        ++accepted;
                        EXPECT_EQ(Differing(d.Shaped, d.Tables), 0)
                            << text.toStdString() << " pen " << pen.x() << " clip "
                            << (c != nullptr) << " scale " << scale << " bold " << font.bold()
                            << " italic " << font.italic();
                    }
    // Texts of plain digits and Latin letters take the path (else nothing was shown here), and
    // the masks are blended here at both scales (else Qt drew both images).
    EXPECT_GE(accepted, 2 * 4 * 4 * 2 * 2);
    for (const int scale : {1, 2}) {
        QImage image(10 * scale, 10 * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        QPainter p(&image);
        p.setPen(Qt::black);
        for (const QFont& font : fonts)
            EXPECT_TRUE(GlyphFaceFor(font)->BlendsOnItsOwn(p)) << scale;
    }
}

// Texts the shaper changes, or that need another font or direction, are refused.
TEST_F(GlyphTextTest, RefusesWhatTheShaperMustLayOut) {
    const QFont font = CellFont();
    TGlyphFace* face = GlyphFaceFor(font);
    ASSERT_NE(face, nullptr);
    TGlyphLine line;
    EXPECT_TRUE(face->Layout(u"plain 12", line));
    for (const QString& text : {
             QStringLiteral("cafe\u0301"),                     // a combining mark
             QStringLiteral("\u0645\u0631\u062D\u0628\u0627"), // Arabic
             QStringLiteral("\u05E9\u05DC\u05D5\u05DD"),       // Hebrew
             QStringLiteral("abc\u200Fdef"),                   // a direction mark
             QStringLiteral("soft\u00ADhyphen"),               // hidden by the shaper
             QStringLiteral("tab\there"),
             QStringLiteral("東京"),
             QStringLiteral("😀"),
         })
        EXPECT_FALSE(face->Layout(text, line)) << text.toStdString();
    // Pairs the font joins: when shaping "office" gives fewer glyphs than characters (a
    // ligature), the tables refuse it, and still take the same letters apart.
    const QString office = QStringLiteral("office");
    if (ShapedGlyphs(font, office).size() < office.size()) {
        EXPECT_FALSE(face->Layout(office, line));
        EXPECT_TRUE(face->Layout(u"of ice", line));
    }
    // Kerning, a decoration line or a size in points: the face is refused outright.
    QFont kerned = font;
    kerned.setKerning(true);
    EXPECT_EQ(GlyphFaceFor(kerned), nullptr);
    QFont underlined = font;
    underlined.setUnderline(true);
    EXPECT_EQ(GlyphFaceFor(underlined), nullptr);
    // Sized in points: no pixel size to render the masks at.
    QFont points = font;
    points.setPointSize(11);
    EXPECT_EQ(GlyphFaceFor(points), nullptr);
}

// The advance width is the shaper's, so right-aligned texts end where they always did.
TEST_F(GlyphTextTest, WidthIsTheShapersAdvance) {
    const QFont font = CellFont(13);
    TGlyphFace* face = GlyphFaceFor(font);
    ASSERT_NE(face, nullptr);
    const QFontMetricsF metrics(font);
    TGlyphLine line;
    for (const QString& text : {QStringLiteral("1234567.89"), QStringLiteral("Wayward ÆØÅ"),
                                QStringLiteral("iiiii lllll")}) {
        ASSERT_TRUE(face->Layout(text, line)) << text.toStdString();
        EXPECT_DOUBLE_EQ(line.Width, metrics.horizontalAdvance(text)) << text.toStdString();
    }
}

} // namespace
