/*
 * Reads a picture file whole into memory and decodes its first frame from those bytes. The format
 * comes from the path's extension, not from the content. FormatFor maps the extension, and
 * LoadPictureFile reads, decodes and turns each failure into an EOSError.
 */
#include "kit/paths/Pictures.h"

#include "platform/OSError.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace tabrino {
namespace {

// The extension is compared exactly, so "photo.PNG" is read as a bitmap; a path with no "." also
// gives "bmp".
QByteArray FormatFor(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString ext = dot < 0 ? QString() : path.mid(dot + 1);
    if (ext == QLatin1StringView("png")) return "png";
    if (ext == QLatin1StringView("jpg") || ext == QLatin1StringView("jpeg")) return "jpeg";
    if (ext == QLatin1StringView("gif")) return "gif";
    return "bmp";
}

} // namespace

TPicture LoadPictureFile(const QString& Path) {
    TPicture picture;
    picture.Format = FormatFor(Path);
    QFile file(Path);
    if (!file.exists()) throw EOSError(ERROR_FILE_NOT_FOUND);
    if (!file.open(QIODevice::ReadOnly)) throw EOSError(ERROR_ACCESS_DENIED);
    picture.Data = file.readAll();
    if (file.error() != QFileDevice::NoError) throw EOSError(ERROR_READ_FAULT);
    QBuffer buffer(&picture.Data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, picture.Format);
    // Holds the reader to the chosen format, so a PNG file named ".jpg" fails as a JPEG instead of
    // being decoded.
    reader.setDecideFormatFromContent(false);
    picture.Image = reader.read();
    if (picture.Image.isNull())
        throw EOSError(
            ERROR_INVALID_DATA,
            QStringLiteral("\"%1\" is not a valid %2 picture (%3).")
                .arg(Path, QString::fromLatin1(picture.Format.toUpper()), reader.errorString()));
    return picture;
}

} // namespace tabrino
