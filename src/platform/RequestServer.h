#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;
class TRequestReader;

// Listens on a local socket for the small requests of later copies of the program. It cannot
// be worn down: a connection brings at most MaxRequestBytes and is closed after its request or
// a short time, only a few are open at once, and it goes on listening whatever accept meets.
class TRequestServer : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype MaxRequestBytes = 1024;
    static constexpr int RequestTimeoutMs = 1000;
    static constexpr qsizetype MaxOpenConnections = 8;

    explicit TRequestServer(QObject* parent = nullptr);
    ~TRequestServer() override;

    // Replaces any socket file at the path; the caller makes sure no live server owns it.
    bool Listen(const QString& path);
    void Close();
    bool IsListening() const { return Socket >= 0; }
    qsizetype OpenConnections() const { return Readers.size(); }

signals:
    // A whole request: everything a connection sent before it closed its end.
    void RequestReceived(const QByteArray& request);

private:
    void AcceptWaiting();
    void Serve(int connection);
    void Finished(TRequestReader* reader, const QByteArray* request);
    void PauseAccepting();
    void ListenAgain();

    QString Path;
    int Socket = -1;
    QSocketNotifier* Notifier = nullptr;
    QList<TRequestReader*> Readers;
};

// Hands a request to the server listening at the path: true when one was there to take it.
// Gives up after the time-out when the server does not take the connection.
bool SendRequest(const QString& path, const QByteArray& request, int timeoutMs);
