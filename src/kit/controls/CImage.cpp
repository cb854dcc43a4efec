/*
 * Shows either a still pixmap or a QMovie for animated GIFs. Only one is active, since loading or
 * setting a picture first drops the movie. Picture() returns whichever is current, so sizeHint and
 * paintEvent treat both alike. PlacePicture turns a draw mode into a target rectangle, and
 * paintEvent draws there (or tiles from the origin for dmTile) under the opacity and the optional
 * Color fills. Playback follows FGif through ApplyGifSettings, and the finished signal restarts
 * the movie while LoopGif and Enable hold.
 */
#include "kit/controls/CImage.h"

#include "kit/drawing/KitColors.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMovie>
#include <QPainter>

namespace tabrino {

CImage::CImage(QWidget* parent) : QWidget(parent) {
    resize(100, 100);
}

CImage::~CImage() {
    DropMovie();
}

void CImage::DropMovie() {
    if (!FMovie) return;
    // Disconnecting before the delete stops the lambdas bound to this from running.
    FMovie->disconnect(this);
    delete FMovie;
    FMovie = nullptr;
}

bool CImage::LoadFromFile(const QString& Path) {
    DropMovie();
    FPicture = QPixmap();
    QImageReader probe(Path);
    // Only a file read as GIF that supports animation becomes a movie; every other file loads as a
    // still picture.
    if (probe.format() == "gif" && probe.supportsAnimation()) {
        auto* movie = new QMovie(Path, QByteArray(), this);
        // FPicture was already cleared, so an invalid movie leaves the control painting only its
        // background.
        if (!movie->isValid()) {
            delete movie;
            update();
            return false;
        }
        FMovie = movie;
        connect(movie, &QMovie::frameChanged, this, [this] { update(); });
        connect(movie, &QMovie::finished, this, [this] {
            // Restarting on finished is what lets LoopGif override the file's loop count; a
            // disabled animation stays stopped.
            if (LoopGif && FMovie && FGif.Enable) FMovie->start();
        });
        // Loading the first frame gives Picture and sizeHint a frame even while Enable is off.
        movie->jumpToFrame(0);
        ApplyGifSettings();
        updateGeometry();
        update();
        return true;
    }
    const bool ok = FPicture.load(Path);
    updateGeometry();
    update();
    return ok;
}

void CImage::SetPicture(const QPixmap& Picture) {
    DropMovie();
    FPicture = Picture;
    updateGeometry();
    update();
}

QPixmap CImage::Picture() const {
    return FMovie ? FMovie->currentPixmap() : FPicture;
}

void CImage::SetDrawMode(TDrawMode Value) {
    FDrawMode = Value;
    update();
}

void CImage::SetOpacity(int Value) {
    FOpacity = qBound(0, Value, 255);
    update();
}

void CImage::SetGifSettings(bool Enable, int AnimationSpeed) {
    FGif.Enable = Enable;
    FGif.AnimationSpeed = AnimationSpeed;
    ApplyGifSettings();
}

void CImage::ApplyGifSettings() {
    if (!FMovie) return;
    // A zero or negative AnimationSpeed plays at 1 percent.
    FMovie->setSpeed(qMax(1, FGif.AnimationSpeed));
    if (FGif.Enable) {
        // A stopped movie must be started, while a paused one only resumes.
        if (FMovie->state() == QMovie::NotRunning)
            FMovie->start();
        else
            FMovie->setPaused(false);
    } else if (FMovie->state() == QMovie::Running) {
        FMovie->setPaused(true);
    }
}

QSize CImage::sizeHint() const {
    const QPixmap p = Picture();
    // Logical size, so a high-DPI pixmap hints its size in device-independent pixels.
    return p.isNull() ? QSize(100, 100) : p.deviceIndependentSize().toSize();
}

QRectF CImage::PlacePicture(const QSizeF& pic, const QSizeF& size, TDrawMode mode) {
    if (pic.isEmpty() || size.isEmpty()) return QRectF();
    const auto centred = [&](const QSizeF& s) {
        return QRectF((size.width() - s.width()) / 2, (size.height() - s.height()) / 2, s.width(),
                      s.height());
    };
    // For a 200x100 picture in 150x150 neither holds: dmCenterFill expands to 300x150 at (-75,0),
    // and dmCenterFit shrinks to 150x75 at (0,37.5).
    const bool covers = pic.width() >= size.width() && pic.height() >= size.height();
    const bool fits = pic.width() <= size.width() && pic.height() <= size.height();
    switch (mode) {
    case dmFill:
        return centred(pic.scaled(size, Qt::KeepAspectRatioByExpanding));
    case dmFit:
        return centred(pic.scaled(size, Qt::KeepAspectRatio));
    case dmStretch:
        return QRectF(QPointF(0, 0), size);
    case dmCenter:
        return centred(pic);
    case dmCenterFill:
        return covers ? centred(pic) : centred(pic.scaled(size, Qt::KeepAspectRatioByExpanding));
    case dmCenter3Fill:
        // Matches the control's width and keeps the aspect ratio; a tall picture overflows and is
        // clipped.
        return centred(QSizeF(size.width(), pic.height() * size.width() / pic.width()));
    case dmCenterFit:
        return fits ? centred(pic) : centred(pic.scaled(size, Qt::KeepAspectRatio));
    case dmNormal:
    case dmTile:
        return QRectF(QPointF(0, 0), pic);
    }
    return QRectF();
}

void CImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!Transparent) p.fillRect(rect(), ToQColor(Color));
    const QPixmap pic = Picture();
    // Opacity 0 skips drawing the picture entirely.
    if (pic.isNull() || FOpacity == 0) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform, Smooth);
    p.setOpacity(FOpacity / 255.0);
    const QSizeF picSize = pic.deviceIndependentSize();
    const QRectF target = PlacePicture(picSize, size(), FDrawMode);
    // Clipping keeps the overflow of the fill modes and the partial last tiles inside the control.
    p.setClipRect(rect());
    if (FDrawMode == dmTile) {
        // Tiles step by the picture's logical size from the origin until the control is covered.
        for (double y = 0; y < height(); y += picSize.height())
            for (double x = 0; x < width(); x += picSize.width()) {
                const QRectF tile(QPointF(x, y), picSize);
                // With TransparentGraphic off, each tile gets Color behind it so the picture's
                // transparent parts show that colour.
                if (!TransparentGraphic) p.fillRect(tile, ToQColor(Color));
                p.drawPixmap(tile, pic, QRectF(pic.rect()));
            }
        return;
    }
    if (!TransparentGraphic) p.fillRect(target, ToQColor(Color));
    p.drawPixmap(target, pic, QRectF(pic.rect()));
}

} // namespace tabrino
