#include "platform/Termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int SignalPipe[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe wakes the event loop.
void WakeEventLoop(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(SignalPipe[0], &byte, 1);
}

} // namespace

void CloseOnTerminationSignals(std::function<void()> close) {
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, SignalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(SignalPipe[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [close] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = read(SignalPipe[1], &byte, 1);
        close();
    });
    struct sigaction action {};
    action.sa_handler = WakeEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}
