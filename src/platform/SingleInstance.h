#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLockFile;
class TRequestServer;

// One running copy per user. The first copy holds a lock file and listens on a local socket
// in the user's runtime folder; a later copy hands it a request to come forward and ends.
class TSingleInstance : public QObject {
    Q_OBJECT

public:
    explicit TSingleInstance(QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when no other copy runs for this user, or when no guard can be set up at all.
    // False once the running copy has taken the request, which is only made then.
    bool SingleInstance(const QString& mutexName, const std::function<QByteArray()>& request);
    void ReleaseInstance();

    // Where the lock file and the socket of that name live for this user.
    static QString GuardPath(const QString& mutexName);

signals:
    void RaiseRequested(const QByteArray& request);

private:
    bool BecomeFirst(const QString& path);

    std::unique_ptr<QLockFile> Lock;
    TRequestServer* Server = nullptr;
};
