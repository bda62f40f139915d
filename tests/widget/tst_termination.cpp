#include "VerseWindowFixture.h"
#include "platform/Termination.h"

#include <QTemporaryFile>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// What the program writes to standard error while the object lives.
class CapturedStandardError {
public:
    CapturedStandardError() {
        if (FFile.open()) {
            std::fflush(stderr);
            FSaved = ::dup(STDERR_FILENO);
            ::dup2(FFile.handle(), STDERR_FILENO);
        }
    }
    ~CapturedStandardError() { Restore(); }

    QStringList Lines() {
        Restore();
        FFile.seek(0);
        return QString::fromLocal8Bit(FFile.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    void Restore() {
        if (FSaved < 0)
            return;
        std::fflush(stderr);
        ::dup2(FSaved, STDERR_FILENO);
        ::close(FSaved);
        FSaved = -1;
    }

    QTemporaryFile FFile;
    int FSaved = -1;
};

} // namespace

// The handlers of the signals stay installed for the rest of the process, so this executable
// holds one test.
class TestTermination : public QObject {
    Q_OBJECT

private slots:
    void signalInOpenMenuSavesOnceAndEnds();
};

// A logout while the context menu is open and every save fails: one save, its error on
// standard error instead of a message box, and the program's event loop ends although the
// menu's own loop was running. The second signal adds nothing.
void TestTermination::signalInOpenMenuSavesOnceAndEnds() {
    VerseWindowFixture fixture;
    QVERIFY(QDir().mkpath(fixture.SettingsFile()));
    VerseWindow& form = fixture.Start();
    EndOnTerminationSignals([&form] { form.close(); });
    bool menuReturned = false;
    fixture.RunMenuWith([&menuReturned](QMenu* menu, QPoint at) {
        QTimer::singleShot(100, [] {
            std::raise(SIGTERM);
            std::raise(SIGHUP);
        });
        menu->exec(at);
        menuReturned = true;
    });
    QTimer::singleShot(0, &form,
                       [&form] { QTest::mouseClick(&form, Qt::RightButton, {}, QPoint(10, 10)); });
    QTimer::singleShot(5000, &form, [] { QCoreApplication::exit(1); });

    CapturedStandardError standardError;
    const int exitCode = QCoreApplication::exec();
    const QStringList lines = standardError.Lines();
    QCOMPARE(exitCode, 0);
    QVERIFY(menuReturned);
    QVERIFY(!form.isVisible());
    QCOMPARE(lines.filter("Cannot save the settings file").size(), 1);
    QVERIFY(VerseWindowFixture::Errors().isEmpty());
}

QTEST_MAIN(TestTermination)
#include "tst_termination.moc"
