/*
 * Tests the BlurImage routine and the CGlassBlur control, which shows a picture plain or blurred
 * in a light or a dark theme. The checks work on pixels. A flat image must stay exactly equal and
 * a single bright dot must spread symmetrically and only so far. Images painted from a striped
 * picture are compared by the spread of their red channel or by their mean grey level.
 */
#include "kit/controls/CGlassBlur.h"

#include "kit/TestApp.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

// Converts to RGB32 first so that premultiplied or other formats read alike, then averages qGray
// over every pixel: 0 for black, 255 for white.
double MeanLightness(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            sum += qGray(rgb.pixel(x, y));
    return sum / (double(rgb.width()) * rgb.height());
}

// Builds a 120 x 80 picture of vertical stripes, each 5 pixels wide, alternating red-orange and
// blue every 10 pixels. Their red channels differ by 0xE0 - 0x20 = 192, which the spread checks
// measure.
QPixmap Stripes() {
    QPixmap pic(120, 80);
    QPainter p(&pic);
    for (int x = 0; x < 120; x += 10) {
        p.fillRect(x, 0, 5, 80, QColor(0xE0, 0x40, 0x20));
        p.fillRect(x + 5, 0, 5, 80, QColor(0x20, 0x60, 0xF0));
    }
    return pic;
}

TEST(GlassBlurTest, BlurKeepsUniformAndSpreadsAPoint) {
    QImage flat(17, 9, QImage::Format_ARGB32_Premultiplied);
    flat.fill(qRgba(40, 120, 200, 255));
    // Every pixel must come out exactly equal, so the blur may not darken the borders by averaging
    // in anything from outside the image.
    const QImage blurredFlat = BlurImage(flat, 3);
    ASSERT_EQ(blurredFlat.size(), flat.size());
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x)
            ASSERT_EQ(blurredFlat.pixel(x, y), flat.pixel(x, y)) << x << "," << y;

    QImage dot(21, 21, QImage::Format_ARGB32_Premultiplied);
    dot.fill(qRgba(0, 0, 0, 255));
    // A single white pixel on black at the centre, (10, 10).
    dot.setPixel(10, 10, qRgba(255, 255, 255, 255));
    const QImage spread = BlurImage(dot, 2);
    // The centre gives brightness to its neighbours but keeps some of it.
    EXPECT_LT(qRed(spread.pixel(10, 10)), 255);
    EXPECT_GT(qRed(spread.pixel(10, 10)), 0);
    EXPECT_GT(qRed(spread.pixel(12, 10)), 0);
    EXPECT_GT(qRed(spread.pixel(10, 7)), 0);
    EXPECT_GE(qRed(spread.pixel(10, 10)), qRed(spread.pixel(12, 12))); // brightest at the centre
    EXPECT_EQ(qRed(spread.pixel(0, 0)), 0); // three passes of radius 2 reach 6 pixels, not 10
    // The spread is symmetric: two pixels left matches two right, and two up matches two down.
    EXPECT_EQ(qRed(spread.pixel(8, 10)), qRed(spread.pixel(12, 10)));
    EXPECT_EQ(qRed(spread.pixel(10, 8)), qRed(spread.pixel(10, 12)));

    // Radius 0 leaves the pixels unchanged, a null image stays null, and a 1 x 1 image keeps its
    // size whatever the radius.
    EXPECT_EQ(BlurImage(dot, 0).pixel(10, 10), dot.pixel(10, 10));
    EXPECT_TRUE(BlurImage(QImage(), 4).isNull());
    EXPECT_EQ(BlurImage(QImage(1, 1, QImage::Format_RGB32), 5).size(), QSize(1, 1));
}

TEST(GlassBlurTest, SettingsStartAtTheirDefaults) {
    test::EnsureApp();
    // Pins the enum values that the defaults below are compared against.
    static_assert(bvWallpaperBlurred == 0 && bvWallpaper == 1 && bvScreenshot == 2);
    static_assert(gdmManual == 0 && gdmTimer == 1);
    CGlassBlur glass;
    // A new control starts as blurred wallpaper with manual refresh, a light theme and no picture;
    // each setter then reads back.
    EXPECT_EQ(glass.Version(), bvWallpaperBlurred);
    EXPECT_EQ(glass.RefreshMode(), gdmManual);
    EXPECT_FALSE(glass.DarkTheme());
    EXPECT_TRUE(glass.Picture().isNull());
    glass.SetVersion(bvScreenshot);
    glass.SetRefreshMode(gdmTimer);
    glass.SetDarkTheme(true);
    glass.SetPicture(Stripes());
    EXPECT_EQ(glass.Version(), bvScreenshot);
    EXPECT_EQ(glass.RefreshMode(), gdmTimer);
    EXPECT_TRUE(glass.DarkTheme());
    EXPECT_EQ(glass.Picture().size(), QSize(120, 80));
}

TEST(GlassBlurTest, EveryVersionPaints) {
    test::EnsureApp();
    // Three versions, each with and without a picture, make six controls. Each must paint a
    // full-size image and build a non-null glass image.
    for (CBlurVersion version : {bvWallpaperBlurred, bvWallpaper, bvScreenshot}) {
        for (bool withPicture : {false, true}) {
            CGlassBlur glass;
            glass.resize(160, 90);
            if (withPicture) glass.SetPicture(Stripes());
            glass.SetVersion(version);
            const QImage shot = glass.grab().toImage();
            ASSERT_FALSE(shot.isNull()) << version;
            EXPECT_EQ(shot.size(), QSize(160, 90));
            EXPECT_FALSE(glass.Glass().isNull()) << version;
        }
    }
}

TEST(GlassBlurTest, BlurredWallpaperSoftensThePictureAndPlainKeepsIt) {
    test::EnsureApp();
    CGlassBlur glass;
    glass.resize(200, 120);
    glass.SetPicture(Stripes());
    glass.SetVersion(bvWallpaper);
    // The same control and picture are switched between plain and blurred, so only the version
    // differs.
    const QImage plain = glass.Glass().convertToFormat(QImage::Format_RGB32);
    glass.SetVersion(bvWallpaperBlurred);
    const QImage blurred = glass.Glass().convertToFormat(QImage::Format_RGB32);
    // Stripes alternate sharply in the plain image and are averaged in the blurred one.
    const auto spread = [](const QImage& image) {
        // Takes the largest minus the smallest red value along the middle half of the centre row,
        // away from the edges.
        int lo = 255, hi = 0;
        const int y = image.height() / 2;
        for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x) {
            lo = std::min(lo, qRed(image.pixel(x, y)));
            hi = std::max(hi, qRed(image.pixel(x, y)));
        }
        return hi - lo;
    };
    // Plain stripes differ by about 192 in red, well above 100. The blurred ones must differ by
    // less than half of the plain spread.
    EXPECT_GT(spread(plain), 100);
    EXPECT_LT(spread(blurred), spread(plain) / 2);
}

TEST(GlassBlurTest, DarkThemeIsDarkerThanLight) {
    test::EnsureApp();
    CGlassBlur glass;
    glass.resize(120, 80);
    glass.SetPicture(Stripes());
    const double light = MeanLightness(glass.grab().toImage());
    glass.SetDarkTheme(true);
    const double dark = MeanLightness(glass.grab().toImage());
    // The dark theme must lower the mean grey level by more than 60 out of 255.
    EXPECT_LT(dark + 60, light);
}

TEST(GlassBlurTest, RefreshTakesTheNewPicture) {
    test::EnsureApp();
    CGlassBlur glass;
    glass.resize(80, 80);
    QPixmap black(40, 40);
    black.fill(Qt::black);
    glass.SetPicture(black);
    const double before = MeanLightness(glass.Glass());
    QPixmap white(40, 40);
    white.fill(Qt::white);
    glass.SetPicture(white);
    // SetPicture alone must rebuild the glass: going from black to white, the mean grey rises by
    // more than 200.
    EXPECT_GT(MeanLightness(glass.Glass()), before + 200);
}

} // namespace
} // namespace tabrino
