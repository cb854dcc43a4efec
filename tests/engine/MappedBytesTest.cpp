// A mapped file that is cut short while mapped: reading past its new end gives zeros and a
// damaged mapping instead of ending the program with SIGBUS.
#include "engine/bytes/MappedBytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace tabrino;

namespace {

class MappedBytesTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    QString Path = Dir.filePath(QStringLiteral("data.bin"));
    const qint64 Page = sysconf(_SC_PAGESIZE);

    // A file of `pages` pages, byte i holding i % 251 + 1 (never zero).
    QByteArray Write(qint64 pages) {
        QByteArray bytes(pages * Page, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i % 251 + 1);
        QFile file(Path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return bytes;
    }
    // Reads every page of `view` (volatile: each read must happen).
    static unsigned Touch(std::string_view view, qint64 page) {
        unsigned sum = 0;
        for (size_t i = 0; i < view.size(); i += size_t(page))
            sum += static_cast<const volatile unsigned char*>(
                static_cast<const void*>(view.data()))[i];
        return sum;
    }
};

TEST_F(MappedBytesTest, MapsFromAnyOffsetAndSurvivesTruncation) {
    const QByteArray bytes = Write(4);
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const qint64 offset = 100; // not on a page boundary
    auto mapped = MappedBytes::Map(file.handle(), offset, bytes.size() - offset);
    ASSERT_TRUE(mapped);
    const std::string_view view = mapped->Bytes();
    EXPECT_EQ(QByteArrayView(view.data(), qsizetype(view.size())), bytes.sliced(offset));
    EXPECT_FALSE(mapped->Damaged());

    ASSERT_EQ(truncate(QFile::encodeName(Path).constData(), Page), 0);
    Touch(view, Page);
    EXPECT_TRUE(mapped->Damaged());
    EXPECT_EQ(view[view.size() - 1], '\0'); // past the new end: zeros
    EXPECT_EQ(view[0], bytes[offset]);      // before it: the file's bytes
}

} // namespace
