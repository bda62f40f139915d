#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char NameCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int RandomLength = 6;
// A marker no person puts in a file name: only files bearing it are taken for leftovers.
constexpr char TemporaryMarker[] = ".save-";
constexpr int CreateAttempts = 100;
constexpr int MaxLinkDepth = 40;

QString Reason(int error) {
    return qt_error_string(error);
}

// Follows symbolic links to the file they name, also when that file does not exist yet.
QString FinalTarget(const QString& fileName) {
    QFileInfo info(fileName);
    for (int depth = 0; depth < MaxLinkDepth && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// ".quillon.cfg.save-Ab3xYz" beside "quillon.cfg": hidden, and plainly not the user's.
QByteArray TemporaryName(const QByteArray& target) {
    const QFileInfo file(QFile::decodeName(target));
    QByteArray name =
        QFile::encodeName(file.dir().filePath('.' + file.fileName())) + TemporaryMarker;
    for (int index = 0; index < RandomLength; ++index)
        name += NameCharacters[QRandomGenerator::global()->bounded(int(sizeof NameCharacters - 1))];
    return name;
}

// A new file under a name no other file has; it gets the permissions a new file gets here.
int CreateTemporary(const QByteArray& target, QByteArray& name) {
    for (int attempt = 0; attempt < CreateAttempts; ++attempt) {
        name = TemporaryName(target);
        const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file >= 0 || errno != EEXIST)
            return file;
    }
    return -1;
}

// The error of the first write that fails, or 0 when every byte was written.
int WriteAll(int file, QByteArrayView content) {
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t written = ::write(file, content.data() + done, size_t(content.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        done += written;
    }
    return 0;
}

// The replacement keeps the permissions of the file it replaces.
int KeepPermissions(int file, const QByteArray& target) {
    struct stat old {};
    if (::stat(target.constData(), &old) != 0)
        return errno == ENOENT ? 0 : errno;
    return ::fchmod(file, old.st_mode & 07777) == 0 ? 0 : errno;
}

// Only a file whose every byte reached the disk may take the old file's place: a write that
// lands in a cache can still fail at the flush or at the close (a full or failing disk).
int Fill(int file, QByteArrayView content, const QByteArray& target) {
    if (const int error = WriteAll(file, content))
        return error;
    if (const int error = KeepPermissions(file, target))
        return error;
    return ::fsync(file) == 0 ? 0 : errno;
}

int FillAndClose(int file, QByteArrayView content, const QByteArray& target) {
    const int error = Fill(file, content, target);
    const int closed = ::close(file) == 0 || errno == EINTR ? 0 : errno;
    return error ? error : closed;
}

// The rename itself reaches the disk with the folder. The file is in place already, so a
// folder that cannot be synchronised (some file systems refuse) is no failure of the save.
void SyncFolderOf(const QByteArray& target) {
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(target)).path());
    const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    [[maybe_unused]] const int synced = ::fsync(handle);
    ::close(handle);
}

// An existing file that this user may not write is left alone, as a direct write would be;
// so is a FIFO, socket or device that stands in the file's place: it is not the user's file.
int RefusalToReplace(const QByteArray& target) {
    struct stat status {};
    if (::stat(target.constData(), &status) != 0)
        return 0;
    if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
        return EINVAL;
    return ::access(target.constData(), W_OK) == 0 ? 0 : errno;
}

int Replace(const QByteArray& target, QByteArrayView content) {
    if (const int refusal = RefusalToReplace(target))
        return refusal;
    QByteArray temporary;
    const int file = CreateTemporary(target, temporary);
    if (file < 0)
        return errno;
    int error = FillAndClose(file, content, target);
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.constData());
    return error;
}

} // namespace

std::optional<QString> ReplaceFileAtomically(const QString& fileName, QByteArrayView content) {
    const QByteArray target = QFile::encodeName(FinalTarget(fileName));
    if (const int error = Replace(target, content))
        return Reason(error);
    SyncFolderOf(target);
    return std::nullopt;
}

bool IsTemporaryNameOf(const QString& name, const QString& fileNameOnly) {
    const QString prefix = '.' + fileNameOnly + QLatin1StringView(TemporaryMarker);
    if (name.size() != prefix.size() + RandomLength || !name.startsWith(prefix))
        return false;
    const QStringView random = QStringView(name).last(RandomLength);
    return std::all_of(random.begin(), random.end(),
                       [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

void RemoveInterruptedReplacements(const QString& fileName) {
    const QFileInfo file(FinalTarget(fileName));
    const QDir folder = file.dir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (IsTemporaryNameOf(name, file.fileName()))
            QFile::remove(folder.filePath(name));
}
