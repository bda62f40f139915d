/*
 * Opens a file for reading only once fstat on the opened descriptor shows a regular file, and
 * sorts every other result into Missing, Failed or NotRegular. O_NONBLOCK keeps a FIFO from
 * stalling the open, and it is cleared before QFile takes the descriptor and closes it later.
 */
#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ENOTDIR means some part of the path is not a folder, so nothing can stand there; any other error
// is Failed, with its number kept.
OpenResult Refused(int error) {
    return {error == ENOENT || error == ENOTDIR ? OpenOutcome::Missing : OpenOutcome::Failed,
            error};
}

} // namespace

// O_NONBLOCK keeps the open itself from waiting on a FIFO; the descriptor is checked before
// anything is read, and a regular file then reads as it always does.
OpenResult OpenRegularFile(QFile& file, const QString& fileName) {
    const int handle =
        ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return Refused(errno);
    struct stat status {};
    // Checking the descriptor rather than the path judges the very file opened. A folder becomes a
    // Failed result with EISDIR.
    const OpenResult unusable = ::fstat(handle, &status) != 0 ? Refused(errno)
                                : S_ISREG(status.st_mode)     ? OpenResult{OpenOutcome::Opened}
                                : S_ISDIR(status.st_mode)     ? Refused(EISDIR)
                                                              : OpenResult{OpenOutcome::NotRegular};
    if (unusable.Outcome != OpenOutcome::Opened) {
        ::close(handle);
        return unusable;
    }
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    // QFile supplies no system error number, so EIO is reported.
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return {OpenOutcome::Failed, EIO};
    }
    return {OpenOutcome::Opened};
}

// stat follows links; a path stat cannot reach gives false.
bool IsNonRegularFile(const QString& fileName) {
    struct stat status {};
    return ::stat(QFile::encodeName(fileName).constData(), &status) == 0 &&
           !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}
