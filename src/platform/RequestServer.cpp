#include "platform/RequestServer.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int Backlog = 16;
constexpr int AcceptPauseMs = 200;

bool IsPassingAcceptError(int error) {
    return error == EINTR || error == ECONNABORTED || error == EPROTO;
}

// Out of descriptors or memory for now: other connections will close and give them back.
bool IsExhaustionError(int error) {
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

// The address of a socket file; nothing for a path too long to be one.
std::optional<sockaddr_un> AddressOf(const QByteArray& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return address;
}

// A socket listening at the path, which it replaces, open to the user alone; -1 on failure.
int ListeningSocket(const QByteArray& name) {
    const std::optional<sockaddr_un> address = AddressOf(name);
    if (!address)
        return -1;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    unlink(name.constData());
    const mode_t mask = umask(077);
    const bool bound =
        bind(socket, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    umask(mask);
    if (bound && listen(socket, Backlog) == 0)
        return socket;
    close(socket);
    return -1;
}

// A peer that went away takes the rest of the request with it; that is no signal to end on.
void SendAll(int socket, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t sent = send(socket, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return;
        bytes = bytes.sliced(sent);
    }
}

} // namespace

// One accepted connection: it reads until the peer closes its end, the request grows too
// long, or its time is up; the descriptor is closed at once then.
class RequestReader : public QObject {
public:
    using DoneCallback = std::function<void(RequestReader*, const QByteArray* request)>;

    RequestReader(int connection, DoneCallback done, QObject* parent)
        : QObject(parent), m_connection(connection), m_notifier(connection, QSocketNotifier::Read),
          m_onDone(std::move(done)) {
        connect(&m_notifier, &QSocketNotifier::activated, this, &RequestReader::ReadAvailable);
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, &RequestReader::Drop);
        m_deadline.start(RequestServer::RequestTimeoutMs);
    }

    ~RequestReader() override { CloseConnection(); }

    void Drop() { Finish(nullptr); }
    bool IsSilent() const { return m_request.isEmpty(); }

    // Reads all that has arrived; a request and its end that both arrived are taken at once.
    void ReadAvailable() {
        char buffer[RequestServer::MaxRequestBytes + 1];
        while (m_connection >= 0) {
            const qsizetype room = qsizetype(sizeof buffer) - m_request.size();
            const ssize_t got = read(m_connection, buffer, size_t(room));
            if (got > 0)
                m_request.append(buffer, got);
            if (got == 0)
                Finish(&m_request);
            else if (m_request.size() > RequestServer::MaxRequestBytes ||
                     (got < 0 && errno != EAGAIN && errno != EINTR))
                Drop();
            else if (got < 0 && errno == EAGAIN)
                return;
        }
    }

private:
    void Finish(const QByteArray* request) {
        if (m_connection < 0)
            return;
        CloseConnection();
        m_deadline.stop();
        m_onDone(this, request);
    }

    void CloseConnection() {
        if (m_connection < 0)
            return;
        m_notifier.setEnabled(false);
        close(m_connection);
        m_connection = -1;
    }

    int m_connection;
    QSocketNotifier m_notifier;
    QTimer m_deadline;
    QByteArray m_request;
    DoneCallback m_onDone;
};

RequestServer::RequestServer(QObject* parent) : QObject(parent) {}

RequestServer::~RequestServer() {
    Close();
}

bool RequestServer::Listen(const QString& path) {
    const int socket = ListeningSocket(QFile::encodeName(path));
    if (socket < 0)
        return false;
    m_path = path;
    m_socket = socket;
    struct stat file {};
    if (lstat(QFile::encodeName(path).constData(), &file) == 0) {
        m_fileDevice = file.st_dev;
        m_fileInode = file.st_ino;
    }
    m_notifier = new QSocketNotifier(socket, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &RequestServer::AcceptWaiting);
    return true;
}

void RequestServer::Close() {
    qDeleteAll(std::exchange(m_readers, {}));
    if (m_socket < 0)
        return;
    // A socket file made in this one's place is another copy's.
    if (IsInPlace())
        unlink(QFile::encodeName(m_path).constData());
    // Close may run inside the notifier's own signal: the notifier goes once that has returned.
    m_notifier->setEnabled(false);
    std::exchange(m_notifier, nullptr)->deleteLater();
    close(std::exchange(m_socket, -1));
}

void RequestServer::AcceptWaiting() {
    while (m_socket >= 0) {
        const int connection = accept4(m_socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection >= 0)
            Serve(connection);
        else if (errno == EAGAIN || errno == EWOULDBLOCK)
            return;
        else if (IsExhaustionError(errno))
            return PauseAccepting();
        else if (!IsPassingAcceptError(errno))
            return ListenAgain();
    }
}

void RequestServer::Serve(int connection) {
    if (m_readers.size() >= MaxOpenConnections)
        MakeRoom();
    m_readers.append(new RequestReader(
        connection,
        [this](RequestReader* reader, const QByteArray* request) { Finished(reader, request); },
        this));
}

// A flood of connections that send nothing may come faster than the event loop reads: what the
// open ones have received is read first, so a whole request is never dropped unread. Then the
// oldest silent connection gives way, else the oldest: a stalled peer cannot keep a later copy
// out.
void RequestServer::MakeRoom() {
    for (RequestReader* reader : QList(m_readers))
        reader->ReadAvailable();
    if (m_readers.size() < MaxOpenConnections)
        return;
    const auto silent =
        std::find_if(m_readers.begin(), m_readers.end(),
                     [](const RequestReader* reader) { return reader->IsSilent(); });
    (silent != m_readers.end() ? *silent : m_readers.first())->Drop();
}

void RequestServer::Finished(RequestReader* reader, const QByteArray* request) {
    m_readers.removeOne(reader);
    if (request)
        emit RequestReceived(*request);
    reader->deleteLater();
}

void RequestServer::PauseAccepting() {
    m_notifier->setEnabled(false);
    QTimer::singleShot(AcceptPauseMs, m_notifier,
                       [notifier = m_notifier] { notifier->setEnabled(true); });
}

bool RequestServer::IsInPlace() const {
    struct stat file {};
    return m_socket >= 0 && lstat(QFile::encodeName(m_path).constData(), &file) == 0 &&
           S_ISSOCK(file.st_mode) && file.st_dev == m_fileDevice && file.st_ino == m_fileInode;
}

void RequestServer::ListenAgain() {
    const QString path = m_path;
    Close();
    Listen(path);
}

bool SendRequest(const QString& path, const QByteArray& request, int timeoutMs) {
    const std::optional<sockaddr_un> address = AddressOf(QFile::encodeName(path));
    const int socket = address ? ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0) : -1;
    if (socket < 0)
        return false;
    // A full backlog makes connect wait; the send time-out bounds that wait as well.
    const timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    const bool connected =
        connect(socket, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    if (connected)
        SendAll(socket, request);
    close(socket);
    return connected;
}
