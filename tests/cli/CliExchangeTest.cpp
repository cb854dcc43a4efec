// tabrino-cli convert between documents, workbooks and delimited text, and sheets.
#include "CliProcess.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using tabrino::test::Cli;
using Result = tabrino::test::CliResult;

// Builds the path of a workbook in the exchange test data folder, which sits two levels above
// TABRINO_TEST_DATA; the name is appended as UTF-8.
QString Workbook(const char* name) {
    return QStringLiteral(TABRINO_TEST_DATA "/../../exchange/data/") + QString::fromUtf8(name);
}

// Returns an empty array when the file cannot be opened, so a file the command never wrote
// compares unequal to any non-empty expected content.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// If the open fails, the fatal assertion fails the test and leaves this helper at once, so nothing
// is written.
void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each test gets its own temporary directory, removed with the fixture. Run starts the CLI with
// that directory as its working directory, so relative names such as "in.csv" land in it. File
// gives the absolute path that the test reads back.
class CliExchange : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    QString File(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
    Result Run(const QStringList& args) const { return Cli(args, Dir.path()); }
};

TEST_F(CliExchange, ConvertsEveryWayAndBack) {
    // The input has a quoted field with a doubled quote and an embedded line break, non-ASCII
    // names, and a text that looks like a formula.
    const QByteArray csv = "id,name,note\r\n1,Müller,\"say \"\"hi\"\", then\nleave\"\r\n"
                           "2,東京,=eq(2+3)\r\n";
    Write(File("in.csv"), csv);
    // Six names give five conversions, each from one name to the next: csv → xlsx → tabrino → tsv
    // → xlsx → csv.
    const QStringList chain = QStringLiteral("in.csv a.xlsx b.tabrino c.tsv d.xlsx e.csv").split(u' ');
    // Stopping at i + 1 < size keeps chain[i + 1] in range.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
        const Result r = Run({QStringLiteral("convert"), chain[i], chain[i + 1]});
        EXPECT_EQ(r.Status, 0) << chain[i].toStdString() << " -> " << chain[i + 1].toStdString()
                               << ": " << r.Err.toStdString();
    }
    // The document file turns the line break into a blank; the code became its value at the
    // first export.
    EXPECT_EQ(Bytes(File("e.csv")), QByteArray("id,name,note\r\n1,Müller,\"say \"\"hi\"\", then leave\"\r\n"
                                               "2,東京,5\r\n"));
    // A direct csv-to-csv conversion keeps the embedded line break, so the blank seen in e.csv
    // comes from the document step. The formula-like text still comes out as 5.
    EXPECT_EQ(Run({QStringLiteral("convert"), QStringLiteral("in.csv"), QStringLiteral("f.csv")}).Status, 0);
    EXPECT_EQ(Bytes(File("f.csv")),
              QByteArray("id,name,note\r\n1,Müller,\"say \"\"hi\"\", then\nleave\"\r\n2,東京,5\r\n"));
}

// Going through a document, a plain export writes the computed value 5, while --true-values writes
// the stored text unchanged.
TEST_F(CliExchange, TrueValuesWriteTheStoredTexts) {
    Write(File("in.tsv"), "=eq(2+3)\tplain\n");
    ASSERT_EQ(Run({QStringLiteral("convert"), QStringLiteral("in.tsv"), QStringLiteral("doc.tabrino")}).Status, 0);
    ASSERT_EQ(Run({QStringLiteral("convert"), QStringLiteral("doc.tabrino"), QStringLiteral("v.csv")}).Status, 0);
    ASSERT_EQ(Run({QStringLiteral("convert"), QStringLiteral("doc.tabrino"), QStringLiteral("t.csv"),
                   QStringLiteral("--true-values")}).Status, 0);
    EXPECT_EQ(Bytes(File("v.csv")), QByteArray("5,plain\r\n"));
    EXPECT_EQ(Bytes(File("t.csv")), QByteArray("=eq(2+3),plain\r\n"));
}

TEST_F(CliExchange, SheetsAndTheSheetChoice) {
    // `sheets` prints the workbook's sheet names, one per line, in workbook order.
    const Result sheets = Run({QStringLiteral("sheets"), Workbook("libreoffice_styles.xlsx")});
    EXPECT_EQ(sheets.Status, 0);
    EXPECT_EQ(sheets.Out, QStringLiteral("Colours\nSecond\nEmpty\n"));

    // A workbook with several sheets and no --sheet is refused with status 1. The message lists
    // the names separated by commas, and no output file is created.
    const Result several = Run({QStringLiteral("convert"), Workbook("libreoffice_styles.xlsx"), QStringLiteral("x.csv")});
    EXPECT_EQ(several.Status, 1);
    EXPECT_TRUE(several.Err.contains(QStringLiteral("Colours, Second, Empty"))) << several.Err.toStdString();
    EXPECT_FALSE(QFile::exists(File("x.csv")));

    const Result chosen = Run({QStringLiteral("convert"), Workbook("libreoffice_styles.xlsx"), QStringLiteral("x.csv"),
                               QStringLiteral("--sheet"), QStringLiteral("Second")});
    EXPECT_EQ(chosen.Status, 0) << chosen.Err.toStdString();
    EXPECT_EQ(Bytes(File("x.csv")), QByteArray("second sheet\r\n"));

    EXPECT_EQ(Run({QStringLiteral("convert"), Workbook("libreoffice_styles.xlsx"), QStringLiteral("x.csv"),
                   QStringLiteral("--sheet"), QStringLiteral("Missing")}).Status, 1);
}

// Status 1 covers inputs that cannot be read: a truncated zip, a non-zip file, a missing csv, and
// a workbook without a worksheet. Status 2 covers usage errors: the .ods output, --sheet given
// with a csv input, and `sheets` without a file. Every case must explain itself on standard error.
TEST_F(CliExchange, FailuresAndUsageErrors) {
    const struct {
        QStringList Args;
        int Status;
    } cases[] = {
        {{QStringLiteral("convert"), Workbook("truncated.xlsx"), QStringLiteral("x.csv")}, 1},
        {{QStringLiteral("convert"), Workbook("not_a_zip.xlsx"), QStringLiteral("x.csv")}, 1},
        {{QStringLiteral("convert"), QStringLiteral("missing.csv"), QStringLiteral("x.xlsx")}, 1},
        {{QStringLiteral("sheets"), Workbook("no_worksheet.xlsx")}, 1},
        {{QStringLiteral("convert"), QStringLiteral("a.csv"), QStringLiteral("b.ods")}, 2},
        {{QStringLiteral("convert"), QStringLiteral("a.csv"), QStringLiteral("b.xlsx"), QStringLiteral("--sheet"),
          QStringLiteral("S")}, 2},
        {{QStringLiteral("sheets")}, 2},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.Args);
        EXPECT_EQ(r.Status, c.Status) << c.Args.join(u' ').toStdString();
        EXPECT_FALSE(r.Err.isEmpty());
    }
    // Several cases target x.csv; none of them may leave it behind.
    EXPECT_FALSE(QFile::exists(File("x.csv")));
}

} // namespace
