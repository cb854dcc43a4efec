#pragma once
// Writing a whole small file so that a crash or a power loss at any moment leaves the old file or
// the new one, whole: the bytes go to a temporary file beside it, which is synced and renamed over
// it, and the folder is synced so that the rename itself lasts.
#include <QByteArrayView>
#include <QString>

namespace tabrino {

// True when `bytes` are now the file's contents. On failure the old file is untouched and, when
// `error` is given, it receives the system's reason.
bool WriteFileWhole(const QString& path, QByteArrayView bytes, QString* error = nullptr);

// Syncs a folder's entries (a rename or a new file in it) to the disk. Quietly does nothing for a
// folder that cannot be opened.
void SyncFolder(const QString& folder);

} // namespace tabrino
