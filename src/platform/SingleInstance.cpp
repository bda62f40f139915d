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
    m_lock = std::make_unique<InstanceLock>(path + ".lock");
    return HandOrTake(path, request);
}

// A first copy may be between taking the lock and listening, or just ending: it is asked
// again, and the lock tried again, for a while.
bool SingleInstance::HandOrTake(const QString& path, const std::function<QByteArray()>& request) {
    const QDeadlineTimer deadline(AnswerWaitMs);
    QByteArray made;
    for (;;) {
        switch (m_lock->Take()) {
        case InstanceLock::LockState::Taken:
            return BecomeFirst(path);
        case InstanceLock::LockState::Unusable:
            return RunUnguarded(
                QStringLiteral("cannot use %1: %2").arg(path + ".lock", m_lock->Reason()));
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
    m_exitStatus = 1;
    return false;
}

bool SingleInstance::RunUnguarded(const QString& why) {
    SayOnStandardError(QStringLiteral("Quillon runs without its one-copy guard: %1.").arg(why));
    return true;
}

// The socket is only ever replaced by the holder of the lock, never while a copy lives.
bool SingleInstance::BecomeFirst(const QString& path) {
    m_server = new RequestServer(this);
    connect(m_server, &RequestServer::RequestReceived, this, &SingleInstance::RaiseRequested);
    m_server->Listen(path + ".socket");
    WatchGuardFiles(path);
    return true;
}

// The kernel tells of removals in the folder; nothing is polled, so an idle copy sleeps.
void SingleInstance::WatchGuardFiles(const QString& path) {
    m_folderWatch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_folderWatch < 0)
        return;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
    if (inotify_add_watch(m_folderWatch, folder.constData(), IN_DELETE | IN_MOVED_FROM) < 0) {
        ::close(std::exchange(m_folderWatch, -1));
        return;
    }
    m_folderWatchNotifier = new QSocketNotifier(m_folderWatch, QSocketNotifier::Read, this);
    connect(m_folderWatchNotifier, &QSocketNotifier::activated, this,
            &SingleInstance::RestoreGuardFiles);
}

// A removed lock file is made and locked again before the socket, which only its holder may
// replace; should another start have taken the new lock first, its socket stays.
void SingleInstance::RestoreGuardFiles() {
    char events[4096];
    while (::read(m_folderWatch, events, sizeof events) > 0) {
    }
    if (!m_lock->StillInPlace()) {
        m_lock->Release();
        if (m_lock->Take() != InstanceLock::LockState::Taken)
            return;
    }
    if (!m_server->IsInPlace())
        m_server->ListenAgain();
}

void SingleInstance::Release() {
    if (m_folderWatchNotifier) {
        m_folderWatchNotifier->setEnabled(false);
        std::exchange(m_folderWatchNotifier, nullptr)->deleteLater();
        ::close(std::exchange(m_folderWatch, -1));
    }
    if (m_server)
        m_server->Close();
    if (m_lock)
        m_lock->Release();
}
