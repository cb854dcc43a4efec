#pragma once
// The SQLite side of the registry store: opening a hive's database, its schema, statements and
// transactions. Used only by RegistryStore.cpp.
//
// Schema: keys(id, parent, name, fold) with the root as id 1, and vals(id, key, name, fold, type,
// data). Names are kept as UTF-16LE blobs so that every text, unpaired surrogates included,
// survives unchanged; fold is the case-folded name that uniqueness and look-ups use.
//
// Hives use write-ahead logging: readers and the one writer never block each other, and a commit
// costs one append. A reader that may not write the folder still reads: without a writer there
// is no log and it reads the file itself; with one, it maps the writer's index read-only. Writers
// queue on the log's write lock with short randomised waits (see RetryWhileBusy), so a process
// that writes in a tight loop cannot keep the lock from a waiting one until its time runs out.
//
// Opening is where processes meet a hive in states SQLite does not wait for on its own: the
// switch to the log takes the write lock from within a read and fails at once while another
// connection holds it, and a new file may be half set up by another process. So a process that
// finds the hive not yet set up does that under HiveSetupLock, and the steps of opening are
// retried with growing pauses while they fail as busy, up to the same ten seconds.
#include "platform/OSError.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

namespace tabrino::detail {

// The error a failed SQLite call stands for, as the registry reports it.
[[noreturn]] void ThrowSqlite(sqlite3* Db, int Rc);

struct HiveDb {
    sqlite3* db = nullptr; // null: a hive without a database file, read as an empty root
    bool writable = false;
    int depth = 0;          // open transactions
    qint64 busySinceMs = 0; // when the current wait for a lock began (steady clock)
    qint64 openDeadlineMs = 0; // while opening: when every wait gives up (0: no such limit)
    ~HiveDb();
    void Exec(const char* Sql);
};

// Milliseconds of the steady clock.
qint64 SteadyMs();
// Sleeps before try Attempt + 1 (counting from 0) of something that was busy: a random pause
// that doubles with each attempt up to 64 ms, so that waiting processes do not retry in step.
void PauseBeforeRetry(int Attempt);

// Opens File for reading, or for writing (creating the folder and file when missing, with
// Private giving owner-only permissions). Raises ERROR_ACCESS_DENIED when a writable database
// cannot be had, ERROR_BADDB when the file is not a hive.
void OpenHive(HiveDb& Hive, const QString& File, bool Write, bool Private);

class Statement {
public:
    Statement(const HiveDb& Hive, const char* Sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int Index, qint64 Value);
    Statement& Bind(int Index, const QByteArray& Blob);
    // True when a row is ready, false when done.
    bool Step();
    void Reset();
    qint64 Int(int Column) const;
    QByteArray Blob(int Column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

QByteArray Utf16Blob(const QString& Text);
QString TextOfUtf16Blob(const QByteArray& Blob);
// The blob a name is matched by.
QByteArray FoldBlob(const QString& Name);

} // namespace tabrino::detail
