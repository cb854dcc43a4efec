/*
 * Checks how the uninstaller reads its command line and answers help. SwitchOf maps one parameter
 * to a switch, and AsksForSilentRun scans a whole list. ParameterList builds the help text, and
 * IsShellProgram tells a shell from other programs. The help test lays a real install in a
 * temporary home and replaces the console's Called and Write hooks, so both the shell route and
 * the message-box route can be watched.
 */
#include "uninstaller/engine/CommandLine.h"
#include "uninstaller/engine/SysConsole.h"

#include "UninstallFixture.h"

using namespace tabrino;
using namespace tabrino::test;

// Whatever the first character is, it is dropped and the rest is compared without case. So
// 'xkeepappdata' still gives KeepAppData, while '--start' leaves '-start' and 'start' leaves
// 'tart', and neither matches.
TEST(CommandLineTest, DropsTheFirstCharacterAndIgnoresCase) {
    const struct {
        const char* parameter;
        std::optional<Switch> expected;
    } cases[] = {
        {"-help", Switch::Help},
        {"-Silent", Switch::Silent},
        {"/start", Switch::Start},
        {"xkeepappdata", Switch::KeepAppData},
        {"-CloseAfterFinish", Switch::CloseAfterFinish},
        {"--start", std::nullopt},
        {"start", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"-silently", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SwitchOf(QString::fromLatin1(c.parameter)), c.expected) << c.parameter;
    // Any one parameter in the list can ask for silence. '--silent' fails because dropping one
    // character leaves '-silent'.
    EXPECT_TRUE(AsksForSilentRun({QStringLiteral("/x"), QStringLiteral("-SILENT")}));
    EXPECT_FALSE(AsksForSilentRun({QStringLiteral("--silent")}));
}

TEST(CommandLineTest, ParameterListLayout) {
    const QStringList lines = ParameterList().split(u'\n');
    ASSERT_EQ(lines.size(), 9); // eight lines and the final line break
    EXPECT_EQ(lines[0], QStringLiteral("Avalabile Parameters:"));
    EXPECT_EQ(lines[1], QString());
    // The rule under the heading and the blank line is exactly 24 dashes.
    EXPECT_EQ(lines[2], QString(24, u'-'));
    const char* order[] = {"help", "silent", "start", "closeafterfinish", "keepappdata"};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(lines[3 + i].startsWith(u'-' + QLatin1String(order[i]) + QLatin1String(" -> ")))
            << lines[3 + i].toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("-help -> Shows this information"));
    EXPECT_EQ(lines[8], QString());
}

// A bare program name counts as well as a full path. A name that only starts like a shell, such as
// 'bashful', is no shell, and neither is an empty string.
TEST(CommandLineTest, ShellsAreKnownByTheirProgramName) {
    for (const char* shell : {"/bin/sh", "/usr/bin/bash", "/bin/dash", "/usr/bin/zsh", "fish"})
        EXPECT_TRUE(IsShellProgram(QLatin1String(shell))) << shell;
    for (const char* other : {"/usr/bin/nautilus", "/usr/bin/python3", "", "/bin/bashful"})
        EXPECT_FALSE(IsShellProgram(QLatin1String(other))) << other;
}

// Help comes second here. The run must still end with exit code 0 before the '-start' after it is
// reached.
TEST(CommandLineTest, HelpGoesToTheShellOrAMessageBoxAndEndsTheProgram) {
    TempHome home;
    Install app(home);
    app.Lay();
    for (const bool fromShell : {true, false}) {
        RecordingSurface surface;
        UninstallRun run(surface);
        QStringList written;
        // Called picks the route: true sends the text line by line through Write, and false hands
        // the whole list to the surface once.
        run.Console.Called = [fromShell] { return fromShell; };
        run.Console.Write = [&written](const QString& line) { written.append(line); };
        const auto outcome =
            run.FormCreate(app.folder, {QStringLiteral("-keepappdata"), QStringLiteral("/HELP"),
                                        QStringLiteral("-start")});
        EXPECT_TRUE(outcome.End);
        EXPECT_EQ(outcome.ExitCode, 0);
        if (fromShell) {
            // From a shell, a line 'OFF' comes first, then the list's lines without the empty
            // piece left by its final break.
            QStringList expected{QStringLiteral("OFF")};
            expected += ParameterList().split(u'\n');
            expected.removeLast();
            EXPECT_EQ(written, expected);
            EXPECT_TRUE(surface.parameterLists.isEmpty());
        } else {
            EXPECT_TRUE(written.isEmpty());
            EXPECT_EQ(surface.parameterLists, QStringList{ParameterList()});
        }
        // The "-start" after help never ran.
        EXPECT_TRUE(surface.slides.isEmpty());
        EXPECT_FALSE(surface.timerOn);
    }
    // Help leaves both the install folder and the uninstall entry in place.
    EXPECT_TRUE(QFileInfo(app.folder).isDir());
    EXPECT_TRUE(Install::EntryExists(app.name));
}
