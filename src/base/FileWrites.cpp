#include "base/FileWrites.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace tabrino {

void SyncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteFileWhole(const QString& path, QByteArrayView bytes, QString* error) {
    // QSaveFile writes a temporary file in the same folder, syncs it and renames it into place
    // on commit; a failure before that removes the temporary file.
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit();
    if (!written) {
        if (error) *error = file.errorString();
        return false;
    }
    SyncFolder(QFileInfo(path).absolutePath());
    return true;
}

} // namespace tabrino
