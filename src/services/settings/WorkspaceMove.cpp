#include "services/settings/WorkspaceMove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tabrino {
namespace {

namespace fs = std::filesystem;

struct MoveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const char* what, const fs::path& path, int err) {
    throw MoveError(std::string(what) + " " + path.string() + ": " + std::strerror(err));
}

fs::path PathOf(const QString& text) { return fs::path(QFile::encodeName(text).toStdString()); }

class Descriptor {
public:
    explicit Descriptor(int fd) : Fd(fd) {}
    ~Descriptor() {
        if (Fd >= 0) ::close(Fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return Fd; }
    // Closes now and reports a failed close (a write the system could not complete).
    int Close() {
        const int rc = ::close(Fd);
        Fd = -1;
        return rc;
    }

private:
    int Fd;
};

void Point(const WorkspaceMoveOptions& options, const char* point) {
    if (options.Hook) options.Hook(point);
}

struct stat StatOf(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) Fail("cannot read", path, errno);
    return st;
}

// Flushes a file's or a folder's data and entries to the disk.
void SyncPath(const fs::path& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.Get() < 0) Fail("cannot open", path, errno);
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) Fail("cannot sync", path, errno);
}

void CopyFile(const fs::path& from, const fs::path& to, mode_t mode) {
    Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (in.Get() < 0) Fail("cannot read", from, errno);
    Descriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, (mode & 07777) | S_IRUSR | S_IWUSR));
    if (out.Get() < 0) Fail("cannot create", to, errno);
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(in.Get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail("cannot read", from, errno);
        if (got == 0) break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out.Get(), buffer.data() + done, size_t(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) Fail("cannot write", to, errno);
            done += put;
        }
    }
    if (::fsync(out.Get()) != 0) Fail("cannot sync", to, errno);
    if (out.Close() != 0) Fail("cannot write", to, errno);
}

// Copies the entries of folder `from` into the existing folder `to`, then gives `to` the mode of
// `from` and syncs it. Files, folders and links; anything else (devices, pipes) fails the copy,
// since removing the source afterwards would lose it.
void CopyEntries(const fs::path& from, const fs::path& to, const WorkspaceMoveOptions& options) {
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        const struct stat st = StatOf(entry.path());
        if (S_ISLNK(st.st_mode)) {
            fs::copy_symlink(entry.path(), target);
        } else if (S_ISDIR(st.st_mode)) {
            if (::mkdir(target.c_str(), 0700) != 0) Fail("cannot create", target, errno);
            CopyEntries(entry.path(), target, options);
        } else if (S_ISREG(st.st_mode)) {
            CopyFile(entry.path(), target, st.st_mode);
            Point(options, "file");
        } else {
            throw MoveError("cannot move the special file " + entry.path().string());
        }
    }
    if (::chmod(to.c_str(), StatOf(from).st_mode & 07777) != 0) Fail("cannot set the mode of", to, errno);
    SyncPath(to);
}

// The copy holds exactly the source's entries: the same names and types, files of the same
// size, links to the same targets.
void Compare(const fs::path& source, const fs::path& copy) {
    std::size_t count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
        ++count;
        const fs::path other = copy / entry.path().filename();
        const struct stat a = StatOf(entry.path());
        struct stat b {};
        if (::lstat(other.c_str(), &b) != 0 || (a.st_mode & S_IFMT) != (b.st_mode & S_IFMT))
            throw MoveError("the copy lacks " + entry.path().string());
        if (S_ISREG(a.st_mode) && a.st_size != b.st_size)
            throw MoveError("the copy of " + entry.path().string() + " has another size");
        if (S_ISLNK(a.st_mode) && fs::read_symlink(entry.path()) != fs::read_symlink(other))
            throw MoveError("the copy of the link " + entry.path().string() + " differs");
        if (S_ISDIR(a.st_mode)) Compare(entry.path(), other);
    }
    const auto copied = std::distance(fs::directory_iterator(copy), fs::directory_iterator());
    if (std::size_t(copied) != count) throw MoveError("the copy of " + source.string() + " has other entries");
}

// Removes a tree entry by entry without following links; folders the owner may not change are
// given the owner's rights first.
void RemoveTree(const fs::path& folder, const WorkspaceMoveOptions& options) {
    const struct stat st = StatOf(folder);
    if ((st.st_mode & (S_IWUSR | S_IXUSR | S_IRUSR)) != (S_IWUSR | S_IXUSR | S_IRUSR))
        ::chmod(folder.c_str(), (st.st_mode & 07777) | S_IRWXU);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const struct stat e = StatOf(entry.path());
        if (S_ISDIR(e.st_mode)) {
            RemoveTree(entry.path(), options);
        } else {
            if (::unlink(entry.path().c_str()) != 0) Fail("cannot remove", entry.path(), errno);
            Point(options, "removing");
        }
    }
    if (::rmdir(folder.c_str()) != 0) Fail("cannot remove", folder, errno);
    Point(options, "removing");
}

bool IsEmptyFolder(const fs::path& path) { return fs::directory_iterator(path) == fs::directory_iterator(); }

} // namespace

QString WorkspaceMove::StagingFolderOf(const QString& to) {
    const QString target = CanonicalPath(to);
    const int slash = int(target.lastIndexOf(u'/'));
    return target.left(slash + 1) + u'.' + target.mid(slash + 1) + QStringLiteral(".tabrino-moving");
}

QString WorkspaceMove::CanonicalPath(const QString& path) {
    const QString clean = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    QString head = clean;
    QStringList rest;
    for (;;) {
        const QString canonical = QFileInfo(head).canonicalFilePath();
        if (!canonical.isEmpty()) {
            QString result = canonical;
            for (const QString& part : rest)
                result += (result.endsWith(u'/') ? QString() : QStringLiteral("/")) + part;
            return result;
        }
        const int slash = int(head.lastIndexOf(u'/'));
        if (slash < 0) return clean;
        rest.prepend(head.mid(slash + 1));
        head = slash == 0 ? QStringLiteral("/") : head.left(slash);
    }
}

bool WorkspaceMove::IsInside(const QString& inner, const QString& outer) {
    if (inner == outer) return true;
    const QString prefix = outer.endsWith(u'/') ? outer : outer + u'/';
    return inner.startsWith(prefix);
}

TWorkspaceMove WorkspaceMove::Move(const QString& from, const QString& to,
                                   const WorkspaceMoveOptions& options, QString* error) {
    try {
        const QString src = CanonicalPath(from);
        const QString dst = CanonicalPath(to);
        if (src == dst) return TWorkspaceMove::SameFolder;
        if (!QFileInfo(src).isDir()) return TWorkspaceMove::NothingToMove;
        if (IsInside(dst, src)) return TWorkspaceMove::DestinationInsideSource;
        if (IsInside(src, dst)) return TWorkspaceMove::SourceInsideDestination;
        const fs::path source = PathOf(src);
        const fs::path target = PathOf(dst);
        struct stat st {};
        if (::lstat(target.c_str(), &st) == 0 && (!S_ISDIR(st.st_mode) || !IsEmptyFolder(target)))
            return TWorkspaceMove::DestinationNotEmpty;

        if (options.TryRename) {
            // Onto an absent or empty folder, in one step.
            if (::rename(source.c_str(), target.c_str()) == 0) {
                SyncPath(target.parent_path());
                SyncPath(source.parent_path());
                return TWorkspaceMove::Moved;
            }
            if (errno != EXDEV) Fail("cannot move", source, errno);
        }

        const fs::path staging = PathOf(StagingFolderOf(dst));
        std::error_code ignored;
        fs::remove_all(staging, ignored); // left by a move that was killed
        try {
            if (::mkdir(staging.c_str(), 0700) != 0) Fail("cannot create", staging, errno);
            Point(options, "staging");
            CopyEntries(source, staging, options);
            SyncPath(staging.parent_path());
            Point(options, "copied");
            Compare(source, staging);
            Point(options, "verified");
            if (::rename(staging.c_str(), target.c_str()) != 0) Fail("cannot rename", staging, errno);
            SyncPath(target.parent_path());
        } catch (...) {
            fs::remove_all(staging, ignored);
            throw;
        }
        Point(options, "swapped");
        try {
            RemoveTree(source, options);
            SyncPath(source.parent_path());
        } catch (const std::exception& e) {
            // The workspace is whole at its new place; what is left of the old one is a copy.
            if (error) *error = QString::fromLocal8Bit(e.what());
        }
        return TWorkspaceMove::Moved;
    } catch (const std::exception& e) {
        if (error) *error = QString::fromLocal8Bit(e.what());
        return TWorkspaceMove::Failed;
    }
}

} // namespace tabrino
