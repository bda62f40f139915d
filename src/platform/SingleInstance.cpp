#include "platform/SingleInstance.h"
#include "platform/InstanceLock.h"
#include "platform/RequestServer.h"
#include "platform/RuntimeFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <cstdio>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int AskTimeoutMs = 400;
constexpr int AnswerWaitMs = 1000;
constexpr int AskAgainAfterMs = 50;

void SayOnStandardError(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

} // namespace

TSingleInstance::TSingleInstance(QObject* parent) : QObject(parent) {}

TSingleInstance::~TSingleInstance() {
    ReleaseInstance();
}

// The runtime folder is private to the user (mode 0700), so only the user reaches the socket.
QString TSingleInstance::GuardPath(const QString& mutexName) {
    const QString folder = PrivateRuntimeFolder();
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(QStringLiteral("%1-%2").arg(mutexName).arg(getuid()));
}

bool TSingleInstance::SingleInstance(const QString& mutexName,
                                     const std::function<QByteArray()>& request) {
    const QString path = GuardPath(mutexName);
    if (path.isEmpty())
        return RunUnguarded(QStringLiteral("no private runtime folder"));
    Lock = std::make_unique<TInstanceLock>(path + ".lock");
    return HandOrTake(path, request);
}

// A first copy may be between taking the lock and listening, or just ending: it is asked
// again, and the lock tried again, for a while.
bool TSingleInstance::HandOrTake(const QString& path, const std::function<QByteArray()>& request) {
    const QDeadlineTimer deadline(AnswerWaitMs);
    QByteArray made;
    for (;;) {
        switch (Lock->Take()) {
        case TInstanceLock::TState::Taken:
            return BecomeFirst(path);
        case TInstanceLock::TState::Unusable:
            return RunUnguarded(
                QStringLiteral("cannot use %1: %2").arg(path + ".lock", Lock->Reason()));
        default:
            break;
        }
        if (made.isEmpty())
            made = request();
        if (SendRequest(path + ".socket", made, AskTimeoutMs))
            return false;
        if (deadline.hasExpired())
            break;
        QThread::msleep(AskAgainAfterMs);
    }
    SayOnStandardError(QStringLiteral("Quillon is running already but does not answer."));
    FExitStatus = 1;
    return false;
}

bool TSingleInstance::RunUnguarded(const QString& why) {
    SayOnStandardError(QStringLiteral("Quillon runs without its one-copy guard: %1.").arg(why));
    return true;
}

// The socket is only ever replaced by the holder of the lock, never while a copy lives.
bool TSingleInstance::BecomeFirst(const QString& path) {
    Server = new TRequestServer(this);
    connect(Server, &TRequestServer::RequestReceived, this, &TSingleInstance::RaiseRequested);
    Server->Listen(path + ".socket");
    WatchGuardFiles(path);
    return true;
}

// The kernel tells of removals in the folder; nothing is polled, so an idle copy sleeps.
void TSingleInstance::WatchGuardFiles(const QString& path) {
    Watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (Watch < 0)
        return;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
    if (inotify_add_watch(Watch, folder.constData(), IN_DELETE | IN_MOVED_FROM) < 0) {
        ::close(std::exchange(Watch, -1));
        return;
    }
    WatchNotifier = new QSocketNotifier(Watch, QSocketNotifier::Read, this);
    connect(WatchNotifier, &QSocketNotifier::activated, this, &TSingleInstance::RestoreGuardFiles);
}

// A removed lock file is made and locked again before the socket, which only its holder may
// replace; should another start have taken the new lock first, its socket stays.
void TSingleInstance::RestoreGuardFiles() {
    char events[4096];
    while (::read(Watch, events, sizeof events) > 0) {
    }
    if (!Lock->StillInPlace()) {
        Lock->Release();
        if (Lock->Take() != TInstanceLock::TState::Taken)
            return;
    }
    if (!Server->IsInPlace())
        Server->ListenAgain();
}

void TSingleInstance::ReleaseInstance() {
    if (WatchNotifier) {
        WatchNotifier->setEnabled(false);
        std::exchange(WatchNotifier, nullptr)->deleteLater();
        ::close(std::exchange(Watch, -1));
    }
    if (Server)
        Server->Close();
    if (Lock)
        Lock->Release();
}
