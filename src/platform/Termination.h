#pragma once

#include <functional>

// Turns SIGTERM, SIGINT and SIGHUP (a logout, a kill, Ctrl+C in a terminal) into a call on
// the event loop, so that the program closes its window and saves as at any other close.
void CloseOnTerminationSignals(std::function<void()> close);
