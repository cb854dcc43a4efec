// tabrino-cli's contract with scripts: output, exit status, questions on standard error.
#include "CliProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>

namespace {

using tabrino::test::Cli;
using Result = tabrino::test::CliResult;

// Path of a golden document in the TABRINO_TEST_DATA folder.
QString Golden(const char* name) {
    return QStringLiteral(TABRINO_TEST_DATA "/") + QString::fromUtf8(name);
}

// An empty array stands for a file that cannot be opened.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Cli, VersionHelpAndUsageErrors) {
    // The version line must match exactly, newline included, since scripts may parse it.
    EXPECT_EQ(Cli({QStringLiteral("--version")}).Out,
              QStringLiteral("Tabrino Database Manager 0.42.0\n"));
    const Result help = Cli({QStringLiteral("--help")});
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.contains(QStringLiteral("run DOC [-c COMMAND]... [--save OUT]")));
    EXPECT_TRUE(help.Out.contains(QStringLiteral("-c help lists the console's commands")));
    // Each of these argument lists is a usage error: no command, an unknown command, info without
    // a document or with two, an unknown option, -c outside `run`, -c without its value, and an
    // .ods output. Each must give status 2, print nothing on standard output and explain itself on
    // standard error.
    const QList<QStringList> usage = {
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("info")},
        {QStringLiteral("info"), QStringLiteral("a.tabrino"), QStringLiteral("b.tabrino")},
        {QStringLiteral("info"), QStringLiteral("a.tabrino"), QStringLiteral("--bogus")},
        {QStringLiteral("info"), QStringLiteral("a.tabrino"), QStringLiteral("-c"),
         QStringLiteral("x")},
        {QStringLiteral("run"), QStringLiteral("a.tabrino"), QStringLiteral("-c")},
        {QStringLiteral("convert"), QStringLiteral("a.tabrino"), QStringLiteral("b.ods")},
    };
    for (const QStringList& args : usage) {
        const Result r = Cli(args);
        EXPECT_EQ(r.Status, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.Out.isEmpty());
        EXPECT_FALSE(r.Err.isEmpty());
    }
}

TEST(Cli, Info) {
    const Result plain = Cli({QStringLiteral("info"), Golden("plain.tabrino")});
    EXPECT_EQ(plain.Status, 0);
    // Every field is a "key: value" line in a fixed order. The plain golden file declares 4 lines
    // but shows 2 of them.
    EXPECT_EQ(plain.Out, QStringLiteral("path: ") + Golden("plain.tabrino") +
                             QStringLiteral("\ncolumns: 3\nlines: 4\nvisible columns: 3\n"
                                            "visible lines: 2\nencrypted: false\n"));
    EXPECT_TRUE(plain.Err.isEmpty());

    const QStringList encrypted = {QStringLiteral("info"), Golden("encrypted.tabrino")};
    const Result right =
        Cli(encrypted + QStringList{QStringLiteral("--password"), QStringLiteral("secret")});
    EXPECT_EQ(right.Status, 0);
    EXPECT_TRUE(right.Out.endsWith(QStringLiteral("encrypted: true\n")));
    // The password question is echoed on standard error, and --password answers it, so standard
    // output keeps only the info lines.
    EXPECT_TRUE(right.Err.startsWith(
        QStringLiteral("Enter Database Password: Please enter the database password\n")));

    // Even with --yes, the wrong-password notice is answered Cancel and the command fails with
    // status 1. An encrypted document without any password fails the same way.
    const Result wrong =
        Cli(encrypted + QStringList{QStringLiteral("--password"), QStringLiteral("guess"),
                                    QStringLiteral("--yes")});
    EXPECT_EQ(wrong.Status, 1);
    EXPECT_TRUE(wrong.Out.isEmpty());
    EXPECT_TRUE(wrong.Err.contains(QStringLiteral(
        "Incorrect Password: The password you entered is incorrect\n  answered: Cancel\n")));
    EXPECT_EQ(Cli(encrypted).Status, 1);

    const Result missing = Cli({QStringLiteral("info"), QStringLiteral("/no/such.tabrino")});
    EXPECT_EQ(missing.Status, 1);
    // The message of a missing document starts standard error, with its code E04.
    EXPECT_TRUE(missing.Err.startsWith(QStringLiteral("Not Found: File not found. E04\n")));
}

TEST(Cli, RunPrintsResultsAsTheConsoleShowsThem) {
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("new.tabrino"));
    const QString saved = dir.filePath(QStringLiteral("saved.tabrino"));
    // The commands run in order against a document that does not exist yet. Each prints what the
    // console would show.
    const Result r = Cli({QStringLiteral("run"),    doc,
                          QStringLiteral("-c"),     QStringLiteral("setcell 2 5 abc"),
                          QStringLiteral("-c"),     QStringLiteral("getcell 2 5"),
                          QStringLiteral("-c"),     QStringLiteral("echo a"),
                          QStringLiteral("-c"),     QStringLiteral("color 0 128 255"),
                          QStringLiteral("-c"),     QString(),
                          QStringLiteral("-c"),     QStringLiteral("cls"),
                          QStringLiteral("-c"),     QStringLiteral("wow"),
                          QStringLiteral("-c"),     QStringLiteral("output_history"),
                          QStringLiteral("--save"), saved});
    EXPECT_EQ(r.Status, 0) << r.Err.toStdString();
    // The empty command is left out of the history, which numbers the seven others 0 to 6. That
    // puts cls at 4.
    EXPECT_EQ(r.Out,
              QStringLiteral("Command executed successfully!\n[2, 5] = \"abc\"\na\n"
                             "Color Applied Successfully!\nWOW INDEED\nNEWLINEHERE\n\nSo Cool!\n"
                             "Terminal History\n") +
                  QString(50, u'=') +
                  QStringLiteral("\n0. setcell 2 5 abc\n1. getcell 2 5\n2. echo a\n"
                                 "3. color 0 128 255\n4. cls\n5. wow\n6. output_history\n"));
    // The document named after `run` is only the starting point. Saving to another path never
    // creates it.
    EXPECT_FALSE(QFile::exists(doc)); // created by the first save only
    // In a new run, undo does not take back the setcell saved by the earlier run, so the cell
    // still reads "abc" afterwards.
    const Result back =
        Cli({QStringLiteral("run"), saved, QStringLiteral("-c"), QStringLiteral("getcell 2 5"),
             QStringLiteral("-c"), QStringLiteral("undo"), QStringLiteral("-c"),
             QStringLiteral("getcell 2 5")});
    EXPECT_EQ(
        back.Out,
        QStringLiteral("[2, 5] = \"abc\"\nCommand executed successfully!\n[2, 5] = \"abc\"\n"));

    // A failing command ends the run before the save.
    const Result failed =
        Cli({QStringLiteral("run"), saved, QStringLiteral("-c"), QStringLiteral("echo before"),
             QStringLiteral("-c"), QStringLiteral("setcell x 1 v"), QStringLiteral("-c"),
             QStringLiteral("echo after"), QStringLiteral("--save"), doc});
    // The bad column "x" fails the second command. The third command never runs, and the save is
    // skipped, so doc is still missing.
    EXPECT_EQ(failed.Status, 1);
    EXPECT_EQ(failed.Out, QStringLiteral("before\n"));
    EXPECT_TRUE(failed.Err.contains(QStringLiteral("EXCEPTION OCCURED! COMMAND FAILED. E5")));
    EXPECT_FALSE(QFile::exists(doc));
}

// Every refusal must stop the run after "before", be reported as tabrino-cli: "COMMAND": followed
// by the reason, and prevent the save. Command words are case-sensitive. A new document has 8
// columns, so column 8 is already outside it. Texts containing either reserved separator are
// rejected.
TEST(Cli, RefusedCommandsFailTheRunAndSaveNothing) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.tabrino"));
    const struct {
        const char* command;
        const char* refusal;
    } cases[] = {
        {"Echo hello", "Invalid Command!"}, // a command word with capitals
        {"frobnicate", "Invalid Command!"},
        {"setcell 8 0 x", "Cell [8, 0] lies outside the document (8 columns, 1728 lines)!"},
        {"getcell 0 -1", "Cell [0, -1] lies outside the document"},
        {"setcell 0 0 a\u2800|\u2800b", "reserved separator"},
        {"fill 0 0 1 1 a<|=b", "reserved separator"},
        {"set_scroll 5000", "Scroll position 5000 lies outside 0 to "},
    };
    for (const auto& c : cases) {
        const Result r =
            Cli({QStringLiteral("run"), dir.filePath(QStringLiteral("new.tabrino")),
                 QStringLiteral("-c"), QStringLiteral("echo before"), QStringLiteral("-c"),
                 QString::fromUtf8(c.command), QStringLiteral("-c"), QStringLiteral("echo after"),
                 QStringLiteral("--save"), out});
        EXPECT_EQ(r.Status, 1) << c.command;
        EXPECT_EQ(r.Out, QStringLiteral("before\n")) << c.command;
        const QString prefix =
            QStringLiteral("tabrino-cli: \"%1\": ").arg(QString::fromUtf8(c.command));
        EXPECT_TRUE(r.Err.startsWith(prefix) && r.Err.contains(QString::fromUtf8(c.refusal)))
            << r.Err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.command;
    }
}

TEST(Cli, AFailedWriteKeepsItsMessageAndAddsTheSystemsReason) {
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("new.tabrino"));
    const QStringList run = {QStringLiteral("run"), doc, QStringLiteral("-c"),
                             QStringLiteral("setcell 0 0 a"), QStringLiteral("--save")};
    // Runs in the child before the program starts. RLIMIT_FSIZE of 8192 makes any write past 8 KiB
    // fail with "File too large". SIGXFSZ is ignored because its default action would kill the
    // process, giving status -1 instead of the error message.
    const auto smallFiles = [] {
        // The system refuses to let a file grow past 8 KiB ("File too large").
        const rlimit limit{8192, 8192};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN);
    };
    const struct {
        QString target;
        std::function<void()> setup;
        const char* reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing/out.tabrino")), {}, "No such file or directory"},
        {dir.filePath(QStringLiteral("big.tabrino")), smallFiles, "File too large"},
    };
    for (const auto& c : cases) {
        // Both targets are absolute paths, so the working directory does not matter here.
        const Result r = Cli(run + QStringList{c.target}, QDir::tempPath(), c.setup);
        EXPECT_EQ(r.Status, 1);
        // The workspace message E03 comes first, then the system's reason, and finally a line
        // naming the target.
        EXPECT_TRUE(r.Err.contains(QStringLiteral(": Could not write to workspace. Acess Denied "
                                                  "E03\n%1\ntabrino-cli: could not write %2\n")
                                       .arg(QString::fromUtf8(c.reason), c.target)))
            << r.Err.toStdString();
        EXPECT_FALSE(QFile::exists(c.target));
    }
    // The folder is empty after both cases, so the save leaves neither the target nor a temporary
    // file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()); // no temporary file left
}

TEST(Cli, QuestionsAreAnsweredNoUnlessYes) {
    QTemporaryDir dir;
    QByteArray bytes = Bytes(Golden("plain.tabrino"));
    // Lowering the engine version in the header makes loading ask whether to open an outdated
    // document.
    bytes.replace("Doc-Engine: 1.0", "Doc-Engine: 0.9");
    const QString old = dir.filePath(QStringLiteral("old.tabrino"));
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // Without --yes the question is answered No, and the run fails before any command.
    const Result no =
        Cli({QStringLiteral("run"), old, QStringLiteral("-c"), QStringLiteral("getcell 0 0")});
    EXPECT_EQ(no.Status, 1);
    EXPECT_TRUE(
        no.Err.startsWith(QStringLiteral("Version different: The document format is outdated. Try "
                                         "loading it anyways?\n  answered: No\n")));
    const Result yes = Cli({QStringLiteral("run"), old, QStringLiteral("--yes"),
                            QStringLiteral("-c"), QStringLiteral("getcell 0 0")});
    EXPECT_EQ(yes.Status, 0);
    EXPECT_EQ(yes.Out, QStringLiteral("[0, 0] = \"Ann\"\n"));
    EXPECT_TRUE(yes.Err.contains(QStringLiteral("  answered: Yes\n")));
}

// Converting a tabrino document to the same format must reproduce the golden bytes exactly. The
// extra --password is accepted for the plain file too.
TEST(Cli, ConvertRewritesTheDocument) {
    QTemporaryDir dir;
    for (const char* name : {"plain.tabrino", "encrypted.tabrino"}) {
        const QString out = dir.filePath(QString::fromUtf8(name));
        const Result r = Cli({QStringLiteral("convert"), Golden(name), out,
                              QStringLiteral("--password"), QStringLiteral("secret")});
        EXPECT_EQ(r.Status, 0) << name;
        EXPECT_EQ(Bytes(out), Bytes(Golden(name))) << name;
    }
    EXPECT_EQ(Cli({QStringLiteral("convert"), Golden("plain.tabrino"),
                   QStringLiteral("/no/such/dir/x.tabrino")})
                  .Status,
              1);
    EXPECT_EQ(Cli({QStringLiteral("convert"), QStringLiteral("/no/such.tabrino"),
                   dir.filePath(QStringLiteral("y.tabrino"))})
                  .Status,
              1);
}

TEST(Cli, ConvertSalvagesADocumentShortOfLines) {
    // The header declares 4 lines; the file holds 2: the message goes to standard error, the
    // lines read are written, and the command succeeds.
    QTemporaryDir dir;
    QByteArray bytes = Bytes(Golden("plain.tabrino"));
    const QByteArray start = "[DOCUMENT-START]\r\n";
    // first is the offset just past the DOCUMENT-START marker line.
    const qsizetype first = bytes.indexOf(start) + start.size();
    // The inner search finds the end of the first grid line, and +2 moves to the start of the
    // second. The outer search and +2 then give the offset just past the second line. left(third)
    // thus keeps the header and two of the four declared lines.
    const qsizetype third = bytes.indexOf("\r\n", bytes.indexOf("\r\n", first) + 2) + 2;
    const QString in = dir.filePath(QStringLiteral("short.tabrino"));
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.left(third));
    f.close();

    const QString out = dir.filePath(QStringLiteral("out.tabrino"));
    const Result r = Cli({QStringLiteral("convert"), in, out});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Err, QStringLiteral("Message: Database header didnt match data! Loading "
                                    "Stopped. E6\n"));
    // The two lines read come out as they were; the lines that were missing are empty.
    const QByteArray written = Bytes(out);
    // The header and the two lines that were read come out byte for byte as they were in the
    // input.
    EXPECT_EQ(written.left(third), bytes.left(third));
    // The shortened file still opens for info with status 0.
    EXPECT_EQ(Cli({QStringLiteral("info"), in}).Status, 0);
}

TEST(Cli, APartlyReadDocumentIsSavedOverItsFileOnlyWithYes) {
    // A cell of the second grid line cannot be parsed: the lines after it were never read.
    QTemporaryDir dir;
    QByteArray bytes = Bytes(Golden("plain.tabrino"));
    const QByteArray start = "[DOCUMENT-START]\r\n";
    // second is the offset where the second grid line starts. Inserting a token there puts an
    // unparseable cell at its head.
    const qsizetype second = bytes.indexOf("\r\n", bytes.indexOf(start) + start.size()) + 2;
    bytes.insert(second, "{$STR-ITM:FonAlg\"?\"}");
    const QString doc = dir.filePath(QStringLiteral("damaged.tabrino"));
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const QStringList edit = {QStringLiteral("run"), doc, QStringLiteral("-c"),
                              QStringLiteral("setcell 0 0 x"), QStringLiteral("--save")};

    // Saving over the same file is refused without --yes because the document was read only in
    // part. The file keeps its bytes.
    const Result refused = Cli(edit + QStringList{doc});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_TRUE(refused.Err.contains(QStringLiteral("was not read completely"))) << refused.Err.toStdString();
    EXPECT_EQ(Bytes(doc), bytes);

    const QString other = dir.filePath(QStringLiteral("other.tabrino"));
    EXPECT_EQ(Cli(edit + QStringList{other}).Status, 0);
    // The copy holds "x" in cell 0 0, followed by the same separator the refused-command test
    // rejects in cell texts.
    EXPECT_TRUE(Bytes(other).contains("\r\nx\xE2\xA0\x80|"));
    EXPECT_EQ(Bytes(doc), bytes);

    // With --yes the partly read document replaces its own file.
    EXPECT_EQ(Cli(edit + QStringList{doc, QStringLiteral("--yes")}).Status, 0);
    EXPECT_NE(Bytes(doc), bytes);
}

} // namespace
