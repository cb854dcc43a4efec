#include "services/settings/WorkspaceMove.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace tabrino {
namespace {

// What a tree holds: each entry's relative path with its kind and, for files, a digest of the
// content, for links the target.
QMap<QString, QString> Listing(const QString& root) {
    QMap<QString, QString> out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QString what;
        if (info.isSymLink()) {
            what = QStringLiteral("link ") + QString::fromStdString(std::filesystem::read_symlink(path.toStdString()).string());
        } else if (info.isDir()) {
            what = QStringLiteral("dir");
        } else if (!info.isFile()) {
            what = QStringLiteral("special"); // never opened: a pipe would wait for a writer
        } else {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            what = QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
        }
        out.insert(QDir(root).relativeFilePath(path), what);
    }
    return out;
}

void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A workspace with documents, a template folder, an empty folder, a hidden file, a link and a
// file large enough to take several reads.
void MakeWorkspace(const QString& root) {
    Write(root + QStringLiteral("/database.tabrino"), "[DOCUMENT-START]\r\nA⠀|⠀B\r\n");
    Write(root + QStringLiteral("/Templates/Plain/template.tabrino"), "template");
    Write(root + QStringLiteral("/.hidden"), "");
    QByteArray big(3 * 1024 * 1024 + 17, 'x');
    for (int i = 0; i < big.size(); i += 4096) big[i] = char(i / 4096);
    Write(root + QStringLiteral("/big.tabrino"), big);
    QDir().mkpath(root + QStringLiteral("/Empty"));
    QFile::link(QStringLiteral("database.tabrino"), root + QStringLiteral("/latest"));
}

class WorkspaceMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        Old = Dir.filePath(QStringLiteral("Old Workspace"));
        New = Dir.filePath(QStringLiteral("New Workspace"));
        MakeWorkspace(Old);
        Original = Listing(Old);
        ASSERT_EQ(Original.size(), 8);
    }
    QTemporaryDir Dir;
    QString Old;
    QString New;
    QMap<QString, QString> Original;
};

TEST_F(WorkspaceMoveTest, RefusesOrSkipsWithoutTouchingTheWorkspace) {
    QDir().mkpath(Dir.filePath(QStringLiteral("Full")));
    Write(Dir.filePath(QStringLiteral("Full/other.txt")), "someone else's");
    Write(Dir.filePath(QStringLiteral("AFile")), "x");
    QFile::link(Old, Dir.filePath(QStringLiteral("LinkToOld")));
    const struct {
        QString to;
        TWorkspaceMove expected;
    } cases[] = {
        {Old + QStringLiteral("/Templates/Inside"), TWorkspaceMove::DestinationInsideSource},
        {Old + QStringLiteral("/Sub"), TWorkspaceMove::DestinationInsideSource},
        {Dir.path(), TWorkspaceMove::SourceInsideDestination},
        {Old + u'/', TWorkspaceMove::SameFolder},
        {Old + QStringLiteral("/Templates/.."), TWorkspaceMove::SameFolder},
        {Dir.filePath(QStringLiteral("LinkToOld")), TWorkspaceMove::SameFolder},
        {Dir.filePath(QStringLiteral("Full")), TWorkspaceMove::DestinationNotEmpty},
        {Dir.filePath(QStringLiteral("AFile")), TWorkspaceMove::DestinationNotEmpty},
        {Dir.filePath(QStringLiteral("Missing/Parent/New")), TWorkspaceMove::Failed},
    };
    for (const bool rename : {true, false}) {
        for (const auto& c : cases) {
            WorkspaceMoveOptions options;
            options.TryRename = rename;
            EXPECT_EQ(WorkspaceMove::Move(Old, c.to, options), c.expected) << c.to.toStdString();
            EXPECT_EQ(Listing(Old), Original) << c.to.toStdString();
            EXPECT_FALSE(QFileInfo::exists(WorkspaceMove::StagingFolderOf(c.to))) << c.to.toStdString();
        }
    }
    EXPECT_EQ(WorkspaceMove::Move(Dir.filePath(QStringLiteral("Nowhere")), New), TWorkspaceMove::NothingToMove);
    EXPECT_FALSE(QFileInfo::exists(New));
}

TEST_F(WorkspaceMoveTest, MovesEverythingByRenameOrByCopy) {
    for (const bool rename : {true, false}) {
        for (const bool targetExists : {false, true}) {
            if (targetExists) QDir().mkpath(New); // the settings window makes the folder first
            WorkspaceMoveOptions options;
            options.TryRename = rename;
            QStringList points;
            options.Hook = [&points](const char* p) { points << QString::fromLatin1(p); };
            ASSERT_EQ(WorkspaceMove::Move(Old + u'/', New + u'/', options), TWorkspaceMove::Moved);
            EXPECT_EQ(Listing(New), Original);
            EXPECT_FALSE(QFileInfo::exists(Old));
            EXPECT_FALSE(QFileInfo::exists(WorkspaceMove::StagingFolderOf(New)));
            EXPECT_EQ(points.contains(QStringLiteral("verified")), !rename);
            // And back, for the next case.
            ASSERT_EQ(WorkspaceMove::Move(New, Old), TWorkspaceMove::Moved);
            ASSERT_EQ(Listing(Old), Original);
        }
    }
}

// Modes are kept by a copy as by a rename, folders that deny their owner writing included; the
// old workspace goes completely all the same.
TEST_F(WorkspaceMoveTest, ModesStayAsTheyWere) {
    const struct {
        const char* path; // relative to the workspace; empty: the workspace itself
        mode_t mode;
    } modes[] = {{"Templates/Plain/template.tabrino", 0444}, {"database.tabrino", 0640},
                 {"Templates/Plain", 0555}, {"Empty", 0700}, {"", 0750}};
    const auto modeOf = [](const QString& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        return st.st_mode & 07777;
    };
    for (const bool rename : {true, false}) {
        SCOPED_TRACE(rename ? "rename" : "copy");
        for (const auto& m : modes)
            ASSERT_EQ(::chmod(QFile::encodeName(Old + u'/' + QString::fromLatin1(m.path)).constData(), m.mode), 0);
        WorkspaceMoveOptions options;
        options.TryRename = rename;
        ASSERT_EQ(WorkspaceMove::Move(Old, New, options), TWorkspaceMove::Moved);
        EXPECT_FALSE(QFileInfo::exists(Old));
        EXPECT_EQ(Listing(New), Original);
        for (const auto& m : modes)
            EXPECT_EQ(modeOf(New + u'/' + QString::fromLatin1(m.path)), m.mode) << m.path;
        // Back to the start, writable again, for the next case.
        for (const auto& m : modes) ::chmod(QFile::encodeName(New + u'/' + QString::fromLatin1(m.path)).constData(), 0755);
        ASSERT_EQ(WorkspaceMove::Move(New, Old), TWorkspaceMove::Moved);
    }
}

TEST_F(WorkspaceMoveTest, AFailedCopyRemovesItsStagingAndKeepsTheWorkspace) {
    // A pipe cannot be moved by copying; removing the source afterwards would lose it.
    ASSERT_EQ(::mkfifo((Old + QStringLiteral("/Templates/pipe")).toLocal8Bit().constData(), 0600), 0);
    const QMap<QString, QString> before = Listing(Old);
    QDir().mkpath(New);
    WorkspaceMoveOptions options;
    options.TryRename = false;
    QString error;
    EXPECT_EQ(WorkspaceMove::Move(Old, New, options, &error), TWorkspaceMove::Failed);
    EXPECT_TRUE(error.contains(QStringLiteral("pipe"))) << error.toStdString();
    EXPECT_EQ(Listing(Old), before);
    EXPECT_TRUE(QDir(New).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(WorkspaceMove::StagingFolderOf(New)));
}

// The move is stopped by SIGKILL at its inner points in a process of its own. Until the copy has
// been renamed into place the old workspace is whole; from then on the new one is. The next move
// clears what the killed one left and completes.
TEST_F(WorkspaceMoveTest, AMoveKilledAtAnyPointLosesNothing) {
    const struct {
        const char* point;
        int n;
        bool oldWhole; // else the new one is whole
    } cases[] = {
        {"staging", 1, true},  {"file", 1, true},   {"file", 3, true},      {"copied", 1, true},
        {"verified", 1, true}, {"swapped", 1, false}, {"removing", 1, false}, {"removing", 6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.point) + " " + std::to_string(c.n));
        QDir().mkpath(New);
        QProcess mover;
        mover.start(QStringLiteral(TABRINO_WORKSPACE_MOVER),
                    {Old, New, QString::fromLatin1(c.point), QString::number(c.n)});
        ASSERT_TRUE(mover.waitForFinished(60000));
        ASSERT_EQ(mover.exitStatus(), QProcess::CrashExit);
        if (c.oldWhole) {
            EXPECT_EQ(Listing(Old), Original);
            EXPECT_TRUE(QDir(New).isEmpty());
        } else {
            EXPECT_EQ(Listing(New), Original);
            EXPECT_FALSE(QFileInfo::exists(WorkspaceMove::StagingFolderOf(New)));
        }
        if (c.oldWhole) {
            WorkspaceMoveOptions options;
            options.TryRename = false;
            ASSERT_EQ(WorkspaceMove::Move(Old, New, options), TWorkspaceMove::Moved);
            EXPECT_EQ(Listing(New), Original);
            EXPECT_FALSE(QFileInfo::exists(WorkspaceMove::StagingFolderOf(New)));
        }
        // Back to the start: the new workspace becomes the old one again.
        QDir(Old).removeRecursively();
        ASSERT_EQ(WorkspaceMove::Move(New, Old), TWorkspaceMove::Moved);
        ASSERT_EQ(Listing(Old), Original);
    }
}

} // namespace
} // namespace tabrino
