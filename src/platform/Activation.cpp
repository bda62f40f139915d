#include "platform/Activation.h"
#include "platform/XcbSupport.h"

#include <QGuiApplication>
#include <QList>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

constexpr qsizetype MaxIdBytes = 256;
constexpr qsizetype MaxTimeDigits = 10;

// Launchers make ids and tokens of printable ASCII; anything else is not from a launcher.
bool IsPrintableId(const QByteArray& value) {
    return !value.isEmpty() && value.size() <= MaxIdBytes &&
           std::all_of(value.begin(), value.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

uint32_t TimeValue(const QByteArray& digits) {
    if (digits.isEmpty() || digits.size() > MaxTimeDigits ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const qulonglong time = digits.toULongLong();
    return time <= UINT32_MAX ? uint32_t(time) : 0;
}

void TakeField(TActivation& activation, const QByteArray& key, const QByteArray& value) {
    if (key == "startup-id" && IsPrintableId(value))
        activation.StartupId = value;
    else if (key == "token" && IsPrintableId(value))
        activation.Token = value;
    else if (key == "time")
        activation.Time = TimeValue(value);
}

void AddField(QByteArray& request, const char* key, const QByteArray& value) {
    if (!value.isEmpty())
        request += key + ('=' + value) + '\n';
}

// A quoted value of a startup notification message: backslash escapes quote and backslash.
QByteArray Quoted(const QByteArray& value) {
    QByteArray quoted = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

QByteArray TActivation::Encode() const {
    QByteArray request = "show\n";
    AddField(request, "startup-id", StartupId);
    AddField(request, "token", Token);
    AddField(request, "time", Time ? QByteArray::number(Time) : QByteArray());
    return request;
}

TActivation TActivation::Decode(const QByteArray& request) {
    TActivation activation;
    for (const QByteArray& line : request.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            TakeField(activation, line.left(equals), line.mid(equals + 1));
    }
    return activation;
}

uint32_t StartupIdTime(const QByteArray& startupId) {
    const qsizetype marker = startupId.lastIndexOf("_TIME");
    return marker < 0 ? 0 : TimeValue(startupId.mid(marker + 5));
}

QByteArray StartupRemoveMessage(const QByteArray& startupId) {
    return "remove: ID=" + Quoted(startupId);
}

// Qt's X11 platform takes DESKTOP_STARTUP_ID out of the environment itself, once it has read it.
TActivation TakeLaunchActivation() {
    TActivation launch;
    if (const QByteArray id = qgetenv("DESKTOP_STARTUP_ID"); IsPrintableId(id))
        launch.StartupId = id;
    if (const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN"); IsPrintableId(token))
        launch.Token = token;
    qunsetenv("XDG_ACTIVATION_TOKEN");
    return launch;
}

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
bool ActivateOnX11(QWidget* window, const TActivation& activation) {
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

uint32_t ServerTimeNow() {
    return QtXcbConnection() ? XServerTime() : 0;
}

#else

bool ActivateOnX11(QWidget*, const TActivation&) {
    return false;
}

uint32_t ServerTimeNow() {
    return 0;
}

#endif

} // namespace

void StampStartTime(TActivation& activation) {
    if (!activation.Time)
        activation.Time = StartupIdTime(activation.StartupId);
    if (!activation.Time)
        activation.Time = ServerTimeNow();
}

void ActivateWindow(QWidget* window, const TActivation& activation) {
    window->show();
    window->raise();
    if (!ActivateOnX11(window, activation))
        ActivateWithToken(window, activation.Token);
}
