#include "single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder only this user can enter: the socket in it cannot be taken or read by anyone else.
bool IsPrivateFolder(const QString &folder)
{
    struct stat st {};
    return !folder.isEmpty() && ::lstat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

}  // namespace

SingleInstance::SingleInstance(const QString &dataRoot) : name_(ServerName(dataRoot))
{}

QString SingleInstance::ServerName(const QString &dataRoot)
{
    // $XDG_RUNTIME_DIR, or the private folder Qt makes in its place when it is unset.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!IsPrivateFolder(folder)) return {};
    const QByteArray hash = QCryptographicHash::hash(dataRoot.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QDir(folder).filePath(QStringLiteral("vokabo-%1").arg(QString::fromLatin1(hash)));
}

// A request is one line: "raise", or "import" and the percent-encoded paths separated by spaces.
bool SingleInstance::Send(const QByteArray &request)
{
    if (name_.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(1000)) return false;
    socket.write(request + '\n');
    socket.waitForBytesWritten(1000);
    // Wait until the first copy has read the request and hung up.
    socket.waitForDisconnected(2000);
    return true;
}

bool SingleInstance::AskRunningCopyToRaise()
{
    return Send("raise");
}

bool SingleInstance::HandOverFiles(const QStringList &files)
{
    QByteArray request("import");
    for (const QString &file : files) request += ' ' + QUrl::toPercentEncoding(file);
    return Send(request);
}

void SingleInstance::Listen(std::function<void()> onRaise, std::function<void(const QStringList &files)> onImport)
{
    // Without a private folder there is no safe place for the socket: the copies run side by side
    // (the lock on the data folder still keeps the second from writing).
    if (name_.isEmpty()) return;
    // A server left behind by a copy that crashed would block the name.
    QLocalServer::removeServer(name_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(name_);
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this, onRaise, onImport] {
        while (QLocalSocket *socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, onRaise, onImport] {
                if (!socket->canReadLine()) return;
                const QList<QByteArray> words = socket->readLine().trimmed().split(' ');
                socket->disconnectFromServer();
                // Only the two fixed requests are understood; files still pass the options window.
                if (words.first() == "raise" && words.size() == 1) {
                    if (onRaise) onRaise();
                } else if (words.first() == "import" && words.size() > 1 && onImport) {
                    QStringList files;
                    for (qsizetype i = 1; i < words.size(); ++i) files << QUrl::fromPercentEncoding(words[i]);
                    onImport(files);
                }
            });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}
