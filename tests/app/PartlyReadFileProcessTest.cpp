// The editor as a user runs it: a document whose reading stopped part-way stays byte for byte
// as it was while auto-save ticks, in a real editor process.
#include "services/settings/SettingsFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using tabrino::SettingsFile;
using tabrino::TUserSettings;

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ino_t Inode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A home of its own for one editor: its data folder exists (no first-run window) and its
// settings save automatically every `autoSaveMs`.
struct EditorHome {
    QTemporaryDir Dir;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();

    explicit EditorHome(int autoSaveMs) {
        const QString data = Dir.filePath(QStringLiteral("data/Tabrino/"));
        const QString workspace = Dir.filePath(QStringLiteral("docs/Tabrino/"));
        QDir().mkpath(data);
        QDir().mkpath(workspace);
        TUserSettings settings;
        settings.Workspace = workspace;
        settings.AutoSaveInterval = autoSaveMs;
        EXPECT_TRUE(SettingsFile::Write(data + QStringLiteral("useroptions.cfg"), settings));
        Env.insert(QStringLiteral("HOME"), Dir.path());
        Env.insert(QStringLiteral("XDG_DATA_HOME"), Dir.filePath(QStringLiteral("data")));
        Env.insert(QStringLiteral("XDG_CONFIG_HOME"), Dir.filePath(QStringLiteral("config")));
        Env.insert(QStringLiteral("TMPDIR"), Dir.path());
        Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    QString Path(const char* name) const { return Dir.filePath(QString::fromUtf8(name)); }
};

// A plain document of 2 columns and `declared` lines holding `held` grid lines.
QByteArray DocumentBytes(int declared, int held) {
    QByteArray bytes = "\xEF\xBB\xBF<=TABRINO DOCUMENT=>\r\nIsEncrypted: false 36DD85EEB1 SH:100\r\n";
    bytes += "ArraySize: X$" + QByteArray::number(declared) + " Y$2\r\n";
    bytes += "Colon Prefrences: X$2 Y$" + QByteArray::number(std::min(declared, 12)) + "\r\n";
    bytes += "Doc-Engine: 1.0\r\nImage-Settings: ENB:falsePTH:\r\n"
             "Color-Settings: [clBlack][clBlack][clGray][$00D1D1D1][$00F3F3F3][clAqua][$00D7821A]\r\n"
             "Grid-Settings: false,Tahoma,true,false,true,true,150\r\nTopBox: 0<|=1<|=2<|=\r\n"
             "[DOCUMENT-START]\r\n";
    for (int y = 0; y < held; ++y)
        bytes += "line " + QByteArray::number(y) + "\xE2\xA0\x80|\xE2\xA0\x80z\xE2\xA0\x80|\xE2\xA0\x80\r\n";
    return bytes;
}

TEST(PartlyReadFileProcess, AutoSaveLeavesTheFileByteForByte) {
    constexpr int AutoSaveMs = 200;
    // Two editors side by side: one with a whole document, whose file each auto-save replaces
    // (a new inode), shows that the timers run; the other holds a document cut short.
    EditorHome wholeHome(AutoSaveMs);
    EditorHome shortHome(AutoSaveMs);
    const QString whole = wholeHome.Path("whole.tabrino");
    const QString cut = shortHome.Path("short.tabrino");
    const QByteArray cutBytes = DocumentBytes(40, 25);
    QFile w(whole);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    w.write(DocumentBytes(40, 40));
    w.close();
    QFile c(cut);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write(cutBytes);
    c.close();
    const ino_t cutInode = Inode(cut);

    QProcess wholeEditor;
    QProcess shortEditor;
    wholeEditor.setProcessEnvironment(wholeHome.Env);
    shortEditor.setProcessEnvironment(shortHome.Env);
    shortEditor.start(QStringLiteral(TABRINO_EDITOR_PATH), {cut});
    wholeEditor.start(QStringLiteral(TABRINO_EDITOR_PATH), {whole});
    ASSERT_TRUE(shortEditor.waitForStarted());
    ASSERT_TRUE(wholeEditor.waitForStarted());

    // Two saves of the whole document, then ten more intervals for the other editor.
    ino_t seen = Inode(whole);
    int saves = 0;
    QElapsedTimer clock;
    clock.start();
    while (saves < 2 && clock.elapsed() < 60000 && wholeEditor.state() == QProcess::Running) {
        QThread::msleep(20);
        const ino_t now = Inode(whole);
        if (now != 0 && now != seen) {
            ++saves;
            seen = now;
        }
    }
    EXPECT_EQ(saves, 2) << "the whole document was never auto-saved";
    QThread::msleep(10 * AutoSaveMs);
    EXPECT_EQ(shortEditor.state(), QProcess::Running);
    EXPECT_EQ(Bytes(cut), cutBytes);
    EXPECT_EQ(Inode(cut), cutInode);
    for (QProcess* p : {&wholeEditor, &shortEditor}) {
        p->kill();
        p->waitForFinished();
    }
}

} // namespace
