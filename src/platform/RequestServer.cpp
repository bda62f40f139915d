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
        : QObject(parent), Connection(connection), Notifier(connection, QSocketNotifier::Read),
          Done(std::move(done)) {
        connect(&Notifier, &QSocketNotifier::activated, this, &RequestReader::ReadAvailable);
        Deadline.setSingleShot(true);
        connect(&Deadline, &QTimer::timeout, this, &RequestReader::Drop);
        Deadline.start(RequestServer::RequestTimeoutMs);
    }

    ~RequestReader() override { CloseConnection(); }

    void Drop() { Finish(nullptr); }
    bool IsSilent() const { return Request.isEmpty(); }

    // Reads all that has arrived; a request and its end that both arrived are taken at once.
    void ReadAvailable() {
        char buffer[RequestServer::MaxRequestBytes + 1];
        while (Connection >= 0) {
            const qsizetype room = qsizetype(sizeof buffer) - Request.size();
            const ssize_t got = read(Connection, buffer, size_t(room));
            if (got > 0)
                Request.append(buffer, got);
            if (got == 0)
                Finish(&Request);
            else if (Request.size() > RequestServer::MaxRequestBytes ||
                     (got < 0 && errno != EAGAIN && errno != EINTR))
                Drop();
            else if (got < 0 && errno == EAGAIN)
                return;
        }
    }

private:
    void Finish(const QByteArray* request) {
        if (Connection < 0)
            return;
        CloseConnection();
        Deadline.stop();
        Done(this, request);
    }

    void CloseConnection() {
        if (Connection < 0)
            return;
        Notifier.setEnabled(false);
        close(Connection);
        Connection = -1;
    }

    int Connection;
    QSocketNotifier Notifier;
    QTimer Deadline;
    QByteArray Request;
    DoneCallback Done;
};

RequestServer::RequestServer(QObject* parent) : QObject(parent) {}

RequestServer::~RequestServer() {
    Close();
}

bool RequestServer::Listen(const QString& path) {
    const int socket = ListeningSocket(QFile::encodeName(path));
    if (socket < 0)
        return false;
    Path = path;
    Socket = socket;
    struct stat file {};
    if (lstat(QFile::encodeName(path).constData(), &file) == 0) {
        FileDevice = file.st_dev;
        FileInode = file.st_ino;
    }
    Notifier = new QSocketNotifier(socket, QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, &RequestServer::AcceptWaiting);
    return true;
}

void RequestServer::Close() {
    qDeleteAll(std::exchange(Readers, {}));
    if (Socket < 0)
        return;
    // A socket file made in this one's place is another copy's.
    if (IsInPlace())
        unlink(QFile::encodeName(Path).constData());
    // Close may run inside the notifier's own signal: the notifier goes once that has returned.
    Notifier->setEnabled(false);
    std::exchange(Notifier, nullptr)->deleteLater();
    close(std::exchange(Socket, -1));
}

void RequestServer::AcceptWaiting() {
    while (Socket >= 0) {
        const int connection = accept4(Socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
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
    if (Readers.size() >= MaxOpenConnections)
        MakeRoom();
    Readers.append(new RequestReader(
        connection,
        [this](RequestReader* reader, const QByteArray* request) { Finished(reader, request); },
        this));
}

// A flood of connections that send nothing may come faster than the event loop reads: what the
// open ones have received is read first, so a whole request is never dropped unread. Then the
// oldest silent connection gives way, else the oldest: a stalled peer cannot keep a later copy
// out.
void RequestServer::MakeRoom() {
    for (RequestReader* reader : QList(Readers))
        reader->ReadAvailable();
    if (Readers.size() < MaxOpenConnections)
        return;
    const auto silent =
        std::find_if(Readers.begin(), Readers.end(),
                     [](const RequestReader* reader) { return reader->IsSilent(); });
    (silent != Readers.end() ? *silent : Readers.first())->Drop();
}

void RequestServer::Finished(RequestReader* reader, const QByteArray* request) {
    Readers.removeOne(reader);
    if (request)
        emit RequestReceived(*request);
    reader->deleteLater();
}

void RequestServer::PauseAccepting() {
    Notifier->setEnabled(false);
    QTimer::singleShot(AcceptPauseMs, Notifier,
                       [notifier = Notifier] { notifier->setEnabled(true); });
}

bool RequestServer::IsInPlace() const {
    struct stat file {};
    return Socket >= 0 && lstat(QFile::encodeName(Path).constData(), &file) == 0 &&
           S_ISSOCK(file.st_mode) && file.st_dev == FileDevice && file.st_ino == FileInode;
}

void RequestServer::ListenAgain() {
    const QString path = Path;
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
