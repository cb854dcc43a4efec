#pragma once
// Pictures read from files.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace tabrino {

// A picture as read from its file: the format it was read as ("bmp", "png", "jpeg", "gif"), the
// file's bytes (so that an animated GIF can be played from them) and its first frame.
struct TPicture {
    QByteArray Format;
    QByteArray Data;
    QImage Image;
};

// The format is chosen by the text after the last "." of Path, letter case counting: "bmp"
// bitmap, "png" PNG, "jpg" or "jpeg" JPEG, "gif" GIF, anything else bitmap. Raises EOSError when
// the file cannot be read or does not hold a picture of that format.
TPicture LoadPictureFile(const QString& Path);

} // namespace tabrino
