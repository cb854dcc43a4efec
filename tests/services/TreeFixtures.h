#pragma once
// Small folder trees for the backup tests: made from a list of entries, and read back as a map
// of relative path to content ("->target" for a link, "<dir>" for an empty folder), so two
// trees compare with ==.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace tabrino::test {

using Tree = QMap<QByteArray, QByteArray>; // relative path (UTF-8) -> content

inline void MakeTree(const QString& root, const Tree& tree) {
    QDir().mkpath(root);
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        const QString path = root + u'/' + QString::fromUtf8(it.key());
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (it.value() == "<dir>") {
            QDir().mkpath(path);
        } else if (it.value().startsWith("->")) {
            QFile::link(QString::fromUtf8(it.value().mid(2)), path);
        } else {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly)) file.write(it.value());
        }
    }
}

inline Tree ReadTree(const QString& root) {
    Tree tree;
    if (!QFileInfo(root).isDir()) return tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QByteArray relative = QDir(root).relativeFilePath(path).toUtf8();
        if (info.isSymLink()) {
            char target[4096];
            const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
            tree[relative] = "->" + QByteArray(target, n > 0 ? int(n) : 0);
        }
        else if (info.isDir()) {
            // Folders show in their entries; an empty one stands for itself.
            if (QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
                tree[relative] = "<dir>";
        }
        else {
            QFile file(path);
            tree[relative] = file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>";
        }
    }
    return tree;
}

// Runs `work` in a child process that is killed (SIGKILL) when its `hook` is called for the
// `n`-th time. True when the child was killed there; false when it finished first.
inline bool RunKilledAt(int n, const std::function<void(const std::function<void()>& hook)>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        int calls = 0;
        work([&calls, n] {
            if (++calls == n) ::raise(SIGKILL);
        });
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace tabrino::test
