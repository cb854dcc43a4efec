/*
 * Allows one running instance per name. A lock file decides which process is first, and a local
 * socket carries a later instance's knock to the first, which then calls its raise callback.
 */
#include "services/startup/SingleInstance.h"

#include <QDir>
#include <QLocalSocket>

namespace tabrino {

QString InstanceName(const QString& executablePath) {
    QString name = executablePath;
    name.replace(u'.', u'_').replace(u'\\', u'_').replace(u'/', u'_').remove(u':');
    // For example, a 120-character name gives mid(19, 100), the characters at indices 19 to 118.
    if (name.size() > 100) name = name.mid(name.size() - 100 - 1, 100);
    return name;
}

SingleInstance::SingleInstance(const QString& name, const QString& folder)
    : Name(name),
      Lock(std::make_unique<QLockFile>(
          QDir(folder.isEmpty() ? QDir::tempPath() : folder).filePath(name + QStringLiteral(".lock")))) {
    Lock->setStaleLockTime(0); // a lock left by a crashed process is taken over at once
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Acquire(std::function<void()> raise) {
    // With a zero wait, tryLock fails at once when the lock is held. The later instance then sends
    // "raise" and gives up after one second if the first cannot be reached.
    if (!Lock->tryLock(0)) {
        QLocalSocket socket;
        socket.connectToServer(Name);
        if (socket.waitForConnected(1000)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
        }
        return false;
    }
    Server = std::make_unique<QLocalServer>();
    QLocalServer::removeServer(Name); // a socket file left by a crashed run
    Server->listen(Name);
    connect(Server.get(), &QLocalServer::newConnection, this, [this, raise] {
        while (QLocalSocket* socket = Server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (raise) raise();
        }
    });
    return true;
}

} // namespace tabrino
