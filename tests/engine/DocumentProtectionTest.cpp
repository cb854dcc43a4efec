// The document protection: Argon2id key, XChaCha20-Poly1305 stream of base64 chunk lines. What a
// user relies on: the right password opens the document, a wrong one is told and changes
// nothing, a changed or cut file is refused whole, and documents of the older cipher still open
// and keep their protection.
#include "DocumentFiles.h"
#include "engine/file/DocumentCipher.h"
#include "engine/file/DocumentFile.h"
#include "engine/protection/DocumentProtection.h"
#include "engine/protection/ProtectedBody.h"
#include "engine/file/DocumentReader.h"
#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace tabrino;
using namespace tabrino::test;

namespace {

const QString Password = QStringLiteral("c\u00f6rrect horse \u6771");

// Prompts that also count the waits for background work.
class CountingPrompts : public ScriptedPrompts {
public:
    std::atomic<int> Waits{0};
    void AwaitWork(WorkSignal& work) override {
        ++Waits;
        work.Wait();
    }
};

// A fresh engine whose saves use libsodium's interactive costs (the reader's least), so that the
// tests run quickly.
struct ProtectedFixture {
    QTemporaryDir Dir;
    CountingPrompts Prompts;
    EngineScope Engine{&Prompts};
    ProtectedFixture() {
        Mgr::Options().ProtectionOps = MinProtectionCost.Ops;
        Mgr::Options().ProtectionMemoryKiB = MinProtectionCost.MemoryKiB;
    }
    QString Path(const char* name) const { return Dir.filePath(QString::fromUtf8(name)); }
};

// Fills a document of `columns` x `lines` with texts of every kind; `lines` large makes several
// chunks.
void Fill(int columns, int lines) {
    Mgr::ArraySize() = {columns, lines};
    Mgr::SetArrayLimits();
    Mgr::Doc().ColumnTitles.Set(0, QStringLiteral("N\u00e4me"));
    Mgr::Doc().ColumnTitles.Set(1, QStringLiteral("City"));
    for (int y = 0; y < lines; y += 3)
        for (int x = 0; x < columns; ++x)
            Mgr::SetCell(y % 2 ? QStringLiteral("{$STR-ITM:FonClr\"clRed\"}r%1c%2").arg(y).arg(x)
                               : QStringLiteral("M\u00fcller %1 \u6771\u4eac %2").arg(y).arg(x),
                         y, x, false);
}

// Writes the current document protected with `password`, with interactive costs.
QByteArray WriteProtected(const QString& path, const QString& password) {
    Document& d = Mgr::Doc();
    d.EncryptionEnabled = true;
    d.DocumentPassword = password;
    EXPECT_TRUE(Mgr::WriteSaveData(path, true));
    return ReadBytes(path);
}

QList<QByteArray> FileLines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.mid(3).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    return lines;
}

QByteArray JoinLines(const QList<QByteArray>& lines) {
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QByteArray& l : lines)
        bytes += l + "\r\n";
    return bytes;
}

TEST(DocumentProtection, RoundTripsWithTheRightPasswordAndShowsNothingOfItInTheFile) {
    struct Case {
        int Columns;
        int Lines;
    };
    // One chunk, and enough lines for several chunks of 64 KiB.
    for (const Case c : {Case{2, 3}, Case{6, 9000}}) {
        SCOPED_TRACE(c.Lines);
        ProtectedFixture f;
        Fill(c.Columns, c.Lines);
        Mgr::Doc().EncryptionMaxSha = 4242;
        const QByteArray first = WriteProtected(f.Path("p.tabrino"), Password);
        const QByteArray second = WriteProtected(f.Path("q.tabrino"), Password);
        const Document written = Mgr::Doc();

        const QList<QByteArray> lines = FileLines(first);
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[0], "<=TABRINO DOCUMENT=>");
        EXPECT_TRUE(lines[1].startsWith("IsEncrypted: true P2.2.65536.")) << lines[1].toStdString();
        EXPECT_TRUE(lines[1].endsWith(" SH:4242"));
        QByteArray cipher;
        for (qsizetype i = 2; i < lines.size(); ++i)
            EXPECT_TRUE(FromBase64(lines[i], cipher)) << i;
        if (c.Lines > 100)
            EXPECT_GT(lines.size(), 5); // several chunks
        else
            EXPECT_EQ(lines.size(), 3);
        EXPECT_FALSE(first.contains("ArraySize") || first.contains("M\u00fcller") ||
                     first.contains("[DOCUMENT-START]"));
        // A new salt and stream at every save.
        EXPECT_NE(FileLines(second)[1], lines[1]);
        EXPECT_NE(FileLines(second)[2], lines[2]);
        // Each save derived its key away from this thread.
        EXPECT_EQ(f.Prompts.Waits.load(), 2);

        ScriptedPrompts prompts;
        prompts.QueryAnswers = {Password};
        EngineScope reading(&prompts);
        ASSERT_EQ(DocumentReader::Outcome(first, true, 4096), TReadOutcome::Complete);
        ASSERT_EQ(prompts.Asked.size(), 1);
        EXPECT_EQ(prompts.Asked[0].Caption, QStringLiteral("Enter Database Password"));
        EXPECT_EQ(prompts.Asked[0].PasswordChar, QChar(u'*'));
        const Document& r = Mgr::Doc();
        EXPECT_TRUE(r.EncryptionEnabled);
        EXPECT_FALSE(r.LegacyProtection);
        EXPECT_EQ(r.DocumentPassword, Password);
        EXPECT_EQ(r.EncryptionMaxSha, 4242);
        EXPECT_EQ(r.ArraySize, written.ArraySize);
        EXPECT_EQ(r.ColumnTitles, written.ColumnTitles);
        for (int y = 0; y < c.Lines; ++y)
            for (int x = 0; x < c.Columns; ++x) {
                ASSERT_EQ(r.Cells.Text(y, x), written.Cells.Text(y, x)) << y << ',' << x;
                ASSERT_EQ(r.Cells.Style(y, x), written.Cells.Style(y, x)) << y << ',' << x;
            }
    }
}

// The document in use before a reading that must leave it alone.
struct Previous {
    QString Path = QStringLiteral("/docs/previous.tabrino");
    Previous() {
        Mgr::ArraySize() = {3, 4};
        Mgr::SetArrayLimits();
        Mgr::SetCell(QStringLiteral("previous"), 1, 2, false);
        Mgr::Doc().CurrentDocument = Path;
    }
    void ExpectInPlace() const {
        EXPECT_EQ(Mgr::ArraySize(), (TPoint{3, 4}));
        EXPECT_EQ(Mgr::GetCell(1, 2, true), QStringLiteral("previous"));
        EXPECT_EQ(Mgr::Doc().CurrentDocument, Path);
        EXPECT_FALSE(Mgr::Doc().EncryptionEnabled);
        EXPECT_FALSE(Mgr::Doc().Incomplete.IsSet());
    }
};

QByteArray SmallProtectedFile() {
    ProtectedFixture f;
    Fill(2, 3);
    return WriteProtected(f.Path("p.tabrino"), Password);
}

TEST(DocumentProtection, WrongPasswordIsToldAndOnlyTheRightOneOpens) {
    const QByteArray file = SmallProtectedFile();
    const QString nil;
    struct Case {
        const char* Name;
        QList<QString> Queries;
        QList<int> Dialogs;
        TReadOutcome Outcome;
    };
    const QList<Case> cases = {
        {"wrong, Retry, right", {QStringLiteral("guess"), Password}, {mrRetry},
         TReadOutcome::Complete},
        {"wrong, Retry, wrong, Cancel", {QStringLiteral("guess"), QString()}, {mrRetry, mrCancel},
         TReadOutcome::Unchanged},
        {"wrong, Cancel", {QStringLiteral("guess")}, {mrCancel}, TReadOutcome::Unchanged},
        {"wrong, closed", {QStringLiteral("guess")}, {}, TReadOutcome::Unchanged},
        // The older cipher read on enciphered; these lines cannot be read at all without their
        // key, so Ignore stops like Cancel.
        {"wrong, Ignore", {QStringLiteral("guess")}, {mrIgnore}, TReadOutcome::Unchanged},
        {"empty password", {QStringLiteral("")}, {mrCancel}, TReadOutcome::Unchanged},
        {"question cancelled", {nil}, {}, TReadOutcome::Unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ProtectedFixture f;
        f.Prompts.QueryAnswers = c.Queries;
        f.Prompts.DialogAnswers = c.Dialogs;
        const Previous previous;
        EXPECT_EQ(DocumentReader::Outcome(file, true, DocumentReader::DefaultBlockBytes),
                  c.Outcome);
        if (c.Outcome == TReadOutcome::Complete) {
            EXPECT_EQ(Mgr::GetCell(0, 0, true), QStringLiteral("M\u00fcller 0 \u6771\u4eac 0"));
            ASSERT_EQ(f.Prompts.Asked.size(), 3);
            EXPECT_TRUE(f.Prompts.Asked[2].PasswordChar.isNull()); // the retry shows the answer
        } else {
            previous.ExpectInPlace();
        }
        if (c.Queries.value(0) == QStringLiteral("guess")) {
            const AskedPrompt& wrong = f.Prompts.Asked[1];
            EXPECT_EQ(wrong.Caption, QStringLiteral("Incorrect Password"));
            EXPECT_EQ(wrong.Text, QStringLiteral("The password you entered is incorrect"));
            EXPECT_EQ(wrong.Buttons, Buttons(mbCancel, mbRetry, mbIgnore));
        }
    }
}

// A file changed or cut after it was saved is refused whole: the previous document stays, and the
// message says why.
TEST(DocumentProtection, ChangedOrCutFilesAreRefusedWhole) {
    ProtectedFixture writer;
    Fill(6, 9000);
    const QByteArray file = WriteProtected(writer.Path("p.tabrino"), Password);
    const QList<QByteArray> lines = FileLines(file);
    ASSERT_GE(lines.size(), 6);
    const auto flip = [&](qsizetype at) {
        QByteArray b = file;
        b[at] = b[at] == 'A' ? 'B' : 'A';
        return b;
    };
    const qsizetype body = file.indexOf("\r\n", file.indexOf("IsEncrypted")) + 2;
    const qsizetype last = file.lastIndexOf("\r\n", file.size() - 3) + 2;
    QList<QByteArray> dropped = lines;
    dropped.removeAt(3);
    QList<QByteArray> swapped = lines;
    swapped.swapItemsAt(3, 4);
    QList<QByteArray> extra = lines;
    extra.append("QUJD");
    struct Case {
        const char* Name;
        QByteArray Bytes;
    };
    const QList<Case> cases = {
        {"a byte of the first chunk", flip(body + 10)},
        {"a byte of a middle chunk", flip(body + file.size() / 2 - body / 2)},
        {"a byte of the final chunk", flip(last + 5)},
        {"the number on the protection line", QByteArray(file).replace(" SH:100", " SH:101")},
        {"the header line", QByteArray(file).replace("<=TABRINO DOCUMENT=>", "<=TABRINO DOCUMENT=> ")},
        {"not base64", QByteArray(file).insert(body + 4, '*')},
        {"cut inside the final chunk", file.first(file.size() - 40)},
        {"cut after a chunk line", file.first(last)},
        {"a chunk line dropped", JoinLines(dropped)},
        {"two chunk lines swapped", JoinLines(swapped)},
        {"a line after the final chunk", JoinLines(extra)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ProtectedFixture f;
        f.Prompts.QueryAnswers = {Password};
        const Previous previous;
        EXPECT_EQ(DocumentReader::Outcome(c.Bytes, true, DocumentReader::DefaultBlockBytes),
                  TReadOutcome::Unchanged);
        previous.ExpectInPlace();
        ASSERT_FALSE(f.Prompts.Asked.isEmpty());
        EXPECT_EQ(f.Prompts.Asked.last().Caption, NOTICES(ntProtectedCaption));
        EXPECT_EQ(f.Prompts.Asked.last().Text, NOTICES(ntProtectedDamaged));
    }
}

// The chunk lines decoded ahead (while a key is derived) come out as the same sequence, with the
// same ending, whether the budget holds the whole body, part of it or nothing, and whether a
// damaged or unreadable line stops the reading ahead.
TEST(DocumentProtection, ChunksDecodedAheadComeOutAsReadInTurn) {
    using Next = ProtectedChunkReader::Next;
    const QByteArray good = "QUJD\r\nREVGRw\r\n\r\nSElK\nS0xNTg\r\n";
    const QByteArray bad = "QUJD\r\nREVGRw\r\nno*base64\r\nS0xNTg\r\n";
    const auto sequence = [](const QByteArray& bytes, qint64 budget, bool ahead) {
        ProtectedChunkReader reader(DocumentSource::FromBytes(bytes.sliced(3)), bytes.first(3));
        if (ahead) reader.StartAhead(budget);
        reader.StopAhead();
        // What is still to come counts the chunks decoded ahead (the reading of the grid takes
        // its threads by it).
        const qint64 remaining = reader.Remaining();
        QList<QByteArray> chunks;
        QByteArray cipher;
        Next next;
        qint64 taken = 0;
        while ((next = reader.Take(cipher)) == Next::Chunk) {
            chunks.append(cipher);
            taken += cipher.size();
        }
        EXPECT_GE(remaining, taken);
        return std::make_pair(chunks, next);
    };
    struct Case {
        QByteArray Bytes;
        Next Ending;
        qsizetype Chunks;
    };
    for (const Case& c : {Case{good, Next::End, 5}, Case{bad, Next::Damaged, 2}}) {
        const QByteArray& bytes = c.Bytes;
        const auto plain = sequence(bytes, 0, false);
        EXPECT_EQ(plain.second, c.Ending);
        EXPECT_EQ(plain.first.size(), c.Chunks);
        for (const qint64 budget : {qint64(1), qint64(4), qint64(1) << 20}) {
            SCOPED_TRACE(budget);
            EXPECT_EQ(sequence(bytes, budget, true), plain);
        }
    }
    EXPECT_EQ(sequence(good, 0, false).first.value(1), QByteArray("DEFG"));
}

// The token of the new protection, read by the older cipher's check, never gives its check text:
// an older reader says "Incorrect Password" for every password, the right one included.
TEST(DocumentProtection, TheOlderCheckFindsNoPasswordRight) {
    const QByteArray file = SmallProtectedFile();
    const QString line = QString::fromUtf8(FileLines(file)[1]);
    const qsizetype at = line.indexOf(QStringLiteral("true"));
    const QString token = line.mid(at + 5, line.indexOf(QStringLiteral(" SH:")) - at - 5);
    EXPECT_FALSE(token.contains(u' '));
    EXPECT_EQ(line.count(QStringLiteral("SH:")), 1);
    for (const QString& guess : {Password, QString(), QStringLiteral("guess")})
        EXPECT_NE(DecipherText(token, DocumentKey(guess)), QStringLiteral("60718"));
}

TEST(DocumentProtection, TokensThatAreNotThisProtectionAreRefusedWithTheReason) {
    const QList<QByteArray> lines = FileLines(SmallProtectedFile());
    const QByteArray token = lines[1].split(' ')[2];
    struct Case {
        const char* Name;
        QByteArray Token;
        TokenKind Kind;
        const char* Why;
    };
    const QList<Case> cases = {
        {"this protection", token, TokenKind::Strong, ""},
        {"the older cipher", "BE8484AA17", TokenKind::Legacy, ""},
        {"a hexadecimal-looking P", "P", TokenKind::Legacy, ""},
        {"another version", QByteArray(token).replace(0, 2, "P3"), TokenKind::Unknown,
         "protection version 3"},
        {"a field missing", token.first(token.lastIndexOf('.')), TokenKind::Unknown,
         "a damaged protection line"},
        {"passes below the least", QByteArray(token).replace("P2.2.", "P2.1."),
         TokenKind::Unknown, "a key cost of 1 passes over 64 MiB"},
        {"memory beyond the most", QByteArray(token).replace(".65536.", ".4194304."),
         TokenKind::Unknown, "a key cost of 2 passes over 4096 MiB"},
        {"a salt too short", QByteArray(token).replace(token.split('.')[3], "AAAA"),
         TokenKind::Unknown, "a damaged protection line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ParsedToken parsed = ParseProtectionToken(c.Token);
        EXPECT_EQ(parsed.Kind, c.Kind);
        EXPECT_EQ(parsed.Why, QString::fromUtf8(c.Why));
        if (c.Kind != TokenKind::Unknown) continue;
        // Read as a file: the reason is told, no password asked, nothing changed.
        ProtectedFixture f;
        const Previous previous;
        QList<QByteArray> file = lines;
        file[1] = "IsEncrypted: true " + c.Token + " SH:100";
        EXPECT_EQ(DocumentReader::Outcome(JoinLines(file), true, 4096), TReadOutcome::Unchanged);
        previous.ExpectInPlace();
        ASSERT_EQ(f.Prompts.Asked.size(), 1);
        EXPECT_EQ(f.Prompts.Asked[0].Text, NOTICES(ntProtectedUnknown, {parsed.Why}));
    }
}

TEST(DocumentProtection, Base64ReadsBackAndRefusesOtherTexts) {
    QByteArray bytes;
    for (int n = 0; n < 70; ++n) {
        QByteArray plain;
        for (int i = 0; i < n; ++i)
            plain += char(i * 37 + n);
        const QByteArray text = ToBase64(plain);
        EXPECT_EQ(text, plain.toBase64(QByteArray::OmitTrailingEquals));
        ASSERT_TRUE(FromBase64(text, bytes));
        EXPECT_EQ(bytes, plain);
    }
    for (const char* bad : {"A", "AB=", "AB C", "QR", "QUJ", "QUJD*"})
        EXPECT_FALSE(FromBase64(QByteArray(bad), bytes)) << bad;
}

// Documents of the older cipher open as before and are saved with it again, byte for byte, until
// their protection is changed.
TEST(DocumentProtection, OlderCipherDocumentsKeepTheirProtection) {
    ProtectedFixture f;
    f.Prompts.QueryAnswers = {QStringLiteral("secret")};
    ASSERT_TRUE(Mgr::LoadDocument(GoldenPath("encrypted.tabrino"), false, true));
    EXPECT_TRUE(Mgr::Doc().LegacyProtection);
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QStringLiteral("Ann"));
    ASSERT_TRUE(Mgr::WriteSaveData(f.Path("again.tabrino"), true));
    EXPECT_EQ(ReadBytes(f.Path("again.tabrino")), ReadBytes(GoldenPath("encrypted.tabrino")));
    EXPECT_EQ(f.Prompts.Waits.load(), 0);

    // Once changed, the new protection is used.
    Mgr::Doc().LegacyProtection = false;
    ASSERT_TRUE(Mgr::WriteSaveData(f.Path("new.tabrino"), true));
    EXPECT_TRUE(ReadBytes(f.Path("new.tabrino")).contains("IsEncrypted: true P2."));
    ProtectedFixture g;
    g.Prompts.QueryAnswers = {QStringLiteral("secret")};
    ASSERT_TRUE(Mgr::LoadSaveData(f.Path("new.tabrino"), true));
    EXPECT_FALSE(Mgr::Doc().LegacyProtection);
    EXPECT_EQ(Mgr::GetCell(0, 0, true), QStringLiteral("Ann"));
    EXPECT_EQ(Mgr::GetCell(1, 1, true), QStringLiteral("M\u00fcller \u6771\u4eac"));
}

} // namespace
