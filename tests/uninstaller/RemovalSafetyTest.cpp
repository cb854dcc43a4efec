/*
 * Tests the guards around deleting folders. CheckFolderForRemoval sorts a path into Refused,
 * Remove or Absent and, when it refuses, gives a reason naming the path. RemoveFolderTree deletes
 * a tree without following links and lists what stayed. IsPlainName rejects names that could reach
 * past one folder level. TempHome provides the home, desktop, applications and registry folders
 * that the checks protect, and real symbolic links test link handling.
 */
#include "uninstaller/engine/RemovalSafety.h"
#include "uninstaller/engine/FolderRemoval.h"

#include "UninstallFixture.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace tabrino;
using namespace tabrino::test;

// Refused covers system folders, relative paths, the home itself, any folder that holds a
// protected one, and a path that is itself a link. A real folder reached through a linked parent,
// such as home-link/Apps/Real, may still be removed.
TEST(RemovalSafetyTest, RefusesSystemAndPersonalFoldersAndLinks) {
    TempHome home;
    QDir().mkpath(home.home + QStringLiteral("/.local/share"));
    QDir().mkpath(home.machineHive);
    QDir().mkpath(home.home + QStringLiteral("/Apps/Real"));
    ASSERT_TRUE(QFile::link(home.home + QStringLiteral("/Apps/Real"),
                            home.home + QStringLiteral("/Apps/Link")));
    ASSERT_TRUE(QFile::link(home.home, home.root + QStringLiteral("/home-link")));
    // Paths with '..' are judged after resolving: '/usr/../' is the root and home + '/Apps/../' is
    // the home, so both are refused. An empty path and a path naming a file are Absent rather than
    // Refused.
    const struct {
        QString path;
        FolderCheck expected;
    } cases[] = {
        {QStringLiteral("/"), FolderCheck::Refused},
        {QStringLiteral("/usr"), FolderCheck::Refused},
        {QStringLiteral("/etc/"), FolderCheck::Refused},
        {QStringLiteral("/var/lib"), FolderCheck::Refused},
        {QStringLiteral("/usr/local"), FolderCheck::Refused},
        {QStringLiteral("/tmp"), FolderCheck::Refused},
        {QStringLiteral("/proc/self"), FolderCheck::Refused},
        {QStringLiteral("/usr/../"), FolderCheck::Refused},
        {QStringLiteral("relative/folder"), FolderCheck::Refused},
        {home.home, FolderCheck::Refused},
        {home.home + QStringLiteral("/"), FolderCheck::Refused},
        {home.home + QStringLiteral("/Apps/../"), FolderCheck::Refused},
        {home.home + QStringLiteral("/.local"), FolderCheck::Refused}, // holds the data folder
        {home.home + QStringLiteral("/.local/share"), FolderCheck::Refused},
        {home.home + QStringLiteral("/.config"), FolderCheck::Refused},
        {home.desktop, FolderCheck::Refused},
        {home.applications, FolderCheck::Refused},
        {home.root, FolderCheck::Refused},                                // holds the home folder
        {home.home + QStringLiteral("/Apps/Link"), FolderCheck::Refused}, // a link itself
        {home.root + QStringLiteral("/home-link/Apps/Real"), FolderCheck::Remove},
        {home.root + QStringLiteral("/home-link"), FolderCheck::Refused},
        {home.home + QStringLiteral("/Apps/Real"), FolderCheck::Remove},
        {home.home + QStringLiteral("/Apps/Real/"), FolderCheck::Remove},
        {home.home + QStringLiteral("/Apps/Missing"), FolderCheck::Absent},
        {home.home + QStringLiteral("/.config/user-dirs.dirs"), FolderCheck::Absent}, // a file
        {QString(), FolderCheck::Absent},
    };
    for (const auto& c : cases) {
        const FolderVerdict verdict = CheckFolderForRemoval(c.path);
        EXPECT_EQ(verdict.Check, c.expected) << c.path.toStdString();
        // Each refusal must name the path as it was passed in.
        if (verdict.Check == FolderCheck::Refused) {
            EXPECT_TRUE(verdict.Reason.contains(c.path)) << verdict.Reason.toStdString();
        }
    }
}

// The tree holds links to a folder and to a file outside it, a dangling link, a hidden file and a
// read-only folder. Removal must delete the links themselves and leave their targets alone.
TEST(RemovalSafetyTest, RemovalNeverFollowsALink) {
    TempHome home;
    const QString install = home.home + QStringLiteral("/Apps/Tool");
    const QString outside = home.root + QStringLiteral("/outside");
    WriteFile(outside + QStringLiteral("/precious.txt"));
    WriteFile(outside + QStringLiteral("/sub/deep.txt"));
    WriteFile(install + QStringLiteral("/bin/tool"));
    WriteFile(install + QStringLiteral("/.hidden"));
    ASSERT_TRUE(QFile::link(outside, install + QStringLiteral("/to-folder")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/precious.txt"),
                            install + QStringLiteral("/bin/to-file")));
    ASSERT_TRUE(
        QFile::link(outside + QStringLiteral("/none"), install + QStringLiteral("/dangling")));
    // A read-only folder with a read-only file, as a read-only mark would leave them.
    WriteFile(install + QStringLiteral("/locked/file"));
    ::chmod(QFile::encodeName(install + QStringLiteral("/locked/file")).constData(), 0444);
    ::chmod(QFile::encodeName(install + QStringLiteral("/locked")).constData(), 0500);

    // Gone with an empty Left means the 0500 folder and its 0444 file were deleted too, so those
    // modes must not stop removal.
    const FolderRemoval removal = RemoveFolderTree(install);
    EXPECT_TRUE(removal.Gone);
    EXPECT_TRUE(removal.Left.isEmpty()) << removal.Left.join(u',').toStdString();
    EXPECT_FALSE(QFileInfo::exists(install));
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/precious.txt")));
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/sub/deep.txt")));

    // The folder named itself a link: nothing is removed, not even the link.
    const QString link = home.home + QStringLiteral("/Apps/Linked");
    ASSERT_TRUE(QFile::link(outside, link));
    // Given a path that is itself a link, RemoveFolderTree reports not gone and leaves both the
    // link and its target.
    EXPECT_FALSE(RemoveFolderTree(link).Gone);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/precious.txt")));
}

// An immutable file cannot be deleted. Everything around it still goes, and only that file and the
// folders holding it remain.
TEST(RemovalSafetyTest, EntriesThatCannotGoAreLeftAndTheRestIsRemoved) {
    TempHome home;
    const QString install = home.home + QStringLiteral("/Apps/Tool");
    WriteFile(install + QStringLiteral("/a.txt"));
    WriteFile(install + QStringLiteral("/sub/b.txt"));
    const QString stuck = install + QStringLiteral("/stuck/in-use.bin");
    WriteFile(stuck);
    ImmutableFile guard(stuck);
    // Setting the mark needs rights or a file system the test may lack, so the test is skipped
    // rather than failed.
    if (!guard.Set()) GTEST_SKIP() << "this file system cannot mark a file immutable";
    const FolderRemoval removal = RemoveFolderTree(install);
    EXPECT_FALSE(removal.Gone);
    // Left holds the full path of each entry that stayed.
    EXPECT_TRUE(removal.Left.contains(stuck)) << removal.Left.join(u',').toStdString();
    EXPECT_TRUE(QFile::exists(stuck));
    EXPECT_FALSE(QFileInfo::exists(install + QStringLiteral("/a.txt")));
    EXPECT_FALSE(QFileInfo::exists(install + QStringLiteral("/sub")));
}

// Plain names are single, non-empty path parts. '.', '..', slashes, backslashes and line breaks
// are rejected, while blanks and dots inside a name are allowed.
TEST(RemovalSafetyTest, PlainNames) {
    for (const char* good : {"Tabrino Database Manager", "App 2.0", "x"})
        EXPECT_TRUE(IsPlainName(QLatin1String(good))) << good;
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a\nb", "../../x"})
        EXPECT_FALSE(IsPlainName(QLatin1String(bad))) << bad;
}
