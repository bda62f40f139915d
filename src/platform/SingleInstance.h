#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLockFile;
class QLocalServer;

// One running copy per user. The first copy holds a lock file and listens on a local socket
// in the user's runtime folder; a later copy asks it to show its window and then ends.
class TSingleInstance : public QObject {
    Q_OBJECT

public:
    explicit TSingleInstance(QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when no other copy runs for this user, or when no guard can be set up at all.
    // False after asking the running copy to show its window.
    bool SingleInstance(const QString& mutexName);
    void ReleaseInstance();

    // Where the lock file and the socket of that name live for this user.
    static QString GuardPath(const QString& mutexName);

signals:
    void RaiseRequested();

private:
    void Listen(const QString& socketPath);
    static void AskRunningCopyToShow(const QString& socketPath);

    std::unique_ptr<QLockFile> Lock;
    QLocalServer* Server = nullptr;
};
