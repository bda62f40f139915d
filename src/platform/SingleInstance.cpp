#include "platform/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <unistd.h>

namespace {

constexpr int AskTimeoutMs = 400;

} // namespace

TSingleInstance::TSingleInstance(QObject* parent) : QObject(parent) {}

TSingleInstance::~TSingleInstance() { ReleaseInstance(); }

// The runtime folder is private to the user (mode 0700), so only the user reaches the socket.
QString TSingleInstance::GuardPath(const QString& mutexName) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(QStringLiteral("%1-%2").arg(mutexName).arg(getuid()));
}

// A lock left by a killed copy names a process that no longer runs; QLockFile then takes it
// over. The socket is only ever replaced by the holder of the lock, never while a copy lives.
bool TSingleInstance::SingleInstance(const QString& mutexName) {
    const QString path = GuardPath(mutexName);
    if (path.isEmpty())
        return true;
    Lock = std::make_unique<QLockFile>(path + ".lock");
    Lock->setStaleLockTime(0);
    if (Lock->tryLock(0)) {
        Listen(path + ".socket");
        return true;
    }
    if (Lock->error() != QLockFile::LockFailedError)
        return true;
    AskRunningCopyToShow(path + ".socket");
    return false;
}

void TSingleInstance::Listen(const QString& socketPath) {
    QLocalServer::removeServer(socketPath);
    Server = new QLocalServer(this);
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!Server->listen(socketPath))
        return;
    connect(Server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = Server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            emit RaiseRequested();
        }
    });
}

void TSingleInstance::AskRunningCopyToShow(const QString& socketPath) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(AskTimeoutMs))
        return;
    socket.write("show\n");
    socket.waitForBytesWritten(AskTimeoutMs);
    socket.disconnectFromServer();
}

void TSingleInstance::ReleaseInstance() {
    if (Server)
        Server->close();
    if (Lock)
        Lock->unlock();
}
