#pragma once
// File types the desktop's way: a shared-mime-info type that maps "*.<ext>" to
// "application/x-<ext>" and a desktop entry that opens files of that type with a program.
//
// Per user they live under the user's data folder, system-wide under /usr/local/share:
//   <data>/mime/packages/velmorsoftware-<ext>.xml
//   <data>/applications/velmorsoftware-<ext>file.desktop
// After a change the desktop's caches are rebuilt with update-mime-database and
// update-desktop-database when those tools are installed.
#include <QString>

namespace tabrino {

struct FileTypeFolders {
    QString UserDataFolder;   // empty: the user's data folder ($XDG_DATA_HOME)
    QString SystemDataFolder; // empty: /usr/local/share
    bool RefreshDatabases = true;
};

FileTypeFolders CurrentFileTypeFolders(); // defaults filled in
void SetFileTypeFolders(const FileTypeFolders& Folders);

// Points the file-type routines at other folders for its lifetime (tests).
class ScopedFileTypeFolders {
public:
    explicit ScopedFileTypeFolders(const FileTypeFolders& Folders);
    ~ScopedFileTypeFolders();
    ScopedFileTypeFolders(const ScopedFileTypeFolders&) = delete;
    ScopedFileTypeFolders& operator=(const ScopedFileTypeFolders&) = delete;

private:
    FileTypeFolders previous_;
};

// An extension is one or more of the characters A-Z, a-z, 0-9, "-", "_", "+" and ".", neither
// starting nor ending with "."; anything else raises EOSError(ERROR_INVALID_PARAMETER).
QString MimeTypeOfExtension(const QString& Ext); // "application/x-" + Ext in lower case
QString MimePackageFile(const QString& Ext, bool CurrentUser);
QString DesktopEntryFile(const QString& Ext, bool CurrentUser);

// Writes both files (each replaced atomically) and refreshes the caches. Raises EOSError when a
// file cannot be written; then neither file is left behind unless it was there before.
void WriteDesktopFileType(const QString& Ext, const QString& Description, const QString& IconPath,
                          bool CurrentUser, const QString& ExePath);
// Both files exist.
bool DesktopFileTypeExists(const QString& Ext, bool CurrentUser);
// Removes both files and refreshes the caches; raises EOSError when one exists but cannot be
// removed.
void RemoveDesktopFileType(const QString& Ext, bool CurrentUser);

// The Exec line of the desktop entry: the program quoted and escaped as the desktop entry
// format asks, then "%f". Raises EOSError(ERROR_INVALID_PARAMETER) for control characters.
QString DesktopExecLine(const QString& ExePath);

} // namespace tabrino
