#pragma once

#include <functional>

// Ends the program on SIGTERM, SIGINT or SIGHUP (a logout, a kill, Ctrl+C in a terminal),
// whatever window, dialog or menu is open, from the first moment of the start.
//
// CatchTerminationSignals comes first in main: a signal from then on is kept, never the
// default action that would leave the guard's files behind. EndOnTerminationSignals, once the
// application exists, ends every running event loop on such a signal (also one that came
// before), and from the signal on no input is handled any more, so that clicks and keys queued
// behind it cannot hold the end up. The first signal runs `close` once on the event loop, with
// any error it reports written to standard error, since a message box would wait for an answer
// that nobody gives. Later signals add nothing.
void CatchTerminationSignals();
void EndOnTerminationSignals(std::function<void()> close);
// True once a termination signal came: a start that has not reached its event loop ends then.
bool TerminationRequested();
