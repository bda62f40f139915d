#include "platform/RequestServer.h"
#include "platform/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int WellPastTimeoutMs = RequestServer::RequestTimeoutMs * 3;

// A peer of the server's socket, as another process of the user would open it.
class Peer {
public:
    explicit Peer(const QString& path) : Socket(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        Connected =
            ::connect(Socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~Peer() { close(Socket); }

    bool Connected = false;

    // Sends everything it can; false once the server has closed the connection.
    bool Send(const QByteArray& bytes) {
        return ::send(Socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) ==
               ssize_t(bytes.size());
    }
    void EndRequest() { shutdown(Socket, SHUT_WR); }

    // True once the server has closed its end, seen as the end of the stream.
    bool ClosedByServer() {
        char byte = 0;
        return recv(Socket, &byte, 1, MSG_DONTWAIT) == 0;
    }

private:
    int Socket;
};

// The program's own contents of a lock file for this process, written without the lock that
// a live holder keeps on it: what a killed copy leaves when its process id is taken again.
void LeaveLockOfALiveProcess(const QString& path) {
    QLockFile holder(path);
    QVERIFY(holder.tryLock(0));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    file.close();
    holder.unlock();
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void init();
    void secondCopyHandsItsRequestToTheFirst();
    void lockOfALiveProcessThatAnswersNothingIsTakenOver();
    void lockHeldByALiveCopyIsNeverTakenOver();
    void requestEndsWithTheConnection();
    void connectionWithoutAWholeRequestIsClosed_data();
    void connectionWithoutAWholeRequestIsClosed();
    void oldestSilentConnectionsGiveWay();
    void closingRemovesTheSocket();
    void requestThatArrivedIsNeverDropped();
    void lockThatCannotBeOpenedIsMadeAnew_data();
    void lockThatCannotBeOpenedIsMadeAnew();
    void lockThatCannotBeMadeLeavesTheGuardOff();
    void removedGuardFilesAreMadeAgain_data();
    void removedGuardFilesAreMadeAgain();
    void fallbackRuntimeFolderIsPrivate_data();
    void fallbackRuntimeFolderIsPrivate();

private:
    QString SocketPath() const { return Folder->filePath("guard.socket"); }

    std::unique_ptr<QTemporaryDir> Folder;
};

void TestSingleInstance::init() {
    Folder = std::make_unique<QTemporaryDir>();
    QFile::setPermissions(Folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", Folder->path().toUtf8());
}

void TestSingleInstance::secondCopyHandsItsRequestToTheFirst() {
    SingleInstance first;
    QVERIFY(first.Claim("TestGuard", [] { return QByteArray("first"); }));
    QSignalSpy raised(&first, &SingleInstance::RaiseRequested);
    SingleInstance second;
    QVERIFY(!second.Claim("TestGuard", [] { return QByteArray("show\ntime=42\n"); }));
    QTRY_COMPARE(raised.count(), 1);
    QCOMPARE(raised.first().first().toByteArray(), QByteArray("show\ntime=42\n"));
}

void TestSingleInstance::lockOfALiveProcessThatAnswersNothingIsTakenOver() {
    const QString guard = SingleInstance::GuardPath("TestGuard");
    LeaveLockOfALiveProcess(guard + ".lock");
    QElapsedTimer clock;
    clock.start();
    SingleInstance copy;
    QVERIFY(copy.Claim("TestGuard", [] { return QByteArray("show\n"); }));
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(Peer(guard + ".socket").Connected);
}

void TestSingleInstance::lockHeldByALiveCopyIsNeverTakenOver() {
    const QString guard = SingleInstance::GuardPath("TestGuard");
    QLockFile liveCopy(guard + ".lock");
    QVERIFY(liveCopy.tryLock(0));
    SingleInstance copy;
    QVERIFY(!copy.Claim("TestGuard", [] { return QByteArray("show\n"); }));
    // A copy that shows nothing does not end as if all were well.
    QCOMPARE(copy.ExitStatus(), 1);
    QVERIFY(liveCopy.isLocked());
    QVERIFY(!QFile::exists(guard + ".socket"));
}

void TestSingleInstance::requestEndsWithTheConnection() {
    RequestServer server;
    QVERIFY(server.Listen(SocketPath()));
    QSignalSpy received(&server, &RequestServer::RequestReceived);
    Peer peer(SocketPath());
    QVERIFY(peer.Connected);
    QVERIFY(peer.Send("show\n"));
    QTest::qWait(50);
    QVERIFY(peer.Send("time=1\n"));
    QCOMPARE(received.count(), 0);
    peer.EndRequest();
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toByteArray(), QByteArray("show\ntime=1\n"));
    QTRY_VERIFY(peer.ClosedByServer());
}

// What is sent beyond a request's size is never read, and a peer that never ends its request
// loses its connection after a while: either way the server has nothing left open.
void TestSingleInstance::connectionWithoutAWholeRequestIsClosed_data() {
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("too long") << QByteArray(RequestServer::MaxRequestBytes + 1, 'x');
    QTest::newRow("never ended") << QByteArray("show\n");
}

void TestSingleInstance::connectionWithoutAWholeRequestIsClosed() {
    QFETCH(QByteArray, sent);
    RequestServer server;
    QVERIFY(server.Listen(SocketPath()));
    QSignalSpy received(&server, &RequestServer::RequestReceived);
    Peer peer(SocketPath());
    QVERIFY(peer.Send(sent));
    QTRY_VERIFY_WITH_TIMEOUT(peer.ClosedByServer(), WellPastTimeoutMs);
    peer.EndRequest();
    QTest::qWait(100);
    QCOMPARE(received.count(), 0);
    QCOMPARE(server.OpenConnections(), 0);
}

void TestSingleInstance::oldestSilentConnectionsGiveWay() {
    RequestServer server;
    QVERIFY(server.Listen(SocketPath()));
    QSignalSpy received(&server, &RequestServer::RequestReceived);
    std::vector<std::unique_ptr<Peer>> silent;
    for (int i = 0; i < 3 * RequestServer::MaxOpenConnections; ++i) {
        silent.push_back(std::make_unique<Peer>(SocketPath()));
        QTest::qWait(1);
    }
    QTRY_VERIFY(silent.front()->ClosedByServer());
    QVERIFY(server.OpenConnections() <= RequestServer::MaxOpenConnections);
    Peer late(SocketPath());
    QVERIFY(late.Send("show\n"));
    late.EndRequest();
    QTRY_COMPARE(received.count(), 1);
}

void TestSingleInstance::closingRemovesTheSocket() {
    RequestServer server;
    QVERIFY(server.Listen(SocketPath()));
    QVERIFY(QFile::exists(SocketPath()));
    server.Close();
    QVERIFY(!server.IsListening());
    QVERIFY(!QFile::exists(SocketPath()));
    QVERIFY(!Peer(SocketPath()).Connected);
}

// A later start's whole request, already sent, is read before any connection gives way to a
// flood of silent ones that came in behind it before the program had a turn.
void TestSingleInstance::requestThatArrivedIsNeverDropped() {
    RequestServer server;
    QVERIFY(server.Listen(SocketPath()));
    QSignalSpy received(&server, &RequestServer::RequestReceived);
    Peer genuine(SocketPath());
    QVERIFY(genuine.Send("show\n"));
    genuine.EndRequest();
    std::vector<std::unique_ptr<Peer>> silent;
    for (int i = 0; i < RequestServer::MaxOpenConnections + 4; ++i)
        silent.push_back(std::make_unique<Peer>(SocketPath()));
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toByteArray(), QByteArray("show\n"));
    QVERIFY(server.OpenConnections() <= RequestServer::MaxOpenConnections);
}

// What a crash leaves, as another user's umask or hand made it: the runtime folder is the
// user's own, so the file is replaced by one of mode 0600 and the copy runs guarded.
void TestSingleInstance::lockThatCannotBeOpenedIsMadeAnew_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only") << "read-only";
    QTest::newRow("mode 000") << "no access";
    QTest::newRow("a symbolic link") << "link";
}

void TestSingleInstance::lockThatCannotBeOpenedIsMadeAnew() {
    QFETCH(QString, kind);
    const QString guard = SingleInstance::GuardPath("TestGuard");
    const QString lock = guard + ".lock";
    if (kind == "link") {
        QVERIFY(QFile::link(Folder->filePath("elsewhere"), lock));
    } else {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("12345\n");
        file.close();
        QVERIFY(::chmod(QFile::encodeName(lock).constData(), kind == "read-only" ? 0444 : 0) == 0);
    }
    SingleInstance copy;
    QVERIFY(copy.Claim("TestGuard", [] { return QByteArray("show\n"); }));
    struct stat status {};
    QCOMPARE(::lstat(QFile::encodeName(lock).constData(), &status), 0);
    QVERIFY(S_ISREG(status.st_mode));
    QCOMPARE(status.st_mode & 07777, mode_t(0600));
    QVERIFY(Peer(guard + ".socket").Connected);
    SingleInstance second;
    QVERIFY(!second.Claim("TestGuard", [] { return QByteArray("show\n"); }));
    QCOMPARE(second.ExitStatus(), 0);
}

// The copy starts anyway, the only one the user asked for, without the guard.
void TestSingleInstance::lockThatCannotBeMadeLeavesTheGuardOff() {
    const QString lock = SingleInstance::GuardPath("TestGuard") + ".lock";
    QVERIFY(QDir().mkpath(lock + "/inside"));
    SingleInstance copy;
    QVERIFY(copy.Claim("TestGuard", [] { return QByteArray("show\n"); }));
    QVERIFY(QFileInfo(lock).isDir());
}

void TestSingleInstance::removedGuardFilesAreMadeAgain_data() {
    QTest::addColumn<QStringList>("removed");
    QTest::newRow("the socket") << QStringList{".socket"};
    QTest::newRow("the lock") << QStringList{".lock"};
    QTest::newRow("both") << QStringList{".socket", ".lock"};
}

// The running copy sees its files go and makes them again: a later start finds it.
void TestSingleInstance::removedGuardFilesAreMadeAgain() {
    QFETCH(QStringList, removed);
    const QString guard = SingleInstance::GuardPath("TestGuard");
    SingleInstance first;
    QVERIFY(first.Claim("TestGuard", [] { return QByteArray("show\n"); }));
    QSignalSpy raised(&first, &SingleInstance::RaiseRequested);
    for (const QString& suffix : removed)
        QVERIFY(QFile::remove(guard + suffix));
    QTRY_VERIFY(QFile::exists(guard + ".lock") && Peer(guard + ".socket").Connected);
    SingleInstance second;
    QVERIFY(!second.Claim("TestGuard", [] { return QByteArray("show\ntime=7\n"); }));
    QTRY_VERIFY(!raised.isEmpty() && raised.last().first().toByteArray() == "show\ntime=7\n");
}

// Without XDG_RUNTIME_DIR, Qt would use "runtime-<user>" in the temporary folder, or nothing
// when another user made that folder first; the guard needs a folder that is the user's alone.
void TestSingleInstance::fallbackRuntimeFolderIsPrivate_data() {
    QTest::addColumn<bool>("takenByAnother");
    QTest::newRow("free") << false;
    QTest::newRow("taken by another user") << true;
}

void TestSingleInstance::fallbackRuntimeFolderIsPrivate() {
    QFETCH(bool, takenByAnother);
    if (takenByAnother && ::getuid() != 0)
        QSKIP("only root can give a folder to another user");
    const QString temporary = Folder->filePath("tmp");
    const QString cache = Folder->filePath("cache");
    QVERIFY(QDir().mkpath(temporary));
    const QString own = temporary + QStringLiteral("/quillon-runtime-%1").arg(::getuid());
    if (takenByAnother) {
        for (const QString& folder : {temporary + "/runtime-root", own}) {
            QVERIFY(QDir().mkpath(folder));
            QCOMPARE(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
        }
    }
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", temporary.toUtf8());
    qputenv("XDG_CACHE_HOME", cache.toUtf8());
    const auto restore = qScopeGuard([] {
        qunsetenv("TMPDIR");
        qunsetenv("XDG_CACHE_HOME");
    });
    const QString guard = SingleInstance::GuardPath("TestGuard");
    const QString folder = QFileInfo(guard).path();
    QCOMPARE(folder,
             takenByAnother ? cache + QStringLiteral("/quillon-runtime-%1").arg(::getuid()) : own);
    struct stat status {};
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &status), 0);
    QCOMPARE(status.st_uid, ::getuid());
    QCOMPARE(status.st_mode & 07777, mode_t(0700));
    SingleInstance first;
    QVERIFY(first.Claim("TestGuard", [] { return QByteArray("show\n"); }));
    SingleInstance second;
    QVERIFY(!second.Claim("TestGuard", [] { return QByteArray("show\n"); }));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
