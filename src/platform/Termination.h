#pragma once

#include <functional>

// Ends the program on SIGTERM, SIGINT or SIGHUP (a logout, a kill, Ctrl+C in a terminal),
// whatever window, dialog or menu is open. The first signal runs `close` once on the event
// loop, with any error it reports written to standard error, since a message box would wait
// for an answer that nobody gives; then every running event loop ends. Later signals add
// nothing.
void EndOnTerminationSignals(std::function<void()> close);
