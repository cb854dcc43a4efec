/*
 * Creates a uniquely named temporary file beside the target for callers to write, then on Commit()
 * checks it is not empty, flushes it, renames it over the target and flushes the folder; the
 * destructor deletes the temporary file unless Commit() succeeded.
 */
#include "services/printing/PdfTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tabrino {

namespace {

// Reads errno, so it must run right after the call that failed.
QString SystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Flushes a file or folder to the disk.
bool SyncPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

TPdfTarget::TPdfTarget(QString target) : TargetPath(std::move(target)) {
    const QFileInfo info(TargetPath);
    // Being in the target's own folder keeps the later rename within one file system; "out.pdf"
    // gives ".out.pdf.XXXXXX.part" with the Xs made unique.
    QTemporaryFile file(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.part").arg(info.fileName())));
    // The file outlives the QTemporaryFile object; the destructor removes it.
    file.setAutoRemove(false);
    if (file.open()) {
        Temporary = file.fileName();
        file.close();
    } else {
        Error = file.errorString();
    }
}

TPdfTarget::~TPdfTarget() {
    if (!Committed && !Temporary.isEmpty()) QFile::remove(Temporary);
}

bool TPdfTarget::Commit() {
    if (Temporary.isEmpty()) return false;
    if (QFileInfo(Temporary).size() <= 0) {
        Error = QStringLiteral("The printout is empty.");
        return false;
    }
    if (!SyncPath(Temporary, O_RDONLY)) {
        Error = SystemError();
        return false;
    }
    if (std::rename(QFile::encodeName(Temporary).constData(),
                    QFile::encodeName(TargetPath).constData()) != 0) {
        Error = SystemError();
        return false;
    }
    Committed = true;
    // Syncing the folder puts the new name on disk; its failure is ignored because the file is
    // already in place.
    SyncPath(QFileInfo(TargetPath).absolutePath(), O_RDONLY | O_DIRECTORY);
    return true;
}

} // namespace tabrino
