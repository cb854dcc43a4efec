/*
 * Moves a folder tree either with one rename or, across file systems, by copying it into a staging
 * folder beside the destination. The copy is then checked against the source, the staging folder
 * is renamed onto the destination, and only then is the source removed. Move drives the whole
 * path: it canonicalizes both paths and refuses overlapping or occupied destinations. It turns any
 * MoveError or other std::exception into Failed, with the text in `error`. The options' hook is
 * called between the steps, at the points where their order keeps either the source or the
 * destination whole.
 */
#include "services/settings/WorkspaceMove.h"

#include "base/FileWrites.h"
#include "services/backups/TreeCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

namespace tabrino {
namespace {

namespace fs = std::filesystem;

// Every step of a move throws this; Move catches it as std::exception and hands its text on
// through `error`.
struct MoveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const char* what, const fs::path& path, int err) {
    throw MoveError(std::string(what) + " " + path.string() + ": " + std::strerror(err));
}

// Both conversions go through the local file-name encoding, so a path sent through PathOf and back
// through TextOf names the same file.
fs::path PathOf(const QString& text) { return fs::path(QFile::encodeName(text).toStdString()); }

QString TextOf(const fs::path& path) { return QFile::decodeName(QByteArray::fromStdString(path.string())); }

void Point(const WorkspaceMoveOptions& options, const char* point) {
    if (options.Hook) options.Hook(point);
}

// lstat rather than stat describes a link as itself, so Compare sees links as links and not as
// their targets.
struct stat StatOf(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) Fail("cannot read", path, errno);
    return st;
}

// Copies the entries of folder `from` into the empty folder `to`, then gives `to` the mode of
// `from` and syncs it. Files, folders and links; anything else (devices, pipes) fails the copy,
// since removing the source afterwards would lose it.
void CopyEntries(const fs::path& from, const fs::path& to, const WorkspaceMoveOptions& options) {
    TTreeWalk walk;
    walk.KeepFolderModes = true;
    walk.FileCopied = [&options] { Point(options, "file"); };
    // Throwing here stops the copy, so the source is never removed while it holds an entry the
    // copy lacks.
    walk.OtherKind = [](const QString& path) {
        throw MoveError("cannot move the special file " + PathOf(path).string());
    };
    try {
        CopyTreeInto(TextOf(from), TextOf(to), walk);
    } catch (const ETreeError& e) {
        throw MoveError(std::string("cannot copy ") + e.what());
    }
    // The mode is set only after the entries are in place, so a source folder without write
    // permission cannot block the filling of its copy. Only the permission bits (07777) are taken.
    if (::chmod(to.c_str(), StatOf(from).st_mode & 07777) != 0) Fail("cannot set the mode of", to, errno);
    SyncFolder(TextOf(to));
}

// The copy holds exactly the source's entries: the same names and types, files of the same
// size, links to the same targets.
void Compare(const fs::path& source, const fs::path& copy) {
    std::size_t count = 0;
    // Each source entry is looked up in the copy by name; afterwards the copy's entries are
    // counted to catch any extra ones. Files are compared by size only.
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

// Removes the tree at `folder`; what a failure leaves is named in the error.
void RemoveAll(const fs::path& folder, const WorkspaceMoveOptions& options) {
    try {
        RemoveTree(TextOf(folder), [&options] { Point(options, "removing"); });
    } catch (const ETreeError& e) {
        throw MoveError(std::string("cannot remove ") + e.what());
    }
}

// Removes what a move that was stopped left in the staging folder; a failure shows later, when
// the staging folder is made.
void RemoveLeftover(const fs::path& staging) {
    try {
        RemoveTree(TextOf(staging));
    } catch (const ETreeError&) {
    }
}

bool IsEmptyFolder(const fs::path& path) { return fs::directory_iterator(path) == fs::directory_iterator(); }

} // namespace

// For example, "/home/u/Work/" with no links gives "/home/u/.Work.tabrino-moving". Being in the
// destination's parent keeps the final rename on the destination's file system.
QString WorkspaceMove::StagingFolderOf(const QString& to) {
    const QString target = CanonicalPath(to);
    const int slash = int(target.lastIndexOf(u'/'));
    return target.left(slash + 1) + u'.' + target.mid(slash + 1) + QStringLiteral(".tabrino-moving");
}

QString WorkspaceMove::CanonicalPath(const QString& path) {
    // canonicalFilePath returns empty for a path that does not exist, and that is what drives the
    // loop below.
    const QString clean = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    QString head = clean;
    QStringList rest;
    // Each pass strips one trailing part until a leading part exists. For example,
    // "/home/u/new/sub" with only "/home/u" existing keeps "new" and "sub" in order and appends
    // them to the resolved "/home/u". The root "/" already ends with a slash, so no second slash
    // is added.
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
    // The added slash keeps "/a/bc" from counting as inside "/a/b".
    const QString prefix = outer.endsWith(u'/') ? outer : outer + u'/';
    return inner.startsWith(prefix);
}

TWorkspaceMove WorkspaceMove::Move(const QString& from, const QString& to,
                                   const WorkspaceMoveOptions& options, QString* error) {
    try {
        const QString src = CanonicalPath(from);
        const QString dst = CanonicalPath(to);
        // This test comes before the existence test, so moving a missing folder onto itself
        // reports SameFolder.
        if (src == dst) return TWorkspaceMove::SameFolder;
        if (!QFileInfo(src).isDir()) return TWorkspaceMove::NothingToMove;
        if (IsInside(dst, src)) return TWorkspaceMove::DestinationInsideSource;
        if (IsInside(src, dst)) return TWorkspaceMove::SourceInsideDestination;
        const fs::path source = PathOf(src);
        const fs::path target = PathOf(dst);
        struct stat st {};
        // A missing destination passes, because lstat fails. An existing one must be an empty
        // folder, since both renames below replace at most an empty folder.
        if (::lstat(target.c_str(), &st) == 0 && (!S_ISDIR(st.st_mode) || !IsEmptyFolder(target)))
            return TWorkspaceMove::DestinationNotEmpty;

        if (options.TryRename) {
            // Onto an absent or empty folder, in one step.
            if (::rename(source.c_str(), target.c_str()) == 0) {
                SyncFolder(TextOf(target.parent_path()));
                SyncFolder(TextOf(source.parent_path()));
                return TWorkspaceMove::Moved;
            }
            if (errno != EXDEV) Fail("cannot move", source, errno);
        }

        const fs::path staging = PathOf(StagingFolderOf(dst));
        RemoveLeftover(staging); // left by a move that was killed
        try {
            // This fails with its own error when RemoveLeftover could not clear an old staging
            // folder.
            if (::mkdir(staging.c_str(), 0700) != 0) Fail("cannot create", staging, errno);
            Point(options, "staging");
            CopyEntries(source, staging, options);
            SyncFolder(TextOf(staging.parent_path()));
            Point(options, "copied");
            Compare(source, staging);
            Point(options, "verified");
            // This runs only after Compare succeeds. A failure here or earlier reaches the catch
            // below, which removes the staging folder and rethrows, so the result is Failed.
            if (::rename(staging.c_str(), target.c_str()) != 0) Fail("cannot rename", staging, errno);
            SyncFolder(TextOf(target.parent_path()));
        } catch (...) {
            RemoveLeftover(staging);
            throw;
        }
        Point(options, "swapped");
        try {
            // Errors here are kept in `error` and not rethrown, so the result stays Moved.
            RemoveAll(source, options);
            SyncFolder(TextOf(source.parent_path()));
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
