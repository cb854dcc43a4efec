/*
 * Forwards registration, the query and removal to the desktop file-type functions. Only the query
 * catches EOSError and answers false; registering and removing let the error reach the caller.
 */
#include "kit/paths/FileTypes.h"

#include "platform/DesktopFileTypes.h"
#include "platform/OSError.h"

namespace tabrino {

void RegisterFileType(const QString& Ext, const QString& Description, const QString& IconPath,
                      bool CurrentUser, const QString& ExePath) {
    WriteDesktopFileType(Ext, Description, IconPath, CurrentUser, ExePath);
}

bool FileTypeRegistered(const QString& Ext, bool CurrentUser) {
    try {
        return DesktopFileTypeExists(Ext, CurrentUser);
    } catch (const EOSError&) {
        return false;
    }
}

void UnregisterFileType(const QString& Ext, bool CurrentUser) {
    RemoveDesktopFileType(Ext, CurrentUser);
}

} // namespace tabrino
