#pragma once

#include <QString>
#include <new>
#include <stdexcept>

// An error raised by the system (an unreadable file, a failed write, a busy clipboard).
// It ends the handler that met it; the event layer shows its message and the program goes on.
class SystemError : public std::runtime_error {
public:
    explicit SystemError(const QString& message);
    QString Message() const;
};

// Runs one event handler; a SystemError it raises, or memory running out, is shown to the user
// instead of escaping into the event loop.
template <typename Handler> void RunHandler(Handler&& handler);

// Shows the message of an error that ended a handler. Replaceable so that tests can answer it.
using ErrorReporter = void (*)(const QString& message);
void ReportError(const QString& message);
ErrorReporter SetErrorReporter(ErrorReporter reporter);
// The message for memory that ran out.
QString OutOfMemoryMessage();

template <typename Handler> void RunHandler(Handler&& handler) {
    try {
        handler();
    } catch (const SystemError& error) {
        ReportError(error.Message());
    } catch (const std::bad_alloc&) {
        ReportError(OutOfMemoryMessage());
    }
}
