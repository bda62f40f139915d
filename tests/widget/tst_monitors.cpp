#include "VerseWindowFixture.h"
#include "core/VerseLayout.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <qpa/qwindowsysteminterface.h>

namespace {

// A laptop of 1366x768 at 0,0 and, to its right, the primary monitor of 2560x1440.
const QRect Primary(1366, 0, 2560, 1440);
const QRect Laptop(0, 0, 1366, 768);

// The list of screens begins with the primary one, whichever that is.
QScreen* ScreenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    qFatal("no screen %s", qPrintable(name));
}
QScreen* LaptopScreen() {
    return ScreenNamed("Laptop");
}
QScreen* LargeScreen() {
    return ScreenNamed("Primary");
}

// The window system reports another primary monitor, or another rectangle for one.
void MakePrimary(QScreen* screen) {
    QWindowSystemInterface::handlePrimaryScreenChanged(screen->handle());
    QWindowSystemInterface::flushWindowSystemEvents();
}
void SetGeometry(QScreen* screen, QRect geometry) {
    QWindowSystemInterface::handleScreenGeometryChange(screen, geometry, geometry);
    QWindowSystemInterface::flushWindowSystemEvents();
}

const QStringList Quiet{"[Options]", "FileList=" + VerseWindowFixture::Fixture("lists/ordered.txt"),
                        "Random=0",  "Timer=0",
                        "[Hints]",   "Click=0",
                        "Menu=0"};

// Counts the events of one kind that an object receives.
class EventCounter : public QObject {
public:
    EventCounter(QEvent::Type type, int& count) : FType(type), FCount(count) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == FType)
            ++FCount;
        return false;
    }

private:
    QEvent::Type FType;
    int& FCount;
};

} // namespace

// The verse window on a desktop whose primary monitor does not start at 0,0.
class TestMonitors : public QObject {
    Q_OBJECT

private slots:
    void init();
    void screensAreLaidOut();
    void placeAtStart_data();
    void placeAtStart();
    void hintByTheMonitorThatHoldsThePanel_data();
    void hintByTheMonitorThatHoldsThePanel();
    void anotherPrimaryTakesThePanel();
    void lowerResolutionKeepsThePanelOnIt();
    void unchangedScreensCostNoLayout();
};

// The offscreen platform makes its first monitor the primary one; the test's desktop has the
// larger one to the right as primary.
void TestMonitors::init() {
    MakePrimary(LargeScreen());
    SetGeometry(LargeScreen(), Primary);
}

void TestMonitors::screensAreLaidOut() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), Primary);
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(LaptopScreen()->geometry(), Laptop);
}

void TestMonitors::placeAtStart_data() {
    QTest::addColumn<QStringList>("place");
    QTest::addColumn<QPoint>("placed");
    QTest::newRow("first start: the primary's width - 480 from its left, 120 from its top")
        << QStringList() << QPoint(3446, 120);
    QTest::newRow("a place on the primary stays")
        << QStringList{"[App]", "Left=2640", "Top=220"} << QPoint(2640, 220);
    QTest::newRow("a place below the laptop, on no monitor, comes onto the primary")
        << QStringList{"[App]", "Left=100", "Top=850"} << QPoint(1366, 850);
    QTest::newRow("a place on the laptop comes onto the primary")
        << QStringList{"[App]", "Left=300", "Top=200"} << QPoint(1366, 200);
}

// The panel starts wholly on the primary monitor, wherever the saved place was.
void TestMonitors::placeAtStart() {
    QFETCH(QStringList, place);
    QFETCH(QPoint, placed);
    VerseWindowFixture fixture;
    fixture.Preset(place + Quiet);
    VerseWindow& form = fixture.Start();
    QCOMPARE(QPoint(fixture.Left(), fixture.Top()), placed);
    QCOMPARE(form.pos(), placed);
    QVERIFY(Primary.contains(form.geometry()));
}

void TestMonitors::hintByTheMonitorThatHoldsThePanel_data() {
    QTest::addColumn<QPoint>("panel");
    QTest::addColumn<bool>("below");
    QTest::newRow("upper half of the primary, lower half of the laptop's height: below")
        << QPoint(2000, 600) << true;
    QTest::newRow("lower half of the primary: above") << QPoint(2000, 800) << false;
    QTest::newRow("dragged low onto the laptop: above, on the laptop") << QPoint(300, 600) << false;
    QTest::newRow("dragged high onto the laptop: below") << QPoint(300, 300) << true;
}

// A drag may leave the panel on the laptop until the next layout pass; a hint shown then
// stands by the laptop's halves, not the primary's.
void TestMonitors::hintByTheMonitorThatHoldsThePanel() {
    QFETCH(QPoint, panel);
    QFETCH(bool, below);
    VerseWindowFixture fixture;
    fixture.Preset(Quiet);
    VerseWindow& form = fixture.Start();
    fixture.SetLeft(panel.x());
    fixture.SetTop(panel.y());
    Hint hint{"Hint", true, false};

    fixture.ShowHintBubble(hint);

    const int top =
        below ? panel.y() + form.height() + 20 : panel.y() - fixture.Bubble()->height() - 20;
    QCOMPARE(fixture.Bubble()->pos(), QPoint(panel.x(), top));
}

// Nothing is clicked and the timer is off: only the change of monitors moves the panel.
void TestMonitors::anotherPrimaryTakesThePanel() {
    VerseWindowFixture fixture;
    fixture.Preset(Quiet);
    VerseWindow& form = fixture.Start();
    QCOMPARE(form.pos(), QPoint(3446, 120));
    MakePrimary(LaptopScreen());
    QTRY_VERIFY_WITH_TIMEOUT(Laptop.contains(form.geometry()), 1000);
    QCOMPARE(form.pos(), QPoint(1366 - form.width(), 120));
}

void TestMonitors::lowerResolutionKeepsThePanelOnIt() {
    VerseWindowFixture fixture;
    fixture.Preset(QStringList{"[App]", "Left=3600", "Top=1300"} + Quiet);
    VerseWindow& form = fixture.Start();
    QVERIFY(Primary.contains(form.geometry()));
    const QRect lower(1366, 0, 1280, 720);
    SetGeometry(LargeScreen(), lower);
    QTRY_VERIFY_WITH_TIMEOUT(lower.contains(form.geometry()), 1000);
    QCOMPARE(form.pos(), QPoint(2646 - form.width(), 720 - form.height()));
}

// Watching the monitors costs nothing while they stay as they are: no layout, no paint.
void TestMonitors::unchangedScreensCostNoLayout() {
    VerseWindowFixture fixture;
    fixture.Preset(Quiet);
    VerseWindow& form = fixture.Start();
    QTest::qWait(100);
    int paints = 0;
    EventCounter counter(QEvent::Paint, paints);
    form.installEventFilter(&counter);
    QTest::qWait(1500);
    QCOMPARE(paints, 0);
    SetGeometry(LargeScreen(), Primary.adjusted(0, 0, 0, -40));
    QTRY_VERIFY(paints > 0);
}

// The desktop of this test is its own: two monitors, the primary one not at 0,0.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUILLON_SOURCE_DIR
                               "/tests/support/screens-laptop-and-primary.json");
    QApplication application(argc, argv);
    TestMonitors test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_monitors.moc"
