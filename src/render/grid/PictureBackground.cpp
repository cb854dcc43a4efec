/*
 * Loads the document's picture and keeps a copy scaled to cover the table at device resolution.
 * LoadBackGroundImage sets Reload, so the next CacheFor rebuilds the copy; otherwise the copy is
 * reused while the pixel size stays the same. Both failure paths switch the document's
 * PictureEnabled off and queue a message.
 */
#include "render/grid/PictureBackground.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace tabrino {

// An empty image returns an empty rectangle before the division by its width or height. For
// example, a 200x100 image on a 100x100 area gives scale max(0.5, 1) = 1, so the result is 200x100
// at (-50, 0), which crops 50 on each side.
QRectF CoverRect(QSizeF image, QSizeF area) {
    if (image.isEmpty()) return {};
    const double scale = std::max(area.width() / image.width(), area.height() / image.height());
    const QSizeF scaled = image * scale;
    return {(area.width() - scaled.width()) / 2, (area.height() - scaled.height()) / 2,
            scaled.width(), scaled.height()};
}

void TPictureBackground::LoadBackGroundImage() {
    Document& d = Mgr::Doc();
    if (!QFileInfo(d.PicturePath).isFile()) return;
    QImageReader reader(d.PicturePath);
    // Applies the orientation stored in the file, so a rotated photo is drawn upright.
    reader.setAutoTransform(true);
    QImage loaded = reader.read();
    if (loaded.isNull()) {
        d.PictureEnabled = false;
        Mgr::NewMessageToQueue(DIALOGS(87), false);
        return;
    }
    Image = std::move(loaded);
    Reload = true;
}

const QImage& TPictureBackground::CacheFor(QSize size, qreal dpr) {
    const QSize pixels = (QSizeF(size) * dpr).toSize();
    if (!Cache.isNull() && Cache.size() == pixels && !Reload) return Cache;
    // The cache is cleared first so that every early return below yields a null image.
    Cache = QImage();
    if (Image.isNull() || pixels.isEmpty()) return Cache; // nothing loaded: no picture shown
    QImage fitted(pixels, QImage::Format_RGB32);
    if (fitted.isNull()) { // the fitted copy could not be allocated
        Mgr::Doc().PictureEnabled = false;
        Mgr::NewMessageToQueue(QStringLiteral("IMG-ERR: ") + DIALOGS(60) + QStringLiteral(" E6"),
                               false);
        return Cache;
    }
    // Transparent parts of the picture end up on white.
    fitted.fill(Qt::white);
    QPainter p(&fitted);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(CoverRect(Image.size(), pixels), Image);
    p.end();
    // The copy is marked with the ratio so that painters place it in device-independent pixels.
    fitted.setDevicePixelRatio(dpr);
    Cache = std::move(fitted);
    Reload = false;
    return Cache;
}

} // namespace tabrino
