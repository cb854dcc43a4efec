/*
 * Copies a template into the workspace and publishes user preset folders without ever overwriting
 * an existing name. Each write first goes to a hidden, exclusively created name in the target
 * folder and is synced. Only then does it get its visible name through a no-replace link or
 * rename, trying numbered names until one is free. On failure after the hidden name exists, that
 * name is removed. TemplateFileName turns a display name into the file name CreateFromTemplate
 * starts from, and FirstFreePresetNumber gives MakePresetFolder its first number.
 */
#include "services/templates/TemplateFiles.h"

#include "base/FileWrites.h"
#include "base/UniqueFd.h"
#include "engine/seams/MessageTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tabrino {
namespace {

QString WithSlash(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    return folder;
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A new hidden name in `folder` made exclusively: a file opened for writing (the descriptor is
// returned through `fd`) or, with `fd` null, a folder. Empty with `error` set on failure.
QString MakeUnique(const QString& folder, const QString& prefix, UniqueFd* fd, int& error) {
    // Up to 64 random base-36 names are tried. Only EEXIST moves on to the next one, any other
    // error ends the search, and 64 collisions report EEXIST.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QString path = folder + prefix +
                             QString::number(QRandomGenerator::global()->generate64(), 36);
        // Mode 0666/0777: the user's umask decides, as for any file the program makes.
        if (fd) {
            // O_EXCL fails rather than open a file another process made under the same name, and
            // O_NOFOLLOW refuses a symbolic link placed there.
            const int handle = ::open(Native(path).constData(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
            if (handle >= 0) {
                fd->reset(handle);
                return path;
            }
        } else if (::mkdir(Native(path).constData(), 0777) == 0) {
            return path;
        }
        if (errno != EEXIST) {
            error = errno;
            return {};
        }
    }
    error = EEXIST;
    return {};
}

bool WriteAll(int fd, const char* data, qint64 size, int& error) {
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped and
        // repeats a call a signal interrupted.
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Gives the file or folder `from` the name `to` unless `to` exists: 0, EEXIST, or another
// error. Files go by link() (the temporary name is removed afterwards); where the file system
// has no hard links, and for folders, renameat2 without replacing.
int PublishNoReplace(const QString& from, const QString& to, bool folder) {
    if (!folder) {
        // link fails with EEXIST when the target exists, so an existing document is never
        // replaced. On success both names point at the file until the hidden one is unlinked.
        if (::link(Native(from).constData(), Native(to).constData()) == 0) {
            ::unlink(Native(from).constData());
            return 0;
        }
        if (errno == EEXIST) return EEXIST;
        // These errors mean the file system cannot make the link, so renameat2 is tried instead;
        // any other error is returned as it is.
        if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK &&
            errno != EXDEV)
            return errno;
    }
    if (::renameat2(AT_FDCWD, Native(from).constData(), AT_FDCWD, Native(to).constData(),
                    RENAME_NOREPLACE) == 0)
        return 0;
    // Renaming a folder onto a non-empty folder can report ENOTEMPTY; it counts as taken, so the
    // caller tries the next number.
    if (errno == ENOTEMPTY) return EEXIST;
    return errno;
}

} // namespace

QString TemplateFileName(const QString& name, const QString& fallback) {
    QString out = CleanTemplateText(name, NameLimit);
    // A slash would turn the name into a path, so "a/b" becomes "a-b".
    out.replace(u'/', u'-').replace(u'\\', u'-');
    // A leading dot would hide the file; a name like "..." trims to empty and takes the fallback.
    auto trimmed = [](QChar c) { return c.isSpace() || c == u'.'; };
    while (!out.isEmpty() && trimmed(out.front())) out.remove(0, 1);
    while (!out.isEmpty() && trimmed(out.back())) out.chop(1);
    // A counter of up to ten digits and ".tabrino" must still fit in 255 bytes.
    while (out.toUtf8().size() > 200) {
        // Chops two units when the last is a low surrogate, so a pair is never split, and
        // re-measures the UTF-8 size on each pass.
        out.chop(out.size() >= 2 && out.at(out.size() - 1).isLowSurrogate() ? 2 : 1);
    }
    out = out.trimmed();
    if (out.isEmpty()) return fallback;
    return out;
}

TCreateResult CreateFromTemplate(const QString& templatePath, const QString& workspace,
                                 const QString& name) {
    TCreateResult result;
    // A template that is not a regular file returns the result with neither Path nor Error set.
    if (!QFileInfo(templatePath).isFile()) return result;
    const QString space = WithSlash(QDir::cleanPath(workspace));
    if (!QDir().mkpath(space)) {
        // When mkpath leaves errno at 0, the reported error is EACCES.
        result.Error = Reason(errno ? errno : EACCES);
        return result;
    }
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly)) {
        result.Error = source.errorString();
        return result;
    }
    int error = 0;
    UniqueFd out;
    const QString temp = MakeUnique(space, QStringLiteral(".tabrino-new-"), &out, error);
    if (temp.isEmpty()) {
        result.Error = Reason(error);
        return result;
    }
    auto fail = [&](int why) {
        ::unlink(Native(temp).constData());
        result.Error = Reason(why);
        return result;
    };
    QByteArray buffer;
    for (;;) {
        // Reads in 1 MiB chunks. An empty read ends the loop both at end of file and on error, and
        // the check after the loop tells them apart.
        buffer = source.read(1 << 20);
        if (buffer.isEmpty()) break;
        if (!WriteAll(out.get(), buffer.constData(), buffer.size(), error)) return fail(error);
    }
    if (source.error() != QFileDevice::NoError) return fail(EIO);
    // The data reaches the disk before the file gets its visible name, so a visible but incomplete
    // document cannot be left behind.
    if (::fsync(out.get()) != 0) return fail(errno);

    const QString base = TemplateFileName(name, DIALOGS(158));
    // Candidate names go "Base.tabrino", "Base 1.tabrino", "Base 2.tabrino", and so on; any error
    // other than a taken name removes the copy.
    for (int n = 0; n < 100000; ++n) {
        const QString candidate = space + base +
                                  (n == 0 ? QString() : QStringLiteral(" %1").arg(n)) +
                                  QStringLiteral(".tabrino");
        const int published = PublishNoReplace(temp, candidate, false);
        if (published == 0) {
            SyncFolder(space);
            result.Path = candidate;
            return result;
        }
        if (published != EEXIST) return fail(published);
    }
    return fail(EEXIST);
}

int FirstFreePresetNumber(const QString& presetsRoot) {
    const QString root = WithSlash(presetsRoot);
    int n = 1;
    while (QFileInfo::exists(root + QStringLiteral("template%1").arg(n))) ++n;
    return n;
}

QString MakePresetFolder(const QString& workspace, const TTemplateConfig& config,
                         const std::function<bool(const QString& path)>& writeDocument,
                         QString* error) {
    const QString root = WithSlash(QDir::cleanPath(workspace)) + QStringLiteral("Presets/");
    auto fail = [error](const QString& reason) {
        if (error) *error = reason;
        return QString();
    };
    if (!QDir().mkpath(root)) return fail(Reason(EACCES));
    int why = 0;
    const QString staged = MakeUnique(root, QStringLiteral(".template-"), nullptr, why);
    if (staged.isEmpty()) return fail(Reason(why));
    // Whatever went wrong, the hidden folder goes with everything in it.
    auto discard = [&staged, error](const QString& reason) {
        QDir(staged).removeRecursively();
        if (error) *error = reason;
        return QString();
    };
    QString reason;
    if (!WriteFileWhole(staged + QStringLiteral("/config.txt"), TemplateConfigBytes(config),
                        &reason))
        return discard(reason);
    // writeDocument gives no reason, so the reported error is empty.
    if (!writeDocument(staged + QStringLiteral("/template.tabrino"))) return discard({});
    SyncFolder(staged);
    // The first free number is only where the search starts. If another process takes it first,
    // EEXIST moves on to the next number.
    for (int n = FirstFreePresetNumber(root); n < 1000000; ++n) {
        const QString target = root + QStringLiteral("template%1").arg(n);
        const int published = PublishNoReplace(staged, target, true);
        if (published == 0) {
            SyncFolder(root);
            // The returned path ends with a slash, like the catalog's folder paths.
            return target + u'/';
        }
        if (published != EEXIST) return discard(Reason(published));
    }
    return discard(Reason(EEXIST));
}

} // namespace tabrino
