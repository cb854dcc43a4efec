/*
 * Tests how the install report is read. DecodeReportText turns raw bytes into text, and
 * ReadReportText fills the options by line position. ReportValue takes what follows the first
 * colon, and FindInstallReport picks the report file in a folder. One sample report is built in
 * several encodings and line endings, so decoding and line splitting are checked against the same
 * expected values.
 */
#include "uninstaller/engine/InstallReport.h"

#include "UninstallFixture.h"

#include <QStringEncoder>

using namespace tabrino;
using namespace tabrino::test;

namespace {

// Encodes text in the given encoding, with a byte order mark in front only when bom is set.
QByteArray Encoded(const QString& text, QStringConverter::Encoding encoding, bool bom) {
    QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom
                                         : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

// The reader skips the first two lines and takes the six values from the lines after them. Keys
// before the colons are not matched, only positions, as the A: to F: report below shows.
const QString SampleLines[] = {
    QStringLiteral("<?xml?>"),
    QStringLiteral("<r>"),
    QStringLiteral("AppName:Café Über"),
    QStringLiteral("InstallPath:/opt/Café:x"),
    QStringLiteral("AppDataPath: /data "),
    QStringLiteral("CreateStartMenu:true"),
    QStringLiteral("CreateDesktop:-1"),
    QStringLiteral("ExeLocation:/opt/Café:x/app"),
};

// Puts the line end after every line, the last one included. The last test case chops that final
// break off again.
QString Joined(const QString& lineEnd) {
    QString text;
    for (const QString& line : SampleLines)
        text += line + lineEnd;
    return text;
}

} // namespace

TEST(InstallReportTest, ReadsEveryEncodingAndLineEnd) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 with BOM, CR LF",
         Encoded(Joined(QStringLiteral("\r\n")), QStringConverter::Utf8, true)},
        {"UTF-8 without BOM, LF", Joined(QStringLiteral("\n")).toUtf8()},
        {"UTF-16LE with BOM, CR",
         Encoded(Joined(QStringLiteral("\r")), QStringConverter::Utf16LE, true)},
        {"UTF-16BE with BOM, CR LF",
         Encoded(Joined(QStringLiteral("\r\n")), QStringConverter::Utf16BE, true)},
        {"8-bit, LF", Joined(QStringLiteral("\n")).toLatin1()},
        {"no line break after the last line", Joined(QStringLiteral("\n")).chopped(1).toUtf8()},
    };
    for (const auto& c : cases) {
        // The 8-bit case has no byte order mark and is not valid UTF-8, so 'Café Über' only comes
        // out right if decoding reads it as 8-bit text.
        const ReportReading r = ReadReportText(DecodeReportText(c.bytes));
        // ASSERT stops at the first case that reads short, since the field checks after it would
        // compare empty values.
        ASSERT_TRUE(r.Complete()) << c.name;
        EXPECT_EQ(r.Options.AppName, QStringLiteral("Café Über")) << c.name;
        // Everything after the first colon, unchanged: later colons and blanks stay.
        EXPECT_EQ(r.Options.InstallPath, QStringLiteral("/opt/Café:x")) << c.name;
        EXPECT_EQ(r.Options.AppDataPath, QStringLiteral(" /data ")) << c.name;
        EXPECT_TRUE(r.Options.CreateStartMenu) << c.name;
        EXPECT_TRUE(r.Options.CreateDesktop) << c.name;
        EXPECT_EQ(r.Options.ExeLocation, QStringLiteral("/opt/Café:x/app")) << c.name;
    }
}

TEST(InstallReportTest, BooleansAreExactAndShortReportsStopAtTheMissingLine) {
    const struct {
        const char* value;
        bool expected;
    } booleans[] = {{"true", true},  {"1", true},  {"-1", true},     {"True", false},
                    {"TRUE", false}, {"0", false}, {" true", false}, {"", false}};
    for (const auto& b : booleans) {
        const QString text =
            QStringLiteral("\n\nA:x\nB:/y\nC:/z\nD:%1\nE:%1\nF:f\n").arg(QLatin1String(b.value));
        const ReportReading r = ReadReportText(text);
        EXPECT_EQ(r.Options.CreateStartMenu, b.expected) << b.value;
        EXPECT_EQ(r.Options.CreateDesktop, b.expected) << b.value;
    }
    // Without a colon the whole line is the value, and a lone colon gives an empty value.
    EXPECT_EQ(ReportValue(QStringLiteral("no colon")), QStringLiteral("no colon"));
    EXPECT_EQ(ReportValue(QStringLiteral(":")), QString());

    // Five lines: AppName and InstallPath read, the rest empty.
    const ReportReading shortOne = ReadReportText(QStringLiteral("1\n2\nA:name\nB:/p\nC:/d"));
    EXPECT_FALSE(shortOne.Complete());
    // Five lines minus the two skipped ones leave three values read.
    EXPECT_EQ(shortOne.ValuesRead, 3);
    EXPECT_EQ(shortOne.Options.AppDataPath, QStringLiteral("/d"));
    EXPECT_FALSE(shortOne.Options.CreateStartMenu);
    EXPECT_TRUE(shortOne.Options.ExeLocation.isEmpty());
    // An empty eighth line is a line.
    EXPECT_TRUE(ReadReportText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n\n")).Complete());
    // Seven lines with a final break have no eighth line, so ExeLocation is missing and the report
    // is incomplete.
    EXPECT_FALSE(ReadReportText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n")).Complete());
}

TEST(InstallReportTest, FindsTheReportByItsNameOrTheLastNameHoldingIt) {
    QTemporaryDir dir;
    // An empty folder gives an empty path.
    EXPECT_TRUE(FindInstallReport(dir.path()).isEmpty());
    WriteFile(dir.filePath(QStringLiteral("installreport.xml"))); // letter case counts
    EXPECT_TRUE(FindInstallReport(dir.path()).isEmpty());
    // With no exact name present, the last name holding InstallReport is taken: 'Old …' wins over
    // 'A …', and the 'Z …' folder is passed over because it is not a file.
    WriteFile(dir.filePath(QStringLiteral("A InstallReport.bak")));
    WriteFile(dir.filePath(QStringLiteral("Old InstallReport.txt")));
    QDir().mkpath(dir.filePath(QStringLiteral("Z InstallReport folder"))); // not a file
    EXPECT_EQ(FindInstallReport(dir.path()), dir.filePath(QStringLiteral("Old InstallReport.txt")));
    // The exact name wins over any other match as soon as it exists.
    WriteFile(dir.filePath(QStringLiteral("InstallReport.xml")));
    EXPECT_EQ(FindInstallReport(dir.path()), dir.filePath(QStringLiteral("InstallReport.xml")));
}
