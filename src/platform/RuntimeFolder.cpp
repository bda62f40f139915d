#include "platform/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A real folder (not a link) of this user that nobody else may read, write or enter.
bool IsPrivateFolder(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

// Made if missing; used only if it is private, whoever made it.
QString OwnFolder(const QString& path) {
    ::mkdir(QFile::encodeName(path).constData(), 0700);
    return IsPrivateFolder(path) ? path : QString();
}

// Qt's own fallback without XDG_RUNTIME_DIR, "runtime-<user>" in the temporary folder, may
// belong to another user, and Qt then gives none: the fallbacks here carry the user's number.
QString FallbackFolder() {
    const QString name = QStringLiteral("quillon-runtime-%1").arg(getuid());
    const QString inTemporary = OwnFolder(QDir(QDir::tempPath()).filePath(name));
    if (!inTemporary.isEmpty())
        return inTemporary;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QDir().mkpath(cache);
    return OwnFolder(QDir(cache).filePath(name));
}

} // namespace

// Qt checks XDG_RUNTIME_DIR for owner and mode; without it, it would print a warning and
// perhaps give a folder that is not the user's.
QString PrivateRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString session = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!session.isEmpty() && IsPrivateFolder(session))
            return session;
    }
    return FallbackFolder();
}
