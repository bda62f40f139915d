#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A property that does not hold ends the run with a message; libFuzzer and the replay both
// report the abort with the input that caused it.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);  \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

inline QByteArray FuzzBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A file holding the input, rewritten for each one, for readers that take a file name; in memory
// where the system offers a folder for that.
inline QString FuzzInputFile(const uint8_t* data, size_t size) {
    static QTemporaryFile file(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                   ? QStringLiteral("/dev/shm/quillon-fuzz-XXXXXX")
                                   : QDir::tempPath() + QStringLiteral("/quillon-fuzz-XXXXXX"));
    if (!file.isOpen())
        FUZZ_CHECK(file.open());
    FUZZ_CHECK(file.resize(0) && file.seek(0));
    FUZZ_CHECK(file.write(FuzzBytes(data, size)) == qint64(size) && file.flush());
    return file.fileName();
}

// Fonts need an application; made once, on the screen of the offscreen platform unless another
// is chosen.
inline void FuzzNeedsGuiApplication() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
}
