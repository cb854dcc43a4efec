#include "platform/RegistryDatabase.h"

#include "platform/HiveSetupLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <functional>
#include <new>
#include <random>
#include <thread>

namespace tabrino::detail {
namespace {

constexpr int ApplicationId = 0x54425247; // "TBRG"
constexpr int SchemaVersion = 1;
constexpr qint64 BusyTimeoutMs = 10000;
// A waiting connection tries again after a random pause in this range (microseconds): short
// enough to find the lock free between another writer's transactions, random so that waiters
// do not retry in step.
constexpr int ShortestPauseUs = 50;
constexpr int LongestPauseUs = 1000;

int ErrorCodeOf(int rc) {
    switch (rc & 0xFF) {
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        return ERROR_ACCESS_DENIED;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL: // the log kept changing under a reader through all of SQLite's tries
        return ERROR_BUSY;
    case SQLITE_NOMEM:
        return ERROR_OUTOFMEMORY;
    case SQLITE_FULL:
        return ERROR_DISK_FULL;
    case SQLITE_IOERR:
        return ERROR_REGISTRY_IO_FAILED;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_SCHEMA:
        return ERROR_BADDB;
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
        return ERROR_INVALID_PARAMETER;
    default:
        return ERROR_CANTWRITE;
    }
}

int PragmaInt(HiveDb& hive, const char* sql) {
    Statement s(hive, sql);
    return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

void CreateSchema(HiveDb& hive) {
    hive.Exec("CREATE TABLE keys(id INTEGER PRIMARY KEY, parent INTEGER, name BLOB NOT NULL,"
              " fold BLOB NOT NULL, UNIQUE(parent, fold));"
              "CREATE TABLE vals(id INTEGER PRIMARY KEY, key INTEGER NOT NULL, name BLOB NOT NULL,"
              " fold BLOB NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL,"
              " UNIQUE(key, fold));"
              "INSERT INTO keys(id, parent, name, fold) VALUES(1, NULL, x'', x'');"
              "PRAGMA application_id = 1413632583;"
              "PRAGMA user_version = 1;");
}

// True when the database holds a hive of this schema; false when it is empty (a new file).
// Anything else is not a hive.
bool CheckSchema(HiveDb& hive) {
    const int id = PragmaInt(hive, "PRAGMA application_id");
    const int version = PragmaInt(hive, "PRAGMA user_version");
    if (id == ApplicationId && version == SchemaVersion) return true;
    if (id == 0 && version == 0 && PragmaInt(hive, "SELECT count(*) FROM sqlite_schema") == 0)
        return false;
    throw EOSError(ERROR_BADDB);
}

void SetPermissions(const QString& path, QFile::Permissions permissions) {
    QFile::setPermissions(path, permissions);
}

std::minstd_rand& Random() {
    thread_local std::minstd_rand random(static_cast<unsigned>(
        std::hash<std::thread::id>()(std::this_thread::get_id()) ^
        static_cast<unsigned>(SteadyMs()) ^
        static_cast<unsigned>(QCoreApplication::applicationPid())));
    return random;
}

// SQLite's own busy timeout sleeps ever longer (up to 100 ms) between tries, so a process that
// waits loses the lock again and again to writers that retake it within microseconds; after ten
// seconds it gives up although the hive was never stuck. Here every pause stays short.
int RetryWhileBusy(void* Hive, int Count) {
    auto* hive = static_cast<HiveDb*>(Hive);
    const qint64 now = SteadyMs();
    if (Count == 0) hive->busySinceMs = now;
    if (now - hive->busySinceMs >= BusyTimeoutMs) return 0;
    if (hive->openDeadlineMs != 0 && now >= hive->openDeadlineMs) return 0;
    std::uniform_int_distribution<int> pause(ShortestPauseUs, LongestPauseUs);
    std::this_thread::sleep_for(std::chrono::microseconds(pause(Random())));
    return 1;
}

// What a database holds, as far as opening it cares.
struct HiveState {
    bool hive = false; // false: an empty database, a hive nobody has set up yet
    bool wal = false;  // already keeps a write-ahead log
};

// Reads the state in one read transaction. Raises ERROR_BADDB for a file that is not a hive;
// reading the schema also tells whether the file is a database at all.
HiveState ReadState(HiveDb& hive) {
    hive.Exec("BEGIN");
    HiveState state;
    state.hive = CheckSchema(hive);
    Statement mode(hive, "PRAGMA journal_mode"); // as found by the read above
    state.wal = mode.Step() && mode.Blob(0) == QByteArrayLiteral("wal");
    mode.Reset();
    hive.Exec("COMMIT");
    return state;
}

// Sets up a hive opened for writing; both steps do nothing when another process has done them
// meanwhile. Write-ahead logging first: the mode stays with the file, and switching takes the
// write lock from within a read, which SQLite does not wait for (the caller retries). Commits
// are made durable by the checkpoint rather than each one on its own: a crash of the program
// loses nothing, a power cut at most the last moments' writes, and the hive stays whole either
// way. A file system without the shared memory the log needs keeps the rollback journal.
void SetUp(HiveDb& hive, const HiveState& found) {
    if (!found.wal) hive.Exec("PRAGMA journal_mode = WAL");
    if (!found.hive) {
        hive.Exec("BEGIN IMMEDIATE");
        if (!CheckSchema(hive)) CreateSchema(hive);
        hive.Exec("COMMIT");
    }
}

// Runs Step again after a pause while it fails as busy, until the hive's open deadline passes;
// then, or on any other failure, the error goes up. An open transaction is rolled back first,
// so every try starts from nothing.
template <typename Step>
auto RetriedWhileBusy(HiveDb& hive, Step step) -> decltype(step()) {
    const auto rollBack = [&hive] {
        if (sqlite3_get_autocommit(hive.db) == 0)
            sqlite3_exec(hive.db, "ROLLBACK", nullptr, nullptr, nullptr);
    };
    for (int attempt = 0;; ++attempt) {
        try {
            return step();
        } catch (const EOSError& error) {
            rollBack();
            if (error.ErrorCode() != ERROR_BUSY || SteadyMs() >= hive.openDeadlineMs) throw;
        } catch (...) {
            rollBack();
            throw;
        }
        PauseBeforeRetry(attempt);
    }
}

} // namespace

qint64 SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void PauseBeforeRetry(int Attempt) {
    const int longestUs = 1000 << std::min(Attempt, 6);
    std::uniform_int_distribution<int> pause(longestUs / 2, longestUs);
    std::this_thread::sleep_for(std::chrono::microseconds(pause(Random())));
}

void ThrowSqlite(sqlite3* Db, int Rc) {
    if ((Rc & 0xFF) == SQLITE_NOMEM) throw std::bad_alloc();
    const int code = ErrorCodeOf(Rc);
    QString text = SystemErrorText(code);
    if (code == ERROR_CANTWRITE || code == ERROR_REGISTRY_IO_FAILED) {
        const char* detail = Db ? sqlite3_errmsg(Db) : sqlite3_errstr(Rc);
        text += QStringLiteral(" (%1)").arg(QString::fromUtf8(detail));
    }
    throw EOSError(code, text);
}

HiveDb::~HiveDb() {
    if (db) sqlite3_close_v2(db);
}

void HiveDb::Exec(const char* Sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, Sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) ThrowSqlite(db, rc);
}

void OpenHive(HiveDb& Hive, const QString& File, bool Write, bool Private) {
    const QFileInfo info(File);
    const bool existed = info.exists();
    if (!Write && !existed) return; // nothing written yet: an empty root
    if (Write && !existed) {
        const QString folder = info.absolutePath();
        if (!QDir(folder).exists()) {
            if (!QDir().mkpath(folder)) throw EOSError(ERROR_ACCESS_DENIED);
            SetPermissions(folder, Private
                                       ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                       : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                             QFile::ExeOther);
        }
    }
    const int flags = (Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const QByteArray name = QFile::encodeName(File);
    const int rc = sqlite3_open_v2(name.constData(), &Hive.db, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (!Write && (rc & 0xFF) == SQLITE_CANTOPEN && !QFileInfo::exists(File)) {
            sqlite3_close_v2(Hive.db); // removed between the check and the open
            Hive.db = nullptr;
            return;
        }
        ThrowSqlite(Hive.db, rc);
    }
    sqlite3_busy_handler(Hive.db, RetryWhileBusy, &Hive);
    sqlite3_extended_result_codes(Hive.db, 1);
    if (Write && sqlite3_db_readonly(Hive.db, "main") != 0) throw EOSError(ERROR_ACCESS_DENIED);
    Hive.writable = Write;
    if (Write && !existed)
        SetPermissions(File, Private ? QFile::ReadOwner | QFile::WriteOwner
                                     : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                           QFile::ReadOther);
    // Every wait from here on ends ten seconds after the open began.
    Hive.openDeadlineMs = SteadyMs() + BusyTimeoutMs;
    const HiveState found = RetriedWhileBusy(Hive, [&Hive] { return ReadState(Hive); });
    if (!Write && !found.hive) {
        sqlite3_close_v2(Hive.db);
        Hive.db = nullptr; // an empty file: an empty root
        return;
    }
    if (Write && !(found.hive && found.wal)) {
        const HiveSetupLock lock(File, Private, Hive.openDeadlineMs);
        RetriedWhileBusy(Hive, [&Hive] { SetUp(Hive, ReadState(Hive)); });
    }
    if (Write) Hive.Exec("PRAGMA synchronous = NORMAL"); // the connection's own setting
    Hive.openDeadlineMs = 0;
}

Statement::Statement(const HiveDb& Hive, const char* Sql) : db_(Hive.db) {
    const int rc = sqlite3_prepare_v2(db_, Sql, -1, &stmt_, nullptr);
    if (rc != SQLITE_OK) ThrowSqlite(db_, rc);
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::Bind(int Index, qint64 Value) {
    const int rc = sqlite3_bind_int64(stmt_, Index, Value);
    if (rc != SQLITE_OK) ThrowSqlite(db_, rc);
    return *this;
}

Statement& Statement::Bind(int Index, const QByteArray& Blob) {
    // A null pointer would bind NULL; an empty blob must stay an empty blob.
    static const char empty = 0;
    const char* data = Blob.isEmpty() ? &empty : Blob.constData();
    const int rc = sqlite3_bind_blob64(stmt_, Index, data, static_cast<sqlite3_uint64>(Blob.size()),
                                       SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) ThrowSqlite(db_, rc);
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    ThrowSqlite(db_, rc);
}

void Statement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

qint64 Statement::Int(int Column) const {
    return sqlite3_column_int64(stmt_, Column);
}

QByteArray Statement::Blob(int Column) const {
    const void* data = sqlite3_column_blob(stmt_, Column);
    const int size = sqlite3_column_bytes(stmt_, Column);
    if (data == nullptr || size <= 0) return QByteArray();
    return QByteArray(static_cast<const char*>(data), size);
}

QByteArray Utf16Blob(const QString& Text) {
    QByteArray blob(Text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const char16_t c = Text.at(i).unicode();
        blob[2 * i] = static_cast<char>(c & 0xFF);
        blob[2 * i + 1] = static_cast<char>(c >> 8);
    }
    return blob;
}

QString TextOfUtf16Blob(const QByteArray& Blob) {
    QString text(Blob.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto low = static_cast<unsigned char>(Blob[2 * i]);
        const auto high = static_cast<unsigned char>(Blob[2 * i + 1]);
        text[i] = QChar(static_cast<char16_t>(low | (high << 8)));
    }
    return text;
}

QByteArray FoldBlob(const QString& Name) {
    return Utf16Blob(Name.toCaseFolded());
}

} // namespace tabrino::detail
