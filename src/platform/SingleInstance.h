#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QSocketNotifier;
class TInstanceLock;
class TRequestServer;

// One running copy per user. The first copy holds a lock file and listens on a local socket
// in the user's private runtime folder; a later copy hands it a request to come forward and
// ends. The running copy keeps both in place: should either file be removed, it makes it anew.
class TSingleInstance : public QObject {
    Q_OBJECT

public:
    explicit TSingleInstance(QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when no other copy runs for this user, or when no guard can be set up at all (said
    // once on standard error). False once the running copy has taken the request, which is only
    // made then, or when a running copy holds the lock yet takes no request (said on standard
    // error, with ExitStatus 1).
    bool SingleInstance(const QString& mutexName, const std::function<QByteArray()>& request);
    void ReleaseInstance();
    // What a copy that does not run ends with: 0 when the running copy took its request.
    int ExitStatus() const { return FExitStatus; }

    // Where the lock file and the socket of that name live for this user; empty without a
    // private folder.
    static QString GuardPath(const QString& mutexName);

signals:
    void RaiseRequested(const QByteArray& request);

private:
    bool HandOrTake(const QString& path, const std::function<QByteArray()>& request);
    bool BecomeFirst(const QString& path);
    bool RunUnguarded(const QString& why);
    void WatchGuardFiles(const QString& path);
    void RestoreGuardFiles();

    std::unique_ptr<TInstanceLock> Lock;
    TRequestServer* Server = nullptr;
    int Watch = -1;
    QSocketNotifier* WatchNotifier = nullptr;
    int FExitStatus = 0;
};
