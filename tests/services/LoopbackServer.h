#pragma once
// A tiny HTTP server on 127.0.0.1 for the update check's tests. Each connection's request is
// read up to its blank line; then the server answers as `Answer` says for the requested path:
// the raw bytes to send (the connection then closes), or nothing at all (held open) when
// `Hold` is set. Held connections can be answered later with `Release`.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

namespace tabrino::test {

inline QByteArray HttpAnswer(int status, const QByteArray& body, bool withLength = true,
                             const QByteArray& extraHeaders = {}) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " Answer\r\n";
    if (withLength) out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += extraHeaders;
    out += "Connection: close\r\n\r\n" + body;
    return out;
}

class LoopbackServer {
public:
    struct Reply {
        QByteArray Bytes;
        bool Hold = false;
    };

    LoopbackServer() {
        Server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&Server, &QTcpServer::newConnection, &Server, [this] {
            while (QTcpSocket* socket = Server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Read(socket); });
                if (socket->bytesAvailable()) Read(socket);
            }
        });
    }

    QString Url(const QString& path = QStringLiteral("/version_Tabrino.txt")) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(Server.serverPort()).arg(path);
    }
    quint16 Port() const { return Server.serverPort(); }

    // Answers every held connection with `bytes`.
    void Release(const QByteArray& bytes) {
        for (const QPointer<QTcpSocket>& held : Held)
            if (QTcpSocket* socket = held.data()) Send(socket, bytes);
        Held.clear();
    }

    std::function<Reply(const QByteArray& path)> Answer;
    int Requests = 0;

private:
    void Read(QTcpSocket* socket) {
        QByteArray& buffer = Pending[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n")) return;
        const QByteArray path = buffer.split(' ').value(1);
        Pending.remove(socket);
        ++Requests;
        const Reply reply = Answer ? Answer(path) : Reply{HttpAnswer(404, {}), false};
        if (reply.Hold)
            Held.append(socket);
        else
            Send(socket, reply.Bytes);
    }
    static void Send(QTcpSocket* socket, const QByteArray& bytes) {
        socket->write(bytes);
        socket->disconnectFromHost();
    }

    QTcpServer Server;
    QHash<QTcpSocket*, QByteArray> Pending;
    QList<QPointer<QTcpSocket>> Held;
};

} // namespace tabrino::test
