#include "VerseWindowFixture.h"

#include <QAbstractEventDispatcher>

namespace {

constexpr int SecondMs = 1000;
constexpr int LongestSpanMs = std::numeric_limits<int>::max() / SecondMs * SecondMs;

const QString Ordered = VerseWindowFixture::Fixture("lists/ordered.txt");
const QString Second = VerseWindowFixture::Fixture("lists/menu-second.txt");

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
    VerseWindowFixture fixture;
    fixture.Preset(Settings(period));
    fixture.Start();
    QCOMPARE(fixture.AdvanceTimer().isActive(), intervalMs != 0);
    if (intervalMs != 0)
        QCOMPARE(fixture.AdvanceTimer().interval(), intervalMs);
    QCOMPARE(fixture.TimerCount(), 0);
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
    VerseWindowFixture fixture;
    fixture.Preset(Settings(period));
    fixture.Start();
    fixture.AdvanceTimer().stop();
    QCOMPARE(fixture.Verses().Position, 1);
    for (int expiry = 0; expiry < expiries; ++expiry)
        fixture.AdvanceTimerTick();
    QCOMPARE(fixture.Verses().Position, (1 + advances) % fixture.Verses().Count());
    QCoreApplication::processEvents();
    QCOMPARE(QString(fixture.VerseLabel().Text()).replace('\n', ' '), fixture.Verses().GetVerse());
    QCOMPARE(fixture.Setting("Position"), QString("0"));
    QCOMPARE(fixture.AdvanceTimer().isActive(), period != 0);
    if (advances > 0)
        QCOMPARE(fixture.AdvanceTimer().interval(),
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
    VerseWindowFixture fixture;
    fixture.Preset(Settings(10));
    VerseWindow& form = fixture.Start();
    fixture.ResumeTimerCount(7);
    fixture.AdvanceTimer().start(3 * SecondMs);
    QTest::mouseClick(&form, button, keys, QPoint(10, 10));
    QCoreApplication::processEvents();
    QCOMPARE(fixture.TimerCount(), restarts ? 0 : 7);
    if (restarts)
        QVERIFY(fixture.AdvanceTimer().remainingTime() > 9 * SecondMs);
    else
        QVERIFY(fixture.AdvanceTimer().remainingTime() <= 3 * SecondMs);
    const int afterClick = fixture.Verses().Position;
    fixture.AdvanceTimerTick();
    QCOMPARE(fixture.Verses().Position, (afterClick + 1) % fixture.Verses().Count());
    QCOMPARE(fixture.AdvanceTimer().interval(), 10 * SecondMs);
}

// With the timer off, once the start-up hint has come and gone nothing is left to wake the
// program: the hint timer fired once and stopped. The start-up hint comes after a few
// milliseconds here, so the idle wait spans many of its intervals.
void TestTimers::nothingRunsWhileIdle() {
    constexpr int IdleMs = 300;
    VerseWindowFixture fixture;
    fixture.Preset(Settings(0, true));
    VerseWindow& form = fixture.Start();
    QSignalSpy hintTicks(&fixture.HintTimer(), &QTimer::timeout);
    fixture.SetWaits(ShortWaits);
    QTRY_VERIFY(fixture.Bubble()->isVisible());
    fixture.Bubble()->close();
    QTest::qWait(IdleMs);
    QCOMPARE(hintTicks.size(), 1);
    QVERIFY(!fixture.AdvanceTimer().isActive());
    QVERIFY(!fixture.HintTimer().isActive());
    QVERIFY(!RunsATimer(&form));
    QVERIFY(!RunsATimer(fixture.Bubble()));
    QVERIFY(!RunsATimer(fixture.About()));
}

QTEST_MAIN(TestTimers)
#include "tst_timers.moc"
