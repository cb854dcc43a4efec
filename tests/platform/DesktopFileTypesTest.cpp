/*
 * Checks the desktop file-type registration against a throwaway pair of folders. The fixture
 * points the user-wide and system-wide folders into a temporary directory. The tests then write,
 * query and remove a MIME package and a desktop entry, and check how extensions and program paths
 * are validated and quoted. The generated files are read back as text, so the assertions pin the
 * exact XML escaping and entry line format, not just that the files exist.
 */
#include "platform/DesktopFileTypes.h"
#include "platform/OSError.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tabrino;

namespace {

// Yields an empty string when the file cannot be opened, so a missing file fails the contains
// checks instead of throwing.
QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class DesktopFileTypesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Declared after dir because members initialize in declaration order, and the folder paths are
    // taken from dir.
    ScopedFileTypeFolders folders{
        {dir.filePath(QStringLiteral("user")), dir.filePath(QStringLiteral("system")), true}};
};

TEST_F(DesktopFileTypesTest, RegistersChecksAndRemovesPerUserOrSystemWide) {
    const QString exe = QStringLiteral("/opt/Tabrino/tabrino");
    // The description holds <&> so the package can be checked for XML entity escaping
    // (&lt;&amp;&gt;).
    WriteDesktopFileType(QStringLiteral("tabrino"), QStringLiteral("Tabrino Database File <&>"),
                         QStringLiteral("/opt/Tabrino/Bin/filetype.ico"), true, exe);
    EXPECT_TRUE(DesktopFileTypeExists(QStringLiteral("tabrino"), true));
    // Registering with true writes only under the user folder, so the system-wide query stays
    // false.
    EXPECT_FALSE(DesktopFileTypeExists(QStringLiteral("tabrino"), false));

    const QString package = ReadText(MimePackageFile(QStringLiteral("tabrino"), true));
    EXPECT_TRUE(package.contains(QStringLiteral("<mime-type type=\"application/x-tabrino\">")));
    EXPECT_TRUE(package.contains(QStringLiteral("<glob pattern=\"*.tabrino\"/>")));
    EXPECT_TRUE(package.contains(QStringLiteral("Tabrino Database File &lt;&amp;&gt;")));
    const QString entry = ReadText(DesktopEntryFile(QStringLiteral("tabrino"), true));
    // The surrounding newlines make each check match a whole line of the entry, not part of
    // another key.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=\"/opt/Tabrino/tabrino\" %f\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nMimeType=application/x-tabrino;\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nIcon=/opt/Tabrino/Bin/filetype.ico\n")));

    // The desktop's own tool, when installed, turns the type into its cache.
    if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()) {
        // The globs2 cache exists only if update-mime-database ran; without the tool this check is
        // skipped.
        EXPECT_TRUE(ReadText(dir.filePath(QStringLiteral("user/mime/globs2")))
                        .contains(QStringLiteral("application/x-tabrino:*.tabrino")));
    }

    RemoveDesktopFileType(QStringLiteral("tabrino"), true);
    EXPECT_FALSE(DesktopFileTypeExists(QStringLiteral("tabrino"), true));
    // A second removal must not throw, even though both files are already gone.
    RemoveDesktopFileType(QStringLiteral("tabrino"), true); // nothing left to remove is fine

    // An empty icon path is accepted, and false places the files under the system folder.
    WriteDesktopFileType(QStringLiteral("tabrino"), QStringLiteral("T"), QString(), false, exe);
    EXPECT_TRUE(DesktopFileTypeExists(QStringLiteral("tabrino"), false));
    EXPECT_TRUE(MimePackageFile(QStringLiteral("tabrino"), false)
                    .startsWith(dir.filePath(QStringLiteral("system/"))));
}

TEST_F(DesktopFileTypesTest, LeavesNothingBehindWhenTheEntryCannotBeWritten) {
    // The applications folder is a plain file, so the entry cannot be written.
    QDir().mkpath(dir.filePath(QStringLiteral("user")));
    // Creating a plain file where the applications folder belongs makes creating that folder
    // impossible.
    QFile blocker(dir.filePath(QStringLiteral("user/applications")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(WriteDesktopFileType(QStringLiteral("tabrino"), QStringLiteral("T"), QString(),
                                      true, QStringLiteral("/bin/true")),
                 EOSError);
    // The MIME package must not remain after the failed entry write, so a registration is all or
    // nothing.
    EXPECT_FALSE(QFile::exists(MimePackageFile(QStringLiteral("tabrino"), true)));
}

TEST_F(DesktopFileTypesTest, RejectsExtensionsThatAreNotPlainNames) {
    // Refused in turn: an empty name, a leading dot, a slash, a space, a trailing dot, only dots,
    // and a newline; "Tar.GZ" shows that an inner dot is kept and the name lowercased.
    for (const char* ext : {"", ".tabrino", "a/b", "a b", "x.", "..", "a\nb"})
        EXPECT_THROW(MimeTypeOfExtension(QString::fromLatin1(ext)), EOSError) << ext;
    EXPECT_EQ(MimeTypeOfExtension(QStringLiteral("Tar.GZ")),
              QStringLiteral("application/x-tar.gz"));
}

TEST_F(DesktopFileTypesTest, QuotesTheProgramAsDesktopEntriesRequire) {
    const struct {
        const char* exe;
        const char* exec;
    } cases[] = {
        {"/opt/my app/run", "\"/opt/my app/run\" %f"},
        {"/x/a\"b", "\"/x/a\\\\\"b\" %f"},
        {"/x/a\\b", "\"/x/a\\\\\\\\b\" %f"},
        {"/x/$HOME`%", "\"/x/\\\\$HOME\\\\`%%\" %f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopExecLine(QString::fromLatin1(c.exe)), QString::fromLatin1(c.exec))
            << c.exe;
    // A newline cannot be quoted in an Exec line, so it throws.
    EXPECT_THROW(DesktopExecLine(QStringLiteral("/x/a\nb")), EOSError);
}

} // namespace
