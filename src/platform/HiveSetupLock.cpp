/*
 * Opens or creates "<database>.lock" and retries a non-blocking exclusive flock on it until it
 * succeeds or the deadline passes. The descriptor stays open for the object's lifetime. FailureOf
 * turns errno values into EOSError codes.
 */
#include "platform/HiveSetupLock.h"

#include "platform/OSError.h"
#include "platform/RegistryDatabase.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tabrino::detail {
namespace {

EOSError FailureOf(int error) {
    // Permission errors and read-only file systems become access denied. Any other errno becomes
    // cantwrite with strerror's text appended.
    if (error == EACCES || error == EPERM || error == EROFS) return EOSError(ERROR_ACCESS_DENIED);
    return EOSError(ERROR_CANTWRITE, SystemErrorText(ERROR_CANTWRITE) +
                                         QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(
                                             std::strerror(error))));
}

} // namespace

QString HiveSetupLock::FileFor(const QString& DatabaseFile) {
    return DatabaseFile + QStringLiteral(".lock");
}

HiveSetupLock::HiveSetupLock(const QString& DatabaseFile, bool Private, qint64 DeadlineMs) {
    const QByteArray name = QFile::encodeName(FileFor(DatabaseFile));
    do {
        // O_NOFOLLOW makes the open fail on a symbolic link; EINTR from a signal just repeats the
        // call.
        fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                     Private ? 0600 : 0644);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw FailureOf(errno);
    for (int attempt = 0;; ++attempt) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        const int error = errno;
        if (error == EINTR) continue;
        // The destructor does not run when a constructor throws, so the descriptor is closed here
        // before throwing.
        if (error != EWOULDBLOCK || SteadyMs() >= DeadlineMs) {
            ::close(fd_);
            throw error == EWOULDBLOCK ? EOSError(ERROR_BUSY) : FailureOf(error);
        }
        // The pause is random between half and all of 1000 << min(attempt, 6) microseconds: 0.5 to
        // 1 ms at first, 32 to 64 ms from the seventh try on.
        PauseBeforeRetry(attempt);
    }
}

HiveSetupLock::~HiveSetupLock() {
    ::close(fd_); // releases the lock
}

} // namespace tabrino::detail
