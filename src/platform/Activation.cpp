/*
 * Builds and checks the text request that a second start sends to the running copy: "show\n", then
 * key=value lines for a startup id, an activation token and a time. A second start fills an
 * Activation with TakeLaunchActivation, completes its time with StampStartTime and sends Encode's
 * bytes. The running copy tests them with IsRequest before Decode, which keeps whatever valid
 * fields it finds. Every field passes the same checks in TakeField, so a value that fails them is
 * left out.
 */
#include "platform/Activation.h"
#include "platform/XcbSupport.h"

#include <QList>
#include <algorithm>

namespace {

constexpr qsizetype MaxIdBytes = 256;
constexpr qsizetype MaxTimeDigits = 10;

// Launchers make ids and tokens of printable ASCII; anything else is not from a launcher.
bool IsPrintableId(const QByteArray& value) {
    // ' ' to '~' is ASCII 0x20 to 0x7E; an empty id or one over 256 bytes is refused.
    return !value.isEmpty() && value.size() <= MaxIdBytes &&
           std::all_of(value.begin(), value.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

uint32_t TimeValue(const QByteArray& digits) {
    // At most ten digits keeps toULongLong from overflowing; a ten-digit value above UINT32_MAX,
    // such as 9999999999, gives 0, the same as no time.
    if (digits.isEmpty() || digits.size() > MaxTimeDigits ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const qulonglong time = digits.toULongLong();
    return time <= UINT32_MAX ? uint32_t(time) : 0;
}

void TakeField(Activation& activation, const QByteArray& key, const QByteArray& value) {
    // A known key with a bad id leaves that field as it was, while a bad time sets Time to 0.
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

QByteArray Activation::Encode() const {
    QByteArray request = "show\n";
    AddField(request, "startup-id", StartupId);
    AddField(request, "token", Token);
    AddField(request, "time", Time ? QByteArray::number(Time) : QByteArray());
    return request;
}

Activation Activation::Decode(const QByteArray& request) {
    Activation activation;
    for (const QByteArray& line : request.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            TakeField(activation, line.left(equals), line.mid(equals + 1));
    }
    return activation;
}

bool Activation::IsRequest(const QByteArray& request) {
    if (!request.startsWith("show\n"))
        return false;
    QList<QByteArray> fields = request.sliced(5).split('\n');
    // A request ending in "\n" splits with an empty last piece, so any bytes after the final
    // newline make it no request; "show\n" alone passes with no fields.
    if (fields.takeLast() != QByteArray())
        return false;
    QList<QByteArray> keys;
    for (const QByteArray& field : fields) {
        const qsizetype equals = field.indexOf('=');
        const QByteArray key = field.left(equals);
        // equals <= 0 refuses both a line without '=' (-1) and one starting with it.
        if (equals <= 0 || keys.contains(key))
            return false;
        keys.append(key);
        Activation taken;
        TakeField(taken, key, field.mid(equals + 1));
        // Only an unknown key or a value failing its check leaves the default, e.g. "time=abc" or
        // "time=0".
        if (taken == Activation())
            return false;
    }
    return true;
}

uint32_t StartupIdTime(const QByteArray& startupId) {
    // The last marker counts, so "a_TIME5_TIME123" gives 123; 5 skips the marker's own letters.
    const qsizetype marker = startupId.lastIndexOf("_TIME");
    return marker < 0 ? 0 : TimeValue(startupId.mid(marker + 5));
}

QByteArray StartupRemoveMessage(const QByteArray& startupId) {
    return "remove: ID=" + Quoted(startupId);
}

// Qt's X11 platform takes DESKTOP_STARTUP_ID out of the environment itself, once it has read it.
Activation TakeLaunchActivation() {
    Activation launch;
    if (const QByteArray id = qgetenv("DESKTOP_STARTUP_ID"); IsPrintableId(id))
        launch.StartupId = id;
    if (const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN"); IsPrintableId(token))
        launch.Token = token;
    // Removed even when the token failed the check.
    qunsetenv("XDG_ACTIVATION_TOKEN");
    return launch;
}

namespace {

// The X server's clock now; unknown (0) without X.
uint32_t ServerTimeNow() {
#ifdef QUILLON_HAVE_XCB
    return QtXcbConnection() ? XServerTime() : 0;
#else
    return 0;
#endif
}

} // namespace

void StampStartTime(Activation& activation) {
    // A time already carried is kept; the id's time is tried before the server clock.
    if (!activation.Time)
        activation.Time = StartupIdTime(activation.StartupId);
    if (!activation.Time)
        activation.Time = ServerTimeNow();
}
