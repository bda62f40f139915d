#include "FormFixture.h"
#include "UnitLib.h"

#include <QAction>

namespace {

// A menu item, the key its caption is read by and the text the program puts before it.
struct TCaption {
    const char* Item;
    const char* Key;
    const char* Prefix;
};

const TCaption Captions[] = {
    {"MenuItemAbout", "About", ""},         {"MenuItemCopy", "Copy", ""},
    {"MenuItemList", "List", ""},           {"MenuItemFont", "Font", ""},
    {"MenuItemExit", "Exit", ""},           {"MenuItemTransparent", "Transparent", ""},
    {"MenuItemRandom", "Random", ""},       {"MenuItemTimer", "Timer", ""},
    {"MenuItemWallpaper", "Wallpaper", ""}, {"MenuItemLang", "Localization", ""},
    {"MenuItemDonate", "Donate", ""},       {"MenuItemOff", "off", "  "},
    {"MenuItem10sec", "sec", "10 "},        {"MenuItem30sec", "sec", "30 "},
    {"MenuItem1min", "min", "  1 "},        {"MenuItem30min", "min", "30 "},
    {"MenuItem60min", "min", "60 "},
};

// No file of this name is shipped, so every caption is its key.
const QString NoLanguage = QStringLiteral("none");

QString ShippedFile(const QString& language) {
    return ExeDir() + "localization/" + language + ".lng";
}

// The caption as the shipped file of the language gives it, read apart from the program.
QString ShippedCaption(const QString& language, const TCaption& caption) {
    const TLang lang(ShippedFile(language));
    return caption.Prefix + lang.ReadString("interface", caption.Key, caption.Key);
}

QStringList StartIn(TFormFixture& fixture, const QString& language) {
    fixture.Preset({"[Options]", "FileList=" + TFormFixture::Fixture("lists/ordered.txt"),
                    "Localization=" + language, "Timer=0", "[Hints]", "Click=0", "Menu=0"});
    TFormMain& form = fixture.Start();
    QStringList captions;
    for (const TCaption& caption : Captions)
        captions << form.findChild<QAction*>(caption.Item)->text();
    return captions;
}

QStringList ShippedCaptions(const QString& language) {
    QStringList captions;
    for (const TCaption& caption : Captions)
        captions << ShippedCaption(language, caption);
    return captions;
}

} // namespace

class TestLocalize : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetOpenFileAnswer(nullptr); }
    void captionsWithoutLanguageFile_data();
    void captionsWithoutLanguageFile();
    void captionsFromRussianFile_data();
    void captionsFromRussianFile();
    void languageChoice_data();
    void languageChoice();
};

void TestLocalize::captionsWithoutLanguageFile_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    const char* expected[] = {"About",       "Copy",   "List",   "Font",      "Exit",
                              "Transparent", "Random", "Timer",  "Wallpaper", "Localization",
                              "Donate",      "  off",  "10 sec", "30 sec",    "  1 min",
                              "30 min",      "60 min"};
    for (int i = 0; i < int(std::size(Captions)); ++i)
        QTest::newRow(Captions[i].Item) << i << QString(expected[i]);
}

void TestLocalize::captionsWithoutLanguageFile() {
    QFETCH(int, index);
    QFETCH(QString, caption);
    TFormFixture fixture;
    QCOMPARE(StartIn(fixture, NoLanguage).at(index), caption);
}

void TestLocalize::captionsFromRussianFile_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    for (int i = 0; i < int(std::size(Captions)); ++i)
        QTest::newRow(Captions[i].Item) << i << ShippedCaption("russian", Captions[i]);
}

void TestLocalize::captionsFromRussianFile() {
    QFETCH(int, index);
    QFETCH(QString, caption);
    const TCaption& row = Captions[index];
    QVERIFY2(caption != QString(row.Prefix) + row.Key, "russian.lng does not translate the key");
    TFormFixture fixture;
    QCOMPARE(StartIn(fixture, "russian").at(index), caption);
}

void TestLocalize::languageChoice_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("language");
    QTest::newRow("file in the localization folder") << ShippedFile("russian") << "russian";
    QTest::newRow("same name elsewhere: the shipped file")
        << TFormFixture::Fixture("lang/chosen/russian.lng") << "russian";
    QTest::newRow("two dots: only the last extension dropped")
        << TFormFixture::Fixture("lang/chosen/russian.v2.lng") << "russian.v2";
    QTest::newRow("cancelled: nothing changes") << QString() << NoLanguage;
}

// The choice changes the menu at once but reaches the settings file only with the next write,
// and the hint texts only at the next start.
void TestLocalize::languageChoice() {
    QFETCH(QString, chosen);
    QFETCH(QString, language);
    TFormFixture fixture;
    StartIn(fixture, NoLanguage);
    TFormMain& form = *fixture.Main;
    QStringList asked;
    SetOpenFileAnswer([&](const QString& folder, const QString& filter) {
        asked << folder << filter;
        return chosen;
    });

    form.MenuItemLangClick();

    QCOMPARE(asked, QStringList({ExeDir() + "localization", "language file (*.lng)"}));
    QCOMPARE(CurrentLanguage, language);
    QStringList captions;
    for (const TCaption& caption : Captions)
        captions << form.findChild<QAction*>(caption.Item)->text();
    QCOMPARE(captions, ShippedCaptions(language));
    QCOMPARE(HintClick.Text, QString("HintClick"));
    QCOMPARE(fixture.Setting("Localization"), NoLanguage);
    QTest::mouseClick(&form, Qt::LeftButton, {}, form.rect().center());
    QCOMPARE(fixture.Setting("Localization"), language);
}

QTEST_MAIN(TestLocalize)
#include "tst_localize.moc"
