#include "UrlCatcher.h"
#include "VerseWindowFixture.h"
#include "core/Hints.h"
#include "core/ProgramFolders.h"
#include "core/SystemLanguage.h"
#include "windows/WebAddresses.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

namespace {

QString ListFixture(const QString& name) {
    return VerseWindowFixture::Fixture("lists/" + name);
}

const QString Ordered = ListFixture("ordered.txt");
const QString Second = ListFixture("menu-second.txt");
const QString OrderedSecondVerse = "The LORD is my shepherd; I shall not want.";
const QString OrderedSecondQuote = OrderedSecondVerse + " Psalm 23:1(FX)";

// A settings file with the ordered fixture list unless the options name another, the language
// keys as captions and no start-up bubble.
QStringList Settings(const QStringList& options) {
    QStringList lines{"[Options]", "Localization=none"};
    if (!options.join('\n').contains("FileList="))
        lines << "FileList=" + Ordered;
    return lines + options + QStringList{"[Hints]", "Click=0", "Menu=0"};
}

void Click(VerseWindow& form, Qt::MouseButton button, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseClick(&form, button, keys, QPoint(10, 10));
    QCoreApplication::processEvents();
}

QString ShownVerse(const VerseWindowFixture& fixture) {
    return QString(fixture.VerseLabel().Text()).replace('\n', ' ');
}

QAction* Item(const VerseWindowFixture& fixture, const QString& name) {
    return fixture.Menu()->findChild<QAction*>(name);
}

// Each item as its name, caption and whether it can carry a check mark.
QStringList Describe(const QMenu* menu) {
    QStringList items;
    for (const QAction* action : menu->actions())
        items << (action->isSeparator() ? QString("separator")
                                        : action->objectName() + " \"" + action->text() + "\"" +
                                              (action->isCheckable() ? " checkable" : ""));
    return items;
}

QStringList VisibleItems(const QMenu* menu) {
    QStringList names;
    for (const QAction* action : menu->actions())
        if (action->isVisible())
            names << (action->isSeparator() ? QString("separator") : action->objectName());
    return names;
}

const QStringList TimerItems{"MenuItemOff",  "MenuItem10sec", "MenuItem30sec",
                             "MenuItem1min", "MenuItem30min", "MenuItem60min"};

QString MarkedTimerItems(const VerseWindowFixture& fixture) {
    QStringList marked;
    for (const QString& name : TimerItems)
        if (Item(fixture, name)->isChecked())
            marked << name;
    return marked.join(',');
}

} // namespace

class TestMenu : public QObject {
    Q_OBJECT

private slots:
    void itemsInOrderWithKeysAsCaptions();
    void shiftShowsTwoMoreItems_data();
    void shiftShowsTwoMoreItems();
    void checkMarksFollowTheState_data();
    void checkMarksFollowTheState();
    void placement_data();
    void placement();
    void copyPutsTheQuote_data();
    void copyPutsTheQuote();
    void listSwitchesAndShowsItsHintOnce();
    void transparentOnThenOffAgain();
    void randomOffShowsTheFirstVerseAtOnce();
    void randomOnKeepsTheVerse();
    void chosenCommandRunsAfterTheReleaseSaved();
    void timerItems_data();
    void timerItems();
    void commandsThatWriteNothing_data();
    void commandsThatWriteNothing();
    void donateOpensTheDonationPage();
    void exitClosesAndSaves();
    void ticksGoOnWhileTheMenuIsOpen();
    void middleClickSwapsAndSwapsBack();
    void switchListTakesThePreviousListItself();
    void ctrlClickCopies_data();
    void ctrlClickCopies();
};

void TestMenu::itemsInOrderWithKeysAsCaptions() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=0"}));
    fixture.Start();
    QCOMPARE(Describe(fixture.Menu()),
             QStringList({"MenuItemAbout \"About\"", "separator", "MenuItemCopy \"Copy\"",
                          "MenuItemList \"List\"", "MenuItemFont \"Font\"",
                          "MenuItemTransparent \"Transparent\" checkable",
                          "MenuItemRandom \"Random\" checkable", "MenuItemTimer \"Timer\"",
                          "MenuItemWallpaper \"Wallpaper\"", "MenuItemLang \"Localization\"",
                          "MenuItemDonate \"Donate\"", "separator", "MenuItemExit \"Exit\""}));
    QVERIFY(fixture.MenuItem("MenuItemTimer")->menu());
    QCOMPARE(
        Describe(fixture.MenuItem("MenuItemTimer")->menu()),
        QStringList({"MenuItemOff \"  off\" checkable", "separator",
                     "MenuItem10sec \"10 sec\" checkable", "MenuItem30sec \"30 sec\" checkable",
                     "MenuItem1min \"  1 min\" checkable", "MenuItem30min \"30 min\" checkable",
                     "MenuItem60min \"60 min\" checkable"}));
}

void TestMenu::shiftShowsTwoMoreItems_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<bool>("shown");
    QTest::newRow("Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
    QTest::newRow("Shift and Ctrl") << (Qt::ShiftModifier | Qt::ControlModifier) << true;
    QTest::newRow("no key") << Qt::KeyboardModifiers() << false;
    QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier) << false;
}

void TestMenu::shiftShowsTwoMoreItems() {
    QFETCH(Qt::KeyboardModifiers, keys);
    QFETCH(bool, shown);
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=0"}));
    VerseWindow& form = fixture.Start();
    QStringList visible;
    fixture.MenuChoice = [&](QMenu* menu) { visible = VisibleItems(menu); };
    Click(form, Qt::RightButton, keys);
    const QStringList extra = shown ? QStringList{"MenuItemLang", "MenuItemDonate"} : QStringList();
    const QStringList always{"MenuItemAbout",  "separator",     "MenuItemCopy",
                             "MenuItemList",   "MenuItemFont",  "MenuItemTransparent",
                             "MenuItemRandom", "MenuItemTimer", "MenuItemWallpaper"};
    QCOMPARE(visible, always + extra + QStringList({"separator", "MenuItemExit"}));
}

void TestMenu::checkMarksFollowTheState_data() {
    QTest::addColumn<QString>("opacity");
    QTest::addColumn<QString>("random");
    QTest::addColumn<bool>("transparentMark");
    QTest::addColumn<bool>("randomMark");
    QTest::newRow("opacity 0, random") << "0"
                                       << "1" << true << true;
    QTest::newRow("one notch above 0 is not transparent") << "0.006"
                                                          << "0" << false << false;
    QTest::newRow("default opacity, ordered") << "0.05"
                                              << "0" << false << false;
}

void TestMenu::checkMarksFollowTheState() {
    QFETCH(QString, opacity);
    QFETCH(QString, random);
    QFETCH(bool, transparentMark);
    QFETCH(bool, randomMark);
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=0", "Opacity=" + opacity, "Random=" + random}));
    VerseWindow& form = fixture.Start();
    fixture.MenuItem("MenuItemTransparent")->setChecked(!transparentMark);
    fixture.MenuItem("MenuItemRandom")->setChecked(!randomMark);
    Click(form, Qt::RightButton);
    QCOMPARE(fixture.MenuPoints.size(), 1);
    QCOMPARE(fixture.MenuItem("MenuItemTransparent")->isChecked(), transparentMark);
    QCOMPARE(fixture.MenuItem("MenuItemRandom")->isChecked(), randomMark);
}

// The pointer is 10 pixels into the window; the window is moved so that the pointer is where the
// row wants it.
void TestMenu::placement_data() {
    QTest::addColumn<int>("pointerY");
    QTest::addColumn<int>("menuY");
    QTest::newRow("301 above the bottom: at the pointer") << 1080 - 301 << 1080 - 301;
    QTest::newRow("300 above the bottom: 250 above") << 1080 - 300 << 1080 - 300 - 250;
    QTest::newRow("200 above the bottom: 250 above") << 1080 - 200 << 1080 - 200 - 250;
    QTest::newRow("top of the screen: at the pointer") << 10 << 10;
}

void TestMenu::placement() {
    QFETCH(int, pointerY);
    QFETCH(int, menuY);
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=0"}));
    VerseWindow& form = fixture.Start();
    fixture.SetLeft(700);
    fixture.SetTop(pointerY - 10);
    QCOMPARE(form.pos(), QPoint(700, pointerY - 10));
    Click(form, Qt::RightButton);
    QCOMPARE(fixture.MenuPoints, QList<QPoint>{QPoint(710, menuY)});
}

void TestMenu::copyPutsTheQuote_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("quote");
    QTest::newRow("verse and reference") << Ordered << OrderedSecondQuote;
    QTest::newRow("missing list: the error text and a blank") << "/nonexistent/list.txt"
                                                              << "error: file not found ";
}

void TestMenu::copyPutsTheQuote() {
    QFETCH(QString, list);
    QFETCH(QString, quote);
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"FileList=" + list, "Random=0", "Position=0", "Timer=0"}));
    fixture.Start();
    QGuiApplication::clipboard()->setText("left over");
    fixture.MenuItem("MenuItemCopy")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), quote);
}

void TestMenu::listSwitchesAndShowsItsHintOnce() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"PrevList=" + Ordered, "Random=0", "Position=0", "Timer=0"}));
    fixture.Start();
    QString answer = Second;
    QStringList asked;
    SetOpenFileAnswer([&](const QString& folder, const QString& filter) {
        asked << folder << filter;
        return answer;
    });

    fixture.MenuItem("MenuItemList")->trigger();
    QCOMPARE(asked, QStringList({ProgramFolder() + "lists", "verses (*.txt)"}));
    QCOMPARE(fixture.ListPath(), Second);
    QCOMPARE(fixture.PreviousListPath(), Ordered);
    QCOMPARE(ShownVerse(fixture), QString("Rejoice evermore."));
    QVERIFY(fixture.Bubble->isVisible());
    QCOMPARE(fixture.Setting("FileList"), Second);
    QCOMPARE(fixture.Setting("List"), QString("0"));

    answer = Ordered;
    fixture.MenuItem("MenuItemList")->trigger();
    QCOMPARE(fixture.ListPath(), Ordered);
    QCOMPARE(fixture.PreviousListPath(), Second);
    QCOMPARE(ShownVerse(fixture), OrderedSecondVerse);
    QCOMPARE(fixture.Setting("FileList"), Second);

    answer.clear();
    fixture.MenuItem("MenuItemList")->trigger();
    QCOMPARE(fixture.ListPath(), Ordered);
    QCOMPARE(fixture.PreviousListPath(), Second);
    QVERIFY(VerseWindowFixture::Errors().isEmpty());
}

void TestMenu::transparentOnThenOffAgain() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=0", "Opacity=0.006"}));
    VerseWindow& form = fixture.Start();
    QList<bool> marksSeen;
    fixture.MenuChoice = [&](QMenu*) {
        marksSeen << fixture.MenuItem("MenuItemTransparent")->isChecked();
        fixture.MenuItem("MenuItemTransparent")->trigger();
    };

    Click(form, Qt::RightButton);
    QCOMPARE(fixture.Opacity(), 0.0f);
    QCOMPARE(fixture.Setting("Opacity").toFloat(), 0.0f);
    QCOMPARE(HintOpacity.Enable, false);

    Click(form, Qt::RightButton);
    QCOMPARE(fixture.Opacity(), 0.05f);
    QCOMPARE(fixture.Setting("Opacity").toFloat(), 0.05f);
    QCOMPARE(marksSeen, QList<bool>({false, true}));
}

void TestMenu::randomOffShowsTheFirstVerseAtOnce() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=0", "Random=1"}));
    VerseWindow& form = fixture.Start();
    fixture.MenuItem("MenuItemRandom")->trigger();
    QCOMPARE(Verses.Randomly, false);
    QCOMPARE(fixture.MenuItem("MenuItemRandom")->isChecked(), false);
    QCOMPARE(Verses.Position, 0);
    QVERIFY(ShownVerse(fixture).startsWith("For God so loved the world"));
    QCOMPARE(fixture.Setting("Random"), QString("1"));

    Click(form, Qt::LeftButton);
    QCOMPARE(Verses.Position, 1);
    QCOMPARE(fixture.Setting("Random"), QString("0"));
    QCOMPARE(fixture.Setting("Position"), QString("1"));
}

void TestMenu::randomOnKeepsTheVerse() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=0", "Random=0", "Position=1"}));
    fixture.Start();
    fixture.MenuItem("MenuItemRandom")->trigger();
    QCOMPARE(Verses.Randomly, true);
    QCOMPARE(fixture.MenuItem("MenuItemRandom")->isChecked(), true);
    QCOMPARE(Verses.Position, 2);
    QCoreApplication::processEvents();
    QVERIFY(ShownVerse(fixture).startsWith("Jesus wept"));
    QCOMPARE(fixture.Setting("Random"), QString("0"));
}

// The release that opened the menu saves first; the command's change comes after it.
void TestMenu::chosenCommandRunsAfterTheReleaseSaved() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=0", "Random=1"}));
    VerseWindow& form = fixture.Start();
    bool randomInsideTheMenu = false;
    fixture.MenuChoice = [&](QMenu*) {
        fixture.MenuItem("MenuItemRandom")->trigger();
        randomInsideTheMenu = Verses.Randomly;
    };
    QTest::mouseClick(&form, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(randomInsideTheMenu, true);
    QCOMPARE(fixture.Setting("Random"), QString("1"));
    QCoreApplication::processEvents();
    QCOMPARE(Verses.Randomly, false);
    QCOMPARE(fixture.Setting("Random"), QString("1"));
}

void TestMenu::timerItems_data() {
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("period");
    QTest::newRow("off") << 30 << "MenuItemOff" << 0;
    QTest::newRow("10 sec") << 0 << "MenuItem10sec" << 10;
    QTest::newRow("30 sec, already marked") << 30 << "MenuItem30sec" << 30;
    QTest::newRow("1 min") << 30 << "MenuItem1min" << 60;
    QTest::newRow("30 min") << 30 << "MenuItem30min" << 1800;
    QTest::newRow("60 min, from a period in no row") << 45 << "MenuItem60min" << 3600;
}

void TestMenu::timerItems() {
    QFETCH(int, preset);
    QFETCH(QString, item);
    QFETCH(int, period);
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=" + QString::number(preset)}));
    fixture.Start();
    fixture.ResumeTimerCount(5);
    fixture.AdvanceTimer().stop();
    Item(fixture, item)->trigger();
    QCOMPARE(fixture.TimerPeriod(), period);
    QCOMPARE(fixture.TimerCount(), 0);
    QCOMPARE(MarkedTimerItems(fixture), item);
    QCOMPARE(fixture.Setting("Timer"), QString::number(period));
}

// Commands whose effects wait for the next save.
void TestMenu::commandsThatWriteNothing_data() {
    QTest::addColumn<QString>("item");
    QTest::newRow("Copy") << "MenuItemCopy";
    QTest::newRow("Random") << "MenuItemRandom";
    QTest::newRow("Wallpaper on an unknown desktop") << "MenuItemWallpaper";
    QTest::newRow("List cancelled") << "MenuItemList";
}

void TestMenu::commandsThatWriteNothing() {
    QFETCH(QString, item);
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=0"}));
    fixture.Start();
    qputenv("XDG_CURRENT_DESKTOP", "NoSuchDesktop");
    QVERIFY(QFile::remove(fixture.SettingsFile()));
    Item(fixture, item)->trigger();
    QCoreApplication::processEvents();
    qunsetenv("XDG_CURRENT_DESKTOP");
    QVERIFY(!QFile::exists(fixture.SettingsFile()));
}

void TestMenu::donateOpensTheDonationPage() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=0"}));
    fixture.Start();
    QVERIFY(!RussianSystem());
    UrlCatcher catcher;
    QVERIFY(QFile::remove(fixture.SettingsFile()));
    fixture.MenuItem("MenuItemDonate")->trigger();
    QCOMPARE(catcher.Opened, QStringList(DonatePage));
    QVERIFY(!QFile::exists(fixture.SettingsFile()));
}

void TestMenu::exitClosesAndSaves() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=0", "Random=0", "Position=2"}));
    VerseWindow& form = fixture.Start();
    QSignalSpy closed(&form, &VerseWindow::Closed);
    QVERIFY(QFile::remove(fixture.SettingsFile()));
    fixture.MenuItem("MenuItemExit")->trigger();
    QCOMPARE(closed.size(), 1);
    QVERIFY(!form.isVisible());
    QCOMPARE(fixture.Setting("Position"), QString("3"));
}

// The real menu, left open until two seconds have ticked behind it (shortened seconds, and a
// limit so that a timer that stops cannot leave the menu open): the verse goes on advancing.
void TestMenu::ticksGoOnWhileTheMenuIsOpen() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=1", "Random=0", "Position=0"}));
    VerseWindow& form = fixture.Start();
    fixture.SetWaits(ShortWaits);
    QSignalSpy ticks(&fixture.AdvanceTimer(), &QTimer::timeout);
    fixture.RunMenuWith([&](QMenu* menu, QPoint at) {
        const qsizetype atOpen = ticks.size();
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, menu, [&] {
            if (ticks.size() >= atOpen + 2)
                menu->close();
        });
        watch.start(1);
        QTimer::singleShot(5000, menu, &QMenu::close);
        menu->exec(at);
    });
    const int before = Verses.Position;
    Click(form, Qt::RightButton);
    QVERIFY(ticks.size() >= 2);
    QCOMPARE(Verses.Position, (before + int(ticks.size())) % Verses.Count());
}

void TestMenu::middleClickSwapsAndSwapsBack() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"PrevList=" + Second, "Timer=0", "Random=0", "Position=0"}));
    VerseWindow& form = fixture.Start();

    Click(form, Qt::MiddleButton);
    QCOMPARE(fixture.ListPath(), Second);
    QCOMPARE(fixture.PreviousListPath(), Ordered);
    QCOMPARE(ShownVerse(fixture), QString("Rejoice evermore."));
    QCOMPARE(fixture.ReferenceLabel().Text(), QString("1 Thessalonians 5:16(SX)"));
    QCOMPARE(fixture.Setting("FileList"), Second);

    Click(form, Qt::MiddleButton);
    QCOMPARE(fixture.ListPath(), Ordered);
    QCOMPARE(fixture.PreviousListPath(), Second);
    QCOMPARE(ShownVerse(fixture), OrderedSecondVerse);
    QCOMPARE(fixture.Setting("FileList"), Ordered);
    QCOMPARE(fixture.Setting("PrevList"), Second);
}

void TestMenu::switchListTakesThePreviousListItself() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"PrevList=" + Second, "Timer=0", "Random=0", "Position=0"}));
    fixture.Start();
    fixture.SwitchList(fixture.PreviousListPath());
    QCOMPARE(fixture.ListPath(), Second);
    QCOMPARE(fixture.PreviousListPath(), Ordered);
    QCOMPARE(ShownVerse(fixture), QString("Rejoice evermore."));
}

void TestMenu::ctrlClickCopies_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("quote");
    const QString third = "Jesus wept, and the reader waits a moment here. John 11:35(FX)";
    QTest::newRow("Ctrl: the verse on screen")
        << Qt::KeyboardModifiers(Qt::ControlModifier) << 2 << third;
    QTest::newRow("Shift+Ctrl: the same")
        << (Qt::ShiftModifier | Qt::ControlModifier) << 2 << third;
    QTest::newRow("Alt+Ctrl: back one verse, then its quote")
        << (Qt::AltModifier | Qt::ControlModifier) << 1 << OrderedSecondQuote;
}

void TestMenu::ctrlClickCopies() {
    QFETCH(Qt::KeyboardModifiers, keys);
    QFETCH(int, position);
    QFETCH(QString, quote);
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=0", "Random=0", "Position=1"}));
    VerseWindow& form = fixture.Start();
    QGuiApplication::clipboard()->setText("left over");
    Click(form, Qt::LeftButton, keys);
    QCOMPARE(Verses.Position, position);
    QCOMPARE(QGuiApplication::clipboard()->text(), quote);
}

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
