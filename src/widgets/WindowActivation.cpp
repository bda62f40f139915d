#include "widgets/WindowActivation.h"
#include "platform/XcbSupport.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// Qt hands the token in the environment to the compositor with its next activation request.
void ActivateWithToken(QWidget* window, const QByteArray& token) {
    if (!token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token);
    window->activateWindow();
}

#ifdef QUILLON_HAVE_XCB

constexpr uint32_t FromApplication = 1;
constexpr int StartupChunkBytes = 20;

// A startup notification message travels in pieces of 20 bytes, its final zero byte included,
// each tagged with a window of the sender's so that listeners can join them.
void SendStartupMessage(xcb_connection_t* connection, xcb_window_t window,
                        const QByteArray& message) {
    xcb_client_message_event_t piece{};
    piece.response_type = XCB_CLIENT_MESSAGE;
    piece.format = 8;
    piece.window = window;
    piece.type = InternAtom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = InternAtom(connection, "_NET_STARTUP_INFO");
    const QByteArray bytes = message + '\0';
    for (qsizetype sent = 0; sent < bytes.size(); sent += StartupChunkBytes) {
        std::fill_n(piece.data.data8, StartupChunkBytes, 0);
        const qsizetype length = std::min<qsizetype>(StartupChunkBytes, bytes.size() - sent);
        std::copy_n(bytes.constData() + sent, length, piece.data.data8);
        xcb_send_event(connection, 0, RootWindow(connection), XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&piece));
        piece.type = more;
    }
}

xcb_window_t FocusedWindowOfOurs() {
    const QWindow* focus = QGuiApplication::focusWindow();
    return focus ? xcb_window_t(focus->winId()) : XCB_NONE;
}

// The window manager gives the keyboard to a request as recent as the user's last input: the
// time of the start that asked, else the server's time now. False where Qt does not run on X11.
bool ActivateOnX11(QWidget* window, const Activation& activation) {
    xcb_connection_t* connection = QtXcbConnection();
    if (!connection)
        return false;
    const xcb_window_t id = xcb_window_t(window->winId());
    const uint32_t time = activation.Time ? activation.Time : XServerTime();
    SendToWindowManager(connection, id, InternAtom(connection, "_NET_ACTIVE_WINDOW"),
                        {FromApplication, time, FocusedWindowOfOurs()});
    if (!activation.StartupId.isEmpty())
        SendStartupMessage(connection, id, StartupRemoveMessage(activation.StartupId));
    xcb_flush(connection);
    return true;
}

#else

bool ActivateOnX11(QWidget*, const Activation&) {
    return false;
}

#endif

} // namespace

void ActivateWindow(QWidget* window, const Activation& activation) {
    window->show();
    window->raise();
    if (!ActivateOnX11(window, activation))
        ActivateWithToken(window, activation.Token);
}
