#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Writes small fixture files into a folder that is removed with the object.
class TempFiles {
public:
    QString Write(const QString& name, const QByteArray& content) {
        const QString path = Folder.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return path;
    }
    QString Path(const QString& name) const { return Folder.filePath(name); }

private:
    QTemporaryDir Folder;
};
