#pragma once

// Connects the program to the desktop's session bus, as the toolkit's accessibility bridge does
// when the verse window first tells it of a change, which is before the window shows. The
// bridge waits there for the bus's answers; connected beforehand on a thread of its own, the
// program has them while it makes the window. Without the toolkit's bus module it does nothing.
void ConnectToSessionBus();
