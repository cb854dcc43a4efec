// tabrino-cli print: PDF pages of a document, read back with poppler's tools, and its exit
// statuses, run with no display at all.
#include "CliProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using tabrino::test::Cli;
using Result = tabrino::test::CliResult;

// tabrino-cli print without a display or a chosen platform, as from a cron job.
Result Print(const QString& dir, QStringList args) {
    // Copies the helper in CliProcess.h, with one difference: the display variables are taken out
    // of the inherited environment.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these three variables the CLI has no display to connect to and no platform chosen,
    // so printing must work headless. The rest of the environment is inherited unchanged.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir);
    args.prepend(QStringLiteral("print"));
    p.start(QStringLiteral(TABRINO_CLI_PATH), args);
    p.waitForFinished(60000);
    // A crash turns the status into -1, so it cannot be mistaken for an exit code the test
    // expects.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Runs one of poppler's tools found on the PATH and keeps only its standard output. The result is
// empty if the tool is missing or prints nothing.
QString Tool(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the "Pages: N" line of pdfinfo. It gives 0 when there is no match, for example when the
// PDF was never written.
int PageCount(const QString& pdf) {
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(Tool(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Compares the width and height of pdfinfo's "Page size: W x H" line. It is false when the line is
// absent.
bool Landscape(const QString& pdf) {
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
                       .match(Tool(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble();
}

// Extracts one page, because -f and -l both get the same number. -layout keeps a line's cells on
// one text line, and "-" sends the text to standard output.
QString PageText(const QString& pdf, int page) {
    const QString n = QString::number(page);
    return Tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), n,
                                              QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
}

class CliPrint : public ::testing::Test {
protected:
    void SetUp() override {
        // Lines 10 and 57 marked; every line of the first ten pages numbered in column 1.
        QStringList args{QStringLiteral("run"), doc};
        for (int line = 0; line < 70; ++line)
            args << QStringLiteral("-c") << QStringLiteral("setcell 1 %1 n%1").arg(line);
        args << QStringLiteral("-c") << QStringLiteral("setcell 0 10 FirstOfRange")
             << QStringLiteral("-c") << QStringLiteral("setcell 0 57 LastShown")
             << QStringLiteral("--save") << doc;
        ASSERT_EQ(Cli(args, dir.path()).Status, 0);
    }
    // Lists only plain files; each failure case compares this list before and after, to prove that
    // nothing was added or removed.
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files); }

    // dir must be declared before doc: members are initialised in declaration order, and doc's
    // initialiser calls dir.filePath.
    QTemporaryDir dir;
    QString doc = dir.filePath(QStringLiteral("report.tabrino"));
};

TEST_F(CliPrint, WritesThePagesOfARange) {
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const Result r = Print(dir.path(), {doc, pdf, QStringLiteral("--range"), QStringLiteral("10-50"),
                                        QStringLiteral("--lines-per-page"), QStringLiteral("12")});
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    EXPECT_EQ(PageCount(pdf), 4);
    EXPECT_TRUE(Landscape(pdf));
    const QString first = PageText(pdf, 1), last = PageText(pdf, 4);
    EXPECT_TRUE(first.contains(QStringLiteral("FirstOfRange")));
    EXPECT_TRUE(first.contains(QStringLiteral("n21")));
    EXPECT_FALSE(first.contains(QStringLiteral("n22")));
    EXPECT_TRUE(last.contains(QStringLiteral("n46")));
    EXPECT_TRUE(last.contains(QStringLiteral("LastShown"))); // line 57, past the range's end
    EXPECT_FALSE(last.contains(QStringLiteral("n58")));
    EXPECT_TRUE(last.contains(QStringLiteral("Document: ") + doc));
}

TEST_F(CliPrint, DefaultsArePortraitOptionsAndTheDocumentsPage) {
    const QString pdf = dir.filePath(QStringLiteral("portrait.pdf"));
    // With no range and no line count given, the page follows the document's own view. --grayscale
    // and --no-top-box are accepted without changing the page count.
    const Result r = Print(dir.path(), {doc, pdf, QStringLiteral("--portrait"),
                                        QStringLiteral("--grayscale"), QStringLiteral("--no-top-box")});
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    // A new document shows 12 lines: one page of lines 0 to 11.
    EXPECT_EQ(PageCount(pdf), 1);
    EXPECT_FALSE(Landscape(pdf));
    const QString text = PageText(pdf, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("n0")));
    EXPECT_TRUE(text.contains(QStringLiteral("n11")));
    EXPECT_FALSE(text.contains(QStringLiteral("n12")));
}

TEST_F(CliPrint, FailuresLeaveNothingBehind) {
    // The earlier file lets the last case check that a refused print over an existing PDF leaves
    // its content alone.
    const QString kept = dir.filePath(QStringLiteral("kept.pdf"));
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    const QStringList before = Files();
    const QString out = dir.filePath(QStringLiteral("new.pdf"));
    struct Case {
        const char* Why;
        QStringList Args;
        int Status;
    };
    const QString r = QStringLiteral("--range"), l = QStringLiteral("--lines-per-page");
    // Status 2 marks arguments refused before any work: a missing or non-PDF output, an empty or
    // unreadable range, zero lines a page, two orientations, or an unknown option. Status 1 marks
    // a missing document or an output folder that cannot be used. A lone "9" counts as an
    // unreadable range.
    const Case cases[] = {
        {"no output", {doc}, 2},
        {"not a PDF", {doc, dir.filePath(QStringLiteral("out.txt"))}, 2},
        {"empty range", {doc, out, r, QStringLiteral("5 - 5")}, 2},
        {"unreadable range", {doc, out, r, QStringLiteral("five-9")}, 2},
        {"no lines a page", {doc, out, l, QStringLiteral("0")}, 2},
        {"both orientations", {doc, out, QStringLiteral("--portrait"), QStringLiteral("--landscape")}, 2},
        {"unknown option", {doc, out, QStringLiteral("--colour")}, 2},
        {"missing document", {dir.filePath(QStringLiteral("none.tabrino")), out}, 1},
        {"folder that is a file", {doc, doc + QStringLiteral("/out.pdf")}, 1},
        {"missing folder", {doc, dir.filePath(QStringLiteral("no/out.pdf"))}, 1},
        {"over the earlier file, unreadable range", {doc, kept, r, QStringLiteral("9")}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        const Result result = Print(dir.path(), c.Args);
        EXPECT_EQ(result.Status, c.Status) << result.Err.toStdString();
        EXPECT_FALSE(result.Err.isEmpty());
        // The same file list after every case means no partial or temporary file was left, and
        // kept.pdf was not removed.
        EXPECT_EQ(Files(), before);
    }
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The earlier file's bytes survived the refused print that targeted it.
    EXPECT_EQ(f.readAll(), QByteArray("earlier"));
}

} // namespace
