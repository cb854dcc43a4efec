#pragma once
// CImage: a picture placed by a draw mode, with opacity. A GIF file plays as an animation while
// GifSettings.Enable is on, at GifSettings.AnimationSpeed percent.
#include "kit/controls/ControlTypes.h"
#include "kit/controls/TMPersistent.h"
#include "base/Color.h"

#include <QPixmap>
#include <QWidget>

class QMovie;

namespace tabrino {

struct CGifSettings : TMPersistent {
    using TMPersistent::TMPersistent;
    bool Enable = true;
    int AnimationSpeed = 100; // percent of the file's own speed
};

class CImage : public QWidget {
public:
    explicit CImage(QWidget* parent = nullptr);
    ~CImage() override;

    // Loads a picture file; a GIF becomes an animation. False (and no picture) when the file
    // cannot be read as a picture.
    bool LoadFromFile(const QString& Path);
    // A still picture.
    void SetPicture(const QPixmap& Picture);
    // The picture, or the current frame of an animation.
    QPixmap Picture() const;
    bool IsAnimated() const { return FMovie != nullptr; }

    TDrawMode DrawMode() const { return FDrawMode; }
    void SetDrawMode(TDrawMode Value);
    int Opacity() const { return FOpacity; }
    // 0 (invisible) .. 255 (opaque).
    void SetOpacity(int Value);
    bool Smooth = true;      // smooth scaling
    bool Transparent = true; // when false the control fills its background with Color
    // When false the picture's own transparent parts show Color instead of what lies behind.
    bool TransparentGraphic = true;
    TColor Color = 0xFF00000F;
    // Whether a GIF restarts after its last loop (the editor's choice); when false the file's
    // own loop count holds.
    bool LoopGif = true;

    const CGifSettings& GifSettings() const { return FGif; }
    // Assigns the settings and applies them to the animation.
    void SetGifSettings(bool Enable, int AnimationSpeed);

    // Where the picture is drawn in a control of Size (the first tile for dmTile).
    static QRectF PlacePicture(const QSizeF& Picture, const QSizeF& Size, TDrawMode Mode);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyGifSettings();
    void DropMovie();

    QPixmap FPicture;
    QMovie* FMovie = nullptr;
    TDrawMode FDrawMode = dmFit;
    int FOpacity = 255;
    CGifSettings FGif{this};
};

} // namespace tabrino
