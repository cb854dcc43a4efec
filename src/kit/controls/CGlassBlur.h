#pragma once
// CGlassBlur: a frosted-glass surface: a blurred image of what lies behind the window, tinted
// light or dark. The desktop wallpaper cannot be read in general here, so Picture stands in for
// it; without a Picture the wallpaper versions show a neutral gradient.
#include "kit/controls/ControlTypes.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace tabrino {

// A box blur of the given radius run three times over each axis (close to a Gaussian). Edges
// repeat their outermost pixels, so a uniform image stays exactly uniform. Works on every
// channel including alpha; the result is premultiplied ARGB32. Radius <= 0 returns the image
// converted unchanged.
QImage BlurImage(const QImage& Image, int Radius);

class CGlassBlur : public QWidget {
public:
    explicit CGlassBlur(QWidget* parent = nullptr);

    CBlurVersion Version() const { return FVersion; }
    void SetVersion(CBlurVersion Value);
    CGlassRefreshMode RefreshMode() const { return FRefreshMode; }
    // gdmTimer refreshes every RefreshInterval milliseconds while the control is visible.
    void SetRefreshMode(CGlassRefreshMode Value);
    bool DarkTheme() const { return FDarkTheme; }
    void SetDarkTheme(bool Value);
    const QPixmap& Picture() const { return FPicture; }
    // The wallpaper stand-in for bvWallpaper and bvWallpaperBlurred.
    void SetPicture(const QPixmap& Value);

    int RefreshInterval = 1000; // milliseconds, read when the timer starts

    // Takes the image behind the control again and repaints.
    void Refresh();
    // The image painted under the tint (at a reduced size when blurred).
    const QImage& Glass() const { return FGlass; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void TakeGlass();
    QImage Backdrop() const;
    QImage WallpaperPart() const;
    QImage ScreenPart() const;
    void UpdateTimer();

    CBlurVersion FVersion = bvWallpaperBlurred;
    CGlassRefreshMode FRefreshMode = gdmManual;
    bool FDarkTheme = false;
    QPixmap FPicture;
    QImage FGlass;
    int FTimerId = 0;
};

} // namespace tabrino
