#pragma once

#include <QString>
#include <QStringList>
#include <new>
#include <stdexcept>

// An error raised by the system (an unreadable file, a failed write, a busy clipboard).
// It ends the handler that met it; the event layer shows its message and the program goes on.
// The message is an English text whose %1, %2, ... the arguments fill: the text is shown in the
// user's language (looked up by DialogText), the arguments, such as a file name or the system's
// own reason, exactly as given.
class SystemError : public std::runtime_error {
public:
    explicit SystemError(const QString& text, const QStringList& arguments = {});
    // The message in the user's language.
    QString Message() const;

private:
    QString m_text;
    QStringList m_arguments;
};

// The text with each %1 to %9 replaced by that argument, in one pass, so that an argument that
// itself holds a "%2" stays as it is. A number without an argument stays as written.
QString FillArguments(const QString& text, const QStringList& arguments);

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
