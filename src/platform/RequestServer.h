#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;
class RequestReader;

// Listens on a local socket for the small requests of later copies of the program. It cannot
// be worn down: a connection brings at most MaxRequestBytes and is closed after its request or
// a short time, only a few are open at once (a silent one gives way first, and a request that
// has arrived whole is taken before any gives way), and it goes on listening whatever accept
// meets.
class RequestServer : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype MaxRequestBytes = 1024;
    static constexpr int RequestTimeoutMs = 1000;
    static constexpr qsizetype MaxOpenConnections = 8;

    explicit RequestServer(QObject* parent = nullptr);
    ~RequestServer() override;

    // Replaces any socket file at the path; the caller makes sure no live server owns it.
    bool Listen(const QString& path);
    void Close();
    bool IsListening() const { return m_socket >= 0; }
    // True while the socket file at the path is the one this server listens on.
    bool IsInPlace() const;
    // Makes a new socket file at the path, as Listen does.
    void ListenAgain();
    qsizetype OpenConnections() const { return m_readers.size(); }

signals:
    // A whole request: everything a connection sent before it closed its end.
    void RequestReceived(const QByteArray& request);

private:
    void AcceptWaiting();
    void Serve(int connection);
    void MakeRoom();
    void Finished(RequestReader* reader, const QByteArray* request);
    void PauseAccepting();

    QString m_path;
    int m_socket = -1;
    // The socket file's identity, to tell it from one made in its place.
    quint64 m_fileDevice = 0;
    quint64 m_fileInode = 0;
    QSocketNotifier* m_notifier = nullptr;
    QList<RequestReader*> m_readers;
};

// Hands a request to the server listening at the path: true when one was there to take it.
// Gives up after the time-out when the server does not take the connection.
bool SendRequest(const QString& path, const QByteArray& request, int timeoutMs);
