#include "platform/SystemError.h"
#include "platform/Translation.h"

#include <cstdio>

namespace {

void WriteToStandardError(const QString& message) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

ErrorReporter CurrentReporter = WriteToStandardError;

int ArgumentNumber(QChar digit) {
    return digit >= '1' && digit <= '9' ? digit.unicode() - '0' : 0;
}

} // namespace

// what() gives the English message, for whoever catches the error as a standard exception.
SystemError::SystemError(const QString& text, const QStringList& arguments)
    : std::runtime_error(FillArguments(text, arguments).toStdString()), m_text(text),
      m_arguments(arguments) {}

QString SystemError::Message() const {
    return FillArguments(DialogText(m_text), m_arguments);
}

QString FillArguments(const QString& text, const QStringList& arguments) {
    QString filled;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int number = text[i] == '%' && i + 1 < text.size() ? ArgumentNumber(text[i + 1]) : 0;
        if (number > 0 && number <= arguments.size()) {
            filled += arguments[number - 1];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

void ReportError(const QString& message) {
    CurrentReporter(message);
}

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
    ErrorReporter previous = CurrentReporter;
    CurrentReporter = reporter ? reporter : WriteToStandardError;
    return previous;
}

// Looking the translation up needs memory too; without it the message stays English.
QString OutOfMemoryMessage() {
    const QString english = QStringLiteral("Out of memory: the last action was not finished.");
    try {
        return DialogText(english);
    } catch (const std::bad_alloc&) {
        return english;
    }
}
