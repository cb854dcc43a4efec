// The bundle script and the built uninstaller, run as a user would run them.
#include "UninstallFixture.h"

#include "uninstaller/engine/CommandLine.h"

#include <QDirIterator>
#include <QProcess>

using namespace tabrino;
using namespace tabrino::test;

namespace {

const QString AppName = QStringLiteral("Tabrino Database Manager");
const QString UninstallRoot =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");

// Every path below Folder (links not followed), and the uninstall entries of the machine hive.
QStringList Trace(const QString& folder) {
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(it.next());
    paths.sort();
    WinReg::SetRegMode(2);
    for (const QString& key : WinReg::GetKeyNames(UninstallRoot, HKEY_LOCAL_MACHINE))
        paths.append(QStringLiteral("registry: ") + key);
    WinReg::SetRegMode(0);
    return paths;
}

// How long a run may take: the four ticks of a second each and the start.
constexpr int RunTimeoutMs = 60000;

// Runs the program; Output receives its standard output, Errors its standard error.
int RunProgram(const QString& program, const QStringList& arguments, QString* output = nullptr,
               QString* errors = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(RunTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output) *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (errors) *errors = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

TEST(BundleTest, InstalledBundleIsRemovedWithoutATrace) {
    TempHome home;
    // A machine whose list of installed programs exists already.
    WinReg::SetRegMode(2);
    ASSERT_TRUE(WinReg::CreateKey(UninstallRoot + QStringLiteral("Other"), HKEY_LOCAL_MACHINE));
    WinReg::SetRegMode(0);
    WriteFile(home.home + QStringLiteral("/Documents/mine.tabrino"));
    QDir().mkpath(home.home + QStringLiteral("/Apps"));
    const QStringList before = Trace(home.home);

    const QString folder = home.home + QStringLiteral("/Apps/Tabrino $(x) \"q\"");
    const QString velsweep = QStringLiteral(VELSWEEP_PATH);
    const QString buildDir = velsweep.chopped(QStringLiteral("/src/uninstaller/velsweep").size());
    const QString registryOption = QStringLiteral("--machine-registry=") + home.machineHive;
    QString output;
    ASSERT_EQ(RunProgram(QStringLiteral("bash"),
                         {QStringLiteral(TABRINO_SOURCE_DIR "/scripts/install-bundle.sh"),
                          QStringLiteral("--desktop"), QStringLiteral("--build-dir"), buildDir,
                          QStringLiteral("--machine-registry"), home.machineHive, folder},
                         &output),
              0)
        << output.toStdString();

    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/velsweep")).isExecutable());
    const QString menu = home.applications + u'/' + AppName + QStringLiteral(".desktop");
    const QString desk = home.desktop + u'/' + AppName + QStringLiteral(".desktop");
    EXPECT_TRUE(QFile::exists(menu));
    EXPECT_TRUE(QFile::exists(desk));
    QFile launcher(menu);
    ASSERT_TRUE(launcher.open(QIODevice::ReadOnly));
    EXPECT_TRUE(launcher.readAll().contains("Apps/Tabrino \\\\$(x) \\\\\"q\\\\\"/velsweep\""));
    EXPECT_TRUE(Install::EntryExists(AppName));
    QFile report(folder + QStringLiteral("/InstallReport.xml"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = report.readAll().split('\n');
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[2], "AppName:" + AppName.toUtf8());
    EXPECT_EQ(lines[3], "InstallPath:" + folder.toUtf8());
    EXPECT_EQ(lines[4], "AppDataPath:" + home.home.toUtf8() + "/.local/share/Tabrino");
    EXPECT_EQ(lines[5], "CreateStartMenu:true");
    EXPECT_EQ(lines[6], "CreateDesktop:true");

    // The editor has run and kept its settings.
    WriteFile(home.home + QStringLiteral("/.local/share/Tabrino/useroptions.cfg"));

    ASSERT_EQ(RunProgram(folder + QStringLiteral("/velsweep"),
                         {QStringLiteral("-silent"), registryOption}, &output),
              0)
        << output.toStdString();
    EXPECT_EQ(Trace(home.home).join(u'\n').toStdString(), before.join(u'\n').toStdString());
}

TEST(BundleTest, RunsWithoutAWindowAnswerOnTheTerminal) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("velsweep"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELSWEEP_PATH), copy));
    QString output;
    QString errors;
    // No report beside it, asked for help from a shell: told on standard error, status 1.
    EXPECT_EQ(RunProgram(QStringLiteral("/bin/sh"),
                         {QStringLiteral("-c"), u'\'' + copy + QStringLiteral("' -help; exit $?")},
                         &output, &errors),
              1);
    EXPECT_TRUE(errors.contains(QStringLiteral("no Install Report file avalabile")));
    WriteFile(dir.filePath(QStringLiteral("InstallReport.xml")), "1\n2\n3\n4\n5\n6\n7\n8\n");
    // Started by a shell (which stays its parent, since a command follows): "OFF" and the list
    // on standard output, status 0.
    EXPECT_EQ(RunProgram(QStringLiteral("/bin/sh"),
                         {QStringLiteral("-c"), u'\'' + copy + QStringLiteral("' -help; exit $?")},
                         &output),
              0);
    EXPECT_EQ(output, QStringLiteral("OFF\n") + ParameterList());
    // A silent run with a short report: told on standard error, status 1.
    WriteFile(dir.filePath(QStringLiteral("InstallReport.xml")), "1\n2\n3\n");
    EXPECT_EQ(RunProgram(copy, {QStringLiteral("/silent")}, &output, &errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("line 4 is missing"))) << errors.toStdString();
}
