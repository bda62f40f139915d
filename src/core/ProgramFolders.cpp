#include "core/ProgramFolders.h"
#include "platform/HomeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

QString ProgramFolder() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QString real = program.canonicalFilePath();
    const QString folder = real.isEmpty() ? program.absolutePath() : QFileInfo(real).path();
    return folder.endsWith('/') ? folder : folder + '/';
}

QString UserSettingsFolder() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(base))
        base = HomeFolder() + "/.config";
    return QDir::cleanPath(base + "/Quillon");
}

QString FileBaseName(const QString& path) {
    const qsizetype folderEnd = std::max(path.lastIndexOf('/'), path.lastIndexOf(':'));
    const qsizetype dot = path.lastIndexOf('.');
    const QString withoutExtension = dot > folderEnd ? path.left(dot) : path;
    return withoutExtension.mid(folderEnd + 1);
}
