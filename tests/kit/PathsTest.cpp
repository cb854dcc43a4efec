/*
 * Checks the path helpers: environment-token expansion, shell names, the fixed token set,
 * shell-folder indexes, app-data folders and folder and file sizes. A ScopedEnvironment saves each
 * variable the first time a test touches it and puts every one back when the test ends, so setting
 * XDG or test variables leaves the process environment as it was. The table-driven tests stream
 * the input after each EXPECT_EQ, so a failure names its case.
 */
#include "kit/paths/Paths.h"

#include "platform/OSError.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tabrino;

namespace {

// Sets environment variables for the life of a test and restores them after.
class ScopedEnvironment {
public:
    // Only the first Set of a name records the earlier state. A later Set of the same name must
    // not overwrite it, or the destructor would restore the test's own value instead of the one
    // from before the test.
    void Set(const char* name, const QString& value) {
        if (!saved_.contains(QByteArray(name)))
            saved_.insert(QByteArray(name), qEnvironmentVariableIsSet(name)
                                                ? std::optional(qgetenv(name))
                                                : std::nullopt);
        // An empty QString gives an empty byte array, so the variable exists but is empty, which
        // is not the same as unset.
        qputenv(name, value.toLocal8Bit());
    }
    // Set runs first so the earlier value gets a saved entry. Without it, a name that existed
    // before the test would stay unset afterwards.
    void Unset(const char* name) {
        Set(name, QString());
        qunsetenv(name);
    }
    // Each name has one entry, so the order of restoring does not matter. A nullopt entry removes
    // the variable, so names that were absent before stay absent.
    ~ScopedEnvironment() {
        for (auto it = saved_.cbegin(); it != saved_.cend(); ++it) {
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
        }
    }

private:
    // Variable name mapped to its value from before the test; nullopt means it was not set.
    QHash<QByteArray, std::optional<QByteArray>> saved_;
};

// Makes the parent folders first so nested paths such as sub/deeper work. The file holds exactly
// size bytes, so the sums below are exact. The results of open and write are not checked.
void WriteBytes(const QString& path, qsizetype size) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(size, 'x'));
}

// Tokens are taken as %NAME% pairs from left to right, and the name is matched without regard to
// case. An unset name stays literal and its closing percent is used up: in "%UNSET%A%" the pair is
// UNSET, so A keeps only one percent and is not expanded. In "50% off %A%" the first pair encloses
// " off ", which is no variable, so everything stays as written.
TEST(PathsTest, ExpandsEnvironmentTokensPairByPair) {
    ScopedEnvironment env;
    env.Set("TABRINO_TEST_A", QStringLiteral("alpha"));
    // Set but empty, so its token expands to nothing and "a%…%b" becomes "ab".
    env.Set("TABRINO_TEST_EMPTY", QString());
    // Makes sure the name is absent even if the host environment defines it.
    env.Unset("TABRINO_TEST_UNSET");
    const struct {
        const char* path;
        const char* expanded;
    } cases[] = {
        {"%TABRINO_TEST_A%/x", "alpha/x"},
        {"%tabrino_test_a%%TABRINO_TEST_A%", "alphaalpha"},
        {"%TABRINO_TEST_UNSET%/x", "%TABRINO_TEST_UNSET%/x"},
        {"%TABRINO_TEST_UNSET%TABRINO_TEST_A%", "%TABRINO_TEST_UNSET%TABRINO_TEST_A%"},
        {"a%TABRINO_TEST_EMPTY%b", "ab"},
        {"50% off %TABRINO_TEST_A%", "50% off %TABRINO_TEST_A%"},
        {"%%", "%%"},
        {"%TABRINO_TEST_A", "%TABRINO_TEST_A"},
        {"no tokens", "no tokens"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandEnvironment(QString::fromLatin1(c.path)), QString::fromLatin1(c.expanded))
            << c.path;
}

// Shell names are matched without regard to case and replaced before environment tokens expand.
// Several can appear in one string, separated by "|". An unknown shell name stays as written.
TEST(PathsTest, ExpandsShellNamesThenTheEnvironment) {
    ScopedEnvironment env;
    env.Set("TABRINO_TEST_A", QStringLiteral("alpha"));
    EXPECT_EQ(ExpandPath(QStringLiteral("SHELL:personal/%TABRINO_TEST_A%")),
              DocumentsFolder() + QStringLiteral("/alpha"));
    EXPECT_EQ(ExpandPath(QStringLiteral("shell:Local AppData|shell:AppData|shell:Common AppData")),
              UserDataFolder() + u'|' + UserConfigFolder() + u'|' + MachineDataFolder());
    EXPECT_EQ(ExpandPath(QStringLiteral("shell:Unknown")), QStringLiteral("shell:Unknown"));
}

// ExpandPathFixed maps its own token set to fixed or user folders and ignores the environment:
// PROGRAMFILES is set here, yet the token still gives /opt. Quotes around the whole path are
// dropped. Some tokens expand with a trailing slash, so the path's own slash doubles, as with
// "//Desktop". Unknown tokens stay literal.
TEST(PathsTest, ExpandsTheFixedTokensWithoutTheEnvironment) {
    ScopedEnvironment env;
    env.Set("PROGRAMFILES", QStringLiteral("/from/the/environment"));
    const QString home = HomeFolder();
    const struct {
        const char* path;
        QString expanded;
    } cases[] = {
        {"%UserProfile%/Desktop", home + QStringLiteral("//Desktop")},
        {"\"%APPDATA%/Tabrino\"", UserConfigFolder() + QStringLiteral("/Tabrino")},
        {"%LocalAppData%/Tabrino", UserDataFolder() + QStringLiteral("/Tabrino")},
        {"%ProgramFiles%/Tabrino", QStringLiteral("/opt/Tabrino")},
        {"%ProgramFiles(x86)%|%CommonProgramFiles%", QStringLiteral("/opt|/usr/local/lib")},
        {"%SystemDrive%/x", QStringLiteral("/x")},
        {"%HomeDrive%", QStringLiteral("/")},
        {"%temp%", TempFolder()},
        {"%OneDriveConsumer%", home + QStringLiteral("/OneDrive/")},
        {"%UserWindowsApps%", UserDataFolder() + QStringLiteral("/flatpak/app/")},
        {"%NotAToken%", QStringLiteral("%NotAToken%")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandPathFixed(QString::fromLatin1(c.path)), c.expanded) << c.path;
}

// The XDG variables point into a temporary folder, so every expected folder is known. Indexes 0 to
// 2 give home, config and data; higher ones give subfolders of these.
TEST(PathsTest, MapsShellFolderIndexesAndAppDataKinds) {
    QTemporaryDir dir;
    ScopedEnvironment env;
    env.Set("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")));
    env.Set("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")));
    env.Set("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")));
    const struct {
        int index;
        QString folder;
    } cases[] = {
        {0, QDir::homePath()},
        {1, dir.filePath(QStringLiteral("config"))},
        {2, dir.filePath(QStringLiteral("data"))},
        {10, dir.filePath(QStringLiteral("data/applications"))},
        {11, dir.filePath(QStringLiteral("config/autostart"))},
        {13, dir.filePath(QStringLiteral("data/applications"))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserShellFolder(c.index), c.folder) << c.index;
    // Indexes missing from the table must still give absolute paths.
    for (int index = 0; index < UserShellFolderCount; ++index)
        EXPECT_TRUE(QDir::isAbsolutePath(UserShellFolder(index))) << index;
    // Indexes outside the valid range raise EOSError and do not return an empty path.
    EXPECT_THROW(UserShellFolder(14), EOSError);
    EXPECT_THROW(UserShellFolder(-1), EOSError);

    // The last argument picks the base: 0 data, 1 config, 2 state, and 3 raises. Each result ends
    // with a slash. With the first flag true a vendor folder is placed between the base and the
    // name. With both flags false the folder is not created; with both true it is.
    EXPECT_EQ(AppDataFolder(QStringLiteral("Tabrino"), false, false, 0),
              dir.filePath(QStringLiteral("data/Tabrino/")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("data/Tabrino"))));
    EXPECT_EQ(AppDataFolder(QStringLiteral("Velsweep"), true, true, 1),
              dir.filePath(QStringLiteral("config/VelmorSoftware/Velsweep/")));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("config/VelmorSoftware/Velsweep"))).isDir());
    EXPECT_EQ(AppDataFolder(QStringLiteral("T"), false, true, 2),
              dir.filePath(QStringLiteral("state/T/")));
    EXPECT_THROW(AppDataFolder(QStringLiteral("T"), false, true, 3), EOSError);
}

// 1000 + 500 + 36 = 1536 bytes, so the hidden file counts and neither link adds anything. 1536 /
// 1024 gives "1.5 KB". A missing path or a file gives the text "NaN", but FolderSize of a missing
// path is 0. FileSizeOf gives -1 for folders and for missing paths.
TEST(PathsTest, SumsFolderSizesWithoutFollowingLinks) {
    QTemporaryDir dir;
    WriteBytes(dir.filePath(QStringLiteral("a.bin")), 1000);
    WriteBytes(dir.filePath(QStringLiteral("sub/b.bin")), 500);
    WriteBytes(dir.filePath(QStringLiteral("sub/deeper/.hidden")), 36);
    // If links were followed, "loop" would count sub's 536 bytes a second time.
    QFile::link(dir.filePath(QStringLiteral("sub")), dir.filePath(QStringLiteral("loop")));
    QFile::link(dir.filePath(QStringLiteral("a.bin")), dir.filePath(QStringLiteral("a.link")));
    EXPECT_EQ(FolderSize(dir.path()), 1536);
    EXPECT_EQ(FolderSizeText(dir.path()), QStringLiteral("1.5 KB"));
    EXPECT_EQ(FolderSizeText(dir.filePath(QStringLiteral("missing"))), QStringLiteral("NaN"));
    EXPECT_EQ(FolderSizeText(dir.filePath(QStringLiteral("a.bin"))), QStringLiteral("NaN"));
    EXPECT_EQ(FolderSize(dir.filePath(QStringLiteral("missing"))), 0);
    EXPECT_EQ(FileSizeOf(dir.filePath(QStringLiteral("sub/b.bin"))), 500);
    EXPECT_EQ(FileSizeOf(dir.filePath(QStringLiteral("sub"))), -1);
    EXPECT_EQ(FileSizeOf(dir.filePath(QStringLiteral("missing"))), -1);
}

} // namespace
