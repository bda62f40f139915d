#include "VerseWindowFixture.h"
#include "core/VerseList.h"
#include "platform/Termination.h"

#include <QMouseEvent>
#include <QTimer>
#include <csignal>

// The handlers of the signals stay installed for the rest of the process, so this executable
// holds one test.
class TestSignalInput : public QObject {
    Q_OBJECT

private slots:
    void inputQueuedWithASignalIsNotHandled();
};

namespace {

// A prime number of clicks: however long the list, they cannot bring it round to where it was.
constexpr int QueuedClicks = 199;

void PostClick(QWidget* target) {
    const QPointF at(10, 10);
    const QPointF global = target->mapToGlobal(at);
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                        Qt::LeftButton, Qt::LeftButton, {}));
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                        Qt::LeftButton, Qt::NoButton, {}));
}

} // namespace

// A logout while the window system holds a pile of clicks for the program: the clicks are not
// handled one by one (each a verse and a save) before the program ends.
void TestSignalInput::inputQueuedWithASignalIsNotHandled() {
    VerseWindowFixture fixture;
    fixture.Preset({"[Options]", "FileList=" + VerseWindowFixture::Fixture("lists/ordered.txt"),
                    "Random=0", "Timer=0", "[Hints]", "Click=0", "Menu=0"});
    VerseWindow& form = fixture.Start();
    EndOnTerminationSignals([&form] { form.close(); });
    const int position = fixture.Verses().Position;
    QTimer::singleShot(0, &form, [&form] {
        std::raise(SIGTERM);
        for (int click = 0; click < QueuedClicks; ++click)
            PostClick(&form);
    });
    QTimer::singleShot(5000, &form, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!form.isVisible());
    QCOMPARE(fixture.Verses().Position, position);
}

QTEST_MAIN(TestSignalInput)
#include "tst_signalinput.moc"
