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

InstanceLock::InstanceLock(const QString& path) : FPath(QFile::encodeName(path)) {}

InstanceLock::~InstanceLock() {
    Release();
}

// Another start may replace the file between the open and the lock: the lock counts only while
// the file locked is the one at the path.
InstanceLock::LockState InstanceLock::Take() {
    for (int attempt = 0; attempt < TakeAttempts && FState != LockState::Taken; ++attempt) {
        const int handle = OpenLockFile(FPath, 0);
        FState = handle >= 0 ? Locked(handle) : Replaced(errno);
        if (FState == LockState::Held || FState == LockState::Unusable)
            return FState;
    }
    return FState;
}

InstanceLock::LockState InstanceLock::Locked(int handle) {
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(handle);
        FReason = qt_error_string(error);
        return error == EWOULDBLOCK ? LockState::Held : LockState::Unusable;
    }
    if (!SameFile(handle, FPath)) {
        ::close(handle);
        return LockState::Free;
    }
    // A umask may have left the new file without the owner's write permission.
    ::fchmod(handle, LockMode);
    WriteProcessId(handle);
    FHandle = handle;
    return LockState::Taken;
}

// A live copy made its lock file itself with mode 0600, so a file that cannot be opened is
// no live copy's: it is removed and made anew, where only one start can make it.
InstanceLock::LockState InstanceLock::Replaced(int openError) {
    const bool replaceable = openError == EACCES || openError == EPERM || openError == ELOOP;
    if (!replaceable || (::unlink(FPath.constData()) != 0 && errno != ENOENT)) {
        FReason = qt_error_string(replaceable ? errno : openError);
        return LockState::Unusable;
    }
    const int handle = OpenLockFile(FPath, O_EXCL);
    if (handle >= 0)
        return Locked(handle);
    FReason = qt_error_string(errno);
    // Another start made the new file first: it is tried again like any lock file.
    return errno == EEXIST ? LockState::Free : LockState::Unusable;
}

bool InstanceLock::StillInPlace() const {
    return FHandle >= 0 && SameFile(FHandle, FPath);
}

// The file goes first, while it is still locked, so that no start takes a lock on it that
// would count for nothing.
void InstanceLock::Release() {
    if (FHandle < 0)
        return;
    if (StillInPlace())
        ::unlink(FPath.constData());
    ::close(FHandle);
    FHandle = -1;
    FState = LockState::Free;
}
