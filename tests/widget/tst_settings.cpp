/*
 * Checks how the verse window reads, repairs and writes its settings file. Each case builds a
 * fixture, can preset lines of the file with Preset before Start, then reads the window's values
 * or closes it and reads the written file back. The helpers work on ordered lists of section, key
 * and value: Customized and SwitchesTurned build them, WithValue edits one key, IniLines turns
 * them into file lines, and Saved reads one key of the file on disk. Restart closes and rebuilds
 * the window, so only saved values can reach the new one.
 */
#include "TempFiles.h"
#include "VerseWindowFixture.h"
#include "core/Hints.h"
#include "core/SystemLanguage.h"
#include "platform/IniFile.h"

#include <QWheelEvent>
#include <array>

namespace {

// One key of the file. A list of these keeps file order, and IniLines writes a section header only
// where the section changes, so each section's keys must stand together.
struct SettingCase {
    QString Section;
    QString Key;
    QString Value;
};
using SettingsCase = QList<SettingCase>;

// The six hints of the verse window that the fixture holds now.
std::array<Hint*, 6> HintsOf(const VerseWindowFixture& fixture) {
    // The order Click, Menu, List, Size, Font, Opacity is the one that the enabled array in
    // roundTripKeepsChangedValues indexes, so both must list the hints alike.
    Hints& hints = fixture.Hints();
    return {&hints.Click, &hints.Menu, &hints.List, &hints.Size, &hints.Font, &hints.Opacity};
}

QString OrderedList() {
    return VerseWindowFixture::Fixture("lists/ordered.txt");
}
QString OneVerseList() {
    return VerseWindowFixture::Fixture("lists/one-verse.txt");
}

// A hand-made file in which every value differs from its default.
SettingsCase Customized() {
    // Each section is contiguous, so IniLines writes each header once. Text -16777216 is
    // 0xFF000000 read as a signed 32-bit number, which is opaque black against the default white
    // of -1.
    return {{"App", "Left", "100"},
            {"App", "Top", "200"},
            {"Font", "Name", "DejaVu Sans"},
            {"Font", "Size", "24"},
            {"Font", "Bold", "1"},
            {"Font", "Italic", "0"},
            {"Font", "Underline", "1"},
            {"Colors", "Text", "-16777216"},
            {"Options", "Opacity", "0.125"},
            {"Options", "Localization", "german"},
            {"Options", "FileList", OneVerseList()},
            {"Options", "PrevList", OrderedList()},
            {"Options", "Position", "0"},
            {"Options", "Timer", "60"},
            {"Options", "Width", "9"},
            {"Options", "Random", "0"},
            {"Hints", "Click", "0"},
            {"Hints", "Menu", "0"},
            {"Hints", "List", "0"},
            {"Hints", "Size", "0"},
            {"Hints", "Font", "0"},
            {"Hints", "Opacity", "0"}};
}

// The settings file as the first close writes it, kept apart; the values that depend on the
// machine and the start stand as names in braces.
QString KeptDefaults() {
    // The kept copy lies among the fixtures, not in the settings folder, so no run of the program
    // can rewrite it.
    QFile file(VerseWindowFixture::Fixture("ini/defaults.cfg"));
    // qFatal ends the whole run: without the kept file, neither closeWritesCompleteFile nor
    // switchesKeepTheirOtherValue can check anything.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the kept settings file");
    return QString::fromUtf8(file.readAll());
}

// The keys of the kept file whose default is 0 or 1, each with the other value.
SettingsCase SwitchesTurned() {
    SettingsCase switches;
    QString section;
    // A header such as "[Font]" gives "Font" through mid(1) and chopped(1). "Bold=0" gives key
    // "Bold" with value "1". "Timer=30" is skipped because it ends in "30", not "=0", so only
    // values that are exactly 0 or 1 count as switches.
    for (const QString& line : KeptDefaults().split('\n'))
        if (line.startsWith('['))
            section = line.mid(1).chopped(1);
        else if (line.endsWith("=0") || line.endsWith("=1"))
            switches.push_back({section, line.chopped(2), line.endsWith("=0") ? "1" : "0"});
    return switches;
}

// The settings with one value replaced, or the key left out when the value is null.
SettingsCase WithValue(SettingsCase settings, const QString& section, const QString& key,
                       const QString& value) {
    // Only the first matching entry changes. When no entry matches, the list comes back unchanged,
    // so a key that is not in the list is never added.
    for (qsizetype index = 0; index < settings.size(); ++index)
        if (settings[index].Section == section && settings[index].Key == key) {
            // A null value, such as the one the removed rows pass, drops the key so that the file
            // lacks it. A non-null value replaces the old value.
            if (value.isNull())
                settings.removeAt(index);
            else
                settings[index].Value = value;
            break;
        }
    return settings;
}

// For App/Left=100 and App/Top=200 this gives "[App]", "Left=100", "Top=200". Were a section to
// appear again after another one, its header would be written a second time.
QStringList IniLines(const SettingsCase& settings) {
    QStringList lines;
    QString section;
    for (const SettingCase& setting : settings) {
        if (setting.Section != section)
            lines << '[' + setting.Section + ']';
        section = setting.Section;
        lines << setting.Key + '=' + setting.Value;
    }
    return lines;
}

QString Saved(const VerseWindowFixture& fixture, const QString& section, const QString& key) {
    // A missing key comes back null, so its comparison shows nothing after the "=" and names the
    // key that was lost.
    return IniFile(fixture.SettingsFile()).ReadString(section, key, QString());
}

// Closes the verse window as the user does and starts the program again: a new window, so that
// only what was saved can bring the values back.
VerseWindow& Restart(VerseWindowFixture& fixture) {
    // close goes the same way as the user's close, which saves the file. reset then destroys the
    // window, so no value can survive in memory into the window that Start builds.
    fixture.Main->close();
    fixture.Main.reset();
    return fixture.Start();
}

void ClickPanel(VerseWindow& form) {
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(10, 10));
}

void TurnWheel(VerseWindow& form) {
    // An angle delta of -120 on the vertical axis is one notch of the wheel turned toward the
    // user. sendEvent delivers it at once, so its effects can be checked on the very next line.
    QWheelEvent event(QPointF(10, 10), form.mapToGlobal(QPointF(10, 10)), {}, {0, -120},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&form, &event);
}

bool OnScreen(const VerseWindowFixture& fixture) {
    const VerseWindow& form = *fixture.Main;
    // The whole panel must lie inside the 1920x1080 area that firstRunDefaults also takes as the
    // screen.
    return fixture.Left() >= 0 && fixture.Top() >= 0 && fixture.Left() + form.width() <= 1920 &&
           fixture.Top() + form.height() <= 1080;
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void firstRunDefaults();
    void startRemovesLeftoversOfInterruptedSaves();
    void closeWritesCompleteFile();
    void switchesKeepTheirOtherValue();
    void roundTripKeepsChangedValues();
    void nonAsciiTextsSurviveRestart();
    void singleKeyFallsBackAlone_data();
    void singleKeyFallsBackAlone();
    void valuesTheInterfaceNeverWrites_data();
    void valuesTheInterfaceNeverWrites();
    void failedWriteIsReportedAndRetried_data();
    void failedWriteIsReportedAndRetried();
    void menuChangeWaitsForNextMoment_data();
    void menuChangeWaitsForNextMoment();
};

void TestSettings::firstRunDefaults() {
    // No Preset is done, so the program finds no file and uses its defaults.
    VerseWindowFixture fixture;
    VerseWindow& form = fixture.Start();
    QVERIFY(QFileInfo(fixture.SettingsFolder()).isDir());
    // A first start creates the folder but writes no file; the first write comes with closing.
    QVERIFY(!QFile::exists(fixture.SettingsFile()));
    // The first place is 480 from the right edge. A panel wider than 480 is pulled in so its right
    // side meets the edge: a width of 480 gives 1440, and a width of 500 gives 1420.
    QCOMPARE(fixture.Left(), std::min(1920 - 480, 1920 - form.width()));
    QCOMPARE(fixture.Top(), 120);
    const QFont& font = fixture.VerseLabel().Font();
    QCOMPARE(font.family(), QString("Comic Sans MS"));
    QCOMPARE(font.pointSizeF(), 20.0);
    QVERIFY(!font.bold() && !font.italic() && !font.underline() && !font.strikeOut());
    QCOMPARE(fixture.VerseLabel().Color(), QRgb(0xFFFFFFFF));
    // Compared as float. The file later holds this same value widened to double, as
    // 0.0500000007450581.
    QCOMPARE(fixture.Opacity(), 0.05f);
    QCOMPARE(fixture.TimerPeriod(), 30);
    QCOMPARE(fixture.PanelWidth(), 13);
    QVERIFY(fixture.Verses().Randomly);
    for (const Hint* hint : HintsOf(fixture))
        QVERIFY(hint->Enable);
    QCOMPARE(fixture.ListPath(), DefaultVerseList());
    QCOMPARE(fixture.PreviousListPath(), DefaultVerseList());
    QCOMPARE(fixture.Language(), DefaultLocalization());
}

// A save cut short between writing and renaming leaves its temporary file; the next start
// clears those, and nothing else: the user's own copies beside the file stay, whatever their
// names end in.
void TestSettings::startRemovesLeftoversOfInterruptedSaves() {
    VerseWindowFixture fixture;
    fixture.Preset({"[App]", "Top=200"});
    const QDir folder(fixture.SettingsFolder());
    // The two dot-names follow the pattern of an interrupted save. The other three are user copies
    // that only resemble it.
    for (const char* name : {".quillon.cfg.save-Ab3xYz", ".quillon.cfg.save-q9Z0aa",
                             "quillon.cfg.bak", "quillon.cfg.backup", "quillon.cfg.Ab3xYz"}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    fixture.Start();
    // QDir::Hidden is needed so that a leftover dot-file would still be listed and fail the check.
    // The expected names are sorted because entryList sorts by name.
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden),
             QStringList(
                 {"quillon.cfg", "quillon.cfg.Ab3xYz", "quillon.cfg.backup", "quillon.cfg.bak"}));
    // Top=200 shows that the real file was still read after the cleanup.
    QCOMPARE(fixture.Top(), 200);
}

// The file that closing writes on the first run holds every key with its default. It is compared
// with a copy kept apart, in which the values that depend on the machine and the start stand as
// names in braces: a key or a default never changes unseen.
void TestSettings::closeWritesCompleteFile() {
    VerseWindowFixture fixture;
    VerseWindow& form = fixture.Start();
    form.close();
    QFile file(fixture.SettingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString expected = KeptDefaults()
                                 .replace("{Left}", QString::number(fixture.Left()))
                                 .replace("{Localization}", DefaultLocalization())
                                 .replace("{List}", DefaultVerseList())
                                 .replace("{Position}", QString::number(fixture.Verses().Position));
    // Line by line, so that a failure names the first line that differs.
    const QStringList written = QString::fromUtf8(file.readAll()).split("\r\n");
    const QStringList lines = expected.split('\n');
    // Going to the longer of the two lengths, with "<no line>" standing in for the shorter side,
    // makes a missing or an extra line fail too.
    for (qsizetype index = 0; index < std::max(written.size(), lines.size()); ++index)
        QCOMPARE(written.value(index, "<no line>"), lines.value(index, "<no line>"));
}

// Every key that is off or on by default is read and written back turned the other way.
void TestSettings::switchesKeepTheirOtherValue() {
    const SettingsCase switches = SwitchesTurned();
    // Without this check, an empty list would make the loop below pass while checking nothing.
    QVERIFY(!switches.isEmpty());
    VerseWindowFixture fixture;
    fixture.Preset(IniLines(switches));
    fixture.Start().close();
    for (const SettingCase& setting : switches)
        QCOMPARE(setting.Section + '/' + setting.Key + '=' +
                     Saved(fixture, setting.Section, setting.Key),
                 setting.Section + '/' + setting.Key + '=' + setting.Value);
}

void TestSettings::roundTripKeepsChangedValues() {
    VerseWindowFixture fixture;
    fixture.Preset({"[Hints]", "Click=0", "Menu=0"});
    fixture.Start();
    fixture.SetLeft(300);
    fixture.SetTop(400);
    QFont font("DejaVu Serif");
    font.setPointSizeF(31.5);
    font.setBold(true);
    font.setItalic(true);
    font.setUnderline(true);
    fixture.VerseLabel().SetFont(font);
    fixture.VerseLabel().SetColor(0x80FF0000);
    fixture.SetOpacity(0.125);
    fixture.Language() = "german";
    // Switching twice makes the one-verse list the previous list and the ordered list the current
    // one, so both paths are checked after the restart.
    fixture.SwitchList(OneVerseList());
    fixture.SwitchList(OrderedList());
    fixture.Verses().Position = 2;
    fixture.SetTimerPeriod(60);
    fixture.SetPanelWidth(9);
    fixture.Verses().Randomly = false;
    // The values alternate, so two hints swapped in saving or loading would fail the check.
    const bool enabled[] = {false, true, false, true, false, true};
    for (int index = 0; index < 6; ++index)
        HintsOf(fixture)[index]->Enable = enabled[index];

    Restart(fixture);
    QCOMPARE(QPoint(fixture.Left(), fixture.Top()), QPoint(300, 400));
    const QFont& loaded = fixture.VerseLabel().Font();
    QCOMPARE(loaded.family(), QString("DejaVu Serif"));
    QCOMPARE(loaded.pointSizeF(), 31.5);
    QVERIFY(loaded.bold() && loaded.italic() && loaded.underline());
    QCOMPARE(fixture.VerseLabel().Color(), QRgb(0x80FF0000));
    QCOMPARE(fixture.Opacity(), 0.125f);
    QCOMPARE(fixture.Language(), QString("german"));
    QCOMPARE(fixture.ListPath(), OrderedList());
    QCOMPARE(fixture.PreviousListPath(), OneVerseList());
    QCOMPARE(fixture.Verses().Position, 3); // the start advances once
    QCOMPARE(fixture.TimerPeriod(), 60);
    QCOMPARE(fixture.PanelWidth(), 9);
    QVERIFY(!fixture.Verses().Randomly);
    for (int index = 0; index < 6; ++index)
        QCOMPARE(HintsOf(fixture)[index]->Enable, enabled[index]);
}

void TestSettings::nonAsciiTextsSurviveRestart() {
    TempFiles files;
    QFile source(OrderedList());
    QVERIFY(source.open(QIODevice::ReadOnly));
    // The copied list has letters from several scripts in its file name, so the path must survive
    // writing and reading intact.
    const QString list = files.Write("Псалтирь – ünïcode 詩篇.txt", source.readAll());
    const QString family = "Ñoto Sérif Ελληνικά 宋体";
    VerseWindowFixture fixture;
    fixture.Preset({"[Hints]", "Click=0", "Menu=0"});
    fixture.Start();
    fixture.SwitchList(list);
    QFont font = fixture.VerseLabel().Font();
    font.setFamily(family);
    fixture.VerseLabel().SetFont(font);

    Restart(fixture);
    QCOMPARE(fixture.ListPath(), list);
    QCOMPARE(fixture.VerseLabel().Font().family(), family);
    // Four verses show that the list was actually read again from the non-ASCII path, not just
    // that its name was kept.
    QCOMPARE(fixture.Verses().Count(), 4);
}

void TestSettings::singleKeyFallsBackAlone_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("saved");
    // A null QString, so WithValue leaves the key out of the file.
    const QString removed;
    QTest::newRow("Left removed") << "App"
                                  << "Left" << removed << "1440";
    QTest::newRow("Left in words") << "App"
                                   << "Left"
                                   << "left"
                                   << "1440";
    QTest::newRow("Top removed") << "App"
                                 << "Top" << removed << "120";
    QTest::newRow("Name removed") << "Font"
                                  << "Name" << removed << "Comic Sans MS";
    QTest::newRow("Size removed") << "Font"
                                  << "Size" << removed << "20";
    QTest::newRow("Size no number") << "Font"
                                    << "Size"
                                    << "abc"
                                    << "20";
    QTest::newRow("Size decimal comma") << "Font"
                                        << "Size"
                                        << "24,5"
                                        << "24.5";
    QTest::newRow("Bold as a word") << "Font"
                                    << "Bold"
                                    << "true"
                                    << "0";
    // Any nonzero number reads as true and is written back as 1.
    QTest::newRow("Italic=2 is true") << "Font"
                                      << "Italic"
                                      << "2"
                                      << "1";
    QTest::newRow("Underline removed") << "Font"
                                       << "Underline" << removed << "0";
    QTest::newRow("Text removed") << "Colors"
                                  << "Text" << removed << "-1";
    // 4294967296 is 2^32, which lies outside 32 bits, so the default white, -1, is written.
    QTest::newRow("Text beyond 32 bits") << "Colors"
                                         << "Text"
                                         << "4294967296"
                                         << "-1";
    // 0xFFFF0000 is read as hexadecimal and written as its signed 32-bit decimal value, -65536.
    QTest::newRow("Text hexadecimal") << "Colors"
                                      << "Text"
                                      << "0xFFFF0000"
                                      << "-65536";
    QTest::newRow("Opacity removed") << "Options"
                                     << "Opacity" << removed << "0.0500000007450581";
    QTest::newRow("Opacity empty") << "Options"
                                   << "Opacity"
                                   << ""
                                   << "0.0500000007450581";
    QTest::newRow("Localization removed") << "Options"
                                          << "Localization" << removed << DefaultLocalization();
    QTest::newRow("FileList removed") << "Options"
                                      << "FileList" << removed << DefaultVerseList();
    QTest::newRow("PrevList removed") << "Options"
                                      << "PrevList" << removed << DefaultVerseList();
    QTest::newRow("Timer=0x1E") << "Options"
                                << "Timer"
                                << "0x1E"
                                << "30";
    // A leading $ marks hexadecimal: $A is 10.
    QTest::newRow("Timer=$A") << "Options"
                              << "Timer"
                              << "$A"
                              << "10";
    QTest::newRow("Timer fraction") << "Options"
                                    << "Timer"
                                    << "12.5"
                                    << "30";
    QTest::newRow("Width removed") << "Options"
                                   << "Width" << removed << "13";
    QTest::newRow("Random as a word") << "Options"
                                      << "Random"
                                      << "no"
                                      << "1";
    QTest::newRow("Click hint removed") << "Hints"
                                        << "Click" << removed << "1";
    QTest::newRow("Opacity hint as a word") << "Hints"
                                            << "Opacity"
                                            << "off"
                                            << "1";
}

// Position is left out of the comparison: a changed list or order moves it by design.
void TestSettings::singleKeyFallsBackAlone() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, written);
    QFETCH(QString, saved);
    VerseWindowFixture fixture;
    fixture.Preset(IniLines(WithValue(Customized(), section, key, written)));
    fixture.Start().close();
    // Every other key must keep its customized value, so a bad key falls back to its default alone
    // and does not reset its neighbours.
    for (const SettingCase& setting : WithValue(Customized(), section, key, saved))
        if (setting.Key != "Position")
            QCOMPARE(setting.Section + '/' + setting.Key + '=' +
                         Saved(fixture, setting.Section, setting.Key),
                     setting.Section + '/' + setting.Key + '=' + setting.Value);
}

void TestSettings::valuesTheInterfaceNeverWrites_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("negative position") << QStringList{"[Options]", "Position=-5"};
    QTest::newRow("position past the end") << QStringList{"[Options]", "Position=999"};
    QTest::newRow("size zero") << QStringList{"[Font]", "Size=0"};
    QTest::newRow("negative size") << QStringList{"[Font]", "Size=-3"};
    QTest::newRow("width zero") << QStringList{"[Options]", "Width=0"};
    QTest::newRow("negative width") << QStringList{"[Options]", "Width=-13"};
    QTest::newRow("width 40") << QStringList{"[Options]", "Width=40"};
    QTest::newRow("far above and left") << QStringList{"[App]", "Left=-5000", "Top=-5000"};
    QTest::newRow("far below and right") << QStringList{"[App]", "Left=99999", "Top=99999"};
    QTest::newRow("largest integers") << QStringList{"[App]", "Left=2147483647", "Top=2147483647"};
    QTest::newRow("smallest integers")
        << QStringList{"[App]", "Left=-2147483648", "Top=-2147483648"};
    QTest::newRow("huge size") << QStringList{"[Font]", "Size=100000"};
    QTest::newRow("negative timer") << QStringList{"[Options]", "Timer=-5"};
}

void TestSettings::valuesTheInterfaceNeverWrites() {
    QFETCH(QStringList, lines);
    VerseWindowFixture fixture;
    // Random=0 makes a click step through the list in order, which the modulo check below relies
    // on. The case's lines come after these and carry their own header.
    fixture.Preset(QStringList{"[Options]", "FileList=" + OrderedList(), "Random=0", "[Hints]",
                               "Click=0", "Menu=0"} +
                   lines);
    VerseWindow& form = fixture.Start();
    fixture.Settle();
    QVERIFY(form.isVisible());
    QVERIFY(OnScreen(fixture));
    // For every out-of-range value, the window must come up visible and on screen, with a usable
    // font and a position inside the list. For example, Position=999 in a list of four lands
    // somewhere from 0 to 3.
    QVERIFY(fixture.VerseLabel().Font().pointSizeF() >= 1);
    QVERIFY(fixture.Verses().Position >= 0 && fixture.Verses().Position < fixture.Verses().Count());
    const int position = fixture.Verses().Position;
    ClickPanel(form);
    // A click advances the position with wrap-around: in a list of four, position 3 becomes 0. The
    // new position is at once the saved one.
    QCOMPARE(fixture.Verses().Position, (position + 1) % fixture.Verses().Count());
    QCOMPARE(fixture.Setting("Position"), QString::number(fixture.Verses().Position));
    fixture.Settle();
    QVERIFY(OnScreen(fixture));
    QVERIFY(VerseWindowFixture::Errors().isEmpty());
}

void TestSettings::failedWriteIsReportedAndRetried_data() {
    QTest::addColumn<bool>("folderBelowAFile");
    QTest::newRow("settings folder below a regular file") << true;
    QTest::newRow("settings file is a folder") << false;
}

void TestSettings::failedWriteIsReportedAndRetried() {
    QFETCH(bool, folderBelowAFile);
    TempFiles files;
    VerseWindowFixture fixture;
    // In one case the config home lies under a plain file, so the settings folder cannot be made.
    // In the other, a folder takes the settings file's own name. Either way, every write fails.
    if (folderBelowAFile)
        qputenv("XDG_CONFIG_HOME", (files.Write("plain-file", "x") + "/config").toUtf8());
    else
        QVERIFY(QDir().mkpath(fixture.SettingsFile()));
    VerseWindow& form = fixture.Start();
    const QString fileName = QDir::toNativeSeparators(fixture.SettingsFileName());
    QVERIFY(form.isVisible());
    // Start does not write the file, so nothing fails yet.
    QVERIFY(VerseWindowFixture::Errors().isEmpty());
    ClickPanel(form);
    QCOMPARE(VerseWindowFixture::Errors().size(), 1);
    QVERIFY2(VerseWindowFixture::Errors().first().contains(fileName),
             qPrintable(VerseWindowFixture::Errors().first()));
    QVERIFY(!fixture.Hints().Click.Enable); // the click acted before the save failed
    // The failed save leaves no press held on the panel, so the wheel step and the second click
    // that follow act as new input.
    QVERIFY(!fixture.PressedOnPanel());
    TurnWheel(form);
    ClickPanel(form);
    // Each of the two later moments tries the save again and reports it again: 1 + 2 = 3 errors.
    QCOMPARE(VerseWindowFixture::Errors().size(), 3);
    QVERIFY(form.isVisible());
}

void TestSettings::menuChangeWaitsForNextMoment_data() {
    QTest::addColumn<int>("moment");
    QTest::newRow("a click") << 0;
    QTest::newRow("a wheel step") << 1;
    QTest::newRow("closing the window") << 2;
}

void TestSettings::menuChangeWaitsForNextMoment() {
    QFETCH(int, moment);
    VerseWindowFixture fixture;
    fixture.Preset({"[Options]", "FileList=" + OrderedList(), "Random=0", "Timer=0", "[Hints]",
                    "Click=0", "Menu=0"});
    VerseWindow& form = fixture.Start();
    // MenuChoice runs when the context menu opens and triggers the Random item as a user would.
    fixture.MenuChoice = [&fixture](QMenu*) { fixture.MenuItem("MenuItemRandom")->trigger(); };
    QTest::mouseClick(&form, Qt::RightButton, {}, QPoint(10, 10));
    // QTRY waits because the menu and its action run through the event loop. The change is seen in
    // memory at once, yet the file still holds "0".
    QTRY_VERIFY(fixture.Verses().Randomly);
    QCOMPARE(fixture.Setting("Random"), QString("0"));
    const std::function<void()> moments[] = {
        [&form] { ClickPanel(form); }, [&form] { TurnWheel(form); }, [&form] { form.close(); }};
    moments[moment]();
    QCOMPARE(fixture.Setting("Random"), QString("1"));
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
