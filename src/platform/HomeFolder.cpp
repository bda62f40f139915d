#include "platform/HomeFolder.h"

#include <QDir>
#include <QFile>
#include <pwd.h>
#include <unistd.h>

namespace {

QString PasswordEntryHome() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString();
}

} // namespace

QString HomeFolder() {
    if (!qEnvironmentVariableIsEmpty("HOME"))
        return QDir::homePath();
    const QString home = PasswordEntryHome();
    return home.isEmpty() ? QDir::homePath() : QDir::cleanPath(home);
}
