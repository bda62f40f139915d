/*
 * Widget tests for the hint bubble of the verse window: when the start-up hints appear and which
 * one follows which clicks across restarts, how one-time hints are retired by saving 0 under
 * section Hints, the order of the font hints, and the bubble's flags, size, place, close timer and
 * reaction to clicks. Each test writes a settings preset through the fixture before Start, then
 * drives the window with clicks or menu actions and reads back the bubble, its timers and the
 * saved settings. Restart rebuilds the window on the same settings, so a test can see what
 * persisted. cleanup clears the dialog answers that some tests install.
 */
#include "VerseWindowFixture.h"
#include "core/Numbers.h"
#include "platform/IniFile.h"

#include <QElapsedTimer>

namespace {

constexpr int StartHintMs = 1000;
constexpr int CloseMs = 3000;
// The close delay of the tests that wait for the bubble to close by itself.
constexpr int ShortCloseMs = 20;
// Long enough for a timer that had gone on counting to show it against a fresh one.
constexpr int CountedMs = 300;

// The earliest a timer of the interval may fire: coarse timers may come up to 5% early.
constexpr int Earliest(int intervalMs) {
    // Integer division truncates, so 1000 ms gives 950 and 20 ms gives 19; the bound never rounds
    // above 95% of the interval.
    return intervalMs * 95 / 100;
}

// Lets tests pass a chrono interval such as ShortWaits.StartHint straight in.
constexpr int Earliest(std::chrono::milliseconds interval) {
    return Earliest(int(interval.count()));
}

QStringList Preset(const QStringList& extra = {}) {
    // With Localization=none the tests expect each hint to read as its key, for example HintClick.
    // Options come first and any extra sections are appended after them.
    return QStringList{"[Options]", "FileList=" + VerseWindowFixture::Fixture("lists/ordered.txt"),
                       "Random=0", "Localization=none", "Timer=0"} +
           extra;
}

// Saves both start-up hints as retired, the same 0 the program writes, so no start-up hint opens
// over a bubble that a test shows itself.
const QStringList NoStartHints = {"[Hints]", "Click=0", "Menu=0"};

// The text of the open bubble; the empty string while no bubble is open.
QString ShownHint(const VerseWindowFixture& fixture) {
    if (!fixture.Bubble() || !fixture.Bubble()->isVisible())
        return QString();
    // Wrapping puts newlines into the label text; turning them back into blanks lets a wrapped
    // hint compare equal to its one-line source.
    return QString(fixture.Bubble()->TextLabel.Text()).replace('\n', ' ');
}

// Closes the verse window as the user would and starts the program again on the same
// settings folder.
VerseWindowFixture& Restart(VerseWindowFixture& fixture) {
    // Closing goes through the window's own close path first; reset then destroys the window, so
    // Start builds a fresh one that reads the same settings file.
    fixture.Main->close();
    fixture.Main.reset();
    fixture.Start();
    return fixture;
}

// A press and release in the middle of the panel, the way the user clicks.
void ClickPanel(VerseWindow& form, Qt::MouseButton button, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseClick(&form, button, keys, form.rect().center());
    QCoreApplication::processEvents();
}

// What the start-up timer showed: waits past its tick, shortened.
QString StartHint(VerseWindowFixture& fixture) {
    // Shortens the start-up wait so the test does not sit through the full second.
    fixture.SetWaits(ShortWaits);
    // qWaitFor spins the event loop until its timeout; on failure the marker string makes the
    // calling QCOMPARE print a readable reason instead of an empty hint.
    if (!QTest::qWaitFor([&] { return !fixture.HintTimer().isActive(); }))
        return "<the start-up timer did not tick>";
    // Lets the show that the timer's tick started finish before the text is read.
    QCoreApplication::processEvents();
    return ShownHint(fixture);
}

// A key of section Hints as saved; the empty string when it is not there.
QString SavedHint(const VerseWindowFixture& fixture, const QString& key) {
    // The empty default lets callers tell a key that was never written from a saved 0.
    return IniFile(fixture.SettingsFile()).ReadString("Hints", key, QString());
}

QByteArray FileBytes(const QString& fileName) {
    QFile file(fileName);
    // A missing or unreadable file gives empty bytes, so a before-and-after comparison still works
    // when no settings file exists yet.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records, in order, the showing of the bubble and the raising of the verse window.
class OrderRecorder : public QObject {
public:
    QStringList Seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only records: returning false hands every event on unchanged.
        if (qobject_cast<HintBubble*>(watched) && event->type() == QEvent::Show)
            Seen << "bubble shown";
        if (qobject_cast<VerseWindow*>(watched) && event->type() == QEvent::ZOrderChange)
            Seen << "verse window raised";
        return false;
    }
};

} // namespace

class TestHints : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void startHintWaitsOneSecond();
    void clickHintAfterTheDelay();
    void startHintAcrossRestart_data();
    void startHintAcrossRestart();
    void onceHintsShowOnceInTheProgramsLife_data();
    void onceHintsShowOnceInTheProgramsLife();
    void fontHintsComeInOrder_data();
    void fontHintsComeInOrder();
    void bubbleIsAFramelessToolWindow();
    void bubbleSizeAndPlace_data();
    void bubbleSizeAndPlace();
    void bubbleClosesAfterThreeSeconds();
    void clickOnBubble_data();
    void clickOnBubble();
    void secondShowDoesNotRestartTheCloseTimer();
    void showingLeavesTheVerseWindowRaised();
};

void TestHints::cleanup() {
    // The answers outlive a single test; clearing them keeps one test's dialog answer from
    // reaching the next.
    SetOpenFileAnswer(nullptr);
    SetFontDialogAnswer(nullptr);
}

// The program's own delay; the other tests run it short.
void TestHints::startHintWaitsOneSecond() {
    VerseWindowFixture fixture;
    fixture.Preset(Preset());
    fixture.Start();
    // Checked straight after Start, before any event loop runs, so the timer cannot have fired
    // yet.
    QVERIFY(fixture.HintTimer().isActive());
    QVERIFY(fixture.HintTimer().isSingleShot());
    QCOMPARE(fixture.HintTimer().interval(), StartHintMs);
    QCOMPARE(ShownHint(fixture), QString());
}

// The click hint comes once the delay (shortened here) has run. Showing a start-up hint
// retires nothing, so the settings file stays as it was.
void TestHints::clickHintAfterTheDelay() {
    VerseWindowFixture fixture;
    fixture.Preset(Preset());
    // Snapshot taken before Start, so the final comparison covers everything the start-up and the
    // shown hint did.
    const QByteArray before = FileBytes(fixture.SettingsFile());
    fixture.Start();
    QElapsedTimer clock;
    clock.start();
    fixture.SetWaits(ShortWaits);
    QTRY_VERIFY(fixture.Bubble()->isVisible());
    // The bubble must not appear before about 95% of the shortened start-up delay has passed.
    QVERIFY2(clock.elapsed() >= Earliest(ShortWaits.StartHint),
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(ShownHint(fixture), QString("HintClick"));
    QVERIFY(!fixture.HintTimer().isActive());
    QCOMPARE(FileBytes(fixture.SettingsFile()), before);
}

void TestHints::startHintAcrossRestart_data() {
    QTest::addColumn<QStringList>("gestures");
    QTest::addColumn<QString>("nextStart");
    // A gesture is read by its ends: a leading "shift" adds the Shift key and a trailing "right"
    // picks the right button.
    QTest::newRow("no gesture: click hint again") << QStringList() << "HintClick";
    QTest::newRow("plain click: menu hint") << QStringList{"left"} << "HintMenu";
    QTest::newRow("shift click retires nothing") << QStringList{"shift left"} << "HintClick";
    QTest::newRow("right click alone: click hint still") << QStringList{"right"} << "HintClick";
    // A plain click retires the click hint and a right click the menu hint, so after both the next
    // start shows no hint at all.
    QTest::newRow("plain click and right click: none") << QStringList{"left", "right"} << QString();
}

void TestHints::startHintAcrossRestart() {
    QFETCH(QStringList, gestures);
    QFETCH(QString, nextStart);
    VerseWindowFixture fixture;
    fixture.Preset(Preset());
    VerseWindow& form = fixture.Start();
    QCOMPARE(StartHint(fixture), QString("HintClick"));
    for (const QString& gesture : gestures) {
        const Qt::MouseButton button = gesture.endsWith("right") ? Qt::RightButton : Qt::LeftButton;
        ClickPanel(form, button, gesture.startsWith("shift") ? Qt::ShiftModifier : Qt::NoModifier);
    }
    // Restart returns the same fixture, so StartHint reads the start-up hint of the rebuilt
    // window.
    QCOMPARE(StartHint(Restart(fixture)), nextStart);
}

void TestHints::onceHintsShowOnceInTheProgramsLife_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("settingsKey");
    QTest::addColumn<QString>("text");
    // Each row gives the menu command, the Hints key that retires its hint, and the expected hint
    // text.
    QTest::newRow("list") << "List"
                          << "List"
                          << "HintList";
    QTest::newRow("transparent") << "Transparent"
                                 << "Opacity"
                                 << "HintOpacity";
}

void TestHints::onceHintsShowOnceInTheProgramsLife() {
    QFETCH(QString, command);
    QFETCH(QString, settingsKey);
    QFETCH(QString, text);
    VerseWindowFixture fixture;
    fixture.Preset(Preset(NoStartHints));
    // Any open-file dialog is answered with a short notes file, so no row blocks on a dialog.
    SetOpenFileAnswer([](const QString&, const QString&) {
        return VerseWindowFixture::Fixture("lists/notes-short.txt");
    });
    const auto run = [&](VerseWindowFixture& started) {
        // Closes whatever bubble the previous run left open, so ShownHint sees only what this
        // trigger opens.
        started.Bubble()->close();
        started.MenuItem(command == "List" ? "MenuItemList" : "MenuItemTransparent")->trigger();
        return ShownHint(started);
    };
    fixture.Start();
    // The key is absent before the first run, reads 0 after it, and the hint stays gone both in
    // the same run and after a restart.
    QCOMPARE(SavedHint(fixture, settingsKey), QString());
    QCOMPARE(run(fixture), text);
    QCOMPARE(SavedHint(fixture, settingsKey), QString("0"));
    QCOMPARE(run(fixture), QString());
    QCOMPARE(run(Restart(fixture)), QString());
}

void TestHints::fontHintsComeInOrder_data() {
    QTest::addColumn<QList<bool>>("accepted");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("size hint, font hint, then none")
        << QList<bool>{true, true, true} << QStringList{"HintSize", "HintFont", ""};
    QTest::newRow("a cancelled dialog shows and retires nothing")
        << QList<bool>{false, true, false, true} << QStringList{"", "HintSize", "", "HintFont"};
}

void TestHints::fontHintsComeInOrder() {
    QFETCH(QList<bool>, accepted);
    QFETCH(QStringList, shown);
    VerseWindowFixture fixture;
    fixture.Preset(Preset(NoStartHints));
    const auto runFontDialog = [](VerseWindowFixture& started, bool ok) {
        // ok is captured by value because the stored answer is called after this lambda returns.
        SetFontDialogAnswer([ok](DialogFont&) { return ok; });
        started.Bubble()->close();
        started.MenuItem("MenuItemFont")->trigger();
        return ShownHint(started);
    };
    fixture.Start();
    QStringList seen;
    for (const bool ok : accepted)
        seen << runFontDialog(fixture, ok);
    QCOMPARE(seen, shown);
    // In both rows every accepted dialog has been used, so both keys end up saved as 0.
    QCOMPARE(SavedHint(fixture, "Size"), QString("0"));
    QCOMPARE(SavedHint(fixture, "Font"), QString("0"));
    QCOMPARE(runFontDialog(Restart(fixture), true), QString());
}

void TestHints::bubbleIsAFramelessToolWindow() {
    VerseWindowFixture fixture;
    fixture.Preset(Preset(NoStartHints));
    fixture.Start();
    QCOMPARE(fixture.Bubble()->windowTitle(), QString(" Help"));
    QVERIFY(fixture.Bubble()->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(fixture.Bubble()->windowType(), Qt::Tool);
    QVERIFY(fixture.Bubble()->testAttribute(Qt::WA_TranslucentBackground));
    // The bubble exists from Start but stays hidden until a hint is shown.
    QVERIFY(!fixture.Bubble()->isVisible());
}

void TestHints::bubbleSizeAndPlace_data() {
    QTest::addColumn<int>("verseTop");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("below");
    const QString shortText = "A click shows the next verse.";
    const QString longText = "A click on the panel shows the next verse; Alt and a click go back "
                             "one verse, Ctrl and a click copy it.";
    QTest::newRow("upper half: below") << 120 << shortText << true;
    // These two rows pin the switch: a window top of 539 still places the bubble below, 540 places
    // it above.
    QTest::newRow("one pixel above half: below") << 539 << shortText << true;
    QTest::newRow("exactly half: above") << 540 << shortText << false;
    QTest::newRow("lower half: above") << 800 << shortText << false;
    QTest::newRow("long text wraps") << 120 << longText << true;
    QTest::newRow("one long word stays whole")
        << 120 << "Righteousnessrighteousnessrighteousness" << true;
    // An empty text must still give a visible bubble sized by the same margin rule.
    QTest::newRow("empty text still sized") << 120 << QString() << true;
}

void TestHints::bubbleSizeAndPlace() {
    QFETCH(int, verseTop);
    QFETCH(QString, text);
    QFETCH(bool, below);
    VerseWindowFixture fixture;
    fixture.Preset(Preset(NoStartHints +
                          QStringList{"[App]", "Left=300", "Top=" + QString::number(verseTop)}));
    VerseWindow& form = fixture.Start();
    QCOMPARE(fixture.Top(), verseTop);
    Hint hint{text, true, false};

    fixture.ShowHintBubble(hint);

    const AutoLabel& label = fixture.Bubble()->TextLabel;
    QVERIFY(fixture.Bubble()->isVisible());
    QCOMPARE(QString(label.Text()).replace('\n', ' '), text);
    QCOMPARE(label.Position(), QPointF(56, 24));
    QCOMPARE(label.Font().pointSizeF(), 14.0);
    for (const QString& line : label.Lines())
        QVERIFY2(!line.contains(' ') || label.Metrics().LineWidth(line) <= 170, qPrintable(line));
    // The bubble is the label plus 76 px across and 48 px down; for example a label 120.3 wide
    // gives RoundHalfEven(196.3), which is 196.
    QCOMPARE(fixture.Bubble()->size(),
             QSize(RoundHalfEven(label.Width() + 76), RoundHalfEven(label.Height() + 48)));
    // Below means 20 px under the verse window's bottom edge; above means the bubble's bottom ends
    // 20 px over its top. Either way the left edges line up.
    const int top = below ? fixture.Top() + form.height() + 20
                          : fixture.Top() - fixture.Bubble()->height() - 20;
    QCOMPARE(fixture.Bubble()->pos(), QPoint(fixture.Left(), top));
}

// The label is emptied and the timer stopped as the bubble closes. The bubble waits three
// seconds in the program; here it waits a short time.
void TestHints::bubbleClosesAfterThreeSeconds() {
    VerseWindowFixture fixture;
    fixture.Preset(Preset(NoStartHints));
    fixture.Start();
    // The program's 3000 ms default is checked before the test shortens it.
    QCOMPARE(fixture.Bubble()->CloseTimer.interval(), CloseMs);
    // Shortened before the show, so the show starts the short interval.
    fixture.Bubble()->CloseTimer.setInterval(ShortCloseMs);
    QElapsedTimer clock;
    clock.start();
    fixture.ShowHintBubble(fixture.Hints().List);
    QVERIFY(fixture.Bubble()->CloseTimer.isActive());
    QTRY_VERIFY(!fixture.Bubble()->isVisible());
    QVERIFY2(clock.elapsed() >= Earliest(ShortCloseMs),
             qPrintable(QString::number(clock.elapsed())));
    // After the timed close the label is empty and the timer has stopped.
    QCOMPARE(fixture.Bubble()->TextLabel.Text(), QString());
    QVERIFY(!fixture.Bubble()->CloseTimer.isActive());
}

void TestHints::clickOnBubble_data() {
    QTest::addColumn<QString>("spot");
    QTest::addColumn<bool>("closes");
    QTest::newRow("on the text") << "text" << true;
    QTest::newRow("on the panel right of the text") << "panel" << true;
    QTest::newRow("on the picture") << "picture" << false;
}

// The bubble closes at once, without waiting for its timer, and the next hint has a fresh
// three seconds.
void TestHints::clickOnBubble() {
    QFETCH(QString, spot);
    QFETCH(bool, closes);
    VerseWindowFixture fixture;
    fixture.Preset(Preset(NoStartHints));
    fixture.Start();
    Hint hint{"Click me", true, false};
    fixture.ShowHintBubble(hint);
    QVERIFY(QTest::qWaitForWindowExposed(fixture.Bubble()));
    // A few pixels in from the label's top-left corner, so the click lands on the text.
    const QPoint text = fixture.Bubble()->TextLabel.Position().toPoint() + QPoint(4, 8);
    const QPoint panel(fixture.Bubble()->width() - 10, fixture.Bubble()->height() / 2);
    const QPoint picture(8 + 20, 24 + 16);
    const QPoint at = spot == "text" ? text : spot == "panel" ? panel : picture;
    QTest::mouseClick(fixture.Bubble(), Qt::LeftButton, {}, at);
    QCOMPARE(fixture.Bubble()->isVisible(), !closes);
    QCOMPARE(fixture.Bubble()->CloseTimer.isActive(), !closes);
    if (closes) {
        // After 300 ms a timer that had gone on counting would have at most 2700 ms left, while a
        // fresh one has more than 2800.
        QTest::qWait(CountedMs);
        fixture.ShowHintBubble(hint);
        // The 200 ms margin allows for the time the show itself takes.
        QVERIFY(fixture.Bubble()->CloseTimer.remainingTime() > CloseMs - 200);
    }
}

// A second hint replaces the text but the bubble still closes three seconds after the first.
void TestHints::secondShowDoesNotRestartTheCloseTimer() {
    VerseWindowFixture fixture;
    fixture.Preset(Preset(NoStartHints));
    fixture.Start();
    Hint first{"First hint", true, false};
    Hint second{"Second hint", true, false};
    fixture.ShowHintBubble(first);
    // Waits until the first show has used at least 300 ms of its timer.
    QTRY_VERIFY(fixture.Bubble()->CloseTimer.remainingTime() <= CloseMs - CountedMs);
    fixture.ShowHintBubble(second);
    QCOMPARE(ShownHint(fixture), QString("Second hint"));
    // Still at or below 2700 ms, so the second show replaced the text without restarting the
    // count.
    QVERIFY2(fixture.Bubble()->CloseTimer.remainingTime() <= CloseMs - CountedMs,
             qPrintable(QString::number(fixture.Bubble()->CloseTimer.remainingTime())));
}

void TestHints::showingLeavesTheVerseWindowRaised() {
    VerseWindowFixture fixture;
    fixture.Preset(Preset(NoStartHints));
    VerseWindow& form = fixture.Start();
    OrderRecorder recorder;
    // Both filters go in before the show, so the bubble's Show and the window's ZOrderChange are
    // recorded in the order they happen.
    fixture.Bubble()->installEventFilter(&recorder);
    form.installEventFilter(&recorder);
    Hint hint{"A hint", true, false};
    fixture.ShowHintBubble(hint);
    // The verse window must be raised after the bubble appears, not before.
    QCOMPARE(recorder.Seen, QStringList({"bubble shown", "verse window raised"}));
}

// QTEST_MAIN creates the application object that these widget tests need and runs every private
// slot in order.
QTEST_MAIN(TestHints)
#include "tst_hints.moc"
