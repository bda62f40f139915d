#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QSocketNotifier;
class InstanceLock;
class RequestServer;

// One running copy per user. The first copy holds a lock file and listens on a local socket
// in the user's private runtime folder; a later copy hands it a request to come forward and
// ends. The running copy keeps both in place: should either file be removed, it makes it anew.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when no other copy runs for this user, or when no guard can be set up at all (said
    // once on standard error). False once the running copy has taken the request, which is only
    // made then, or when a running copy holds the lock yet takes no request (said on standard
    // error, with ExitStatus 1).
    bool Claim(const QString& guardName, const std::function<QByteArray()>& request);
    void Release();
    // What a copy that does not run ends with: 0 when the running copy took its request.
    int ExitStatus() const { return m_exitStatus; }

    // Where the lock file and the socket of that name live for this user; empty without a
    // private folder.
    static QString GuardPath(const QString& guardName);

signals:
    void RaiseRequested(const QByteArray& request);

private:
    bool HandOrTake(const QString& path, const std::function<QByteArray()>& request);
    bool BecomeFirst(const QString& path);
    bool RunUnguarded(const QString& why);
    void WatchGuardFiles(const QString& path);
    void RestoreGuardFiles();

    std::unique_ptr<InstanceLock> m_lock;
    RequestServer* m_server = nullptr;
    int m_folderWatch = -1;
    QSocketNotifier* m_folderWatchNotifier = nullptr;
    int m_exitStatus = 0;
};
