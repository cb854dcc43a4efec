/*
 * Measures, copies and removes folder trees. Entries inside a tree are reached through descriptors
 * opened relative to their parent folder with O_NOFOLLOW, and symbolic links are copied as links,
 * never followed. The recursive helpers take a folder descriptor plus a path that is used only in
 * error messages. Failures throw ETreeError with that path and errno. A TTreeWalk supplies folders
 * to skip (by device and inode), names to skip at the top level, and callbacks for progress,
 * copied files, each entry and unsupported kinds. Copies fsync files and folders as they finish.
 */
#include "services/backups/TreeCopy.h"

#include "base/UniqueFd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace tabrino {
namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// The default argument reads errno when Fail is called, so callers must call it before anything
// else can change errno; Names saves errno before close for this reason.
[[noreturn]] void Fail(const QString& path, int error = errno) { throw ETreeError(path, error); }

// The names in the folder open as `fd` (without "." and ".."), in the order the system gives.
std::vector<QByteArray> Names(int fd, const QString& path) {
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate is
    // handed over and the caller's `fd` stays open.
    const int copy = ::dup(fd);
    if (copy < 0) Fail(path);
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        const int error = errno;
        ::close(copy);
        Fail(path, error);
    }
    std::vector<QByteArray> names;
    while (const dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        names.emplace_back(e->d_name);
    }
    ::closedir(dir);
    return names;
}

// Folders are matched by device and inode rather than by path, so a skipped folder is recognised
// under any name or link.
bool Skipped(const TTreeWalk& walk, const struct stat& st) {
    for (const TFolderId& id : walk.SkipFolders)
        if (id.Device == st.st_dev && id.Inode == st.st_ino) return true;
    return false;
}

// Applies only at the top of the walk; the same name deeper down is kept.
bool SkippedTop(const TTreeWalk& walk, bool top, const QByteArray& name) {
    return top && walk.SkipTopNames.contains(QFile::decodeName(name));
}

int OpenFolder(int at, const char* name) {
    return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Folders, regular files and links count as entries, but only regular files add bytes. Entries
// that cannot be stat'ed or opened are skipped silently here, whereas CopyFolder throws on the
// same cases.
void Measure(int fd, const QString& path, const TTreeWalk& walk, bool top, TTreeSize& size) {
    for (const QByteArray& name : Names(fd, path)) {
        if (SkippedTop(walk, top, name)) continue;
        struct stat st {};
        if (::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            if (Skipped(walk, st)) continue;
            UniqueFd sub(OpenFolder(fd, name.constData()));
            if (!sub.ok()) continue;
            ++size.Entries;
            Measure(sub.get(), path + u'/' + QFile::decodeName(name), walk, false, size);
        } else if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) {
            ++size.Entries;
            if (S_ISREG(st.st_mode)) size.Bytes += st.st_size;
        }
    }
}

// Done adds up bytes across every file of one walk, so Progress gets a running total that can be
// compared with MeasureTree's Bytes.
struct Copier {
    const TTreeWalk& Walk;
    qint64 Done = 0;

    void CopyFile(int from, int to, const QByteArray& name, const struct stat& st,
                  const QString& path) {
        UniqueFd in(::openat(from, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!in.ok()) Fail(path);
        // O_EXCL makes an existing target an error rather than an overwrite. The owner's read and
        // write bits let the copy be written even when the source is read-only; fchmod sets the
        // real mode afterwards.
        UniqueFd out(::openat(to, name.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              (st.st_mode & 07777) | S_IWUSR | S_IRUSR));
        if (!out.ok()) Fail(path);
        for (;;) {
            // Copies up to 16 MiB per call inside the kernel. Null offsets advance both file
            // positions, so a fallback carries on where this stopped.
            const ssize_t n = ::copy_file_range(in.get(), nullptr, out.get(), nullptr, 1 << 24, 0);
            if (n > 0) {
                Done += n;
                if (Walk.Progress) Walk.Progress(Done);
                continue;
            }
            if (n == 0) break;
            if (errno == EINTR) continue;
            // These errors mean the kernel cannot copy between this pair of files (EXDEV, for
            // example, when they are on different file systems), so the copy goes on with read and
            // write.
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
                Fail(path);
            CopyByReading(in.get(), out.get(), path);
            break;
        }
        // Times are set after all writes because writing would update the modification time; a
        // failure here is not reported.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out.get(), times);
        // The 07777 mask keeps the setuid, setgid and sticky bits of the source.
        if (::fchmod(out.get(), st.st_mode & 07777) != 0) Fail(path);
        if (::fsync(out.get()) != 0) Fail(path);
        if (out.Close() != 0) Fail(path);
        if (Walk.FileCopied) Walk.FileCopied();
    }

    // Uses a 1 MiB buffer. Short writes are repeated until the whole chunk is out, and EINTR is
    // retried for both reads and writes.
    void CopyByReading(int in, int out, const QString& path) {
        std::unique_ptr<char[]> buffer(new char[1 << 20]);
        for (;;) {
            const ssize_t n = ::read(in, buffer.get(), 1 << 20);
            if (n == 0) return;
            if (n < 0) {
                if (errno == EINTR) continue;
                Fail(path);
            }
            for (ssize_t written = 0; written < n;) {
                const ssize_t w = ::write(out, buffer.get() + written, size_t(n - written));
                if (w < 0) {
                    if (errno == EINTR) continue;
                    Fail(path);
                }
                written += w;
            }
            Done += n;
            if (Walk.Progress) Walk.Progress(Done);
        }
    }

    // `top` is true only for the first call, so SkipTopNames applies to the root alone.
    void CopyFolder(int from, int to, const QString& path, bool top) {
        for (const QByteArray& name : Names(from, path)) {
            if (SkippedTop(Walk, top, name)) continue;
            const QString entry = path + u'/' + QFile::decodeName(name);
            struct stat st {};
            // Unlike Measure, an entry that cannot be stat'ed aborts the whole copy.
            if (::fstatat(from, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) Fail(entry);
            if (S_ISDIR(st.st_mode) && Skipped(Walk, st)) continue;
            // Called for every entry that is not skipped, including links and other kinds, before
            // it is copied.
            if (Walk.EachEntry) Walk.EachEntry();
            if (S_ISDIR(st.st_mode)) {
                UniqueFd sub(OpenFolder(from, name.constData()));
                if (!sub.ok()) Fail(entry);
                // Created as 0700 so the walk can write into it whatever the source mode is; the
                // real mode is set after its contents are copied.
                if (::mkdirat(to, name.constData(), 0700) != 0) Fail(entry);
                UniqueFd made(OpenFolder(to, name.constData()));
                if (!made.ok()) Fail(entry);
                CopyFolder(sub.get(), made.get(), entry, false);
                const struct timespec times[2] = {st.st_atim, st.st_mtim};
                ::futimens(made.get(), times);
                // Unless KeepFolderModes is set, the owner always gets full rights, e.g. a 0555
                // source becomes 0755.
                const mode_t mode = (st.st_mode & 07777) | (Walk.KeepFolderModes ? 0 : S_IRWXU);
                if (::fchmod(made.get(), mode) != 0) Fail(entry);
                if (::fsync(made.get()) != 0) Fail(entry);
            } else if (S_ISLNK(st.st_mode)) {
                // readlinkat does not add a terminating zero, so the buffer is sized from the
                // link's recorded length (255 when that is 0) and then cut to the bytes returned.
                QByteArray link(qsizetype(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
                const ssize_t n = ::readlinkat(from, name.constData(), link.data(), size_t(link.size()));
                if (n < 0) Fail(entry);
                link.truncate(n);
                if (::symlinkat(link.constData(), to, name.constData()) != 0) Fail(entry);
            } else if (S_ISREG(st.st_mode)) {
                CopyFile(from, to, name, st, entry);
            } else if (Walk.OtherKind) {
                Walk.OtherKind(entry);
            }
        }
        // Syncing the target folder makes the names created in it durable.
        if (::fsync(to) != 0) Fail(path);
    }
};

// An entry that is already missing (ENOENT) counts as removed. `removed` runs once per entry, and
// for a folder only after its contents are gone.
void Remove(int at, const QByteArray& name, const QString& path, const std::function<void()>& removed) {
    struct stat st {};
    if (::fstatat(at, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return;
        Fail(path);
    }
    if (S_ISDIR(st.st_mode)) {
        // A folder that denies its owner (reading, entering or changing it) is given its owner's
        // rights first.
        const bool denies = (st.st_mode & S_IRWXU) != S_IRWXU;
        // The result is ignored; if the change fails, the following open or unlink reports the
        // error.
        if (denies) ::fchmodat(at, name.constData(), (st.st_mode & 07777) | S_IRWXU, 0);
        UniqueFd sub(OpenFolder(at, name.constData()));
        if (!sub.ok()) Fail(path);
        for (const QByteArray& inner : Names(sub.get(), path))
            Remove(sub.get(), inner, path + u'/' + QFile::decodeName(inner), removed);
        if (::unlinkat(at, name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT) Fail(path);
    } else if (::unlinkat(at, name.constData(), 0) != 0 && errno != ENOENT) {
        Fail(path);
    }
    if (removed) removed();
}

// The parent folder's path and the last name of `path` (without a trailing "/").
std::pair<QString, QByteArray> Split(const QString& path) {
    // cleanPath drops a trailing slash so that fileName is not empty, e.g. "/a/b/" gives "/a" and
    // "b".
    const QFileInfo info(QDir::cleanPath(path));
    return {info.absolutePath(), Native(info.fileName())};
}

} // namespace

ETreeError::ETreeError(const QString& path, int error)
    : std::runtime_error(Native(path).toStdString() + ": " + std::strerror(error)), Path(path),
      Error(error) {}

QString ETreeError::Reason() const { return QString::fromLocal8Bit(std::strerror(Error)); }

// stat follows links. Missing paths and non-folders give an empty TFolderId.
TFolderId FolderIdOf(const QString& path) {
    struct stat st {};
    if (::stat(Native(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    return {st.st_dev, st.st_ino};
}

TTreeSize MeasureTree(const QString& root, const TTreeWalk& walk) {
    UniqueFd fd(::open(Native(root).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.ok()) Fail(root);
    TTreeSize size;
    Measure(fd.get(), root, walk, true, size);
    return size;
}

// `target` must not exist yet. It is created as 0700 under its parent, filled, and then the parent
// is synced so the new name persists. Only entries inside get their source modes and times; the
// new root stays 0700.
void CopyTree(const QString& source, const QString& target, const TTreeWalk& walk) {
    const QString from = QDir::cleanPath(source);
    UniqueFd in(::open(Native(from).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!in.ok()) Fail(from);
    const auto [parent, name] = Split(target);
    UniqueFd parentFd(::open(Native(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parentFd.ok()) Fail(parent);
    if (::mkdirat(parentFd.get(), name.constData(), 0700) != 0) Fail(target);
    UniqueFd out(OpenFolder(parentFd.get(), name.constData()));
    if (!out.ok()) Fail(target);
    Copier copier{walk};
    copier.CopyFolder(in.get(), out.get(), from, true);
    if (::fsync(parentFd.get()) != 0) Fail(parent);
}

// `target` must already exist. Any name that is already present there makes mkdirat, symlinkat or
// the O_EXCL open fail. The parent is not synced.
void CopyTreeInto(const QString& source, const QString& target, const TTreeWalk& walk) {
    const QString from = QDir::cleanPath(source);
    UniqueFd in(::open(Native(from).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!in.ok()) Fail(from);
    UniqueFd out(
        ::open(Native(target).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!out.ok()) Fail(target);
    Copier copier{walk};
    copier.CopyFolder(in.get(), out.get(), from, true);
}

// Copies a single regular file with no progress and no times kept. The mode, masked to 0777, is
// applied only at creation, so the umask still limits it.
void CopyOneFile(const QString& source, const QString& target) {
    UniqueFd in(::open(Native(source).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!in.ok()) Fail(source);
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) Fail(source);
    if (!S_ISREG(st.st_mode)) Fail(source, EINVAL);
    UniqueFd out(::open(Native(target).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        (st.st_mode & 0777) | S_IRUSR | S_IWUSR));
    if (!out.ok()) Fail(target);
    TTreeWalk none;
    Copier copier{none};
    copier.CopyByReading(in.get(), out.get(), target);
    if (::fsync(out.get()) != 0) Fail(target);
}

// renameat2 with RENAME_NOREPLACE fails instead of replacing an existing `to`. Relative paths are
// taken from the working directory.
bool RenameNoReplace(const QString& from, const QString& to) {
    return ::renameat2(AT_FDCWD, Native(from).constData(), AT_FDCWD, Native(to).constData(),
                       RENAME_NOREPLACE) == 0;
}

// Swaps two paths in one step; both must exist.
bool ExchangePaths(const QString& a, const QString& b) {
    return ::renameat2(AT_FDCWD, Native(a).constData(), AT_FDCWD, Native(b).constData(),
                       RENAME_EXCHANGE) == 0;
}

// A missing parent folder means there is nothing to remove. The final sync result is ignored.
void RemoveTree(const QString& path, const std::function<void()>& eachRemoved) {
    const auto [parent, name] = Split(path);
    UniqueFd parentFd(::open(Native(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parentFd.ok()) {
        if (errno == ENOENT) return;
        Fail(parent);
    }
    Remove(parentFd.get(), name, QDir::cleanPath(path), eachRemoved);
    ::fsync(parentFd.get());
}

// Climbs to the nearest existing folder, so free space can be checked for a target not yet
// created. Returns -1 if no folder is found or statvfs fails. The result is the blocks available
// to unprivileged users times the fragment size.
qint64 DiskFreeBytes(const QString& path) {
    QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(folder).absolutePath();
        if (up == folder) return -1;
        folder = up;
    }
    struct statvfs st {};
    if (::statvfs(Native(folder).constData(), &st) != 0) return -1;
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

// Links are resolved when the path exists, otherwise the cleaned absolute path is used. A slash is
// appended before the prefix test, so "/a/bc" is not counted as within "/a/b".
bool PathIsWithin(const QString& inner, const QString& outer) {
    const auto real = [](const QString& p) {
        const QString canonical = QFileInfo(p).canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(p).absoluteFilePath()) : canonical;
    };
    const QString a = real(inner), b = real(outer);
    return a == b || a.startsWith(b.endsWith(u'/') ? b : b + u'/');
}

} // namespace tabrino
