#include "platform/SingleInstance.h"
#include "platform/RequestServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>

namespace {

constexpr int AskTimeoutMs = 400;
constexpr int AnswerWaitMs = 1000;
constexpr int AskAgainAfterMs = 50;

// A first copy may be between taking the lock and listening: it is asked again for a while.
bool HandToRunningCopy(const QString& socketPath, const QByteArray& request) {
    const QDeadlineTimer deadline(AnswerWaitMs);
    while (!SendRequest(socketPath, request, AskTimeoutMs)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(AskAgainAfterMs);
    }
    return true;
}

} // namespace

TSingleInstance::TSingleInstance(QObject* parent) : QObject(parent) {}

TSingleInstance::~TSingleInstance() {
    ReleaseInstance();
}

// The runtime folder is private to the user (mode 0700), so only the user reaches the socket.
QString TSingleInstance::GuardPath(const QString& mutexName) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(QStringLiteral("%1-%2").arg(mutexName).arg(getuid()));
}

// QLockFile takes over a lock whose process no longer runs. A lock that names a live process
// yet has nobody answering on the socket was left by a copy whose process id has been reused:
// it is taken over too, unless a live copy still holds the file's own lock.
bool TSingleInstance::SingleInstance(const QString& mutexName,
                                     const std::function<QByteArray()>& request) {
    const QString path = GuardPath(mutexName);
    if (path.isEmpty())
        return true;
    Lock = std::make_unique<QLockFile>(path + ".lock");
    Lock->setStaleLockTime(0);
    if (Lock->tryLock(0))
        return BecomeFirst(path);
    if (Lock->error() != QLockFile::LockFailedError)
        return true;
    if (HandToRunningCopy(path + ".socket", request()))
        return false;
    if (Lock->removeStaleLockFile() && Lock->tryLock(0))
        return BecomeFirst(path);
    return false;
}

// The socket is only ever replaced by the holder of the lock, never while a copy lives.
bool TSingleInstance::BecomeFirst(const QString& path) {
    Server = new TRequestServer(this);
    connect(Server, &TRequestServer::RequestReceived, this, &TSingleInstance::RaiseRequested);
    Server->Listen(path + ".socket");
    return true;
}

void TSingleInstance::ReleaseInstance() {
    if (Server)
        Server->Close();
    if (Lock)
        Lock->unlock();
}
