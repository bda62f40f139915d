#include "FormFixture.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>

namespace {

constexpr int SecondMs = 1000;
constexpr int LongestSpanMs = std::numeric_limits<int>::max() / SecondMs * SecondMs;

const QString Ordered = TFormFixture::Fixture("lists/ordered.txt");
const QString Second = TFormFixture::Fixture("lists/menu-second.txt");

QStringList Settings(int period, bool startHints = false) {
    const QString hints = startHints ? "1" : "0";
    return {"[Options]",
            "Localization=none",
            "FileList=" + Ordered,
            "PrevList=" + Second,
            "Random=0",
            "Position=0",
            "Timer=" + QString::number(period),
            "[Hints]",
            "Click=" + hints,
            "Menu=" + hints};
}

// Whether a timer of the object or of any object below it is running.
bool RunsATimer(const QObject* object) {
    if (!QAbstractEventDispatcher::instance()
             ->registeredTimers(const_cast<QObject*>(object))
             .isEmpty())
        return true;
    const QList<QObject*> children = object->findChildren<QObject*>();
    return std::any_of(children.begin(), children.end(), [](const QObject* child) {
        return !QAbstractEventDispatcher::instance()
                    ->registeredTimers(const_cast<QObject*>(child))
                    .isEmpty();
    });
}

} // namespace

// The auto-advance timer is set for the whole period, so the program wakes once per period
// rather than every second; each expiry of it is one call of TimerTimer here.
class TestTimers : public QObject {
    Q_OBJECT

private slots:
    void periodSetsTheTimer_data();
    void periodSetsTheTimer();
    void expiriesAdvance_data();
    void expiriesAdvance();
    void clicksAndThePeriod_data();
    void clicksAndThePeriod();
    void nothingRunsWhileIdle();
};

void TestTimers::periodSetsTheTimer_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("intervalMs");
    QTest::newRow("off: no timer") << 0 << 0;
    QTest::newRow("10 sec") << 10 << 10 * SecondMs;
    QTest::newRow("60 min") << 3600 << 3600 * SecondMs;
    QTest::newRow("1 s") << 1 << SecondMs;
    QTest::newRow("negative: every second") << -5 << SecondMs;
    QTest::newRow("beyond what a timer holds: its longest") << 5000000 << LongestSpanMs;
}

void TestTimers::periodSetsTheTimer() {
    QFETCH(int, period);
    QFETCH(int, intervalMs);
    TFormFixture fixture;
    fixture.Preset(Settings(period));
    fixture.Start();
    QCOMPARE(fixture.Timer().isActive(), intervalMs != 0);
    if (intervalMs != 0)
        QCOMPARE(fixture.Timer().interval(), intervalMs);
    QCOMPARE(fixture.nTimer(), 0);
}

void TestTimers::expiriesAdvance_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("expiries");
    QTest::addColumn<int>("advances");
    QTest::newRow("period 10, once") << 10 << 1 << 1;
    QTest::newRow("period 10, three times") << 10 << 3 << 3;
    QTest::newRow("every second") << 1 << 3 << 3;
    QTest::newRow("negative, every second") << -5 << 2 << 2;
    QTest::newRow("off never") << 0 << 5 << 0;
    QTest::newRow("long period, two spans of three") << 5000000 << 2 << 0;
    QTest::newRow("long period, all three spans") << 5000000 << 3 << 1;
}

// The advance is stored with the next save, not by the timer.
void TestTimers::expiriesAdvance() {
    QFETCH(int, period);
    QFETCH(int, expiries);
    QFETCH(int, advances);
    TFormFixture fixture;
    fixture.Preset(Settings(period));
    fixture.Start();
    fixture.Timer().stop();
    QCOMPARE(VerseList.Position, 1);
    for (int expiry = 0; expiry < expiries; ++expiry)
        fixture.TimerTimer();
    QCOMPARE(VerseList.Position, (1 + advances) % VerseList.Count());
    QCoreApplication::processEvents();
    QCOMPARE(QString(fixture.LabelMain().Text()).replace('\n', ' '), VerseList.GetVerse());
    QCOMPARE(fixture.Setting("Position"), QString("0"));
    QCOMPARE(fixture.Timer().isActive(), period != 0);
    if (advances > 0)
        QCOMPARE(fixture.Timer().interval(),
                 int(std::min(qint64(std::max(period, 1)) * SecondMs, qint64(LongestSpanMs))));
}

void TestTimers::clicksAndThePeriod_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<bool>("restarts");
    const Qt::KeyboardModifiers none;
    QTest::newRow("left click restarts") << Qt::LeftButton << none << true;
    QTest::newRow("middle click restarts") << Qt::MiddleButton << none << true;
    QTest::newRow("right click restarts") << Qt::RightButton << none << true;
    QTest::newRow("Alt+click does not")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    QTest::newRow("Ctrl+click does not")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("Shift+click does not")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
}

// Seven of ten seconds have run when the click comes: the next advance is due either three
// seconds later or, with the period started afresh, ten seconds after the click.
void TestTimers::clicksAndThePeriod() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, keys);
    QFETCH(bool, restarts);
    TFormFixture fixture;
    fixture.Preset(Settings(10));
    TFormMain& form = fixture.Start();
    fixture.ResumeTimerCount(7);
    fixture.Timer().start(3 * SecondMs);
    QTest::mouseClick(&form, button, keys, QPoint(10, 10));
    QCoreApplication::processEvents();
    QCOMPARE(fixture.nTimer(), restarts ? 0 : 7);
    if (restarts)
        QVERIFY(fixture.Timer().remainingTime() > 9 * SecondMs);
    else
        QVERIFY(fixture.Timer().remainingTime() <= 3 * SecondMs);
    const int afterClick = VerseList.Position;
    fixture.TimerTimer();
    QCOMPARE(VerseList.Position, (afterClick + 1) % VerseList.Count());
    QCOMPARE(fixture.Timer().interval(), 10 * SecondMs);
}

// With the timer off, once the start-up hint has come and gone nothing is left to wake the
// program: the hint timer fired once and stopped.
void TestTimers::nothingRunsWhileIdle() {
    TFormFixture fixture;
    fixture.Preset(Settings(0, true));
    QElapsedTimer clock;
    clock.start();
    TFormMain& form = fixture.Start();
    QSignalSpy hintTicks(&fixture.TimerHint(), &QTimer::timeout);
    QTRY_VERIFY_WITH_TIMEOUT(FormHint->isVisible(), 3 * SecondMs);
    FormHint->close();
    QTest::qWait(2500 - int(clock.elapsed()));
    QCOMPARE(hintTicks.size(), 1);
    QVERIFY(!fixture.Timer().isActive());
    QVERIFY(!fixture.TimerHint().isActive());
    QVERIFY(!RunsATimer(&form));
    QVERIFY(!RunsATimer(FormHint));
    QVERIFY(!RunsATimer(FormAbout));
}

QTEST_MAIN(TestTimers)
#include "tst_timers.moc"
