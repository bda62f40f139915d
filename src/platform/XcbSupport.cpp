/*
 * Wraps the xcb calls the platform layer needs: Qt's own connection, atoms interned in one batch,
 * the first screen's root window, client messages to the window manager, and the server's clock.
 * Replies and events from xcb are held in ReplyPtr, which frees them with free. XServerTime opens
 * a connection of its own, so the event wait in TimeOfPropertyChange never takes events from Qt's
 * connection.
 */
#include "platform/XcbSupport.h"

#ifdef QUILLON_HAVE_XCB
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// xcb allocates replies and events with malloc, so the deleter must call free, not delete.
struct FreeReply {
    void operator()(void* reply) const { free(reply); }
};

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// The server stamps a property change with its clock: change one on a window of our own and
// read the time from the notice that comes back.
uint32_t TimeOfPropertyChange(xcb_connection_t* connection) {
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // An input-only window is enough to select property-change events on, and it shows nothing.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, RootWindow(connection), -1, -1, 1,
                      1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    // A zero-length replace is still a change, so the server sends a PropertyNotify with its
    // timestamp.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, 0, nullptr);
    // Without the flush the requests stay buffered and the wait below never returns.
    xcb_flush(connection);
    // A null event means the connection failed, which ends the loop and returns 0.
    while (ReplyPtr<xcb_generic_event_t> event{xcb_wait_for_event(connection)}) {
        // The top bit marks events sent by a client, so it is masked off before comparing.
        if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY)
            return reinterpret_cast<xcb_property_notify_event_t*>(event.get())->time;
    }
    return 0;
}

} // namespace

xcb_connection_t* QtXcbConnection() {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 =
        application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    return InternAtoms(connection, {name}).front();
}

std::vector<xcb_atom_t> InternAtoms(xcb_connection_t* connection,
                                    std::initializer_list<const char*> names) {
    std::vector<xcb_intern_atom_cookie_t> cookies;
    // Every request goes out before any reply is awaited, so the batch costs one round trip.
    for (const char* name : names)
        cookies.push_back(xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name));
    std::vector<xcb_atom_t> atoms;
    for (const xcb_intern_atom_cookie_t cookie : cookies) {
        const ReplyPtr<xcb_intern_atom_reply_t> reply{
            xcb_intern_atom_reply(connection, cookie, nullptr)};
        // A failed request yields XCB_ATOM_NONE, so the result still lines up with the names by
        // position.
        atoms.push_back(reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE));
    }
    return atoms;
}

xcb_window_t RootWindow(xcb_connection_t* connection) {
    // Only the first screen's root is used.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

void SendToWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                         std::initializer_list<uint32_t> data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    // Format 32 gives five slots; values past the fifth are dropped, and missing ones stay zero
    // from the initialiser.
    std::copy_n(data.begin(), std::min<size_t>(data.size(), 5), message.data.data32);
    // The window manager hears the message through the root's substructure masks. Nothing is
    // flushed here, so the caller must flush.
    xcb_send_event(connection, 0, RootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

uint32_t XServerTime() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const uint32_t time =
        xcb_connection_has_error(connection) ? 0 : TimeOfPropertyChange(connection);
    xcb_disconnect(connection);
    return time;
}
#endif
