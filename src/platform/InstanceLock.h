#pragma once

#include <QByteArray>
#include <QString>

// An exclusive lock on a file that the system lets go of when the process ends, however it
// ends: a lock left by a killed copy is never in force, and no process id is trusted.
class InstanceLock {
public:
    enum class LockState { Free, Taken, Held, Unusable };

    explicit InstanceLock(const QString& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock unless a live process holds it. A lock file that cannot be opened (made
    // read-only by a umask, left by another user, not a file) is replaced by a new one of mode
    // 0600: the folder is the user's own.
    LockState Take();
    // Why the lock is Unusable, in the system's words.
    QString Reason() const { return m_reason; }
    // True while the file at the path is still the one locked: it may have been removed.
    bool StillInPlace() const;
    // Lets go of the lock and removes its file.
    void Release();

private:
    LockState Replaced(int openError);
    LockState Locked(int handle);

    QByteArray m_path;
    int m_handle = -1;
    LockState m_state = LockState::Free;
    QString m_reason;
};
