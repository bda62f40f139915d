/*
 * Sends mouse presses, releases, moves and wheel turns straight to a VerseWindow started through
 * VerseWindowFixture from a settings preset. It then checks the verse position, clipboard, timer
 * count, hints, menu points, list paths, window position, opacity, font size, panel width and
 * settings file. Most tests delete the settings file just before the gesture, so its presence
 * afterwards shows the gesture saved, and the values read back show what was saved. Table-driven
 * tests pair each combination of button, modifiers and deltas with its expected outcome.
 */
#include "GestureFixture.h"
#include "VerseWindowFixture.h"
#include "core/Hints.h"
#include "platform/IniFile.h"

#include <QWheelEvent>

using namespace GestureFixture;

namespace {

// Every press lands here, inside the window, so presses count as presses on the panel.
const QPoint PressPoint(10, 10);

// The event is sent synchronously, so its effects are visible when this returns. It carries no
// scroll phase and is not inverted.
void SendWheel(VerseWindow& form, QPoint angleDelta, Qt::KeyboardModifiers modifiers,
               Qt::MouseButtons buttons) {
    QWheelEvent event(PressPoint, form.mapToGlobal(PressPoint), {}, angleDelta, buttons, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&form, &event);
}

// A move with the left button down, as the window system reports it during a drag.
void DragTo(VerseWindow& form, QPoint at) {
    // NoButton as the event's button with LeftButton in its buttons marks a move during a drag
    // rather than a press. The position is relative to the window.
    QMouseEvent event(QEvent::MouseMove, at, form.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &event);
}

} // namespace

class TestGestures : public QObject {
    Q_OBJECT

private slots:
    void clickTable_data();
    void clickTable();
    void middleClickTwiceSwapsBack();
    void menuPlacement_data();
    void menuPlacement();
    void releaseWithoutPressOnPanel_data();
    void releaseWithoutPressOnPanel();
    void dragMovesWithoutClicking_data();
    void dragMovesWithoutClicking();
    void doubleClickAdvancesTwice();
    void wheel_data();
    void wheel();
};

void TestGestures::clickTable_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Qt::MouseButton>("held");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("timerRestarted");
    QTest::addColumn<bool>("clickHintRetired");
    QTest::addColumn<bool>("menuOpened");
    QTest::addColumn<bool>("listsSwapped");
    // none and free stand for "no modifiers" and "no other button held".
    const Qt::KeyboardModifiers none;
    const Qt::MouseButton free = Qt::NoButton;
    // From position 2 a plain left click goes to 3, restarts the timer and retires the click hint.
    QTest::newRow("left: next verse")
        << Qt::LeftButton << none << free << 3 << Untouched << true << true << false << false;
    QTest::newRow("Alt+left: back one verse")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::AltModifier) << free << 1 << Untouched
        << false << false << false << false;
    QTest::newRow("Ctrl+left: copy") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier)
                                     << free << 2 << VerseAtTwo << false << false << false << false;
    // Alt goes back from 2 to 1 first, so the verse copied is the one at position 1.
    QTest::newRow("Alt+Ctrl+left: back, then copy")
        << Qt::LeftButton << (Qt::AltModifier | Qt::ControlModifier) << free << 1 << VerseAtOne
        << false << false << false << false;
    QTest::newRow("Shift+left: nothing")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << free << 2 << Untouched
        << false << false << false << false;
    // A second button held down during the left click cancels the click entirely.
    QTest::newRow("left with right held: nothing") << Qt::LeftButton << none << Qt::RightButton << 2
                                                   << Untouched << false << false << false << false;
    QTest::newRow("left with middle held: nothing")
        << Qt::LeftButton << none << Qt::MiddleButton << 2 << Untouched << false << false << false
        << false;
    // Alt+left still goes back with the right button held, unlike a plain left click.
    QTest::newRow("Alt+left with right held: back")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::AltModifier) << Qt::RightButton << 1
        << Untouched << false << false << false << false;
    // The middle click swaps to the other list and shows its position 0.
    QTest::newRow("middle: swap lists")
        << Qt::MiddleButton << none << free << 0 << Untouched << true << false << false << true;
    QTest::newRow("Ctrl+middle: nothing")
        << Qt::MiddleButton << Qt::KeyboardModifiers(Qt::ControlModifier) << free << 2 << Untouched
        << false << false << false << false;
    QTest::newRow("right: menu") << Qt::RightButton << none << free << 2 << Untouched << true
                                 << false << true << false;
    // Modifiers do not stop the right-click menu.
    QTest::newRow("Ctrl+Alt+right: menu")
        << Qt::RightButton << (Qt::AltModifier | Qt::ControlModifier) << free << 2 << Untouched
        << true << false << true << false;
}

void TestGestures::clickTable() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Qt::MouseButton, held);
    QFETCH(int, position);
    QFETCH(QString, clipboard);
    QFETCH(bool, timerRestarted);
    QFETCH(bool, clickHintRetired);
    QFETCH(bool, menuOpened);
    QFETCH(bool, listsSwapped);
    VerseWindowFixture fixture;
    VerseWindow& form = StartSettled(fixture, OrderedPreset());
    // Every row starts from position 2.
    QCOMPARE(fixture.Verses().Position, 2);
    // A nonzero count lets a timer restart show as 0 and an untouched timer as 7.
    fixture.ResumeTimerCount(7);
    // A known clipboard text lets a copy show as a change.
    QGuiApplication::clipboard()->setText(Untouched);
    QVERIFY(QFile::remove(fixture.SettingsFile()));

    QTest::mousePress(&form, button, modifiers, PressPoint);
    if (held != Qt::NoButton)
        QTest::mousePress(&form, held, modifiers, PressPoint);
    // The press alone writes no settings. Saving happens on the release.
    QVERIFY(!QFile::exists(fixture.SettingsFile()));
    QTest::mouseRelease(&form, button, modifiers, PressPoint);

    QCOMPARE(fixture.Verses().Position, position);
    QCOMPARE(Clipboard(), clipboard);
    QCOMPARE(fixture.TimerCount(), timerRestarted ? 0 : 7);
    QCOMPARE(fixture.Hints().Click.Enable, !clickHintRetired);
    QCOMPARE(fixture.MenuPoints.size(), menuOpened ? 1 : 0);
    QCOMPARE(fixture.Hints().Menu.Enable, !menuOpened);
    QCOMPARE(fixture.ListPath(), listsSwapped ? OneVerseList() : OrderedList());
    QCOMPARE(fixture.PreviousListPath(), listsSwapped ? OrderedList() : OneVerseList());
    // After the release the panel no longer holds a press.
    QVERIFY(!fixture.PressedOnPanel());
    // The saved position and list must equal the current ones.
    QCOMPARE(fixture.Setting("Position"), QString::number(position));
    QCOMPARE(fixture.Setting("FileList"), fixture.ListPath());
    // Releases the second button so no button stays down when the window is torn down.
    if (held != Qt::NoButton)
        QTest::mouseRelease(&form, held, {}, PressPoint);
}

void TestGestures::middleClickTwiceSwapsBack() {
    VerseWindowFixture fixture;
    VerseWindow& form = StartSettled(fixture, OrderedPreset());
    // The first middle click swaps to the one-verse list, whose only verse is shown. The second
    // swaps back.
    QTest::mouseClick(&form, Qt::MiddleButton, {}, PressPoint);
    QCOMPARE(QString(fixture.VerseLabel().Text()), QString("Jesus wept."));
    QTest::mouseClick(&form, Qt::MiddleButton, {}, PressPoint);
    QCOMPARE(fixture.ListPath(), OrderedList());
    QCOMPARE(fixture.PreviousListPath(), OneVerseList());
    // The ordered list has four verses after swapping back.
    QCOMPARE(fixture.Verses().Count(), 4);
}

void TestGestures::menuPlacement_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QPoint>("corner");
    // The window sits at Left 100 and the given Top, so the pointer's screen y is Top plus its y.
    // At Top 759 the pointer is at 779 and the menu stays at the pointer. At Top 760 it is at 780,
    // so the menu opens 250 higher, at 530.
    QTest::newRow("301 above the bottom: at the pointer")
        << 759 << QPoint(30, 20) << QPoint(130, 779);
    QTest::newRow("300 above the bottom: 250 higher") << 760 << QPoint(30, 20) << QPoint(130, 530);
    QTest::newRow("near the top: at the pointer") << 0 << QPoint(5, 5) << QPoint(105, 5);
}

void TestGestures::menuPlacement() {
    QFETCH(int, top);
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, corner);
    VerseWindowFixture fixture;
    VerseWindow& form = StartSettled(fixture, {"[App]", "Left=100", "Top=" + QString::number(top),
                                               "[Options]", "FileList=" + OneVerseList()});
    QCOMPARE(QPoint(fixture.Left(), fixture.Top()), QPoint(100, top));
    QTest::mouseClick(&form, Qt::RightButton, {}, pointer);
    QCOMPARE(fixture.MenuPoints, QList<QPoint>{corner});
}

void TestGestures::releaseWithoutPressOnPanel_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("movedSincePress");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("menus");
    QTest::addColumn<QString>("fileList");
    const Qt::KeyboardModifiers none;
    QTest::newRow("left: nothing") << Qt::LeftButton << none << false << 2 << 0 << OrderedList();
    QTest::newRow("Alt+left: back") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::AltModifier)
                                    << false << 1 << 0 << OrderedList();
    QTest::newRow("right: menu") << Qt::RightButton << none << false << 2 << 1 << OrderedList();
    QTest::newRow("middle: swap") << Qt::MiddleButton << none << false << 0 << 0 << OneVerseList();
    // Once the window has moved since the press, Alt+left does not go back and the release only
    // saves the new Left.
    QTest::newRow("window moved since: Alt+left only saves")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::AltModifier) << true << 2 << 0
        << OrderedList();
}

// The press of this gesture happened off the panel; the panel still holds its last press.
void TestGestures::releaseWithoutPressOnPanel() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, movedSincePress);
    QFETCH(int, position);
    QFETCH(int, menus);
    QFETCH(QString, fileList);
    VerseWindowFixture fixture;
    VerseWindow& form = StartSettled(fixture, OrderedPreset());
    // A Shift+left click does nothing on the panel but leaves no press held, so the release below
    // has no press of its own.
    QTest::mouseClick(&form, Qt::LeftButton, Qt::ShiftModifier, PressPoint);
    QVERIFY(!fixture.PressedOnPanel());
    if (movedSincePress)
        fixture.SetLeft(fixture.Left() - 30);
    QVERIFY(QFile::remove(fixture.SettingsFile()));
    QTest::mouseRelease(&form, button, modifiers, PressPoint);
    QCOMPARE(fixture.Verses().Position, position);
    QCOMPARE(fixture.MenuPoints.size(), menus);
    QCOMPARE(fixture.ListPath(), fileList);
    // Every row saves Left, whatever else the release does.
    QCOMPARE(fixture.Setting("Left"), QString::number(fixture.Left()));
}

void TestGestures::dragMovesWithoutClicking_data() {
    QTest::addColumn<QPoint>("step");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("pressOnPanel");
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("one pixel right") << QPoint(1, 0) << 1 << true << QPoint(1, 0);
    QTest::newRow("one pixel up") << QPoint(0, -1) << 1 << true << QPoint(0, -1);
    // Ten steps of (-20, 10) add up to (-200, 100), because each move is measured from the window,
    // which has already followed the previous one.
    QTest::newRow("by (-200, +100) in steps") << QPoint(-20, 10) << 10 << true << QPoint(-200, 100);
    QTest::newRow("no press on the panel: no move") << QPoint(-20, 10) << 3 << false << QPoint();
}

// The window follows the pointer, so each move arrives one step away from the pressed point.
void TestGestures::dragMovesWithoutClicking() {
    QFETCH(QPoint, step);
    QFETCH(int, steps);
    QFETCH(bool, pressOnPanel);
    QFETCH(QPoint, moved);
    VerseWindowFixture fixture;
    VerseWindow& form = StartSettled(fixture, OrderedPreset());
    const QPoint start(fixture.Left(), fixture.Top());
    QVERIFY(QFile::remove(fixture.SettingsFile()));
    if (pressOnPanel)
        QTest::mousePress(&form, Qt::LeftButton, {}, PressPoint);
    for (int count = 0; count < steps; ++count)
        DragTo(form, PressPoint + step);
    QTest::mouseRelease(&form, Qt::LeftButton, {}, PressPoint + step);
    QCOMPARE(QPoint(fixture.Left(), fixture.Top()), start + moved);
    // A drag neither advances the verse nor retires the click hint.
    QCOMPARE(fixture.Verses().Position, 2);
    QVERIFY(fixture.Hints().Click.Enable);
    QCOMPARE(fixture.Setting("Left"), QString::number(start.x() + moved.x()));
    QCOMPARE(fixture.Setting("Top"), QString::number(start.y() + moved.y()));
    // Lets the window system apply the move, after which the real window position matches the
    // stored Left and Top.
    fixture.Settle();
    QCOMPARE(form.pos(), start + moved);
}

// Qt turns the second press into a double-click event; it still counts as a press.
void TestGestures::doubleClickAdvancesTwice() {
    VerseWindowFixture fixture;
    VerseWindow& form = StartSettled(fixture, OrderedPreset());
    QTest::mouseClick(&form, Qt::LeftButton, {}, PressPoint);
    QTest::mouseDClick(&form, Qt::LeftButton, {}, PressPoint);
    QTest::mouseRelease(&form, Qt::LeftButton, {}, PressPoint);
    // The first click goes from 2 to 3, and the double-click's press goes from 3 to 0, wrapping
    // round the list's four verses.
    QCOMPARE(fixture.Verses().Position, 0);
    QCOMPARE(fixture.Setting("Position"), QString("0"));
}

void TestGestures::wheel_data() {
    QTest::addColumn<QStringList>("preset");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Qt::MouseButtons>("buttons");
    QTest::addColumn<QList<QPoint>>("deltas");
    QTest::addColumn<float>("opacity");
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("written");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
    const Qt::MouseButtons free;
    const QPoint away(0, 120);
    const QPoint towards(0, -120);
    const QPoint swipe(0, 30);
    auto row = [&](const char* name, const QStringList& preset, Qt::KeyboardModifiers modifiers,
                   QList<QPoint> deltas, float opacity, double size, int width) {
        // Every row made by this helper holds no button and expects the settings file written
        // again, even where nothing changes.
        QTest::newRow(name) << preset << modifiers << free << deltas << opacity << size << width
                            << true;
    };
    // From the start values of 0.05 opacity, size 20 and width 13, one notch of 120 adds 0.006 to
    // the opacity.
    row("opacity up a notch", {}, none, {away}, 0.056f, 20, 13);
    row("opacity down a notch", {}, none, {towards}, 0.044f, 20, 13);
    row("opacity stops at 0.25", {"Opacity=0.248"}, none, {away}, 0.25f, 20, 13);
    row("opacity stays at 0.25", {"Opacity=0.25"}, none, {away}, 0.25f, 20, 13);
    // 0.003 less 0.006 stops at 0, and a second notch leaves it there.
    row("opacity stops at 0", {"Opacity=0.003"}, none, {towards, towards}, 0, 20, 13);
    // A stored opacity above 0.25 drops straight to the 0.25 limit rather than to 0.994.
    row("opacity 1 from the file drops to 0.25", {"Opacity=1"}, none, {towards}, 0.25f, 20, 13);
    row("horizontal delta moves opacity", {}, none, {{120, 0}}, 0.056f, 20, 13);
    // A touchpad delta of 30 moves opacity in proportion: 0.006 × 30 / 120 = 0.0015, giving
    // 0.0515.
    row("touchpad: each small delta moves opacity", {}, none, {swipe}, 0.0515f, 20, 13);
    // Each notch changes size by 1.2 points: 20 to 21.2 up, and 20 to 18.8 to 17.6 for two notches
    // down.
    row("Ctrl: size up a notch", {}, ctrl, {away}, 0.05f, 21.2, 13);
    row("Ctrl: size down two notches", {}, ctrl, {towards, towards}, 0.05f, 17.6, 13);
    // 1.5 less 1.2 would be 0.3, so the size stops at 1.
    row("Ctrl: size stops at 1", {"[Font]", "Size=1.5"}, ctrl, {towards}, 0.05f, 1, 13);
    row("Ctrl: size stays at 1", {"[Font]", "Size=1"}, ctrl, {towards}, 0.05f, 1, 13);
    // Width moves by one per notch within 5 to 25. A stored width outside that range snaps to the
    // nearer limit, whichever way the wheel turns.
    row("Shift+Ctrl: width up", {}, shiftCtrl, {away}, 0.05f, 20, 14);
    row("Shift+Ctrl: width down", {}, shiftCtrl, {towards}, 0.05f, 20, 12);
    row("Shift+Ctrl: width stays at 25", {"Width=25"}, shiftCtrl, {away}, 0.05f, 20, 25);
    row("Shift+Ctrl: width stays at 5", {"Width=5"}, shiftCtrl, {towards}, 0.05f, 20, 5);
    row("Shift+Ctrl: 40 snaps to 25 going down", {"Width=40"}, shiftCtrl, {towards}, 0.05f, 20, 25);
    row("Shift+Ctrl: 40 snaps to 25 going up", {"Width=40"}, shiftCtrl, {away}, 0.05f, 20, 25);
    row("Shift+Ctrl: 2 snaps to 5 going up", {"Width=2"}, shiftCtrl, {away}, 0.05f, 20, 5);
    row("Shift+Ctrl: 2 snaps to 5 going down", {"Width=2"}, shiftCtrl, {towards}, 0.05f, 20, 5);
    // Five deltas of 30 add to 150, which passes 120 once, so the width steps once, from 13 to 14.
    row("touchpad: width steps once per 120", {}, shiftCtrl, {swipe, swipe, swipe, swipe, swipe},
        0.05f, 20, 14);
    // +90 is dropped when the turn reverses. Then -90 and -30 add to -120, one step down to 12.
    row("touchpad: a turn back starts the sum again", {}, shiftCtrl, {{0, 90}, {0, -90}, {0, -30}},
        0.05f, 20, 12);
    // With Alt, Qt reports a vertical turn as a horizontal delta, so the row sends (-120, 0).
    // Nothing changes.
    row("Alt as Qt reports it: nothing", {}, Qt::AltModifier, {{-120, 0}}, 0.05f, 20, 13);
    row("Shift+Ctrl+Alt: nothing", {}, shiftCtrl | Qt::AltModifier, {away}, 0.05f, 20, 13);
    QTest::newRow("left button held: nothing")
        << QStringList() << none << Qt::MouseButtons(Qt::LeftButton) << QList<QPoint>{away} << 0.05f
        << 20.0 << 13 << true;
    // Three deltas of 30 add only to 90, so nothing changes and the settings file stays deleted.
    QTest::newRow("touchpad: width waits for 120")
        << QStringList() << shiftCtrl << free << QList<QPoint>{swipe, swipe, swipe} << 0.05f << 20.0
        << 13 << false;
}

void TestGestures::wheel() {
    QFETCH(QStringList, preset);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Qt::MouseButtons, buttons);
    QFETCH(QList<QPoint>, deltas);
    QFETCH(float, opacity);
    QFETCH(double, size);
    QFETCH(int, width);
    QFETCH(bool, written);
    VerseWindowFixture fixture;
    VerseWindow& form = StartSettled(fixture, OrderedPreset() + preset);
    QVERIFY(QFile::remove(fixture.SettingsFile()));
    // Each delta becomes its own wheel event, so touchpad rows test how deltas add up across
    // events.
    for (const QPoint& delta : deltas)
        SendWheel(form, delta, modifiers, buttons);
    // Tolerances absorb float rounding of the stepped values.
    QVERIFY(qAbs(fixture.Opacity() - opacity) < 1e-6f);
    QVERIFY(qAbs(fixture.VerseLabel().Font().pointSizeF() - size) < 1e-5);
    QCOMPARE(fixture.PanelWidth(), width);
    QCOMPARE(QFile::exists(fixture.SettingsFile()), written);
    if (!written)
        return;
    // Reads the settings back from disk to confirm each saved value equals the live one.
    const IniFile saved(fixture.SettingsFile());
    QCOMPARE(saved.ReadFloat("Options", "Opacity", -1), double(fixture.Opacity()));
    QCOMPARE(saved.ReadFloat("Font", "Size", -1), fixture.VerseLabel().Font().pointSizeF());
    QCOMPARE(saved.ReadInteger("Options", "Width", -1), width);
}

QTEST_MAIN(TestGestures)
#include "tst_gestures.moc"
