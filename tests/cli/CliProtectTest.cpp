// tabrino-cli protect: protects, re-protects and unprotects a document in place, and --password
// opens documents of both protections.
#include "CliProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using tabrino::test::Cli;
using Result = tabrino::test::CliResult;

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Golden(const char* name) {
    return QStringLiteral(TABRINO_TEST_DATA "/") + QString::fromUtf8(name);
}

// `info` of DOC with the password: status and whether it says "encrypted: true".
std::pair<int, bool> Info(const QString& doc, const QString& password) {
    const Result r = Cli({QStringLiteral("info"), doc, QStringLiteral("--password"), password});
    return {r.Status, r.Out.contains(QStringLiteral("encrypted: true"))};
}

TEST(CliProtect, ProtectsReprotectsAndUnprotectsInPlace) {
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("doc.tabrino"));
    // The golden file is protected with the older cipher ("secret").
    ASSERT_TRUE(QFile::copy(Golden("encrypted.tabrino"), doc));
    const QString cell = QStringLiteral("Ann");
    const QString protect = QStringLiteral("protect");
    const QString np = QStringLiteral("--new-password");
    const QString pw = QStringLiteral("--password");
    struct Step {
        const char* Name;
        QStringList Args;
        int Status;
        QString OpensWith;   // the password that opens the file afterwards ("" for none)
        bool Strong;         // the file carries the new protection afterwards
    };
    const QList<Step> steps = {
        {"wrong old password", {protect, doc, np, QStringLiteral("n1"), pw, QStringLiteral("x")}, 1,
         QStringLiteral("secret"), false},
        {"old cipher to new", {protect, doc, np, QStringLiteral("n1"), pw, QStringLiteral("secret")},
         0, QStringLiteral("n1"), true},
        {"no password given", {protect, doc, np, QStringLiteral("n2")}, 1, QStringLiteral("n1"),
         true},
        {"re-protected", {protect, doc, np, QStringLiteral("n2"), pw, QStringLiteral("n1")}, 0,
         QStringLiteral("n2"), true},
        {"unprotected", {protect, doc, np, QString(), pw, QStringLiteral("n2")}, 0, QString(),
         false},
        {"protected again", {protect, doc, np, QStringLiteral("n3")}, 0, QStringLiteral("n3"),
         true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        const QByteArray before = Bytes(doc);
        const Result r = Cli(s.Args);
        EXPECT_EQ(r.Status, s.Status) << r.Err.toStdString();
        const QByteArray after = Bytes(doc);
        if (s.Status != 0) {
            EXPECT_EQ(after, before); // a refusal leaves the file as it was
        }
        EXPECT_EQ(after.contains("IsEncrypted: true P2."), s.Strong);
        EXPECT_EQ(after.contains("IsEncrypted: true"), !s.OpensWith.isEmpty());
        const auto [status, encrypted] = Info(doc, s.OpensWith);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(encrypted, !s.OpensWith.isEmpty());
        const Result search = Cli({QStringLiteral("search"), doc, cell, pw, s.OpensWith});
        EXPECT_TRUE(search.Out.startsWith(QStringLiteral("0\t0\t1\tAnn"))) << search.Out.toStdString();
    }
    // Nothing but the document is left in its folder (the write went through a renamed file).
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.tabrino")});
}

TEST(CliProtect, UsageAndMissingDocuments) {
    QTemporaryDir dir;
    const Result help = Cli({QStringLiteral("--help")});
    EXPECT_TRUE(help.Out.contains(QStringLiteral("protect DOC --new-password NEW [--password OLD]")));
    const QString missing = dir.filePath(QStringLiteral("missing.tabrino"));
    EXPECT_EQ(Cli({QStringLiteral("protect"), missing}).Status, 2);
    EXPECT_EQ(Cli({QStringLiteral("protect"), QStringLiteral("--new-password")}).Status, 2);
    EXPECT_EQ(Cli({QStringLiteral("info"), missing, QStringLiteral("--new-password"),
                   QStringLiteral("x")})
                  .Status,
              2);
    EXPECT_EQ(
        Cli({QStringLiteral("protect"), missing, QStringLiteral("--new-password"), QStringLiteral("x")})
            .Status,
        1);
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
