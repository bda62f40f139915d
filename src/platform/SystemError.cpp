#include "platform/SystemError.h"

#include <cstdio>

namespace {

void WriteToStandardError(const QString& message) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

ErrorReporter CurrentReporter = WriteToStandardError;

} // namespace

SystemError::SystemError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString SystemError::Message() const {
    return QString::fromStdString(what());
}

void ReportError(const QString& message) {
    CurrentReporter(message);
}

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
    ErrorReporter previous = CurrentReporter;
    CurrentReporter = reporter ? reporter : WriteToStandardError;
    return previous;
}

QString OutOfMemoryMessage() {
    return QStringLiteral("Out of memory: the last action was not finished.");
}
