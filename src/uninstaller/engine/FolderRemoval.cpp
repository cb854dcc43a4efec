#include "uninstaller/engine/FolderRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace tabrino {

namespace {

constexpr int MaxDepth = 256;     // deeper entries are left; each level holds one handle
constexpr int MaxLeftListed = 50; // entries named in the result

// Opens the folder Name inside Parent for reading, never through a link. A folder that denies
// its owner reading is reached by way of an O_PATH handle and given the owner's rights first.
int OpenFolder(int parent, const char* name) {
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(parent, name, flags);
    if (fd >= 0 || errno != EACCES) return fd;
    const int path = ::openat(parent, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (path < 0) return -1;
    struct stat info {};
    // The O_PATH handle names exactly the folder that was checked; /proc/self/fd reaches it.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(path);
    if (::fstat(path, &info) == 0 && S_ISDIR(info.st_mode))
        ::chmod(self.constData(), info.st_mode | S_IRUSR | S_IWUSR | S_IXUSR);
    fd = ::openat(path, ".", flags);
    ::close(path);
    return fd;
}

class Walk {
public:
    explicit Walk(dev_t device) : device_(device) {}

    // Removes everything inside the open folder Dir (whose path is Path, for the record).
    void EmptyFolder(int dir, const QString& path, int depth) {
        MakeWritable(dir);
        for (const std::string& name : Names(dir)) {
            const QString entryPath = path + u'/' + QFile::decodeName(name.c_str());
            struct stat info {};
            if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT) Leave(entryPath);
                continue;
            }
            if (!S_ISDIR(info.st_mode)) {
                // Files, links (never their targets), sockets, pipes, devices.
                if (::unlinkat(dir, name.c_str(), 0) != 0 && errno != ENOENT) Leave(entryPath);
                continue;
            }
            if (info.st_dev != device_ || depth >= MaxDepth) {
                Leave(entryPath);
                continue;
            }
            const int sub = OpenFolder(dir, name.c_str());
            if (sub < 0) {
                Leave(entryPath);
                continue;
            }
            EmptyFolder(sub, entryPath, depth + 1);
            ::close(sub);
            if (::unlinkat(dir, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
                Leave(entryPath);
        }
    }

    QStringList left;

private:
    void Leave(const QString& path) {
        if (left.size() < MaxLeftListed) left.append(path);
    }

    // The names in the folder, read to the end before anything is removed.
    static std::vector<std::string> Names(int dir) {
        std::vector<std::string> names;
        const int copy = ::dup(dir);
        if (copy < 0) return names;
        DIR* stream = ::fdopendir(copy);
        if (!stream) {
            ::close(copy);
            return names;
        }
        while (const dirent* entry = ::readdir(stream)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(stream);
        return names;
    }

    static void MakeWritable(int dir) {
        struct stat info {};
        if (::fstat(dir, &info) != 0) return;
        constexpr mode_t owner = S_IRUSR | S_IWUSR | S_IXUSR;
        if ((info.st_mode & owner) != owner) ::fchmod(dir, info.st_mode | owner);
    }

    dev_t device_;
};

} // namespace

FolderRemoval RemoveFolderTree(const QString& Path) {
    FolderRemoval result;
    const QString clean = QDir::cleanPath(Path);
    const QFileInfo info(clean);
    const QByteArray parentPath = QFile::encodeName(info.path());
    const QByteArray name = QFile::encodeName(info.fileName());
    if (name.isEmpty()) return result;
    const int parent = ::open(parentPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) {
        result.Left.append(clean);
        return result;
    }
    const int top = OpenFolder(parent, name.constData());
    struct stat topInfo {};
    if (top >= 0 && ::fstat(top, &topInfo) == 0) {
        Walk walk(topInfo.st_dev);
        walk.EmptyFolder(top, clean, 0);
        result.Left = walk.left;
    }
    if (top >= 0) ::close(top);
    if (::unlinkat(parent, name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT &&
        result.Left.isEmpty())
        result.Left.append(clean);
    struct stat after {};
    result.Gone =
        ::fstatat(parent, name.constData(), &after, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
    ::close(parent);
    return result;
}

} // namespace tabrino
