#include "widgets/Taskbar.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef QUILLON_HAVE_XCB
#include "platform/XcbSupport.h"

#include <cstdlib>

namespace {

// An unmapped window carries its state as a property, which Qt merges with its own on mapping.
void SetStateProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state,
                      const xcb_atom_t (&skip)[2]) {
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, state, XCB_ATOM_ATOM, 32, 2,
                        skip);
}

// A mapped window asks the window manager, which owns the property from then on.
void RequestState(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state,
                  const xcb_atom_t (&skip)[2]) {
    constexpr uint32_t Add = 1;
    constexpr uint32_t FromApplication = 1;
    SendToWindowManager(connection, window, state, {Add, skip[0], skip[1], FromApplication});
}

// The window is shown as soon as they are known, so they are asked for in one round trip.
std::vector<xcb_atom_t> StateAtoms(xcb_connection_t* connection) {
    return InternAtoms(connection,
                       {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
}

} // namespace

void HideFromTaskbar(QWidget* window) {
    xcb_connection_t* connection = QtXcbConnection();
    if (!connection)
        return;
    const xcb_window_t id = xcb_window_t(window->winId());
    const std::vector<xcb_atom_t> atoms = StateAtoms(connection);
    const xcb_atom_t state = atoms[0];
    const xcb_atom_t skip[2] = {atoms[1], atoms[2]};
    const bool mapped = window->windowHandle() && window->windowHandle()->isVisible();
    if (mapped)
        RequestState(connection, id, state, skip);
    else
        SetStateProperty(connection, id, state, skip);
    xcb_flush(connection);
}

namespace {

// The window the window manager stacks topmost among those it manages; none without one.
xcb_window_t TopmostManagedWindow(xcb_connection_t* connection) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, RootWindow(connection), InternAtom(connection, "_NET_CLIENT_LIST_STACKING"),
        XCB_ATOM_WINDOW, 0, UINT32_MAX / 4);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    const int count = reply ? xcb_get_property_value_length(reply) / 4 : 0;
    const xcb_window_t top =
        count > 0 ? static_cast<const xcb_window_t*>(xcb_get_property_value(reply))[count - 1]
                  : xcb_window_t(XCB_NONE);
    free(reply);
    return top;
}

// A window in a window manager's frame is no sibling of another client's, so the request goes
// to the window manager as a synthetic ConfigureRequest, as the ICCCM asks.
void RequestStackingAbove(xcb_connection_t* connection, xcb_window_t window, xcb_window_t sibling) {
    xcb_configure_request_event_t request{};
    request.response_type = XCB_CONFIGURE_REQUEST;
    request.stack_mode = XCB_STACK_MODE_ABOVE;
    request.parent = RootWindow(connection);
    request.window = window;
    request.sibling = sibling;
    request.value_mask = XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE;
    xcb_send_event(connection, 0, request.parent,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
}

// Qt keeps a window's user time on a small window of its own where the window manager reads it
// there.
xcb_window_t UserTimeWindow(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, InternAtom(connection, "_NET_WM_USER_TIME_WINDOW"),
                         XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    const xcb_window_t holder =
        reply && xcb_get_property_value_length(reply) == 4
            ? *static_cast<const xcb_window_t*>(xcb_get_property_value(reply))
            : window;
    free(reply);
    return holder;
}

// The window managers of the GNOME family restack a window above the active one only when the
// window's last user time is not older than the active window's; a time of now is never older.
// The user time decides who gets the keyboard at a map or an activation, neither of which
// follows here.
void StampUserTimeNow(xcb_connection_t* connection, xcb_window_t window) {
    const uint32_t now = XServerTime();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, UserTimeWindow(connection, window),
                        InternAtom(connection, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1,
                        &now);
}

} // namespace

// Stacking above a named window is a restack, which no window manager takes as activation.
void RaiseWithoutActivating(QWidget* window) {
    xcb_connection_t* connection = QtXcbConnection();
    const xcb_window_t top = connection ? TopmostManagedWindow(connection) : XCB_NONE;
    if (top == XCB_NONE)
        return window->raise();
    const xcb_window_t id = xcb_window_t(window->winId());
    if (top != id) {
        StampUserTimeNow(connection, id);
        RequestStackingAbove(connection, id, top);
    }
    xcb_flush(connection);
}

void FlushWindowSystem() {
    if (xcb_connection_t* connection = QtXcbConnection())
        xcb_flush(connection);
}

#else

void HideFromTaskbar(QWidget*) {}
void RaiseWithoutActivating(QWidget* window) {
    window->raise();
}
void FlushWindowSystem() {}

#endif
