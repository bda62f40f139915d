#pragma once

#include <QByteArray>
#include <QString>

// An exclusive lock on a file that the system lets go of when the process ends, however it
// ends: a lock left by a killed copy is never in force, and no process id is trusted.
class TInstanceLock {
public:
    enum class TState { Free, Taken, Held, Unusable };

    explicit TInstanceLock(const QString& path);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // Takes the lock unless a live process holds it. A lock file that cannot be opened (made
    // read-only by a umask, left by another user, not a file) is replaced by a new one of mode
    // 0600: the folder is the user's own.
    TState Take();
    // Why the lock is Unusable, in the system's words.
    QString Reason() const { return FReason; }
    // True while the file at the path is still the one locked: it may have been removed.
    bool StillInPlace() const;
    // Lets go of the lock and removes its file.
    void Release();

private:
    TState Replaced(int openError);
    TState Locked(int handle);

    QByteArray FPath;
    int FHandle = -1;
    TState FState = TState::Free;
    QString FReason;
};
