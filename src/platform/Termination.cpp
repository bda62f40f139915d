#include "platform/Termination.h"

#include "platform/SystemError.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int SignalPipe[2] = {-1, -1};
volatile std::sig_atomic_t SignalCame = 0;

// Only async-signal-safe work here: a flag, and one byte into the pipe wakes the event loop.
// The pipe does not block, so a flood of signals while the program ends cannot stall the
// handler.
void WakeEventLoop(int) {
    SignalCame = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(SignalPipe[0], &byte, 1);
}

// QCoreApplication::exit ends nested event loops as well (those of modal dialogs and open
// menus) and keeps new ones from starting, so no handler can hold the program.
void EndOnce(const std::function<void()>& close) {
    static bool ending = false;
    if (std::exchange(ending, true))
        return;
    SetErrorReporter(nullptr);
    close();
    QCoreApplication::exit(0);
}

bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// Input that the window system delivered in one batch with the signal is dropped, so that the
// notifier's turn comes at once.
class InputAfterSignal : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return SignalCame && IsInput(event->type());
    }
};

} // namespace

void CatchTerminationSignals() {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, SignalPipe) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = WakeEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

void EndOnTerminationSignals(std::function<void()> close) {
    if (SignalPipe[1] < 0)
        CatchTerminationSignals();
    if (SignalPipe[1] < 0)
        return;
    qApp->installEventFilter(new InputAfterSignal(qApp));
    auto* notifier = new QSocketNotifier(SignalPipe[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [close] {
        char bytes[64];
        while (read(SignalPipe[1], bytes, sizeof bytes) > 0) {
        }
        EndOnce(close);
    });
}

bool TerminationRequested() {
    return SignalCame != 0;
}
