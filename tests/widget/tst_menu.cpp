/*
 * Checks the verse window's context menu against the fixture's MenuRows table: items and captions,
 * the items Shift reveals, check marks, placement, and what each command does to the lists, the
 * verse, the clipboard, the timer and the settings file. The helpers derive their expectations
 * from the same rows (Name, Menu, Key, Before, Checked, Flags, Period), so the expectations follow
 * the table. Tests preset the file through Settings, choose menu items through the MenuChoice
 * callback, and read opening points from MenuPoints. Removing the settings file before a command
 * shows whether that command wrote it.
 */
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
// The quote is the verse, a blank and the reference, as the copy commands place it on the
// clipboard.
const QString OrderedSecondQuote = OrderedSecondVerse + " Psalm 23:1(FX)";

// A settings file with the ordered fixture list unless the options name another, the language
// keys as captions and no start-up bubble.
QStringList Settings(const QStringList& options) {
    QStringList lines{"[Options]", "Localization=none"};
    // A FileList given in the options replaces the ordered list instead of adding a second
    // FileList line.
    if (!options.join('\n').contains("FileList="))
        lines << "FileList=" + Ordered;
    // The options follow the [Options] header, so they land in that section, and the [Hints]
    // section comes last.
    return lines + options + QStringList{"[Hints]", "Click=0", "Menu=0"};
}

void Click(VerseWindow& form, Qt::MouseButton button, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseClick(&form, button, keys, QPoint(10, 10));
    // processEvents lets work queued by the click run before the test checks anything.
    QCoreApplication::processEvents();
}

QString ShownVerse(const VerseWindowFixture& fixture) {
    // Line breaks in the label become blanks, so the text compares with a verse written on one
    // line.
    return QString(fixture.VerseLabel().Text()).replace('\n', ' ');
}

QAction* Item(const VerseWindowFixture& fixture, const QString& name) {
    return fixture.Menu()->findChild<QAction*>(name);
}

// Each item as its name, caption and whether it can carry a check mark.
QStringList Describe(const QMenu* menu) {
    QStringList items;
    // The format is objectName, the caption in quotes, and " checkable" when the item can be
    // checked. DescribeRows builds the same form from the table.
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

// The items of a menu as the table lists them, told as Describe tells them: without a language
// file every caption is its key. The menu itself has no name here.
QStringList DescribeRows(const QString& menu) {
    QStringList items;
    for (const auto& row : VerseWindowFixture::MenuRows())
        if (QString::fromLatin1(row.Menu) == menu)
            items << (row.Key ? QString(row.Name) + " \"" + row.Before + row.Key + "\"" +
                                    (row.Checked ? " checkable" : "")
                              : QString("separator"));
    return items;
}

// The items of the menu itself that show as it opens, with or without Shift.
QStringList VisibleRows(bool shift) {
    QStringList names;
    for (const auto& row : VerseWindowFixture::MenuRows())
        if (!row.Menu && (shift || !(row.Flags & row.ShiftOnly)))
            names << (row.Key ? QString(row.Name) : QString("separator"));
    return names;
}

// The items that choose a period of the timer, with their periods.
QList<std::pair<QString, int>> TimerRows() {
    QList<std::pair<QString, int>> items;
    for (const auto& row : VerseWindowFixture::MenuRows())
        if (row.Period != row.NoPeriod)
            items.push_back({row.Name, row.Period});
    return items;
}

QString MarkedTimerItems(const VerseWindowFixture& fixture) {
    QStringList marked;
    for (const auto& [name, period] : TimerRows())
        if (Item(fixture, name)->isChecked())
            marked << name;
    // Comma-joined, so exactly one mark reads as that item's name alone.
    return marked.join(',');
}

} // namespace

class TestMenu : public QObject {
    Q_OBJECT

private slots:
    void itemsInOrderWithKeysAsCaptions();
    void shiftShowsTheShiftOnlyItems_data();
    void shiftShowsTheShiftOnlyItems();
    void checkMarksFollowTheState_data();
    void checkMarksFollowTheState();
    void chosenItemShowsItsNewMark_data();
    void chosenItemShowsItsNewMark();
    void timerCaptionsTellTheirPeriods();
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

// The menu and every submenu hold the items of the table in its order.
void TestMenu::itemsInOrderWithKeysAsCaptions() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=0"}));
    fixture.Start();
    QCOMPARE(Describe(fixture.Menu()), DescribeRows(QString()));
    // Each Submenu row must carry a menu whose items match the rows that name it.
    for (const auto& row : VerseWindowFixture::MenuRows())
        if (row.Flags & row.Submenu) {
            QVERIFY(fixture.MenuItem(row.Name)->menu());
            QCOMPARE(Describe(fixture.MenuItem(row.Name)->menu()), DescribeRows(row.Name));
        }
}

void TestMenu::shiftShowsTheShiftOnlyItems_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<bool>("shown");
    QTest::newRow("Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
    QTest::newRow("Shift and Ctrl") << (Qt::ShiftModifier | Qt::ControlModifier) << true;
    QTest::newRow("no key") << Qt::KeyboardModifiers() << false;
    QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier) << false;
}

void TestMenu::shiftShowsTheShiftOnlyItems() {
    QFETCH(Qt::KeyboardModifiers, keys);
    QFETCH(bool, shown);
    // Guards that the table has ShiftOnly rows; without them every row would pass while showing no
    // difference.
    QVERIFY(VisibleRows(true).size() > VisibleRows(false).size());
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=0"}));
    VerseWindow& form = fixture.Start();
    QStringList visible;
    // The callback records what is visible while the menu is open.
    fixture.MenuChoice = [&](QMenu* menu) { visible = VisibleItems(menu); };
    Click(form, Qt::RightButton, keys);
    QCOMPARE(visible, VisibleRows(shown));
}

void TestMenu::checkMarksFollowTheState_data() {
    QTest::addColumn<QString>("opacity");
    QTest::addColumn<QString>("random");
    QTest::addColumn<bool>("transparentMark");
    QTest::addColumn<bool>("randomMark");
    QTest::newRow("opacity 0, random") << "0"
                                       << "1" << true << true;
    // 0.006 is one notch above 0, so only an opacity of exactly 0 counts as transparent.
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
    // The marks are set opposite to what is expected, so passing shows that the menu sets them as
    // it opens.
    fixture.MenuItem("MenuItemTransparent")->setChecked(!transparentMark);
    fixture.MenuItem("MenuItemRandom")->setChecked(!randomMark);
    Click(form, Qt::RightButton);
    QCOMPARE(fixture.MenuPoints.size(), 1);
    QCOMPARE(fixture.MenuItem("MenuItemTransparent")->isChecked(), transparentMark);
    QCOMPARE(fixture.MenuItem("MenuItemRandom")->isChecked(), randomMark);
}

// Every item with a check mark, chosen from the open menu, changes its state: the next menu shows
// the mark turned over, or set for the period chosen.
void TestMenu::chosenItemShowsItsNewMark_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("period");
    for (const auto& row : VerseWindowFixture::MenuRows())
        if (row.Checked)
            QTest::newRow(row.Name) << QString(row.Name) << (row.Period != row.NoPeriod);
}

void TestMenu::chosenItemShowsItsNewMark() {
    QFETCH(QString, item);
    QFETCH(bool, period);
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=0", "Random=0"}));
    VerseWindow& form = fixture.Start();
    QList<bool> marksSeen;
    // The first menu records the mark and then chooses the item. The second menu only records.
    fixture.MenuChoice = [&](QMenu*) {
        marksSeen << Item(fixture, item)->isChecked();
        Item(fixture, item)->trigger();
    };
    Click(form, Qt::RightButton);
    fixture.MenuChoice = [&](QMenu*) { marksSeen << Item(fixture, item)->isChecked(); };
    Click(form, Qt::RightButton);
    QCOMPARE(marksSeen.size(), 2);
    // A period item stays marked after it is chosen, while any other item turns its mark over.
    QCOMPARE(marksSeen.last(), period || !marksSeen.first());
}

// The English captions of the timer's items say the periods that the items choose.
void TestMenu::timerCaptionsTellTheirPeriods() {
    VerseWindowFixture fixture;
    fixture.Preset({"[Options]", "Localization=english", "FileList=" + Ordered, "Timer=0",
                    "[Hints]", "Click=0", "Menu=0"});
    fixture.Start();
    const QList<std::pair<QString, int>> items = TimerRows();
    QVERIFY(!items.isEmpty());
    for (const auto& [name, period] : items) {
        const QStringList words = Item(fixture, name)->text().simplified().split(' ');
        // Captions read "off", "N sec" or "N min", so "5 min" gives 300. Anything else gives −1,
        // which the message then shows.
        const int seconds = words == QStringList{"off"} ? 0
                            : words.value(1) == "sec"   ? words[0].toInt()
                            : words.value(1) == "min"   ? words[0].toInt() * 60
                                                        : -1;
        QVERIFY2(seconds == period, qPrintable(name + ": " + words.join(' ')));
    }
}

// The pointer is 10 pixels into the window; the window is moved so that the pointer is where the
// row wants it.
void TestMenu::placement_data() {
    QTest::addColumn<int>("pointerY");
    QTest::addColumn<int>("menuY");
    // These rows take the screen's height as 1080. A pointer 301 or more above the bottom opens
    // the menu at the pointer; 300 or less opens it 250 higher, so 780 gives 530.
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
    // The click lands 10 pixels into the window, so Top is the pointer's Y minus 10, and the
    // menu's X is 700 + 10 = 710.
    fixture.SetTop(pointerY - 10);
    QCOMPARE(form.pos(), QPoint(700, pointerY - 10));
    Click(form, Qt::RightButton);
    QCOMPARE(fixture.MenuPoints, QList<QPoint>{QPoint(710, menuY)});
}

void TestMenu::copyPutsTheQuote_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("quote");
    QTest::newRow("verse and reference") << Ordered << OrderedSecondQuote;
    // A list that fails to load still copies: the error text takes the place of the verse,
    // followed by a blank and an empty reference.
    QTest::newRow("missing list: the error text and a blank") << "/nonexistent/list.txt"
                                                              << "error: file not found ";
}

void TestMenu::copyPutsTheQuote() {
    QFETCH(QString, list);
    QFETCH(QString, quote);
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"FileList=" + list, "Random=0", "Position=0", "Timer=0"}));
    fixture.Start();
    // A left-over value proves that the clipboard was overwritten.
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
    // The list chooser opens in the lists folder with the verses filter.
    QCOMPARE(asked, QStringList({ProgramFolder() + "lists", "verses (*.txt)"}));
    QCOMPARE(fixture.ListPath(), Second);
    QCOMPARE(fixture.PreviousListPath(), Ordered);
    QCOMPARE(ShownVerse(fixture), QString("Rejoice evermore."));
    // The first switch shows the bubble and saves List=0 together with the new list.
    QVERIFY(fixture.Bubble()->isVisible());
    QCOMPARE(fixture.Setting("FileList"), Second);
    QCOMPARE(fixture.Setting("List"), QString("0"));

    answer = Ordered;
    fixture.MenuItem("MenuItemList")->trigger();
    QCOMPARE(fixture.ListPath(), Ordered);
    QCOMPARE(fixture.PreviousListPath(), Second);
    QCOMPARE(ShownVerse(fixture), OrderedSecondVerse);
    // The file still holds Second, because this second switch writes nothing.
    QCOMPARE(fixture.Setting("FileList"), Second);

    // An empty answer cancels: both paths stay as they were and no error is reported.
    answer.clear();
    fixture.MenuItem("MenuItemList")->trigger();
    QCOMPARE(fixture.ListPath(), Ordered);
    QCOMPARE(fixture.PreviousListPath(), Second);
    QVERIFY(VerseWindowFixture::Errors().isEmpty());
}

void TestMenu::transparentOnThenOffAgain() {
    VerseWindowFixture fixture;
    // The window starts one notch above 0, so it is not transparent and the first choice turns
    // transparency on.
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
    QCOMPARE(fixture.Hints().Opacity.Enable, false);

    Click(form, Qt::RightButton);
    // Turning transparency off restores 0.05, not the 0.006 the window started at.
    QCOMPARE(fixture.Opacity(), 0.05f);
    QCOMPARE(fixture.Setting("Opacity").toFloat(), 0.05f);
    QCOMPARE(marksSeen, QList<bool>({false, true}));
}

void TestMenu::randomOffShowsTheFirstVerseAtOnce() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=0", "Random=1"}));
    VerseWindow& form = fixture.Start();
    fixture.MenuItem("MenuItemRandom")->trigger();
    QCOMPARE(fixture.Verses().Randomly, false);
    QCOMPARE(fixture.MenuItem("MenuItemRandom")->isChecked(), false);
    // Ordered mode restarts at position 0 and shows that verse at once, while the file keeps
    // Random=1 until the next write.
    QCOMPARE(fixture.Verses().Position, 0);
    QVERIFY(ShownVerse(fixture).startsWith("For God so loved the world"));
    QCOMPARE(fixture.Setting("Random"), QString("1"));

    // The click advances to 1 and writes, which carries Random=0 and the new position.
    Click(form, Qt::LeftButton);
    QCOMPARE(fixture.Verses().Position, 1);
    QCOMPARE(fixture.Setting("Random"), QString("0"));
    QCOMPARE(fixture.Setting("Position"), QString("1"));
}

void TestMenu::randomOnKeepsTheVerse() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=0", "Random=0", "Position=1"}));
    fixture.Start();
    fixture.MenuItem("MenuItemRandom")->trigger();
    QCOMPARE(fixture.Verses().Randomly, true);
    QCOMPARE(fixture.MenuItem("MenuItemRandom")->isChecked(), true);
    // The position moves from 1 to 2, and the label shows that verse once queued events have run.
    QCOMPARE(fixture.Verses().Position, 2);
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
        // Inside the menu the command has not yet acted, so Randomly still reads true.
        fixture.MenuItem("MenuItemRandom")->trigger();
        randomInsideTheMenu = fixture.Verses().Randomly;
    };
    QTest::mouseClick(&form, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(randomInsideTheMenu, true);
    // The release saved Random=1 before the command ran.
    QCOMPARE(fixture.Setting("Random"), QString("1"));
    // The queued command runs now: it turns random off in memory only, and the file keeps 1.
    QCoreApplication::processEvents();
    QCOMPARE(fixture.Verses().Randomly, false);
    QCOMPARE(fixture.Setting("Random"), QString("1"));
}

// Each item chosen from the period of the item before it, from its own period and from a period
// that no item chooses.
void TestMenu::timerItems_data() {
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("period");
    const QList<std::pair<QString, int>> items = TimerRows();
    // One more than the sum of all periods, which equals no single period as long as periods are
    // not negative.
    int inNoItem = 1;
    for (const auto& [name, period] : items)
        inNoItem += period;
    for (qsizetype index = 0; index < items.size(); ++index) {
        const auto& [name, period] = items[index];
        // The item before wraps around: for index 0 it is the last item, since (0 + n − 1) % n = n
        // − 1.
        const int before = items[(index + items.size() - 1) % items.size()].second;
        QTest::addRow("%s from the period before", qPrintable(name)) << before << name << period;
        QTest::addRow("%s already marked", qPrintable(name)) << period << name << period;
        QTest::addRow("%s from a period in no item", qPrintable(name))
            << inNoItem << name << period;
    }
}

void TestMenu::timerItems() {
    QFETCH(int, preset);
    QFETCH(QString, item);
    QFETCH(int, period);
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=" + QString::number(preset)}));
    fixture.Start();
    // Starting the count at 5 shows that choosing resets it to 0. The timer is stopped so that no
    // tick changes the count before it is checked.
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
    // With an unknown desktop name the wallpaper command has no desktop to act on. The variable is
    // removed again after the command.
    qputenv("XDG_CURRENT_DESKTOP", "NoSuchDesktop");
    QVERIFY(QFile::remove(fixture.SettingsFile()));
    Item(fixture, item)->trigger();
    // Work queued by the command runs before the file is checked.
    QCoreApplication::processEvents();
    qunsetenv("XDG_CURRENT_DESKTOP");
    QVERIFY(!QFile::exists(fixture.SettingsFile()));
}

void TestMenu::donateOpensTheDonationPage() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=0"}));
    fixture.Start();
    // The expected page holds only when RussianSystem reports a non-Russian system.
    QVERIFY(!RussianSystem());
    // The catcher's Opened list collects the URLs opened while it exists.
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
    // The exit writes the file again, with the position at 3 rather than the preset 2.
    QCOMPARE(fixture.Setting("Position"), QString("3"));
}

// The real menu, left open until two seconds have ticked behind it (shortened seconds, and a
// limit so that a timer that stops cannot leave the menu open): the verse goes on advancing.
void TestMenu::ticksGoOnWhileTheMenuIsOpen() {
    VerseWindowFixture fixture;
    fixture.Preset(Settings({"Timer=1", "Random=0", "Position=0"}));
    VerseWindow& form = fixture.Start();
    // ShortWaits shortens the timer's seconds, so two ticks arrive quickly.
    fixture.SetWaits(ShortWaits);
    QSignalSpy ticks(&fixture.AdvanceTimer(), &QTimer::timeout);
    // The function given to RunMenuWith runs the real menu at the given point. A 1 ms watch closes
    // it two ticks after opening, and a 5 s shot closes it regardless.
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
    const int before = fixture.Verses().Position;
    Click(form, Qt::RightButton);
    QVERIFY(ticks.size() >= 2);
    // Each tick advances one verse, wrapping at Count. The spy counts every tick since it was
    // created.
    QCOMPARE(fixture.Verses().Position, (before + int(ticks.size())) % fixture.Verses().Count());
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

    // The second middle click swaps back and writes both paths at once.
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
    // Passing the previous path swaps the two lists, just as a middle click does.
    fixture.SwitchList(fixture.PreviousListPath());
    QCOMPARE(fixture.ListPath(), Second);
    QCOMPARE(fixture.PreviousListPath(), Ordered);
    QCOMPARE(ShownVerse(fixture), QString("Rejoice evermore."));
}

void TestMenu::ctrlClickCopies_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("quote");
    // The verse at position 2, which is copied when the click leaves the position unchanged.
    const QString third = "Jesus wept, and the reader waits a moment here. John 11:35(FX)";
    QTest::newRow("Ctrl: the verse on screen")
        << Qt::KeyboardModifiers(Qt::ControlModifier) << 2 << third;
    QTest::newRow("Shift+Ctrl: the same")
        << (Qt::ShiftModifier | Qt::ControlModifier) << 2 << third;
    // With Alt held, the click steps back one verse before copying, so the quote is the one at
    // position 1.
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
    // A left-over value proves that the click overwrote the clipboard.
    QGuiApplication::clipboard()->setText("left over");
    Click(form, Qt::LeftButton, keys);
    QCOMPARE(fixture.Verses().Position, position);
    QCOMPARE(QGuiApplication::clipboard()->text(), quote);
}

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
