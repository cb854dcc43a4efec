/*
 * Checks LoadPictureFile, which picks its decoder from the file extension and returns the format
 * name, the file's bytes and the decoded image, or throws EOSError with an error code. The fixture
 * makes sure a QApplication exists, writes bytes into a per-test temporary folder, encodes a 3 x 2
 * blue image in a given format, and turns a thrown error into its code.
 */
#include "kit/paths/Pictures.h"

#include "kit/TestApp.h"
#include "platform/OSError.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tabrino;

namespace {

// A 1 x 1 GIF with a red pixel.
const unsigned char TinyGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01,
                                 0x00, 0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00,
                                 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureApp(); }
    QTemporaryDir dir;

    QString Write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // The image is 3 x 2, so a size check also catches a swap of width and height.
    static QByteArray Encoded(const char* format) {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    // Gives ERROR_SUCCESS when nothing is thrown, so an unexpected success shows as a wrong code.
    static int ErrorLoading(const QString& path) {
        try {
            LoadPictureFile(path);
        } catch (const EOSError& error) {
            return error.ErrorCode();
        }
        return ERROR_SUCCESS;
    }
};

// ".jpg" and ".jpeg" both report "jpeg". An unknown extension such as ".picture" is read as a
// bitmap. Data holds the file's bytes unchanged.
TEST_F(PicturesTest, ReadsTheFormatNamedByTheExtension) {
    const QByteArray png = Encoded("PNG");
    const TPicture picture = LoadPictureFile(Write("a.png", png));
    EXPECT_EQ(picture.Format, QByteArray("png"));
    EXPECT_EQ(picture.Data, png);
    EXPECT_EQ(picture.Image.size(), QSize(3, 2));
    EXPECT_EQ(LoadPictureFile(Write("b.jpeg", Encoded("JPEG"))).Format, QByteArray("jpeg"));
    EXPECT_EQ(LoadPictureFile(Write("b.jpg", Encoded("JPEG"))).Format, QByteArray("jpeg"));
    EXPECT_EQ(LoadPictureFile(Write("c.bmp", Encoded("BMP"))).Image.size(), QSize(3, 2));
    EXPECT_EQ(LoadPictureFile(Write("c.picture", Encoded("BMP"))).Format, QByteArray("bmp"));
    const TPicture gif = LoadPictureFile(
        Write("d.gif", QByteArray(reinterpret_cast<const char*>(TinyGif), sizeof TinyGif)));
    EXPECT_EQ(gif.Format, QByteArray("gif"));
    EXPECT_EQ(gif.Image.pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(PicturesTest, RaisesForMissingFilesAndWrongContents) {
    // A missing file gives ERROR_FILE_NOT_FOUND. Content that the decoder chosen by the extension
    // cannot read gives ERROR_INVALID_DATA, and so does an empty file.
    EXPECT_EQ(ErrorLoading(dir.filePath(QStringLiteral("none.png"))), ERROR_FILE_NOT_FOUND);
    // The extension decides, letter case counting: "PNG" is read as a bitmap and fails.
    EXPECT_EQ(ErrorLoading(Write("upper.PNG", Encoded("PNG"))), ERROR_INVALID_DATA);
    // PNG bytes under a ".jpg" name fail, so the content is never sniffed to find its real format.
    EXPECT_EQ(ErrorLoading(Write("png.jpg", Encoded("PNG"))), ERROR_INVALID_DATA);
    EXPECT_EQ(ErrorLoading(Write("text.bmp", "not a picture")), ERROR_INVALID_DATA);
    EXPECT_EQ(ErrorLoading(Write("empty.gif", QByteArray())), ERROR_INVALID_DATA);
}

} // namespace
