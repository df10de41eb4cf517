#include "single_instance.h"

#include <QCryptographicHash>
#include <QLocalSocket>

#include <unistd.h>

SingleInstance::SingleInstance(const QString &dataRoot) : name_(ServerName(dataRoot)) {}

QString SingleInstance::ServerName(const QString &dataRoot)
{
    const QByteArray hash = QCryptographicHash::hash(dataRoot.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("vokabo-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

bool SingleInstance::AskRunningCopyToRaise()
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(1000)) return false;
    socket.write("raise\n");
    socket.waitForBytesWritten(1000);
    // Wait until the first copy has read the request and hung up.
    socket.waitForDisconnected(2000);
    return true;
}

void SingleInstance::Listen(std::function<void()> onRaise)
{
    // A server left behind by a copy that crashed would block the name.
    QLocalServer::removeServer(name_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(name_);
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this, onRaise] {
        while (QLocalSocket *socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, onRaise] {
                if (socket->readAll().startsWith("raise") && onRaise) onRaise();
                socket->disconnectFromServer();
            });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}
