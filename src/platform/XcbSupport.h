#pragma once

// Small helpers over the X protocol for the platform layer; only built where Qt runs on xcb.
#ifdef QUILLON_HAVE_XCB
#include <initializer_list>
#include <vector>
#include <xcb/xcb.h>

// Qt's own connection to the X server; null when the program does not run on X11.
xcb_connection_t* QtXcbConnection();
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);
// Several atoms in one round trip, in the order of their names.
std::vector<xcb_atom_t> InternAtoms(xcb_connection_t* connection,
                                    std::initializer_list<const char*> names);
xcb_window_t RootWindow(xcb_connection_t* connection);
// A request about a window for the window manager: up to five numbers under a message type.
void SendToWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                         std::initializer_list<uint32_t> data);
// The X server's clock now, read on a connection of its own (Qt's event thread would take the
// answer from its own); 0 where no X server answers.
uint32_t XServerTime();
#endif
