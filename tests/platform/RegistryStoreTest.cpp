/*
 * Exercises the file-backed registry: RegistryHive opens a root key's hive, an SQLite file under
 * the user or machine folder set by ScopedRegistryLocations, with Windows-style access rights, and
 * reports failures as EOSError carrying Windows error codes. The tests cover case-insensitive
 * matching, ordering, path parsing, deleting and copying trees, access rights, corrupt files,
 * rollback, the 32-bit view and the mapping of the other roots. Concurrency is tested by holding
 * locks the way outside parties would: raw SQLite connections, flock on the setup lock file, a
 * second thread and several helper processes.
 */
#include "platform/HiveSetupLock.h"
#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace tabrino;
using namespace std::chrono_literals;

namespace {

class RegistryStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Both hive folders live under the temporary directory, so every test starts with no hive
    // files.
    ScopedRegistryLocations where{
        {dir.filePath(QStringLiteral("user")), dir.filePath(QStringLiteral("machine"))}};

    // Runs the action and returns the EOSError code it throws, or ERROR_SUCCESS if nothing is
    // thrown; any other exception propagates and fails the test.
    static int ErrorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const EOSError& error) {
            return error.ErrorCode();
        }
        return ERROR_SUCCESS;
    }
};

TEST_F(RegistryStoreTest, KeepsNamesAndDataExactlyAndMatchesThemWithoutCase) {
    RegistryHive hive(HKEY_CURRENT_USER, KEY_ALL_ACCESS);
    // A lone surrogate and a zero inside a name or text must survive unchanged.
    const QString odd = QStringLiteral("Ünï") + QChar(0xD800) + QChar(0) + QStringLiteral("x");
    const QString key = QStringLiteral("Software\\MixedCase\\") + odd;
    EXPECT_TRUE(hive.CreateKey(key));
    // CreateKey returns false for an existing key, and the uppercased path still names that key.
    EXPECT_FALSE(hive.CreateKey(key.toUpper())); // the same key
    hive.SetValue(key, odd, StringRegValue(odd));
    // An empty value name with empty binary data must be storable like any other value.
    hive.SetValue(key, QString(), BinaryRegValue(QByteArray()));

    const RegistryHive reader(HKEY_CURRENT_USER, KEY_READ);
    // The path is given in a different case, yet the name comes back exactly as written, surrogate
    // and zero included.
    EXPECT_EQ(reader.SubKeyNames(QStringLiteral("software\\MIXEDCASE")), QStringList{odd});
    // The unnamed value appears as an empty string, after odd because it was written second.
    EXPECT_EQ(reader.ValueNames(key), (QStringList{odd, QString()}));
    EXPECT_EQ(TextOfRegData(reader.Value(key, odd.toLower())->Data), odd);
    EXPECT_EQ(*reader.Value(key, QString()), BinaryRegValue(QByteArray()));
    // A missing value in an existing key yields an empty optional, while a missing key throws
    // ERROR_FILE_NOT_FOUND (next check).
    EXPECT_FALSE(reader.Value(key, QStringLiteral("missing")).has_value());
    EXPECT_EQ(ErrorOf([&] { reader.Value(QStringLiteral("Nope"), QString()); }),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryStoreTest, OrdersSubKeysByNameAndValuesByFirstWrite) {
    RegistryHive hive(HKEY_CURRENT_USER, KEY_ALL_ACCESS);
    for (const char* name : {"b", "C", "a"})
        hive.CreateKey(QStringLiteral("K\\") + QLatin1StringView(name));
    hive.SetValue(QStringLiteral("K"), QStringLiteral("z"), DwordRegValue(1));
    hive.SetValue(QStringLiteral("K"), QStringLiteral("y"), DwordRegValue(2));
    // Z matches z without case, so this replaces the value, keeping the name "z" and its first
    // position.
    hive.SetValue(QStringLiteral("K"), QStringLiteral("Z"), DwordRegValue(3)); // overwrites "z"
    // Sorting ignores case: a, b, C, where a case-sensitive sort would put C first.
    EXPECT_EQ(hive.SubKeyNames(QStringLiteral("K")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("C")}));
    EXPECT_EQ(hive.ValueNames(QStringLiteral("K")),
              (QStringList{QStringLiteral("z"), QStringLiteral("y")}));
    EXPECT_EQ(*hive.Value(QStringLiteral("K"), QStringLiteral("z")), DwordRegValue(3));
    EXPECT_TRUE(hive.DeleteValue(QStringLiteral("K"), QStringLiteral("Y")));
    // DeleteValue reports whether something was removed: true the first time, false once it is
    // gone.
    EXPECT_FALSE(hive.DeleteValue(QStringLiteral("K"), QStringLiteral("Y")));
}

TEST_F(RegistryStoreTest, ParsesPathsStrictly) {
    RegistryHive hive(HKEY_CURRENT_USER, KEY_ALL_ACCESS);
    hive.CreateKey(QStringLiteral("A\\B"));
    // Leading and trailing backslashes are ignored, and an empty path or a lone backslash means
    // the root.
    EXPECT_TRUE(hive.KeyExists(QStringLiteral("\\A\\B\\")));
    EXPECT_TRUE(hive.KeyExists(QString()));
    EXPECT_TRUE(hive.KeyExists(QStringLiteral("\\")));
    // An empty segment between two backslashes is refused, not collapsed.
    EXPECT_EQ(ErrorOf([&] { hive.KeyExists(QStringLiteral("A\\\\B")); }), ERROR_BAD_PATHNAME);
    // A 256-character name is over the limit; 255 is accepted.
    EXPECT_EQ(ErrorOf([&] { hive.CreateKey(QString(256, u'k')); }), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(ErrorOf([&] { hive.CreateKey(QString(255, u'k')); }), ERROR_SUCCESS);
    // An unknown root handle, and both view flags together, are rejected when the hive is
    // constructed.
    EXPECT_EQ(ErrorOf([&] { RegistryHive(0x80000007u, KEY_READ); }), ERROR_INVALID_HANDLE);
    EXPECT_EQ(ErrorOf([&] {
                  RegistryHive(HKEY_CURRENT_USER, KEY_READ | KEY_WOW64_32KEY | KEY_WOW64_64KEY);
              }),
              ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryStoreTest, DeletesWholeTreesButNeverTheRoot) {
    RegistryHive hive(HKEY_CURRENT_USER, KEY_ALL_ACCESS);
    hive.CreateKey(QStringLiteral("A\\B\\C"));
    hive.CreateKey(QStringLiteral("AB"));
    hive.SetValue(QStringLiteral("A\\B\\C"), QStringLiteral("v"), DwordRegValue(7));
    // Removes B together with its sub-key C and C's values, while the parent A remains.
    hive.DeleteKey(QStringLiteral("A\\B"));
    EXPECT_TRUE(hive.KeyExists(QStringLiteral("A")));
    EXPECT_FALSE(hive.KeyExists(QStringLiteral("A\\B\\C")));
    // Recreating A\B\C gives an empty key, which shows the delete removed the values as well as
    // the keys.
    hive.CreateKey(QStringLiteral("A\\B\\C")); // a new key with the old name has no old values
    EXPECT_TRUE(hive.ValueNames(QStringLiteral("A\\B\\C")).isEmpty());
    EXPECT_EQ(ErrorOf([&] { hive.DeleteKey(QStringLiteral("Missing")); }), ERROR_FILE_NOT_FOUND);
    // The root of a hive can never be deleted; the attempt reports ERROR_ACCESS_DENIED.
    EXPECT_EQ(ErrorOf([&] { hive.DeleteKey(QString()); }), ERROR_ACCESS_DENIED);
    // AB shares the prefix "A" with A\B but is untouched, so deletion matches whole path segments.
    EXPECT_TRUE(hive.KeyExists(QStringLiteral("AB")));
}

TEST_F(RegistryStoreTest, CopiesATreeAsItWasEvenIntoItself) {
    RegistryHive hive(HKEY_CURRENT_USER, KEY_ALL_ACCESS);
    hive.CreateKey(QStringLiteral("S\\X\\Deep"));
    hive.SetValue(QStringLiteral("S"), QStringLiteral("top"), DwordRegValue(1));
    hive.SetValue(QStringLiteral("S\\X"), QStringLiteral("top"), DwordRegValue(2));
    hive.SetValue(QStringLiteral("S\\X\\Deep"), QStringLiteral("d"),
                  StringRegValue(QStringLiteral("deep")));
    // Copying S into its own child works from the tree as it stood before: S's value top=1 lands
    // in S\X, and S's child X (top=2, Deep) becomes S\X\X.
    hive.CopyKey(QStringLiteral("S"), QStringLiteral("S\\X"));
    // S's values went into S\X; S\X's old values and sub-keys went one level down.
    EXPECT_EQ(*hive.Value(QStringLiteral("S\\X"), QStringLiteral("top")), DwordRegValue(1));
    EXPECT_EQ(*hive.Value(QStringLiteral("S\\X\\X"), QStringLiteral("top")), DwordRegValue(2));
    EXPECT_EQ(TextOfRegData(hive.Value(QStringLiteral("S\\X\\X\\Deep"), QStringLiteral("d"))->Data),
              QStringLiteral("deep"));
    EXPECT_TRUE(hive.KeyExists(QStringLiteral("S\\X\\Deep")));
    // There is no S\X\X\X, so the copy did not walk into what it had just written.
    EXPECT_FALSE(hive.KeyExists(QStringLiteral("S\\X\\X\\X")));
    EXPECT_EQ(ErrorOf([&] { hive.CopyKey(QStringLiteral("None"), QStringLiteral("T")); }),
              ERROR_FILE_NOT_FOUND);
    // A failed copy creates no target key.
    EXPECT_FALSE(hive.KeyExists(QStringLiteral("T")));
}

TEST_F(RegistryStoreTest, ReadAccessNeverWritesAndMissingHivesReadEmpty) {
    const RegistryHive reader(HKEY_LOCAL_MACHINE, KEY_READ);
    // A read-only open of a missing hive reads as empty and must not create the file (next check).
    EXPECT_TRUE(reader.SubKeyNames(QString()).isEmpty());
    EXPECT_FALSE(QFile::exists(HiveFile(HKEY_LOCAL_MACHINE)));
    RegistryHive hive(HKEY_LOCAL_MACHINE, KEY_READ);
    // KEY_READ refuses writes, and KEY_WRITE alone refuses reading values.
    EXPECT_EQ(ErrorOf([&] { hive.CreateKey(QStringLiteral("X")); }), ERROR_ACCESS_DENIED);
    EXPECT_EQ(
        ErrorOf([&] { RegistryHive(HKEY_LOCAL_MACHINE, KEY_WRITE).Value(QString(), QString()); }),
        ERROR_ACCESS_DENIED); // writing rights do not include reading values
}

TEST_F(RegistryStoreTest, AHiveThatCannotBeWrittenRefusesWritesAndStillReads) {
    // A folder below a plain file can never be made, not even by the administrator.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The user folder is empty and the machine folder lies beneath a plain file, so the machine
    // hive can never be created.
    const ScopedRegistryLocations blocked(
        {QString(), dir.filePath(QStringLiteral("file/machine"))});
    // Opening for writing fails at construction, while a read-only open still lists sub-keys
    // without error.
    EXPECT_EQ(ErrorOf([] { RegistryHive(HKEY_LOCAL_MACHINE, KEY_WRITE); }), ERROR_ACCESS_DENIED);
    EXPECT_EQ(ErrorOf([] { RegistryHive(HKEY_LOCAL_MACHINE, KEY_READ).SubKeyNames(QString()); }),
              ERROR_SUCCESS);
}

TEST_F(RegistryStoreTest, RefusesAFileThatIsNotAHiveAndLeavesItAlone) {
    // Creates a real hive first, then overwrites the file with text.
    RegistryHive(HKEY_CURRENT_USER, KEY_ALL_ACCESS).CreateKey(QStringLiteral("A"));
    QFile file(HiveFile(HKEY_CURRENT_USER));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QByteArray junk("this is not a database, just some text of reasonable length......");
    file.write(junk);
    file.close();
    // Both write and read access report ERROR_BADDB, and the file keeps its bytes (checked below).
    EXPECT_EQ(ErrorOf([] {
                  RegistryHive(HKEY_CURRENT_USER, KEY_ALL_ACCESS).CreateKey(QStringLiteral("B"));
              }),
              ERROR_BADDB);
    EXPECT_EQ(
        ErrorOf([] { RegistryHive(HKEY_CURRENT_USER, KEY_READ).KeyExists(QStringLiteral("A")); }),
        ERROR_BADDB);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), junk);
}

TEST_F(RegistryStoreTest, RollsBackEverythingOfAFailedTransaction) {
    RegistryHive hive(HKEY_CURRENT_USER, KEY_ALL_ACCESS);
    hive.CreateKey(QStringLiteral("Keep"));
    try {
        // Commit is never reached, so leaving the scope through the exception must undo every
        // change made inside it.
        RegistryHive::Transaction tx(hive);
        hive.CreateKey(QStringLiteral("New\\Sub"));
        hive.SetValue(QStringLiteral("Keep"), QStringLiteral("v"), DwordRegValue(1));
        hive.DeleteKey(QStringLiteral("Keep"));
        hive.DeleteKey(QStringLiteral("Missing")); // fails
        tx.Commit();
    } catch (const EOSError&) {
    }
    EXPECT_FALSE(hive.KeyExists(QStringLiteral("New")));
    // Keep was deleted inside the transaction and is back, without the value v that was set before
    // the delete.
    EXPECT_TRUE(hive.KeyExists(QStringLiteral("Keep")));
    EXPECT_TRUE(hive.ValueNames(QStringLiteral("Keep")).isEmpty());
}

TEST_F(RegistryStoreTest, RedirectsOnlyTheMachineSoftwareKeyInThe32BitView) {
    // The 32-bit view puts the machine's Software children under Software\WOW6432Node, and it
    // shows that subfolder when Software is listed.
    RegistryHive wow32(HKEY_LOCAL_MACHINE, KEY_ALL_ACCESS | KEY_WOW64_32KEY);
    RegistryHive wow64(HKEY_LOCAL_MACHINE, KEY_ALL_ACCESS | KEY_WOW64_64KEY);
    const RegistryHive native(HKEY_LOCAL_MACHINE, KEY_READ);
    wow32.CreateKey(QStringLiteral("Software\\Only32"));
    wow64.CreateKey(QStringLiteral("Software\\Only64"));
    wow32.CreateKey(QStringLiteral("System\\Shared"));
    EXPECT_EQ(wow32.SubKeyNames(QStringLiteral("Software")), QStringList{QStringLiteral("Only32")});
    EXPECT_TRUE(wow64.KeyExists(QStringLiteral("Software\\WOW6432Node\\Only32")));
    // Both views can name WOW6432Node directly, and the native view does not see Only32 under
    // Software itself.
    EXPECT_TRUE(wow32.KeyExists(QStringLiteral("Software\\WOW6432Node\\Only32")));
    EXPECT_FALSE(native.KeyExists(QStringLiteral("Software\\Only32")));
    EXPECT_TRUE(native.KeyExists(QStringLiteral("Software\\Only64")));
    // Keys outside Software, and the user hive even under Software, are not redirected.
    EXPECT_TRUE(wow64.KeyExists(QStringLiteral("System\\Shared")));
    RegistryHive user32(HKEY_CURRENT_USER, KEY_ALL_ACCESS | KEY_WOW64_32KEY);
    user32.CreateKey(QStringLiteral("Software\\U"));
    EXPECT_TRUE(RegistryHive(HKEY_CURRENT_USER, KEY_READ).KeyExists(QStringLiteral("Software\\U")));
}

TEST_F(RegistryStoreTest, MapsTheOtherRootsOntoTheirHives) {
    // HKEY_CLASSES_ROOT maps to Software\Classes in the machine hive, yet its own root still
    // cannot be deleted.
    RegistryHive classes(HKEY_CLASSES_ROOT, KEY_ALL_ACCESS);
    classes.CreateKey(QStringLiteral(".ext"));
    EXPECT_TRUE(RegistryHive(HKEY_LOCAL_MACHINE, KEY_READ)
                    .KeyExists(QStringLiteral("Software\\Classes\\.ext")));
    EXPECT_EQ(ErrorOf([&] { classes.DeleteKey(QString()); }), ERROR_ACCESS_DENIED);
    RegistryHive(HKEY_USERS, KEY_ALL_ACCESS).CreateKey(QStringLiteral(".DEFAULT"));
    // HKEY_USERS gets a hive file of its own, and HKEY_CURRENT_CONFIG reads as empty.
    EXPECT_TRUE(QFile::exists(HiveFile(HKEY_USERS)));
    EXPECT_TRUE(RegistryHive(HKEY_CURRENT_CONFIG, KEY_READ).SubKeyNames(QString()).isEmpty());
}

TEST_F(RegistryStoreTest, TwoWritersAtOnceBothLand) {
    RegistryHive(HKEY_CURRENT_USER, KEY_ALL_ACCESS).CreateKey(QStringLiteral("Shared"));
    std::promise<void> writing;
    std::thread slow([&writing] {
        RegistryHive hive(HKEY_CURRENT_USER, KEY_ALL_ACCESS);
        // The thread keeps a transaction open while the main thread writes.
        RegistryHive::Transaction tx(hive);
        hive.SetValue(QStringLiteral("Shared"), QStringLiteral("first"), DwordRegValue(1));
        // Signals only after the first write is inside the open transaction, so the main thread's
        // write meets the held lock.
        writing.set_value();
        // Holds the write lock a while: the other writer must wait, not fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        tx.Commit();
    });
    writing.get_future().wait();
    RegistryHive(HKEY_CURRENT_USER, KEY_ALL_ACCESS)
        .SetValue(QStringLiteral("Shared"), QStringLiteral("second"), DwordRegValue(2));
    slow.join();
    // "first" before "second" shows the second write waited for the commit rather than failing.
    EXPECT_EQ(RegistryHive(HKEY_CURRENT_USER, KEY_READ).ValueNames(QStringLiteral("Shared")),
              (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

// Another program's connection (or an older build's) holding a lock on the hive while a process
// opens it for writing: the open waits for the lock instead of failing, both writes land, and
// the hive ends up with its write-ahead log. A hive kept with a rollback journal has to be
// switched to the log, which SQLite does not wait for by itself.
TEST_F(RegistryStoreTest, OpensForWritingWhileAnotherConnectionHoldsALock) {
    // One way an outside connection can hold the hive while the store opens it.
    struct Case {
        const char* name;
        const char* journal; // the mode the hive is in; null: a new, empty file
        const char* hold;    // what the other connection does before it commits
    };
    // A key "O" written behind the store's back (UTF-16LE name, case-folded "o").
    constexpr const char* InsertKey =
        "INSERT INTO keys(parent, name, fold) VALUES(1, x'4F00', x'6F00')";
    const Case cases[] = {
        {"rollback journal, another writer", "DELETE", "BEGIN IMMEDIATE"},
        {"rollback journal, another writer committing", "DELETE", "BEGIN EXCLUSIVE"},
        {"write-ahead log, another writer", "WAL", "BEGIN IMMEDIATE"},
        {"new file, another process setting it up", nullptr, "BEGIN IMMEDIATE"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder, so a hive already switched to the log by an earlier case
        // does not carry over.
        const QString folder = dir.filePath(QStringLiteral("lock%1").arg(index++));
        const ScopedRegistryLocations here({folder, folder});
        const QString file = HiveFile(HKEY_CURRENT_USER);
        if (c.journal) {
            // The store itself creates the hive; otherwise a zero-byte file stands where the hive
            // should be.
            RegistryHive(HKEY_CURRENT_USER, KEY_ALL_ACCESS).CreateKey(QStringLiteral("Mine"));
        } else {
            ASSERT_TRUE(QDir().mkpath(folder));
            QFile empty(file);
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        }
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &raw), SQLITE_OK);
        // Closes the outside connection at the end of each iteration, after the reader checks.
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> other(raw, sqlite3_close);
        const auto exec = [&other](const QByteArray& sql) {
            return sqlite3_exec(other.get(), sql.constData(), nullptr, nullptr, nullptr);
        };
        if (c.journal) {
            ASSERT_EQ(exec(QByteArray("PRAGMA journal_mode = ") + c.journal), SQLITE_OK);
        }
        // BEGIN IMMEDIATE takes the write lock; BEGIN EXCLUSIVE also shuts out readers under a
        // rollback journal.
        ASSERT_EQ(exec(c.hold), SQLITE_OK);
        if (c.journal) {
            // The insert belongs to the held transaction, so it becomes visible only when COMMIT
            // runs.
            ASSERT_EQ(exec(InsertKey), SQLITE_OK);
        }

        // Runs on its own thread; ErrorOf is static, so the lambda needs no capture.
        auto opening = std::async(std::launch::async, [] {
            return ErrorOf([] {
                RegistryHive(HKEY_CURRENT_USER, KEY_ALL_ACCESS)
                    .SetValue(QString(), QStringLiteral("mine"), DwordRegValue(1));
            });
        });
        // The other connection keeps its lock a while; the open must still be waiting.
        EXPECT_EQ(opening.wait_for(300ms), std::future_status::timeout);
        // Releases the lock, so the waiting open can go ahead and finish without error.
        ASSERT_EQ(exec("COMMIT"), SQLITE_OK);
        EXPECT_EQ(opening.get(), ERROR_SUCCESS);

        const RegistryHive reader(HKEY_CURRENT_USER, KEY_READ);
        EXPECT_EQ(reader.Value(QString(), QStringLiteral("mine")), DwordRegValue(1));
        if (c.journal) {
            // A lowercase lookup finds "O", so a key written through the fold column matches like
            // one the store wrote.
            EXPECT_TRUE(reader.KeyExists(QStringLiteral("o")));
        }
        // The file format's read and write versions (bytes 18 and 19) are 2 with the log.
        QFile header(file);
        // Every case, including the rollback-journal hive and the empty file, must end with the
        // hive switched to the log.
        ASSERT_TRUE(header.open(QIODevice::ReadOnly));
        EXPECT_EQ(header.read(20).mid(18), QByteArray("\x02\x02"));
    }
}

// A process that finds a hive not set up yet waits for the one already setting it up (which holds
// the setup lock); readers do not wait and see an empty root meanwhile.
TEST_F(RegistryStoreTest, SettingUpAHiveWaitsForTheProcessAlreadyDoingIt) {
    const QString file = HiveFile(HKEY_CURRENT_USER);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    // Opens the same lock file the store uses for setup and takes an exclusive flock on it, as a
    // process in the middle of setting up would.
    const int lock = ::open(QFile::encodeName(detail::HiveSetupLock::FileFor(file)).constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    auto opening = std::async(std::launch::async, [] {
        return ErrorOf([] { RegistryHive(HKEY_CURRENT_USER, KEY_ALL_ACCESS).CreateKey(QStringLiteral("K")); });
    });
    // The writer must still be blocked on the setup lock at this point.
    EXPECT_EQ(opening.wait_for(300ms), std::future_status::timeout);
    // A reader does not wait, and it sees an empty root while setup is pending.
    EXPECT_TRUE(RegistryHive(HKEY_CURRENT_USER, KEY_READ).SubKeyNames(QString()).isEmpty());
    ::close(lock);
    // Closing the descriptor released the flock, so the writer finishes and its key is there.
    EXPECT_EQ(opening.get(), ERROR_SUCCESS);
    EXPECT_TRUE(RegistryHive(HKEY_CURRENT_USER, KEY_READ).KeyExists(QStringLiteral("K")));
}

// Processes that start a new hive together and then write in tight loops each get their turn:
// none gives up while the others keep the hive busy, and every value lands.
TEST_F(RegistryStoreTest, FourProcessesWritingAtOnceLoseNoWrite) {
    constexpr int Writers = 4;
    constexpr int Count = 2000;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < Writers; ++w) {
        auto& writer = writers.emplace_back(std::make_unique<QProcess>());
        // TABRINO_REGISTRY_WRITER names the helper program; each writer gets the same folders and
        // key but its own tag.
        writer->start(QStringLiteral(TABRINO_REGISTRY_WRITER),
                      {dir.filePath(QStringLiteral("user")),
                       dir.filePath(QStringLiteral("machine")), QStringLiteral("Busy"),
                       QStringLiteral("w%1").arg(w), QString::number(Count)});
        ASSERT_TRUE(writer->waitForStarted());
    }
    for (auto& writer : writers) {
        // Each writer waits for a line on input before its loop, so sending "go" only after all
        // have started makes their loops overlap.
        writer->write("go\n");
        writer->closeWriteChannel();
    }
    for (auto& writer : writers) {
        // Up to 120 seconds each; any failed writes appear on standard error in the exit-code
        // message.
        ASSERT_TRUE(writer->waitForFinished(120000));
        EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().toStdString();
    }
    const RegistryHive reader(HKEY_CURRENT_USER, KEY_READ);
    // 4 writers × 2000 values gives 8000 distinct names, so even one lost write changes the count.
    EXPECT_EQ(reader.ValueNames(QStringLiteral("Busy")).size(), Writers * Count);
    for (int w = 0; w < Writers; ++w) {
        const auto last =
            reader.Value(QStringLiteral("Busy"), QStringLiteral("w%1-%2").arg(w).arg(Count - 1));
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(*last, DwordRegValue(Count - 1));
    }
}

} // namespace
