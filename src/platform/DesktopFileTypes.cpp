/*
 * Registers a file extension with the desktop by writing two files under a data folder: a
 * shared-mime-info XML package that maps the glob to a MIME type, and a hidden desktop entry that
 * opens that type with a program. Every public routine checks the extension with CheckExtension
 * before it builds a path. DataFolder takes the folders from CurrentFileTypeFolders, which reads a
 * mutex-guarded override that ScopedFileTypeFolders can swap. WriteDesktopFileType builds the
 * entry, then writes the package and then the entry; write and remove both end with Refresh, which
 * reruns the cache tools.
 */
#include "base/FileWrites.h"
#include "platform/DesktopFileTypes.h"

#include "platform/OSError.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamWriter>

#include <algorithm>
#include <mutex>

namespace tabrino {
namespace {

// Guards foldersInUse, whose empty fields mean that CurrentFileTypeFolders fills in defaults.
std::mutex foldersMutex;
FileTypeFolders foldersInUse;

// Checks an extension before it goes into file names and a MIME type. "tar.gz" and "c++" pass,
// while "", ".txt", "txt." and "a b" throw. Because "/" is not allowed, an extension can never add
// a folder to a path.
void CheckExtension(const QString& ext) {
    const auto allowed = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'-' || c == u'_' || c == u'+' || c == u'.';
    };
    if (ext.isEmpty() || ext.size() > 64 || ext.startsWith(u'.') || ext.endsWith(u'.') ||
        !std::all_of(ext.begin(), ext.end(), allowed))
        throw EOSError(ERROR_INVALID_PARAMETER);
}

// Reads the folders on every call, so a change made through SetFileTypeFolders shows at once.
QString DataFolder(bool currentUser) {
    const FileTypeFolders folders = CurrentFileTypeFolders();
    return currentUser ? folders.UserDataFolder : folders.SystemDataFolder;
}

// Only code units below 0x20 count as control characters.
bool HasControl(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

// A value of a desktop entry key: backslash and control characters escaped.
QString EntryValue(const QString& text) {
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            // The four escapes above follow the desktop entry format; any other control character
            // becomes a blank. A tab becomes backslash and "t", while U+0001 becomes a space.
            out += c.unicode() < 0x20 ? QChar(u' ') : c;
        }
    }
    return out;
}

// Turns Qt's error kind into this code set: permission and open failures become access denied,
// resource failures become disk full, and anything else becomes cantwrite.
int ErrorOf(const QFileDevice& file) {
    switch (file.error()) {
    case QFileDevice::PermissionsError:
    case QFileDevice::OpenError:
        return ERROR_ACCESS_DENIED;
    case QFileDevice::ResourceError:
        return ERROR_DISK_FULL;
    default:
        return ERROR_CANTWRITE;
    }
}

// Creates missing parent folders and writes through QSaveFile, so the old file stays until the
// commit replaces it. A failure throws with the path and Qt's own text.
void WriteFile(const QString& path, const QByteArray& content) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) throw EOSError(ERROR_ACCESS_DENIED);
    QSaveFile file(path);
    // A short write counts as a failure just like a failed open or commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() ||
        !file.commit()) {
        const int code = ErrorOf(file);
        throw EOSError(code, SystemErrorText(code) + QStringLiteral(" (") + path +
                                 QStringLiteral(": ") + file.errorString() + u')');
    }
    SyncFolder(QFileInfo(path).absolutePath());
}

// A file that does not exist is no error, so removing twice succeeds. Any failure to remove an
// existing file throws access denied, whatever the cause.
void RemoveFile(const QString& path) {
    QFile file(path);
    if (!file.exists() || file.remove()) return;
    throw EOSError(ERROR_ACCESS_DENIED, SystemErrorText(ERROR_ACCESS_DENIED) +
                                            QStringLiteral(" (") + path + QStringLiteral(": ") +
                                            file.errorString() + u')');
}

// Builds a mime-info document with one mime-type element that holds a comment and a glob. The type
// is lowercased but the glob keeps the case it was given: "Foo" gives type application/x-foo and
// pattern *.Foo.
QByteArray MimePackage(const QString& ext, const QString& description) {
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("mime-info"));
    writer.writeDefaultNamespace(
        QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    writer.writeStartElement(QStringLiteral("mime-type"));
    writer.writeAttribute(QStringLiteral("type"), MimeTypeOfExtension(ext));
    // XML 1.0 cannot carry most control characters; they become blanks.
    QString comment = description;
    for (QChar& c : comment)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') c = u' ';
    writer.writeTextElement(QStringLiteral("comment"), comment);
    writer.writeEmptyElement(QStringLiteral("glob"));
    writer.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + ext);
    // These close mime-type and then mime-info; glob was written as an empty element and needs no
    // end.
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

QByteArray DesktopEntry(const QString& ext, const QString& description, const QString& iconPath,
                        const QString& exePath) {
    // The program's name comes from the executable's base name, so "/opt/x/tool.sh" gives "tool".
    // The description is used only when that name is empty.
    QString name = QFileInfo(exePath).completeBaseName();
    if (name.isEmpty()) name = description;
    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\n");
    entry += QStringLiteral("Name=") + EntryValue(name) + u'\n';
    entry += QStringLiteral("Comment=") + EntryValue(description) + u'\n';
    if (!iconPath.isEmpty()) entry += QStringLiteral("Icon=") + EntryValue(iconPath) + u'\n';
    // Exec uses DesktopExecLine instead of EntryValue because that function already doubles
    // backslashes; it also throws for an empty or control-bearing path.
    entry += QStringLiteral("Exec=") + DesktopExecLine(exePath) + u'\n';
    entry += QStringLiteral("MimeType=") + MimeTypeOfExtension(ext) + QStringLiteral(";\n");
    entry += QStringLiteral("NoDisplay=true\nTerminal=false\n");
    return entry.toUtf8();
}

// Does nothing when RefreshDatabases is off. Each tool runs only if it is found on the search path
// and its folder exists, and its output is discarded.
void Refresh(bool currentUser) {
    if (!CurrentFileTypeFolders().RefreshDatabases) return;
    const QString data = DataFolder(currentUser);
    const auto run = [](const QString& tool, const QString& folder) {
        const QString program = QStandardPaths::findExecutable(tool);
        if (program.isEmpty() || !QFileInfo::exists(folder)) return;
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(program, {folder});
        // The caches are a convenience for the desktop: a tool that fails or hangs does not
        // undo the registration, which the next refresh picks up.
        if (process.waitForStarted() && !process.waitForFinished(30000)) process.kill();
    };
    run(QStringLiteral("update-mime-database"), data + QStringLiteral("/mime"));
    run(QStringLiteral("update-desktop-database"), data + QStringLiteral("/applications"));
}

} // namespace

// Copies the override under the lock and fills in defaults outside it; the stored override keeps
// its empty fields.
FileTypeFolders CurrentFileTypeFolders() {
    FileTypeFolders folders;
    {
        const std::lock_guard lock(foldersMutex);
        folders = foldersInUse;
    }
    if (folders.UserDataFolder.isEmpty()) folders.UserDataFolder = UserDataFolder();
    if (folders.SystemDataFolder.isEmpty())
        folders.SystemDataFolder = QStringLiteral("/usr/local/share");
    return folders;
}

void SetFileTypeFolders(const FileTypeFolders& Folders) {
    const std::lock_guard lock(foldersMutex);
    foldersInUse = Folders;
}

// Saves the raw override, empty fields included, so the destructor restores it exactly. The lock
// is released before SetFileTypeFolders takes it again, because std::mutex cannot be locked twice
// by one thread.
ScopedFileTypeFolders::ScopedFileTypeFolders(const FileTypeFolders& Folders) {
    {
        const std::lock_guard lock(foldersMutex);
        previous_ = foldersInUse;
    }
    SetFileTypeFolders(Folders);
}

ScopedFileTypeFolders::~ScopedFileTypeFolders() {
    SetFileTypeFolders(previous_);
}

QString MimeTypeOfExtension(const QString& Ext) {
    CheckExtension(Ext);
    return QStringLiteral("application/x-") + Ext.toLower();
}

// Lowercasing makes "TXT" and "txt" share one file.
QString MimePackageFile(const QString& Ext, bool CurrentUser) {
    CheckExtension(Ext);
    return DataFolder(CurrentUser) + QStringLiteral("/mime/packages/velmorsoftware-") +
           Ext.toLower() + QStringLiteral(".xml");
}

QString DesktopEntryFile(const QString& Ext, bool CurrentUser) {
    CheckExtension(Ext);
    // The suffix joins the extension with no separator, so "txt" ends in "txtfile.desktop".
    return DataFolder(CurrentUser) + QStringLiteral("/applications/velmorsoftware-") +
           Ext.toLower() + QStringLiteral("file.desktop");
}

// Quotes the path for the Exec key. "/opt/my app/run$1" first becomes "/opt/my app/run\$1" inside
// quotes; the backslash is then doubled, giving "/opt/my app/run\\$1" %f. A "%" in the path
// becomes "%%".
QString DesktopExecLine(const QString& ExePath) {
    if (ExePath.isEmpty() || HasControl(ExePath)) throw EOSError(ERROR_INVALID_PARAMETER);
    QString quoted = QStringLiteral("\"");
    for (const QChar c : ExePath) {
        // Inside double quotes these four characters must be preceded by a backslash.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    // The value as a whole is unescaped (backslashes) before its quoting is read, and "%" starts
    // a field code unless doubled.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'%', QStringLiteral("%%"));
    return quoted + QStringLiteral(" %f");
}

void WriteDesktopFileType(const QString& Ext, const QString& Description, const QString& IconPath,
                          bool CurrentUser, const QString& ExePath) {
    const QString package = MimePackageFile(Ext, CurrentUser);
    const QString entryFile = DesktopEntryFile(Ext, CurrentUser);
    const QByteArray entry = DesktopEntry(Ext, Description, IconPath, ExePath); // checks first
    // This is recorded before any write, so a rollback deletes only a package that this call
    // created.
    const bool hadPackage = QFileInfo::exists(package);
    WriteFile(package, MimePackage(Ext, Description));
    try {
        WriteFile(entryFile, entry);
    } catch (...) {
        if (!hadPackage) QFile::remove(package);
        throw;
    }
    // The caches are refreshed only after both files are in place.
    Refresh(CurrentUser);
}

// One file alone counts as not registered.
bool DesktopFileTypeExists(const QString& Ext, bool CurrentUser) {
    return QFileInfo::exists(MimePackageFile(Ext, CurrentUser)) &&
           QFileInfo::exists(DesktopEntryFile(Ext, CurrentUser));
}

void RemoveDesktopFileType(const QString& Ext, bool CurrentUser) {
    // The entry goes first. If removing it throws, the package stays and no refresh runs.
    RemoveFile(DesktopEntryFile(Ext, CurrentUser));
    RemoveFile(MimePackageFile(Ext, CurrentUser));
    Refresh(CurrentUser);
}

} // namespace tabrino
