/*
 * Drives the verse window from the keyboard with Qt Test and checks what each key does to the
 * verse position, the clipboard, the timer count, the hints, the list paths, the menu, the
 * window's look and the settings file. Each test builds a fresh VerseWindowFixture and starts it
 * through StartActive, so key events meet an active window. It then sets known values (timer count
 * 7, the Untouched clipboard, no settings file), sends the key and compares. Each _data method
 * adds columns that its test fetches by the same names and types. The settings file is removed
 * before the key, so its existence afterwards shows that the key itself wrote it.
 */
#include "GestureFixture.h"
#include "VerseWindowFixture.h"
#include "core/Hints.h"
#include "platform/IniFile.h"

#include <QDialog>
#include <QMessageBox>
#include <memory>

using namespace GestureFixture;

namespace {

// Keys reach the verse window while it is the active window, as after a click on it.
VerseWindow& StartActive(VerseWindowFixture& fixture, const QStringList& preset) {
    VerseWindow& form = StartSettled(fixture, preset);
    // Activation is requested and then waited for. A window that stays inactive only raises a
    // warning here, so the test fails on its own checks rather than inside this helper.
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        qWarning("the verse window did not become active");
    return form;
}

} // namespace

class TestKeys : public QObject {
    Q_OBJECT

private slots:
    void clickKeys_data();
    void clickKeys();
    void menuKeys_data();
    void menuKeys();
    void stepKeys_data();
    void stepKeys();
    void inactiveWindowTakesNoKeys();
    void keyWaitsForPointerRelease();
    void keyboardComesBackAfterDialogs_data();
    void keyboardComesBackAfterDialogs();
};

void TestKeys::clickKeys_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("timerRestarted");
    QTest::addColumn<bool>("clickHintRetired");
    QTest::addColumn<bool>("listsSwapped");
    QTest::addColumn<bool>("written");
    // A default-constructed flag set holds no modifier. Rows using it expect the key to act, while
    // the Shift rows expect no change at all and no write.
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // All positions count from the preset's 2: the forward keys expect 3, the back keys 1, Ctrl+C
    // stays at 2 and copies VerseAtTwo. M expects 0 because after the swap the shown list is the
    // one-verse list.
    QTest::newRow("Space: next verse")
        << Qt::Key_Space << none << 3 << Untouched << true << true << false << true;
    QTest::newRow("Right: next verse")
        << Qt::Key_Right << none << 3 << Untouched << true << true << false << true;
    QTest::newRow("Left: back one verse")
        << Qt::Key_Left << none << 1 << Untouched << false << false << false << true;
    QTest::newRow("Backspace: back one verse")
        << Qt::Key_Backspace << none << 1 << Untouched << false << false << false << true;
    QTest::newRow("Ctrl+C: copy") << Qt::Key_C << Qt::KeyboardModifiers(Qt::ControlModifier) << 2
                                  << VerseAtTwo << false << false << false << true;
    QTest::newRow("M: swap lists")
        << Qt::Key_M << none << 0 << Untouched << true << false << true << true;
    QTest::newRow("Shift+Space: nothing")
        << Qt::Key_Space << shift << 2 << Untouched << false << false << false << false;
    QTest::newRow("Shift+M: nothing")
        << Qt::Key_M << shift << 2 << Untouched << false << false << false << false;
}

void TestKeys::clickKeys() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, position);
    QFETCH(QString, clipboard);
    QFETCH(bool, timerRestarted);
    QFETCH(bool, clickHintRetired);
    QFETCH(bool, listsSwapped);
    QFETCH(bool, written);
    VerseWindowFixture fixture;
    VerseWindow& form = StartActive(fixture, OrderedPreset());
    // Every row's expected position is counted from this starting position.
    QCOMPARE(fixture.Verses().Position, 2);
    // A count of 7 rather than 0 lets timerRestarted tell a reset to 0 apart from no change.
    fixture.ResumeTimerCount(7);
    // Rows that copy nothing then find the Untouched marker still on the clipboard.
    QGuiApplication::clipboard()->setText(Untouched);
    // QVERIFY also fails the test if start-up wrote no file, because then remove returns false.
    QVERIFY(QFile::remove(fixture.SettingsFile()));

    QTest::keyClick(&form, key, modifiers);

    QCOMPARE(fixture.Verses().Position, position);
    QCOMPARE(Clipboard(), clipboard);
    QCOMPARE(fixture.TimerCount(), timerRestarted ? 0 : 7);
    QCOMPARE(fixture.Hints().Click.Enable, !clickHintRetired);
    // A swap exchanges the current and previous paths. Without one, both stay as the preset set
    // them.
    QCOMPARE(fixture.ListPath(), listsSwapped ? OneVerseList() : OrderedList());
    QCOMPARE(fixture.PreviousListPath(), listsSwapped ? OrderedList() : OneVerseList());
    // No key in these rows opens a menu, and none leaves a press recorded on the panel.
    QVERIFY(fixture.MenuPoints.isEmpty());
    QVERIFY(!fixture.PressedOnPanel());
    QCOMPARE(QFile::exists(fixture.SettingsFile()), written);
    // The position is read back only when a write is expected, since otherwise no file exists to
    // read.
    if (written)
        QCOMPARE(fixture.Setting("Position"), QString::number(position));
}

void TestKeys::menuKeys_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("top");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<bool>("shiftItems");
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // The corner is Left + 10 and Top + 10. With Top 800 the menu is expected 250 higher: 800 + 10
    // − 250 = 560.
    QTest::newRow("Menu: below the corner")
        << Qt::Key_Menu << Qt::KeyboardModifiers() << 100 << QPoint(110, 110) << false;
    QTest::newRow("Menu low on the screen: 250 higher")
        << Qt::Key_Menu << Qt::KeyboardModifiers() << 800 << QPoint(110, 560) << false;
    QTest::newRow("Shift+F10: as a Shift+right click")
        << Qt::Key_F10 << shift << 100 << QPoint(110, 110) << true;
    QTest::newRow("Shift+Menu: as a Shift+right click")
        << Qt::Key_Menu << shift << 100 << QPoint(110, 110) << true;
}

// The menu opens as a right click at the window's corner plus 10 would open it, with the
// first item chosen, so that the arrows and Return work at once.
void TestKeys::menuKeys() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, top);
    QFETCH(QPoint, corner);
    QFETCH(bool, shiftItems);
    VerseWindowFixture fixture;
    VerseWindow& form = StartActive(
        fixture, OrderedPreset() + QStringList{"[App]", "Left=100", "Top=" + QString::number(top)});
    fixture.ResumeTimerCount(7);
    QAction* chosen = nullptr;
    // The callback receives the open menu and only records its active action, so the test sees
    // which item Return would choose.
    fixture.MenuChoice = [&](QMenu* menu) { chosen = menu->activeAction(); };
    QVERIFY(QFile::remove(fixture.SettingsFile()));

    QTest::keyClick(&form, key, modifiers);

    // Exactly one menu opens, at the expected point.
    QCOMPARE(fixture.MenuPoints, QList<QPoint>{corner});
    QCOMPARE(chosen, fixture.MenuItem("MenuItemAbout"));
    // MenuItemLang is one of the items that show only when Shift is held.
    QCOMPARE(fixture.MenuItem("MenuItemLang")->isVisible(), shiftItems);
    // Opening the menu resets the timer count, retires the menu hint and saves Menu=0, yet leaves
    // the verse at 2.
    QCOMPARE(fixture.TimerCount(), 0);
    QVERIFY(!fixture.Hints().Menu.Enable);
    QCOMPARE(fixture.Setting("Menu"), QString("0"));
    QCOMPARE(fixture.Verses().Position, 2);
}

void TestKeys::stepKeys_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<float>("opacity");
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("familyStep");
    QTest::addColumn<QPoint>("moved");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    // The parameters follow the column order, which the values streamed into newRow must keep.
    auto row = [](const char* name, Qt::Key key, Qt::KeyboardModifiers modifiers, float opacity,
                  double size, int width, int familyStep, QPoint moved) {
        QTest::newRow(name) << key << modifiers << opacity << size << width << familyStep << moved;
    };
    // The untouched values are opacity 0.05, size 20, width 13, no family step and no move, and
    // each row changes exactly one of them. Opacity moves by 0.006 (0.05 ± 0.006 gives 0.056 and
    // 0.044), size by 1.2 points (21.2 and 18.8), width by 1, and position by 10 pixels.
    row("Up: opacity up a notch", Qt::Key_Up, none, 0.056f, 20, 13, 0, {});
    row("Down: opacity down a notch", Qt::Key_Down, none, 0.044f, 20, 13, 0, {});
    row("Ctrl+Up: size up a notch", Qt::Key_Up, ctrl, 0.05f, 21.2, 13, 0, {});
    row("Ctrl+Down: size down a notch", Qt::Key_Down, ctrl, 0.05f, 18.8, 13, 0, {});
    row("Shift+Up: the family before", Qt::Key_Up, shift, 0.05f, 20, 13, -1, {});
    row("Shift+Down: the family after", Qt::Key_Down, shift, 0.05f, 20, 13, 1, {});
    row("Ctrl+Shift+Up: wider", Qt::Key_Up, ctrl | shift, 0.05f, 20, 14, 0, {});
    row("Ctrl+Shift+Down: narrower", Qt::Key_Down, ctrl | shift, 0.05f, 20, 12, 0, {});
    row("Alt+Left: moved left", Qt::Key_Left, alt, 0.05f, 20, 13, 0, {-10, 0});
    row("Alt+Right: moved right", Qt::Key_Right, alt, 0.05f, 20, 13, 0, {10, 0});
    row("Alt+Up: moved up", Qt::Key_Up, alt, 0.05f, 20, 13, 0, {0, -10});
    row("Alt+Down: moved down", Qt::Key_Down, alt, 0.05f, 20, 13, 0, {0, 10});
}

// Each step is one wheel notch, or a drag of 10 pixels, and is saved at once.
void TestKeys::stepKeys() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(float, opacity);
    QFETCH(double, size);
    QFETCH(int, width);
    QFETCH(int, familyStep);
    QFETCH(QPoint, moved);
    VerseWindowFixture fixture;
    VerseWindow& form = StartActive(fixture, OrderedPreset());
    const QPoint start(fixture.Left(), fixture.Top());
    const qsizetype families = fixture.FontFamilies().size();
    // Needed before the modulo below, which would divide by zero with no families.
    QVERIFY(families > 0);
    // Adding families before the modulo keeps the index non-negative. A step of −1 from index 0
    // with 5 families gives (0 − 1 + 5) % 5 = 4, the last family.
    const QString family =
        fixture.FontFamilies().at((fixture.FontIndex() + familyStep + families) % families);
    // Read before the key, so rows without a family step can check that the family stayed the
    // same.
    const QString unchangedFamily = fixture.VerseLabel().Font().family();
    QVERIFY(QFile::remove(fixture.SettingsFile()));

    QTest::keyClick(&form, key, modifiers);

    // Tolerances are used because the notches are added in float and double arithmetic, so exact
    // equality is not reliable.
    QVERIFY(qAbs(fixture.Opacity() - opacity) < 1e-6f);
    QVERIFY(qAbs(fixture.VerseLabel().Font().pointSizeF() - size) < 1e-5);
    QCOMPARE(fixture.PanelWidth(), width);
    QCOMPARE(fixture.VerseLabel().Font().family(), familyStep ? family : unchangedFamily);
    QCOMPARE(QPoint(fixture.Left(), fixture.Top()), start + moved);
    QCOMPARE(fixture.Verses().Position, 2);
    // The file was removed before the key, so every value read here was written by that single
    // key.
    const IniFile saved(fixture.SettingsFile());
    // Each read passes a default of −1 or empty, so a missing key fails the comparison instead of
    // matching.
    QCOMPARE(saved.ReadFloat("Options", "Opacity", -1), double(fixture.Opacity()));
    QCOMPARE(saved.ReadFloat("Font", "Size", -1), fixture.VerseLabel().Font().pointSizeF());
    QCOMPARE(saved.ReadInteger("Options", "Width", -1), width);
    QCOMPARE(saved.ReadString("Font", "Name", ""), fixture.VerseLabel().Font().family());
    QCOMPARE(QPoint(saved.ReadInteger("App", "Left", -1), saved.ReadInteger("App", "Top", -1)),
             start + moved);
}

// Nothing is grabbed: a key pressed while another window is active is that window's.
void TestKeys::inactiveWindowTakesNoKeys() {
    VerseWindowFixture fixture;
    VerseWindow& form = StartActive(fixture, OrderedPreset());
    // A plain widget shown and activated takes the active state away from the verse window.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(QFile::remove(fixture.SettingsFile()));
    // keyClick delivers straight to the verse window, yet a step, a back step, a swap, an opacity
    // change and the menu key must all do nothing.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Left, Qt::Key_M, Qt::Key_Up, Qt::Key_Menu})
        QTest::keyClick(&form, key);
    QCOMPARE(fixture.Verses().Position, 2);
    QVERIFY(fixture.MenuPoints.isEmpty());
    // The file removed above stays absent, so none of the keys caused a write.
    QVERIFY(!QFile::exists(fixture.SettingsFile()));
}

// A key while a button is down on the panel would end that gesture early; the pointer's
// gesture goes on as if the key had not been pressed.
void TestKeys::keyWaitsForPointerRelease() {
    VerseWindowFixture fixture;
    VerseWindow& form = StartActive(fixture, OrderedPreset());
    const QPoint at(10, 10);
    // The press at (10, 10) opens a gesture on the panel that is not yet released.
    QTest::mousePress(&form, Qt::LeftButton, {}, at);
    QTest::keyClick(&form, Qt::Key_Space);
    // Space changed nothing while the button was down, and the press is still recorded.
    QCOMPARE(fixture.Verses().Position, 2);
    QVERIFY(fixture.PressedOnPanel());
    QTest::mouseRelease(&form, Qt::LeftButton, {}, at);
    // Only the release's click advances, from 2 to 3. A 4 here would mean the key had also acted.
    QCOMPARE(fixture.Verses().Position, 3);
}

void TestKeys::keyboardComesBackAfterDialogs_data() {
    QTest::addColumn<bool>("message");
    QTest::newRow("a dialog") << false;
    QTest::newRow("a message box") << true;
}

// Window managers may give the keyboard to another window as a dialog closes; the verse window
// takes it back, and the keys work at once.
void TestKeys::keyboardComesBackAfterDialogs() {
    QFETCH(bool, message);
    VerseWindowFixture fixture;
    VerseWindow& form = StartActive(fixture, OrderedPreset());
    QWidget other;
    // The dialog is parented to the form. The unique_ptr deletes it when the test ends, which also
    // removes it from the form's children.
    std::unique_ptr<QDialog> dialog(message ? new QMessageBox(&form) : new QDialog(&form));
    // A zero-delay shot runs once exec has started its modal loop. Reject only ends that loop
    // after the lambda returns, so another window is active when exec comes back.
    QTimer::singleShot(0, dialog.get(), [&] {
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        dialog->reject();
        // What a window manager does: the keyboard to another window.
        other.show();
        other.activateWindow();
    });
    dialog->exec();
    // QTRY_VERIFY polls, which gives the verse window time to take back both activation and focus.
    QTRY_VERIFY(form.isActiveWindow());
    QTRY_VERIFY(form.hasFocus());
    QTest::keyClick(&form, Qt::Key_Space);
    // From 2, a single Space reaches 3 only if the key reached the verse window.
    QCOMPARE(fixture.Verses().Position, 3);
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
