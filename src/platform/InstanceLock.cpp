#include "platform/InstanceLock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int TakeAttempts = 5;
constexpr mode_t LockMode = 0600;

int OpenLockFile(const QByteArray& path, int extraFlags) {
    return ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | extraFlags,
                  LockMode);
}

bool SameFile(int handle, const QByteArray& path) {
    struct stat open {
    }, named{};
    return ::fstat(handle, &open) == 0 && ::lstat(path.constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// The holder's process id, as a person looking at the file would want to know it.
void WriteProcessId(int handle) {
    const QByteArray id = QByteArray::number(::getpid()) + '\n';
    if (::ftruncate(handle, 0) != 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(handle, id.constData(), size_t(id.size()));
}

} // namespace

InstanceLock::InstanceLock(const QString& path) : m_path(QFile::encodeName(path)) {}

InstanceLock::~InstanceLock() {
    Release();
}

// Another start may replace the file between the open and the lock: the lock counts only while
// the file locked is the one at the path.
InstanceLock::LockState InstanceLock::Take() {
    for (int attempt = 0; attempt < TakeAttempts && m_state != LockState::Taken; ++attempt) {
        const int handle = OpenLockFile(m_path, 0);
        m_state = handle >= 0 ? Locked(handle) : Replaced(errno);
        if (m_state == LockState::Held || m_state == LockState::Unusable)
            return m_state;
    }
    return m_state;
}

InstanceLock::LockState InstanceLock::Locked(int handle) {
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(handle);
        m_reason = qt_error_string(error);
        return error == EWOULDBLOCK ? LockState::Held : LockState::Unusable;
    }
    if (!SameFile(handle, m_path)) {
        ::close(handle);
        return LockState::Free;
    }
    // A umask may have left the new file without the owner's write permission.
    ::fchmod(handle, LockMode);
    WriteProcessId(handle);
    m_handle = handle;
    return LockState::Taken;
}

// A live copy made its lock file itself with mode 0600, so a file that cannot be opened is
// no live copy's: it is removed and made anew, where only one start can make it.
InstanceLock::LockState InstanceLock::Replaced(int openError) {
    const bool replaceable = openError == EACCES || openError == EPERM || openError == ELOOP;
    if (!replaceable || (::unlink(m_path.constData()) != 0 && errno != ENOENT)) {
        m_reason = qt_error_string(replaceable ? errno : openError);
        return LockState::Unusable;
    }
    const int handle = OpenLockFile(m_path, O_EXCL);
    if (handle >= 0)
        return Locked(handle);
    m_reason = qt_error_string(errno);
    // Another start made the new file first: it is tried again like any lock file.
    return errno == EEXIST ? LockState::Free : LockState::Unusable;
}

bool InstanceLock::StillInPlace() const {
    return m_handle >= 0 && SameFile(m_handle, m_path);
}

// The file goes first, while it is still locked, so that no start takes a lock on it that
// would count for nothing.
void InstanceLock::Release() {
    if (m_handle < 0)
        return;
    if (StillInPlace())
        ::unlink(m_path.constData());
    ::close(m_handle);
    m_handle = -1;
    m_state = LockState::Free;
}
