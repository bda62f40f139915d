/*
 * Checks that the interface follows the chosen language file: the menu captions, the hints, the
 * texts of the font dialog and file choosers, Qt's own file dialog, and error messages. Captions
 * takes the captioned items from the fixture's menu table. The expected captions are read from the
 * shipped .lng files with LanguageFile, independently of the window, and compared with what the
 * running window shows. A language is chosen by triggering MenuItemLang while SetOpenFileAnswer
 * supplies the chooser's answer. Dialogs are read from zero-delay timers that fire inside their
 * modal loops, and cleanup clears any answer still set after each test.
 */
#include "VerseWindowFixture.h"
#include "core/ProgramFolders.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <functional>

namespace {

// A menu item, the key its caption is read by and the text the program puts before it.
struct CaptionCase {
    // The objectName of the item's QAction, which findChild looks it up by.
    const char* Item;
    // The key in the language file's interface section; with no translation the caption is this
    // key itself.
    const char* Key;
    const char* Prefix;
};

// The items of the menu's table that have a caption.
QList<CaptionCase> Captions() {
    // Rows without a Key, which the menu describes as separators, are skipped. Index i in these
    // tests is therefore the i-th captioned row, the same order that StartIn and ShippedCaptions
    // use.
    QList<CaptionCase> captions;
    for (const auto& row : VerseWindowFixture::MenuRows())
        if (row.Key)
            captions.push_back({row.Name, row.Key, row.Before});
    return captions;
}

// No file of this name is shipped, so every caption is its key.
const QString NoLanguage = QStringLiteral("none");

QString ShippedFile(const QString& language) {
    // The path is joined without a separator, so ProgramFolder is expected to end with one.
    return ProgramFolder() + "localization/" + language + ".lng";
}

// The caption as the shipped file of the language gives it, read apart from the program.
QString ShippedCaption(const QString& language, const CaptionCase& caption) {
    const LanguageFile lang(ShippedFile(language));
    // The key doubles as the default, so a file lacking it yields the key, matching the window's
    // own fallback.
    return caption.Prefix + lang.ReadString("interface", caption.Key, caption.Key);
}

QStringList StartIn(VerseWindowFixture& fixture, const QString& language) {
    fixture.Preset({"[Options]", "FileList=" + VerseWindowFixture::Fixture("lists/ordered.txt"),
                    "Localization=" + language, "Timer=0", "[Hints]", "Click=0", "Menu=0"});
    VerseWindow& form = fixture.Start();
    // One caption per captioned item, read from the started window in Captions order.
    QStringList captions;
    for (const CaptionCase& caption : Captions())
        captions << form.findChild<QAction*>(caption.Item)->text();
    return captions;
}

// Chooses a shipped language file with the Localization command, as the user does.
void ChooseLanguage(VerseWindow& form, const QString& language) {
    // The language is captured by copy because the answer outlives this call. Resetting to an
    // empty answer afterwards makes a later chooser cancel instead of choosing the language again.
    SetOpenFileAnswer([=](const QString&, const QString&) { return ShippedFile(language); });
    form.findChild<QAction*>("MenuItemLang")->trigger();
    SetOpenFileAnswer([](const QString&, const QString&) { return QString(); });
}

// Opens the real font dialog, reads one of its texts and cancels it.
using DialogReader = std::function<QString(QDialog&)>;
QString ReadFontDialog(VerseWindow& form, const DialogReader& read) {
    // With no preset answer, the real font dialog opens.
    SetFontDialogAnswer(nullptr);
    QString text = "<no font dialog>";
    // The shot runs inside the modal loop that trigger starts. If no modal QDialog is active, text
    // keeps its marker, so the comparison names what went wrong.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            text = read(*dialog);
            dialog->reject();
        }
    });
    // When a modal dialog ran, trigger returns only after the shot has rejected it, so text is
    // already filled in.
    form.findChild<QAction*>("MenuItemFont")->trigger();
    return text;
}

// The filter a file chooser is opened with; the chooser is cancelled.
QString ChooserFilter(VerseWindow& form, const char* item) {
    QString asked;
    // The answer records the filter and returns empty, which cancels the command. The answer stays
    // set until cleanup clears it.
    SetOpenFileAnswer([&](const QString&, const QString& filter) {
        asked = filter;
        return QString();
    });
    form.findChild<QAction*>(item)->trigger();
    return asked;
}

template <typename Widget> QString TextOf(QDialog& dialog, const char* name) {
    const auto* widget = dialog.findChild<Widget*>(name);
    // A missing widget yields a marker naming it, so the comparison fails with a readable value
    // instead of dereferencing null.
    return widget ? widget->text() : QString("<no %1>").arg(name);
}

QString CaptionFor(QDialog& dialog, const char* buddy) {
    // The caption of a field is the label whose buddy has that object name. If no such label
    // exists, a marker naming the buddy is returned.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy() && label->buddy()->objectName() == buddy)
            return label->text();
    return QString("<no caption for %1>").arg(buddy);
}

// One text of each kind that the language file gives our dialogs, as the user meets it.
const std::map<QString, std::function<QString(VerseWindow&)>> DialogTexts = {
    {"font caption",
     [](VerseWindow& form) {
         return ReadFontDialog(form, [](QDialog& d) { return CaptionFor(d, "FamilyEdit"); });
     }},
    {"style",
     [](VerseWindow& form) {
         return ReadFontDialog(form, [](QDialog& d) {
             // The item at this fixed index must equal the style column of the expected table for
             // every language. The same holds for the colour index below.
             return d.findChild<QListWidget*>("StyleList")->item(2)->text();
         });
     }},
    {"colour",
     [](VerseWindow& form) {
         return ReadFontDialog(
             form, [](QDialog& d) { return d.findChild<QComboBox*>("ColorBox")->itemText(9); });
     }},
    {"OK",
     [](VerseWindow& form) {
         return ReadFontDialog(form, [](QDialog& d) { return TextOf<QPushButton>(d, "OkButton"); });
     }},
    {"Cancel",
     [](VerseWindow& form) {
         return ReadFontDialog(form,
                               [](QDialog& d) { return TextOf<QPushButton>(d, "CancelButton"); });
     }},
    {"list filter", [](VerseWindow& form) { return ChooserFilter(form, "MenuItemList"); }},
    {"language filter", [](VerseWindow& form) { return ChooserFilter(form, "MenuItemLang"); }},
};

// The verse list that opens like a file but cannot be read.
const QString UnreadableList = QStringLiteral("/proc/self/mem");

QStringList ShippedCaptions(const QString& language) {
    // The full list in Captions order, to compare with the window's list in one step.
    QStringList captions;
    for (const CaptionCase& caption : Captions())
        captions << ShippedCaption(language, caption);
    return captions;
}

} // namespace

class TestLocalize : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs cleanup after every test function and data row, so an answer left by one test
    // never reaches the next.
    void cleanup() { SetOpenFileAnswer(nullptr); }
    void captionsWithoutLanguageFile_data();
    void captionsWithoutLanguageFile();
    void captionsFromRussianFile_data();
    void captionsFromRussianFile();
    void everyShippedFileHasEveryCaption_data();
    void everyShippedFileHasEveryCaption();
    void languageChoice_data();
    void languageChoice();
    void dialogTextsFollowTheChosenLanguage_data();
    void dialogTextsFollowTheChosenLanguage();
    void errorMessageFollowsTheChosenLanguage_data();
    void errorMessageFollowsTheChosenLanguage();
    void errorAtStartInTheSavedLanguage();
    void failedSaveReportedInTheChosenLanguage();
    void qtTextsFollowTheChosenLanguage_data();
    void qtTextsFollowTheChosenLanguage();
    void fileDialogShowsItsColumnsWhole_data();
    void fileDialogShowsItsColumnsWhole();
};

void TestLocalize::captionsWithoutLanguageFile_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    const QList<CaptionCase> captions = Captions();
    // Rows are named after the items' object names. The expected caption is the prefix followed by
    // the key, which is the fallback when no file is loaded.
    for (int i = 0; i < int(captions.size()); ++i)
        QTest::newRow(captions[i].Item) << i << QString(captions[i].Prefix) + captions[i].Key;
}

void TestLocalize::captionsWithoutLanguageFile() {
    QFETCH(int, index);
    QFETCH(QString, caption);
    VerseWindowFixture fixture;
    // NoLanguage names no shipped file, so every caption falls back to its key.
    QCOMPARE(StartIn(fixture, NoLanguage).at(index), caption);
}

void TestLocalize::captionsFromRussianFile_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    const QList<CaptionCase> captions = Captions();
    for (int i = 0; i < int(captions.size()); ++i)
        QTest::newRow(captions[i].Item) << i << ShippedCaption("russian", captions[i]);
}

void TestLocalize::captionsFromRussianFile() {
    QFETCH(int, index);
    QFETCH(QString, caption);
    const CaptionCase row = Captions().at(index);
    // Without this check, a Russian file lacking the key would make the shipped caption equal the
    // fallback, and the comparison below would pass without proving any translation.
    QVERIFY2(caption != QString(row.Prefix) + row.Key, "russian.lng does not translate the key");
    VerseWindowFixture fixture;
    QCOMPARE(StartIn(fixture, "russian").at(index), caption);
}

void TestLocalize::everyShippedFileHasEveryCaption_data() {
    QTest::addColumn<QString>("language");
    const QDir folder(ProgramFolder() + "localization");
    const QStringList files = folder.entryList({"*.lng"}, QDir::Files, QDir::Name);
    // Requiring english.lng makes a wrong or empty folder fail here instead of silently producing
    // no rows.
    QVERIFY(files.contains("english.lng"));
    for (const QString& name : files)
        QTest::newRow(qPrintable(name)) << QFileInfo(name).completeBaseName();
}

// A key that a language file lacks leaves its item showing the key itself.
void TestLocalize::everyShippedFileHasEveryCaption() {
    QFETCH(QString, language);
    const LanguageFile lang(ShippedFile(language));
    const QString missing = QStringLiteral("<missing>");
    for (const CaptionCase& caption : Captions()) {
        // The <missing> default tells an absent key apart from a present one. A present key must
        // also have visible text.
        const QString text = lang.ReadString("interface", caption.Key, missing);
        QVERIFY2(text != missing, caption.Key);
        QVERIFY2(!text.trimmed().isEmpty(), caption.Key);
    }
}

void TestLocalize::languageChoice_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("language");
    QTest::newRow("file in the localization folder") << ShippedFile("russian") << "russian";
    // A file with a shipped file's name chosen from elsewhere loads the shipped file, so its
    // expected captions come from the localization folder.
    QTest::newRow("same name elsewhere: the shipped file")
        << VerseWindowFixture::Fixture("lang/chosen/russian.lng") << "russian";
    QTest::newRow("two dots: only the last extension dropped")
        << VerseWindowFixture::Fixture("lang/chosen/russian.v2.lng") << "russian.v2";
    // An empty answer cancels the choice, leaving NoLanguage in place.
    QTest::newRow("cancelled: nothing changes") << QString() << NoLanguage;
}

// The choice changes the menu and the hints at once but reaches the settings file only with the
// next write.
void TestLocalize::languageChoice() {
    QFETCH(QString, chosen);
    QFETCH(QString, language);
    VerseWindowFixture fixture;
    StartIn(fixture, NoLanguage);
    VerseWindow& form = *fixture.Main;
    QStringList asked;
    // Records the folder and filter the chooser opens with, and answers with the row's file.
    SetOpenFileAnswer([&](const QString& folder, const QString& filter) {
        asked << folder << filter;
        return chosen;
    });

    fixture.MenuItem("MenuItemLang")->trigger();

    QCOMPARE(asked, QStringList({ProgramFolder() + "localization", "language file (*.lng)"}));
    QCOMPARE(fixture.Language(), language);
    QStringList captions;
    for (const CaptionCase& caption : Captions())
        captions << form.findChild<QAction*>(caption.Item)->text();
    QCOMPARE(captions, ShippedCaptions(language));
    const LanguageFile lang(ShippedFile(language));
    QCOMPARE(fixture.Hints().Click.Text, lang.ReadString("interface", "HintClick", "HintClick"));
    QCOMPARE(fixture.Hints().Opacity.Text,
             lang.ReadString("interface", "HintOpacity", "HintOpacity"));
    // The bubble's title is the Help text with one leading blank.
    QCOMPARE(fixture.Bubble()->windowTitle(), ' ' + lang.ReadString("interface", "Help", "Help"));
    // Still NoLanguage here, because the choice itself writes nothing.
    QCOMPARE(fixture.Setting("Localization"), NoLanguage);
    // A left click leads to a write, which then carries the new language into the file.
    QTest::mouseClick(&form, Qt::LeftButton, {}, form.rect().center());
    QCOMPARE(fixture.Setting("Localization"), language);
}

void TestLocalize::dialogTextsFollowTheChosenLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("shown");
    const std::map<QString, QStringList> expected = {
        {"english",
         {"&Font:", "Bold", "Red", "OK", "Cancel", "verses (*.txt)", "language file (*.lng)"}},
        {"german",
         {"&Schriftart:", "Fett", "Rot", "OK", "Abbrechen", "Verslisten (*.txt)",
          "Sprachdatei (*.lng)"}},
        {"russian",
         {"&Шрифт:", "Полужирный", "Красный", "ОК", "Отмена", "Списки стихов (*.txt)",
          "Файл языка (*.lng)"}},
        {"ukrainian",
         {"&Шрифт:", "Жирний", "Червоний", "Гаразд", "Скасувати", "Списки віршів (*.txt)",
          "Файл мови (*.lng)"}},
        {"french",
         {"&Police\u00A0:", "Gras", "Rouge", "OK", "Annuler", "Listes de versets (*.txt)",
          "Fichier de langue (*.lng)"}},
        {"chinese-simplified",
         {"字体(&F):", "粗体", "红色", "确定", "取消", "经文列表 (*.txt)", "语言文件 (*.lng)"}},
        {"thai",
         {"แบบอักษร(&F):", "ตัวหนา", "สีแดง", "ตกลง", "ยกเลิก", "รายการข้อพระคัมภีร์ (*.txt)",
          "ไฟล์ภาษา (*.lng)"}},
        {"spanish",
         {"&Fuente:", "Negrita", "Rojo", "Aceptar", "Cancelar", "Listas de versículos (*.txt)",
          "Archivo de idioma (*.lng)"}},
    };
    // The names in items are DialogTexts keys, in the order of every language's expected texts, so
    // texts[i] belongs with items[i]. Each language lists 7 texts, one per name.
    const QStringList items = {"font caption", "style",       "colour",         "OK",
                               "Cancel",       "list filter", "language filter"};
    // One row per language and item: 8 languages × 7 items gives 56 rows.
    for (const auto& [language, texts] : expected)
        for (qsizetype i = 0; i < items.size(); ++i)
            QTest::addRow("%s %s", qPrintable(language), qPrintable(items[i]))
                << language << items[i] << texts[i];
}

void TestLocalize::dialogTextsFollowTheChosenLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, item);
    QFETCH(QString, shown);
    VerseWindowFixture fixture;
    StartIn(fixture, NoLanguage);
    ChooseLanguage(*fixture.Main, language);
    // std::map::at throws for an unknown item, so a misspelt row fails instead of comparing
    // against nothing.
    QCOMPARE(DialogTexts.at(item)(*fixture.Main), shown);
}

void TestLocalize::errorMessageFollowsTheChosenLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("beforeReason");
    const QString list = UnreadableList;
    QTest::newRow("english") << "english"
                             << "Cannot read the verse list \"" + list + "\": ";
    QTest::newRow("german") << "german"
                            << "Die Versliste „" + list + "“ kann nicht gelesen werden: ";
    QTest::newRow("russian") << "russian"
                             << "Не удаётся прочитать список стихов «" + list + "»: ";
    QTest::newRow("ukrainian") << "ukrainian"
                               << "Не вдається прочитати список віршів «" + list + "»: ";
    QTest::newRow("french") << "french"
                            << "Impossible de lire la liste de versets «\u00A0" + list +
                                   "\u00A0»\u00A0: ";
    QTest::newRow("chinese-simplified") << "chinese-simplified"
                                        << "无法读取经文列表“" + list + "”：";
    QTest::newRow("thai") << "thai"
                          << "ไม่สามารถอ่านรายการข้อพระคัมภีร์ “" + list + "”: ";
    QTest::newRow("spanish") << "spanish"
                             << "No se puede leer la lista de versículos «" + list + "»: ";
}

// The message is in the chosen language; the file name and the system's reason are not.
void TestLocalize::errorMessageFollowsTheChosenLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, beforeReason);
    // The test needs a path that exists as a file yet cannot be read, so it is skipped where that
    // path is absent.
    if (!QFileInfo(UnreadableList).isFile())
        QSKIP("this system has no /proc/self/mem");
    VerseWindowFixture fixture;
    StartIn(fixture, NoLanguage);
    VerseWindow& form = *fixture.Main;
    ChooseLanguage(form, language);
    // The list chooser answers with the unreadable path, which is expected to produce exactly one
    // error.
    SetOpenFileAnswer([](const QString&, const QString&) { return UnreadableList; });
    form.findChild<QAction*>("MenuItemList")->trigger();
    QCOMPARE(VerseWindowFixture::Errors().size(), 1);
    const QString message = VerseWindowFixture::Errors().first();
    // Only the text before the reason is fixed. The reason comes from the system, so it is only
    // checked to be non-empty.
    QVERIFY2(message.startsWith(beforeReason), qPrintable(message));
    QVERIFY2(message.size() > beforeReason.size(), "no reason given");
}

void TestLocalize::errorAtStartInTheSavedLanguage() {
    if (!QFileInfo(UnreadableList).isFile())
        QSKIP("this system has no /proc/self/mem");
    VerseWindowFixture fixture;
    // The language saved in the file is expected to apply already to the error raised during
    // start-up.
    fixture.Preset({"[Options]", "FileList=" + UnreadableList, "Localization=german", "Timer=0"});
    fixture.Start();
    QCOMPARE(VerseWindowFixture::Errors().size(), 1);
    const QString message = VerseWindowFixture::Errors().first();
    QVERIFY2(message.startsWith("Die Versliste „" + UnreadableList + "“"), qPrintable(message));
}

void TestLocalize::failedSaveReportedInTheChosenLanguage() {
    VerseWindowFixture fixture;
    // A directory created at the settings file's path makes writing that file fail.
    QVERIFY(QDir().mkpath(fixture.SettingsFile()));
    VerseWindow& form = fixture.Start();
    ChooseLanguage(form, "russian");
    // The click leads to a save, whose failure is the only error expected.
    QTest::mouseClick(&form, Qt::LeftButton, {}, form.rect().center());
    QCOMPARE(VerseWindowFixture::Errors().size(), 1);
    const QString message = VerseWindowFixture::Errors().first();
    // The message shows the file name with native separators.
    const QString fileName = QDir::toNativeSeparators(fixture.SettingsFile());
    QVERIFY2(message.startsWith("Не удаётся сохранить файл настроек «" + fileName + "»: "),
             qPrintable(message));
}

void TestLocalize::qtTextsFollowTheChosenLanguage_data() {
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("fileNameCaption");
    QTest::newRow("english") << QStringList{"english"} << "File &name:";
    QTest::newRow("german") << QStringList{"german"} << "Datei&name:";
    QTest::newRow("russian") << QStringList{"russian"} << "&Имя файла:";
    QTest::newRow("ukrainian") << QStringList{"ukrainian"} << "&Ім'я файлу:";
    QTest::newRow("french") << QStringList{"french"} << "&Nom de fichier :";
    QTest::newRow("chinese-simplified") << QStringList{"chinese-simplified"} << "文件名称(&N)：";
    QTest::newRow("spanish") << QStringList{"spanish"} << "&Nombre de fichero:";
    QTest::newRow("thai: our own translation") << QStringList{"thai"} << "ชื่อไฟล์(&N):";
    // Rows with two choices check that the later language replaces the earlier one's translation,
    // including leaving the program's own Thai translation for English.
    QTest::newRow("german, then russian") << QStringList{"german", "russian"} << "&Имя файла:";
    QTest::newRow("german, then thai") << QStringList{"german", "thai"} << "ชื่อไฟล์(&N):";
    QTest::newRow("thai, then english") << QStringList{"thai", "english"} << "File &name:";
}

// Qt's own file dialog speaks the chosen language: with Qt's translation where Qt ships one, else
// with ours.
void TestLocalize::qtTextsFollowTheChosenLanguage() {
    QFETCH(QStringList, languages);
    QFETCH(QString, fileNameCaption);
    VerseWindowFixture fixture;
    StartIn(fixture, NoLanguage);
    for (const QString& language : languages)
        ChooseLanguage(*fixture.Main, language);
    QFileDialog dialog;
    // Qt's widget-based dialog is required, because only then does the caption exist as a child
    // label to find.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto* caption = dialog.findChild<QLabel*>("fileNameLabel");
    QVERIFY(caption);
    QCOMPARE(caption->text(), fileNameCaption);
}

void TestLocalize::fileDialogShowsItsColumnsWhole_data() {
    QTest::addColumn<QString>("language");
    for (const char* language : {"english", "french", "russian", "chinese-simplified", "thai"})
        QTest::newRow(language) << language;
}

// The List command's dialog, once it has read the lists folder, shows every column's title and
// entries whole, and stays on the screen.
void TestLocalize::fileDialogShowsItsColumnsWhole() {
    QFETCH(QString, language);
    VerseWindowFixture fixture;
    StartIn(fixture, NoLanguage);
    ChooseLanguage(*fixture.Main, language);
    // With no preset answer, the real file dialog opens for the List command.
    SetOpenFileAnswer(nullptr);
    QStringList cut = {"<no file dialog>"};
    // A 50 ms poll waits for the modal file dialog and for rows under the view's root, because the
    // columns are only judged once the folder has been read.
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        const QAbstractItemView* view = dialog->findChild<QTreeView*>();
        const auto* model = dialog->findChild<QFileSystemModel*>();
        if (!view || !model || model->rowCount(view->rootIndex()) == 0)
            return;
        // cut starts with a marker, so a dialog that never appears fails the test. It is cleared
        // once the checks can run.
        cut.clear();
        const QHeaderView* header = dialog->findChild<QTreeView*>()->header();
        // A column counts as cut when it is narrower than its header's size hint or than the
        // widest entry's hint.
        for (int column = 0; column < header->count(); ++column)
            if (header->sectionSize(column) < header->sectionSizeHint(column) ||
                header->sectionSize(column) < view->sizeHintForColumn(column))
                cut << model->headerData(column, Qt::Horizontal).toString();
        if (view->viewport()->width() < header->length())
            cut << "the view is narrower than its columns";
        if (!dialog->screen()->availableGeometry().contains(dialog->frameGeometry()))
            cut << "the dialog leaves the screen";
        // The dialog closes as soon as one poll finds nothing cut. After 5 seconds it closes with
        // the last findings kept, so a layout that never settles fails instead of hanging.
        if (cut.isEmpty() || waited.elapsed() > 5000)
            dialog->reject();
    });
    poll.start(50);
    // trigger returns only after the poll has rejected the modal dialog.
    fixture.MenuItem("MenuItemList")->trigger();
    QCOMPARE(cut, QStringList());
}

QTEST_MAIN(TestLocalize)
#include "tst_localize.moc"
