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

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() {
    Release();
}

// The runtime folder is private to the user (mode 0700), so only the user reaches the socket.
QString SingleInstance::GuardPath(const QString& guardName) {
    const QString folder = PrivateRuntimeFolder();
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(QStringLiteral("%1-%2").arg(guardName).arg(getuid()));
}

bool SingleInstance::Claim(const QString& guardName, const std::function<QByteArray()>& request) {
    const QString path = GuardPath(guardName);
    if (path.isEmpty())
        return RunUnguarded(QStringLiteral("no private runtime folder"));
    Lock = std::make_unique<InstanceLock>(path + ".lock");
    return HandOrTake(path, request);
}

// A first copy may be between taking the lock and listening, or just ending: it is asked
// again, and the lock tried again, for a while.
bool SingleInstance::HandOrTake(const QString& path, const std::function<QByteArray()>& request) {
    const QDeadlineTimer deadline(AnswerWaitMs);
    QByteArray made;
    for (;;) {
        switch (Lock->Take()) {
        case InstanceLock::LockState::Taken:
            return BecomeFirst(path);
        case InstanceLock::LockState::Unusable:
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

bool SingleInstance::RunUnguarded(const QString& why) {
    SayOnStandardError(QStringLiteral("Quillon runs without its one-copy guard: %1.").arg(why));
    return true;
}

// The socket is only ever replaced by the holder of the lock, never while a copy lives.
bool SingleInstance::BecomeFirst(const QString& path) {
    Server = new RequestServer(this);
    connect(Server, &RequestServer::RequestReceived, this, &SingleInstance::RaiseRequested);
    Server->Listen(path + ".socket");
    WatchGuardFiles(path);
    return true;
}

// The kernel tells of removals in the folder; nothing is polled, so an idle copy sleeps.
void SingleInstance::WatchGuardFiles(const QString& path) {
    Watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (Watch < 0)
        return;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
    if (inotify_add_watch(Watch, folder.constData(), IN_DELETE | IN_MOVED_FROM) < 0) {
        ::close(std::exchange(Watch, -1));
        return;
    }
    WatchNotifier = new QSocketNotifier(Watch, QSocketNotifier::Read, this);
    connect(WatchNotifier, &QSocketNotifier::activated, this, &SingleInstance::RestoreGuardFiles);
}

// A removed lock file is made and locked again before the socket, which only its holder may
// replace; should another start have taken the new lock first, its socket stays.
void SingleInstance::RestoreGuardFiles() {
    char events[4096];
    while (::read(Watch, events, sizeof events) > 0) {
    }
    if (!Lock->StillInPlace()) {
        Lock->Release();
        if (Lock->Take() != InstanceLock::LockState::Taken)
            return;
    }
    if (!Server->IsInPlace())
        Server->ListenAgain();
}

void SingleInstance::Release() {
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
