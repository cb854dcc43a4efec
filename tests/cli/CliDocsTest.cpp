// The manual page and bash completion that tabrino-cli writes from its --help text: the
// completion offers what the help names and the parser accepts, the page is clean groff.
#include "CliProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using tabrino::test::Cli;

bool WriteFile(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

// What the completion answers when the command line is `words` and the last word is being
// typed, sorted; run by bash in `dir`.
QStringList Complete(const QString& script, const QStringList& words, const QString& dir) {
    QProcess bash;
    bash.setWorkingDirectory(dir);
    bash.start(QStringLiteral("bash"),
               QStringList{QStringLiteral("-c"),
                           QStringLiteral("source \"$1\"; shift; COMP_WORDS=(\"$@\"); "
                                          "COMP_CWORD=$(($# - 1)); _tabrino_cli; "
                                          "printf '%s\\n' \"${COMPREPLY[@]}\""),
                           QStringLiteral("bash"), script} +
                   words);
    bash.waitForFinished(30000);
    QStringList out = QString::fromUtf8(bash.readAllStandardOutput())
                          .split(u'\n', Qt::SkipEmptyParts);
    out.sort();
    return out;
}

class CliDocs : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
            GTEST_SKIP() << "no bash";
        ASSERT_TRUE(dir.isValid());
        const auto completion = Cli({QStringLiteral("--completion"), QStringLiteral("bash")});
        ASSERT_EQ(completion.Status, 0) << completion.Err.toStdString();
        script = dir.filePath(QStringLiteral("tabrino-cli.bash"));
        ASSERT_TRUE(WriteFile(script, completion.Out));
        // The files that file-name completion should offer.
        work = dir.filePath(QStringLiteral("work"));
        ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/sub")));
        ASSERT_TRUE(WriteFile(work + QStringLiteral("/a.csv"), QStringLiteral("x\n")));
        ASSERT_TRUE(WriteFile(work + QStringLiteral("/b.tabrino"), QString()));
    }

    QStringList Complete(const QStringList& words) const {
        return ::Complete(script, QStringList{QStringLiteral("tabrino-cli")} + words, work);
    }

    QTemporaryDir dir;
    QString script;
    QString work;
};

QStringList Strings(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* text : texts) out.append(QString::fromUtf8(text));
    return out;
}

TEST_F(CliDocs, CompletionOffersCommandsOptionsAndFilesInTheirPlaces) {
    const QStringList files = Strings({"a.csv", "b.tabrino", "sub"});
    const QStringList none;
    struct Case {
        QStringList Words;
        QStringList Expected;
    };
    const QList<Case> cases = {
        {Strings({""}), Strings({"--help", "--version", "convert", "info", "new", "print", "protect",
                                 "run", "search", "sheets", "sort", "stats"})},
        {Strings({"s"}), Strings({"search", "sheets", "sort", "stats"})},
        {Strings({"print", "b.tabrino", "x.pdf", "--"}),
         Strings({"--grayscale", "--landscape", "--lines-per-page", "--no-top-box", "--password",
                  "--portrait", "--range", "--yes"})},
        {Strings({"convert", "a.csv", "b.tabrino", "--"}),
         Strings({"--password", "--sheet", "--true-values", "--yes"})},
        {Strings({"sort", "b.tabrino", "-"}),
         Strings({"--column", "--numbers", "--password", "--save", "--whole", "--yes"})},
        {Strings({"run", "b.tabrino", "-"}), Strings({"--password", "--save", "--yes", "-c"})},
        // Operands and option values that name files complete as file names.
        {Strings({"run", ""}), files},
        {Strings({"sheets", ""}), files},
        {Strings({"run", "b.tabrino", "--save", ""}), files},
        {Strings({"convert", "a.csv", ""}), files},
        {Strings({"run", "b.tabrino", "--save", "b"}), Strings({"b.tabrino"})},
        // Free-text values and operands have nothing to offer.
        {Strings({"run", "b.tabrino", "-c", ""}), none},
        {Strings({"sort", "b.tabrino", "--column", ""}), none},
        {Strings({"search", "b.tabrino", ""}), none},
        // With every operand given (an option's value not counted), the options follow.
        {Strings({"search", "b.tabrino", "rent", ""}), Strings({"--password", "--yes"})},
        {Strings({"sort", "--column", "2", "b.tabrino", ""}),
         Strings({"--column", "--numbers", "--password", "--save", "--whole", "--yes"})},
        // A command without operands takes no options; an unknown command gets nothing.
        {Strings({"new", "-"}), none},
        {Strings({"frobnicate", ""}), none},
    };
    for (const Case& c : cases) {
        QStringList expected = c.Expected;
        expected.sort();
        EXPECT_EQ(Complete(c.Words), expected) << c.Words.join(u' ').toStdString();
    }
}

TEST_F(CliDocs, EveryOptionTheCompletionOffersIsOneTheParserAccepts) {
    const QStringList commands = Complete({QString()}).filter(QRegularExpression(QStringLiteral("^[a-z]")));
    ASSERT_GE(commands.size(), 8);
    int checked = 0;
    for (const QString& command : commands) {
        for (const QString& option : Complete({command, QStringLiteral("-")})) {
            // Missing documents and a spare value make the run fail, but never as an unknown
            // option.
            const auto r = Cli({command, QStringLiteral("missing-1.tabrino"),
                                QStringLiteral("missing-2.csv"), option, QStringLiteral("1")},
                               work);
            EXPECT_FALSE(r.Err.contains(QStringLiteral("unknown option")))
                << command.toStdString() << ' ' << option.toStdString() << ": "
                << r.Err.toStdString();
            ++checked;
        }
    }
    EXPECT_GE(checked, 15);
    // The same run with an option of another command is refused, so the check above can fail.
    const auto foreign = Cli({QStringLiteral("info"), QStringLiteral("missing-1.tabrino"),
                              QStringLiteral("--sheet"), QStringLiteral("1")},
                             work);
    EXPECT_TRUE(foreign.Err.contains(QStringLiteral("unknown option")));
}

TEST_F(CliDocs, ManPageIsCleanGroffWithEveryCommandAndTheExitStatuses) {
    if (QStandardPaths::findExecutable(QStringLiteral("groff")).isEmpty())
        GTEST_SKIP() << "no groff";
    const auto page = Cli({QStringLiteral("--help-man")});
    ASSERT_EQ(page.Status, 0);
    const QString source = dir.filePath(QStringLiteral("tabrino-cli.1"));
    ASSERT_TRUE(WriteFile(source, page.Out));

    // Rendered as man shows it, without fonts; every warning enabled.
    QProcess groff;
    groff.setProcessChannelMode(QProcess::SeparateChannels);
    groff.start(QStringLiteral("groff"), {QStringLiteral("-man"), QStringLiteral("-ww"),
                                          QStringLiteral("-Tutf8"), QStringLiteral("-P-cbou"),
                                          QStringLiteral("-rHY=0"), source});
    ASSERT_TRUE(groff.waitForFinished(30000));
    EXPECT_EQ(groff.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(groff.readAllStandardError()), QString());
    // Lines as filled and justified do not matter here: blanks are folded.
    const QString text = QString::fromUtf8(groff.readAllStandardOutput()).simplified();

    const QStringList expected = {
        // Each command's synopsis, exactly as --help writes it.
        QStringLiteral("tabrino-cli run DOC [-c COMMAND]... [--save OUT]"),
        QStringLiteral("tabrino-cli convert IN OUT [--sheet NAME] [--true-values]"),
        QStringLiteral("tabrino-cli sort DOC --column N [--numbers] [--whole] --save OUT"),
        QStringLiteral("tabrino-cli --version"),
        // Descriptions joined from their wrapped lines; the backslash kept.
        QStringLiteral("to OUT at the end, replacing it."),
        QStringLiteral("is written \\\\, \\t, \\r, \\n"),
        QStringLiteral("Options of every command that opens a document:"),
        QStringLiteral("--password PW"),
        QStringLiteral("Questions and messages are printed to standard error with their captions."),
        QStringLiteral("EXIT STATUS"),
        QStringLiteral("usage error."),
    };
    for (const QString& piece : expected)
        EXPECT_TRUE(text.contains(piece)) << piece.toStdString() << "\n" << text.toStdString();
    // The exit statuses are their own section, not repeated in the description.
    EXPECT_EQ(text.count(QStringLiteral("usage error")), 1);
    // Options are written with minus signs, so a copied option works in a shell.
    EXPECT_TRUE(page.Out.contains(QStringLiteral("\\fB\\-\\-save\\fR")));
}

} // namespace
