// Whole-file writes: the new contents replace the old ones at once, and a write that cannot be
// made says why and leaves no file and no temporary file behind.
#include "base/FileWrites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tabrino;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(FileWrites, ReplacesWholeOrReportsWhyAndLeavesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.cfg"));
    ASSERT_TRUE(WriteFileWhole(path, "old\r\n"));
    ASSERT_TRUE(WriteFileWhole(path, "new contents\r\n"));
    EXPECT_EQ(ReadAll(path), QByteArray("new contents\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("settings.cfg")});

    QString why;
    EXPECT_FALSE(WriteFileWhole(dir.filePath(QStringLiteral("missing/x.cfg")), "x", &why));
    EXPECT_FALSE(why.isEmpty());
    // A folder in the way of the file: the folder stays, nothing else is made.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    EXPECT_FALSE(WriteFileWhole(dir.filePath(QStringLiteral("taken")), "x", &why));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("taken"))).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
