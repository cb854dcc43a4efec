#pragma once
// The table's picture background: the loaded picture and a copy fitted to the table, rebuilt
// when the table's size or pixel ratio changes or a new picture was loaded.
#include <QImage>
#include <QSize>

namespace tabrino {

class TPictureBackground {
public:
    // Loads the document's picture. A missing file leaves everything as it is; a file that is
    // no picture switches the background off and queues the picture error.
    void LoadBackGroundImage();
    // The picture scaled to cover `size` (aspect kept, centred, overflow cropped), at the pixel
    // ratio `dpr`; rebuilt only when needed. A null image when no picture is loaded, or when the
    // copy cannot be made (the background is then switched off and the drawing error queued).
    const QImage& CacheFor(QSize size, qreal dpr);
    bool HasImage() const { return !Image.isNull(); }
    void SetImageForTest(const QImage& image) { Image = image; Reload = true; }

private:
    QImage Image;
    QImage Cache;
    bool Reload = false;
};

// The rectangle of `image` size drawn scaled to cover `area` with its aspect kept and centred.
QRectF CoverRect(QSizeF image, QSizeF area);

} // namespace tabrino
