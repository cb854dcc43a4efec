#pragma once
// The lock a process holds while it sets a hive's database up (switches it to write-ahead logging,
// creates its schema), so that processes starting together do that one after another instead of
// tripping over each other's locks. It is an flock(2) on "<database>.lock" beside the database:
// the kernel releases it when its holder exits, however it exits, so a crashed process never
// leaves a hive locked. The file holds nothing and stays where it is (removing it could let two
// processes lock two different files of the same name).
#include <QString>

namespace tabrino::detail {

class HiveSetupLock {
public:
    // Waits for the lock until DeadlineMs (the steady clock of SteadyMs). Raises ERROR_BUSY when
    // the deadline passes, ERROR_ACCESS_DENIED when the lock file cannot be created or opened.
    // The file is created owner-only when Private, else readable by everyone.
    HiveSetupLock(const QString& DatabaseFile, bool Private, qint64 DeadlineMs);
    ~HiveSetupLock();
    HiveSetupLock(const HiveSetupLock&) = delete;
    HiveSetupLock& operator=(const HiveSetupLock&) = delete;

    static QString FileFor(const QString& DatabaseFile);

private:
    int fd_ = -1;
};

} // namespace tabrino::detail
