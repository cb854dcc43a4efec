/*
 * Builds a frosted-glass surface: TakeGlass takes a backdrop (a screen grab for bvScreenshot,
 * otherwise Picture laid over a gradient as if it filled the screen), and for every version but
 * bvWallpaper shrinks it by GlassScale and blurs it with BlurImage. paintEvent stretches that
 * image over the control and lays a translucent light or dark tint on top. Refresh retakes the
 * glass on show, on a resize while visible, on a version or picture change and on each tick of the
 * timer. UpdateTimer keeps that timer alive only for gdmTimer while visible. A resize while hidden
 * clears FGlass so the next paint takes it.
 */
#include "kit/controls/CGlassBlur.h"

#include "kit/controls/CImage.h"

#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

#include <algorithm>
#include <vector>

namespace tabrino {

namespace {

// One box pass over Count pixels Stride apart, from Line (a copy) back into Pixels.
void BoxPass(QRgb* Pixels, int Count, int Stride, int Radius, std::vector<QRgb>& Line) {
    // Copying the line first lets each result be written in place while the sums still read the
    // original values.
    Line.resize(size_t(Count));
    for (int i = 0; i < Count; ++i)
        Line[size_t(i)] = Pixels[i * Stride];
    // Indexes past either end clamp to the first or last pixel, so the edges repeat their
    // outermost value.
    const auto at = [&](int i) { return Line[size_t(std::clamp(i, 0, Count - 1))]; };
    const int width = 2 * Radius + 1;
    int a = 0, r = 0, g = 0, b = 0;
    // Seeds the sums with the window centred on pixel 0; with Radius 2 that is at(-2)..at(2), i.e.
    // Line[0] three times plus Line[1] and Line[2].
    for (int k = -Radius; k <= Radius; ++k) {
        const QRgb p = at(k);
        a += qAlpha(p), r += qRed(p), g += qGreen(p), b += qBlue(p);
    }
    for (int i = 0; i < Count; ++i) {
        // Rounded division keeps a uniform run exactly at its value.
        Pixels[i * Stride] = qRgba((r + width / 2) / width, (g + width / 2) / width,
                                   (b + width / 2) / width, (a + width / 2) / width);
        // Slides the window one step by adding the pixel entering at i+Radius+1 and removing the
        // one leaving at i-Radius, so each pixel costs the same whatever the radius.
        const QRgb in = at(i + Radius + 1);
        const QRgb out = at(i - Radius);
        a += qAlpha(in) - qAlpha(out);
        r += qRed(in) - qRed(out);
        g += qGreen(in) - qGreen(out);
        b += qBlue(in) - qBlue(out);
    }
}

constexpr int GlassScale = 4;  // the blurred image is taken at a quarter of the control's size
constexpr int GlassRadius = 5; // blur radius at that size

} // namespace

QImage BlurImage(const QImage& Image, int Radius) {
    // Averaging premultiplied values keeps the colour of fully transparent pixels from bleeding
    // into their neighbours.
    QImage out = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (Radius <= 0 || out.isNull()) return out;
    const int w = out.width(), h = out.height();
    std::vector<QRgb> line;
    // Each pass blurs every row, then every column, in place, reusing one line buffer for all
    // calls.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            BoxPass(reinterpret_cast<QRgb*>(out.scanLine(y)), w, 1, Radius, line);
        auto* bits = reinterpret_cast<QRgb*>(out.bits());
        // bytesPerLine can include row padding, so the column stride is counted in whole pixels
        // from it rather than taken from the width.
        const int stride = int(out.bytesPerLine() / qsizetype(sizeof(QRgb)));
        for (int x = 0; x < w; ++x)
            BoxPass(bits + x, h, stride, Radius, line);
    }
    return out;
}

CGlassBlur::CGlassBlur(QWidget* parent) : QWidget(parent) {
    resize(185, 41);
}

void CGlassBlur::SetVersion(CBlurVersion Value) {
    FVersion = Value;
    Refresh();
}

void CGlassBlur::SetRefreshMode(CGlassRefreshMode Value) {
    FRefreshMode = Value;
    UpdateTimer();
}

void CGlassBlur::SetDarkTheme(bool Value) {
    FDarkTheme = Value;
    update();
}

void CGlassBlur::SetPicture(const QPixmap& Value) {
    FPicture = Value;
    Refresh();
}

void CGlassBlur::Refresh() {
    TakeGlass();
    update();
}

void CGlassBlur::TakeGlass() {
    const QImage backdrop = Backdrop();
    // bvWallpaper keeps the backdrop sharp and at the control's full size.
    if (FVersion == bvWallpaper || backdrop.isNull()) {
        FGlass = backdrop;
    } else {
        // A 185x41 control gives a 46x10 image; max(1, ...) keeps a tiny control from scaling to
        // zero. Radius 5 at this size spreads about 20 control pixels each way once stretched
        // back.
        const QImage small = backdrop.scaled(std::max(1, backdrop.width() / GlassScale),
                                             std::max(1, backdrop.height() / GlassScale),
                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        FGlass = BlurImage(small, GlassRadius);
    }
}

QImage CGlassBlur::Backdrop() const {
    // A failed grab (no screen, zero size or a null pixmap) falls back to the wallpaper image.
    if (FVersion == bvScreenshot) {
        const QImage shot = ScreenPart();
        if (!shot.isNull()) return shot;
    }
    return WallpaperPart();
}

// The part of the wallpaper stand-in that lies behind the control when it covers the screen (or
// the control itself when there is no screen), over a neutral gradient.
QImage CGlassBlur::WallpaperPart() const {
    // expandedTo gives at least a 1x1 image, so a zero-size control still yields a non-null
    // backdrop.
    const QSize size = this->size().expandedTo(QSize(1, 1));
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(0x8A, 0x9B, 0xAD));
    gradient.setColorAt(1, QColor(0xC4, 0xBC, 0xB2));
    p.fillRect(out.rect(), gradient);
    if (FPicture.isNull()) return out;
    const QScreen* s = screen();
    QRectF target;
    // Places the picture as dmFill over the whole screen, then shifts it by the control's global
    // position; a control at (300,200) on a screen at (0,0) moves the target by (-300,-200).
    if (s) {
        const QRect area = s->geometry();
        target = CImage::PlacePicture(FPicture.deviceIndependentSize(), area.size(), dmFill)
                     .translated(area.topLeft() - mapToGlobal(QPoint(0, 0)));
    } else {
        target = CImage::PlacePicture(FPicture.deviceIndependentSize(), size, dmFill);
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(target, FPicture, QRectF(FPicture.rect()));
    return out;
}

QImage CGlassBlur::ScreenPart() const {
    QScreen* s = screen();
    if (!s || width() <= 0 || height() <= 0) return QImage();
    // Converts the control's global position into the screen's own coordinates for the grab.
    const QPoint at = mapToGlobal(QPoint(0, 0)) - s->geometry().topLeft();
    const QPixmap shot = s->grabWindow(0, at.x(), at.y(), width(), height());
    return shot.isNull() ? QImage() : shot.toImage();
}

void CGlassBlur::UpdateTimer() {
    // A running timer is not restarted, so a new RefreshInterval takes effect only after the timer
    // stops and starts again; 15 ms is the shortest interval.
    const bool run = FRefreshMode == gdmTimer && isVisible();
    if (run && !FTimerId) FTimerId = startTimer(std::max(15, RefreshInterval));
    if (!run && FTimerId) {
        killTimer(FTimerId);
        FTimerId = 0;
    }
}

void CGlassBlur::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Refresh();
    UpdateTimer();
}

void CGlassBlur::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Stops the timer straight away; showEvent starts it again through UpdateTimer.
    if (FTimerId) {
        killTimer(FTimerId);
        FTimerId = 0;
    }
}

void CGlassBlur::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible())
        Refresh();
    else
        FGlass = QImage(); // taken when next painted
}

void CGlassBlur::timerEvent(QTimerEvent* event) {
    if (event->timerId() == FTimerId)
        Refresh();
    else
        QWidget::timerEvent(event);
}

void CGlassBlur::paintEvent(QPaintEvent*) {
    // Takes the glass lazily when a hidden resize cleared it.
    if (FGlass.isNull()) TakeGlass();
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The glass, a quarter size when blurred, is stretched over the whole rect with smooth
    // filtering.
    p.drawImage(QRectF(rect()), FGlass, QRectF(FGlass.rect()));
    p.fillRect(rect(), FDarkTheme ? QColor(20, 20, 20, 165) : QColor(245, 245, 245, 140));
}

} // namespace tabrino
