/*
 * Widget tests for the About window of VerseWindow. Each test builds a VerseWindowFixture, presets
 * its settings with Preset, starts it and shows the window through ShowAbout. It then checks the
 * layout, the fonts, the translated texts, the notes of the verse list, the link and the button.
 * Part finds a named child of the window and stops the whole run if it is absent, so a renamed
 * control fails at once instead of being used as a null pointer. The open-file answer a test sets
 * is cleared in cleanup, and UrlCatcher's Opened list is compared with the addresses the link and
 * the button are expected to open.
 */
#include "UrlCatcher.h"
#include "VerseWindowFixture.h"
#include "core/ProgramFolders.h"
#include "windows/WebAddresses.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <cstdlib>

namespace {

// Lines of a settings file in INI form: the verse list that VerseWindowFixture::Fixture gives for
// the path, Localization set to none, and the timer and both hint keys set to 0. A test that needs
// another list passes its path relative to the fixture folder.
QStringList Preset(const QString& list = "lists/ordered.txt") {
    return {"[Options]",
            "FileList=" + VerseWindowFixture::Fixture(list),
            "Localization=none",
            "Timer=0",
            "[Hints]",
            "Click=0",
            "Menu=0"};
}

// Shows the About window and makes it the active window, as the About command does.
void ShowAbout(const VerseWindowFixture& fixture) {
    fixture.About()->show();
    fixture.About()->activateWindow();
    // A window that does not become active only warns, so the checks that follow still run and
    // report the real failure.
    if (!QTest::qWaitForWindowActive(fixture.About()))
        qWarning("the About window did not become active");
}

template <typename Widget = QWidget>
Widget* Part(const VerseWindowFixture& fixture, const char* name) {
    // findChild searches the whole tree by object name. The type parameter narrows the match, so
    // asking for a QLabel under a button's name finds nothing and stops the run.
    auto* part = fixture.About()->findChild<Widget*>(name);
    if (!part)
        qFatal("the About window has no %s", name);
    return part;
}

QString Notes(const VerseWindowFixture& fixture) {
    // The plain text of the notes area, which the tests compare with the notes of the list the
    // fixture has loaded.
    return Part<QPlainTextEdit>(fixture, "Memo")->toPlainText();
}

// Whether any pixel of the widget leans clearly to blue, as navy text on a grey ground does.
bool DrawnInNavy(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Blue must lead both red and green by more than 60. Pure navy (0, 0, 128) passes with
            // gaps of 128 and 128. A grey such as (192, 192, 192) gives 0 and fails, and so does
            // (128, 0, 160), whose blue leads red by only 32.
            if (c.blue() - c.red() > 60 && c.blue() - c.green() > 60)
                return true;
        }
    return false;
}

} // namespace

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    // Resets the open-file answer after every test, so an answer set in one test does not carry
    // into the next.
    void cleanup() { SetOpenFileAnswer(nullptr); }
    void windowSize();
    void componentsAtTheirPlaces_data();
    void componentsAtTheirPlaces();
    void captionFollowsLanguageChoice();
    void textsInTheInterfaceLanguage_data();
    void textsInTheInterfaceLanguage();
    void notesOfTheListInUse_data();
    void notesOfTheListInUse();
    void notesFollowEveryActivation();
    void longNotesScrollInsideTheArea();
    void linkTurnsNavyUnderThePointer();
    void linkOpensTheSiteAndStaysOpen_data();
    void linkOpensTheSiteAndStaysOpen();
    void buttonClosesAndOpensThePage();
    void aboutCommandIsModalAndReturnsToTheVerse();
};

void TestAbout::windowSize() {
    VerseWindowFixture fixture;
    fixture.Preset(Preset());
    fixture.Start();
    ShowAbout(fixture);
    // The window has a fixed design size of 294 by 288 and keeps a normal window frame.
    QCOMPARE(fixture.About()->size(), QSize(294, 288));
    QVERIFY(!fixture.About()->windowFlags().testFlag(Qt::FramelessWindowHint));
}

void TestAbout::componentsAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("sizedToText");
    QTest::addColumn<QString>("text");
    // Each row gives a child's object name, its design rectangle, whether its size must equal its
    // sizeHint rather than the rectangle, and its expected text. Rows with an empty text expect no
    // text from a label or a button.
    QTest::newRow("LabelApp") << "LabelApp" << QRect(24, 32, 250, 40) << true << "Quillon";
    QTest::newRow("LabelVersion") << "LabelVersion" << QRect(112, 72, 58, 19) << true
                                  << "Version 4.0";
    QTest::newRow("LabelCopyright")
        << "LabelCopyright" << QRect(80, 88, 120, 19) << true << "© 2026 The Quillon team";
    QTest::newRow("LabelAuthor") << "LabelAuthor" << QRect(96, 104, 96, 19) << true
                                 << "by The Quillon team";
    QTest::newRow("TextWWW") << "TextWWW" << QRect(96, 121, 93, 19) << true
                             << QString(WebSiteCaption);
    QTest::newRow("Line1") << "Line1" << QRect(24, 152, 249, 1) << false << QString();
    QTest::newRow("Memo") << "Memo" << QRect(24, 160, 249, 65) << false << QString();
    QTest::newRow("Line2") << "Line2" << QRect(24, 224, 249, 1) << false << QString();
    QTest::newRow("Button") << "Button" << QRect(88, 243, 121, 30) << false
                            << "Like us on Facebook";
}

// A control sized to its text keeps its place and takes the size of its text.
void TestAbout::componentsAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(bool, sizedToText);
    QFETCH(QString, text);
    VerseWindowFixture fixture;
    fixture.Preset(Preset());
    fixture.Start();
    ShowAbout(fixture);
    // The buffer behind qPrintable lives until the end of the full expression, which is long
    // enough because Part uses the name only during the call.
    QWidget* component = Part(fixture, qPrintable(name));
    // A button whose text needs more than its design width widens about its centre.
    const int wider = qobject_cast<QPushButton*>(component)
                          ? std::max(0, component->sizeHint().width() - rect.width())
                          : 0;
    // Example: a button designed 121 wide with a sizeHint of 142 gives wider 21. The rectangle
    // then moves 10 to the left and grows 11 on the right, to x 78 and width 142, so an odd excess
    // puts the extra pixel on the right. For a non-button, wider is 0 and the rectangle stays as
    // designed.
    rect.adjust(-wider / 2, 0, wider - wider / 2, 0);
    QCOMPARE(component->pos(), rect.topLeft());
    // For a text-sized control only the position comes from the design; the size must match
    // sizeHint, which depends on the font in use.
    QCOMPARE(component->size(), sizedToText ? component->sizeHint() : rect.size());
    if (auto* label = qobject_cast<QLabel*>(component))
        QCOMPARE(label->text(), text);
    if (auto* button = qobject_cast<QPushButton*>(component))
        QCOMPARE(button->text(), text);
    // Every control must lie wholly inside the window's rectangle, whatever widening took place.
    QVERIFY(fixture.About()->rect().contains(component->geometry()));
}

void TestAbout::captionFollowsLanguageChoice() {
    VerseWindowFixture fixture;
    fixture.Preset(Preset());
    fixture.Start();
    ShowAbout(fixture);
    // The caption and the notes have fixed point sizes of 26 and 10, checked here in the English
    // interface.
    QCOMPARE(Part(fixture, "LabelApp")->font().family(), QString("Comic Sans MS"));
    QCOMPARE(Part(fixture, "LabelApp")->font().pointSize(), 26);
    QCOMPARE(Part(fixture, "Memo")->font().pointSize(), 10);
    QCOMPARE(fixture.About()->windowTitle(), QString("About"));
    // The language is changed while the window is hidden. The title keeps the old text until the
    // window is shown again, and the comparison after the menu command checks exactly that.
    fixture.About()->hide();
    // The language command asks for a file; this answer returns russian.lng in whatever folder the
    // request names.
    SetOpenFileAnswer(
        [](const QString& folder, const QString&) { return folder + "/russian.lng"; });
    fixture.MenuItem("MenuItemLang")->trigger();
    // The expected title is read from the same language file with the English word as fallback. It
    // must differ from that word, or the final comparison could pass without any translation.
    const QString russian = LanguageFile(ProgramFolder() + "localization/russian.lng")
                                .ReadString("interface", "About", "About");
    QVERIFY(russian != "About");
    QCOMPARE(fixture.About()->windowTitle(), QString("About"));

    ShowAbout(fixture);

    QCOMPARE(fixture.About()->windowTitle(), russian);
    QCOMPARE(Part<QLabel>(fixture, "LabelVersion")->text(), QString("Версия 4.0"));
    QCOMPARE(Part<QLabel>(fixture, "LabelAuthor")->text(), QString("Команда Quillon"));
}

void TestAbout::textsInTheInterfaceLanguage_data() {
    QTest::addColumn<QString>("language");
    const QDir folder(ProgramFolder() + "localization");
    // One data row per .lng file in the program's localization folder, sorted by name. The QVERIFY
    // fails the data function unless there are at least two such files.
    const QStringList files = folder.entryList({"*.lng"}, QDir::Files, QDir::Name);
    QVERIFY(files.size() > 1);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << FileBaseName(file);
}

// Every text of the window comes from the language file and fits the window; the button keeps
// its place in the middle.
void TestAbout::textsInTheInterfaceLanguage() {
    QFETCH(QString, language);
    VerseWindowFixture fixture;
    QStringList settings = Preset();
    // Only the Localization line differs from the common preset, so each language starts the
    // window the same way the other tests do.
    settings.replaceInStrings("Localization=none", "Localization=" + language);
    fixture.Preset(settings);
    fixture.Start();
    ShowAbout(fixture);
    const LanguageFile lang(ProgramFolder() + "localization/" + language + ".lng");
    const auto translation = [&](const QString& english) {
        // A missing key yields a text that names the key, so a control left untranslated fails
        // with a readable message instead of matching by chance.
        return lang.ReadString("dialogs", english, "no translation of " + english);
    };
    QCOMPARE(fixture.About()->windowTitle(), lang.ReadString("interface", "About", QString()));
    QCOMPARE(Part<QLabel>(fixture, "LabelVersion")->text(), translation("Version %1").arg("4.0"));
    QCOMPARE(Part<QLabel>(fixture, "LabelCopyright")->text(),
             translation("© 2026 The Quillon team"));
    QCOMPARE(Part<QLabel>(fixture, "LabelAuthor")->text(), translation("by The Quillon team"));
    QCOMPARE(Part<QPushButton>(fixture, "Button")->text(), translation("Like us on Facebook"));
    QCOMPARE(Part(fixture, "Memo")->accessibleName(), translation("Notes of the verse list"));
    // Translated texts may be longer, but each of these controls must still fit inside the window.
    for (const char* name : {"LabelVersion", "LabelCopyright", "LabelAuthor", "Button"}) {
        QWidget* part = Part(fixture, name);
        QVERIFY2(fixture.About()->rect().contains(part->geometry()), name);
    }
    auto* button = Part<QPushButton>(fixture, "Button");
    QVERIFY(button->width() >= button->sizeHint().width());
    // The design button's centre is at x 148, that is (88 + 208) / 2. Widening about the centre
    // can shift it by one pixel when the excess is odd, hence the tolerance of 1.
    QVERIFY(std::abs(button->geometry().center().x() - QRect(88, 243, 121, 30).center().x()) <= 1);
}

void TestAbout::notesOfTheListInUse_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("notes");
    // The expected notes keep the leading space and the trailing newline of each note line.
    QTest::newRow("two note lines") << "lists/notes-short.txt"
                                    << " First note line of the notes list.\n Second note line.\n";
    QTest::newRow("list without notes: empty") << "lists/notes-none.txt" << QString();
}

// The notes follow a list chosen while the window was hidden.
void TestAbout::notesOfTheListInUse() {
    QFETCH(QString, list);
    QFETCH(QString, notes);
    VerseWindowFixture fixture;
    fixture.Preset(Preset());
    fixture.Start();
    ShowAbout(fixture);
    // The first showing reflects the list from the preset, so the later comparison proves the
    // notes were refreshed after the list changed.
    QCOMPARE(Notes(fixture), QString(" A small list for the tests.\n"));
    fixture.About()->hide();
    // The list command asks for a file; this answer ignores the folder and returns the row's list
    // from the fixture folder. The lambda captures list by reference, which is valid because the
    // command runs inside this test.
    SetOpenFileAnswer(
        [&](const QString&, const QString&) { return VerseWindowFixture::Fixture(list); });
    fixture.MenuItem("MenuItemList")->trigger();
    ShowAbout(fixture);
    QCOMPARE(Notes(fixture), notes);
}

void TestAbout::notesFollowEveryActivation() {
    VerseWindowFixture fixture;
    fixture.Preset(Preset());
    VerseWindow& form = fixture.Start();
    ShowAbout(fixture);
    // The list is loaded straight into the verse data while About is shown, without the menu. The
    // main window is then activated and About shown again, and its notes must now equal the new
    // list's Info.
    fixture.Verses().LoadFile(VerseWindowFixture::Fixture("lists/notes-short.txt"));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    ShowAbout(fixture);
    QCOMPARE(Notes(fixture), fixture.Verses().Info);
}

void TestAbout::longNotesScrollInsideTheArea() {
    VerseWindowFixture fixture;
    fixture.Preset(Preset("lists/notes-long.txt"));
    fixture.Start();
    ShowAbout(fixture);
    auto* memo = Part<QPlainTextEdit>(fixture, "Memo");
    QCOMPARE(memo->toPlainText(), fixture.Verses().Info);
    // Long notes must not grow the notes area or the window; they scroll inside the fixed 249 by
    // 65 area.
    QCOMPARE(memo->geometry(), QRect(24, 160, 249, 65));
    QCOMPARE(fixture.About()->size(), QSize(294, 288));
    // A vertical maximum above zero means the text is taller than the area. A horizontal maximum
    // of 0 means lines wrap and nothing scrolls sideways.
    QVERIFY(memo->verticalScrollBar()->maximum() > 0);
    QCOMPARE(memo->horizontalScrollBar()->maximum(), 0);
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
    // Block 11 is the twelfth paragraph, the last note line. After scrolling to the bottom, the
    // cursor rectangle at its end must lie inside the viewport.
    QTextCursor lastNote(memo->document()->findBlockByNumber(11));
    QVERIFY(lastNote.block().text().startsWith(" Note line 12 "));
    lastNote.movePosition(QTextCursor::EndOfBlock);
    QVERIFY(memo->viewport()->rect().contains(memo->cursorRect(lastNote)));
}

void TestAbout::linkTurnsNavyUnderThePointer() {
    VerseWindowFixture fixture;
    fixture.Preset(Preset());
    fixture.Start();
    ShowAbout(fixture);
    QWidget* link = Part(fixture, "TextWWW");
    // The link starts in its ordinary colour but already shows a pointing hand. Hovering must turn
    // it navy, and QTRY_VERIFY polls because the repaint follows the hover event.
    QVERIFY(!DrawnInNavy(link));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(link, link->rect().center());
    QTRY_VERIFY(DrawnInNavy(link));
    // The point (10, 280) is inside the window but left of the button and below the link, so the
    // pointer leaves the link without leaving the window.
    QTest::mouseMove(fixture.About(), QPoint(10, 280));
    QTRY_VERIFY(!DrawnInNavy(link));
}

void TestAbout::linkOpensTheSiteAndStaysOpen_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QStringList>("opened");
    // Qt::Key_unknown marks the mouse rows, and Qt::NoButton marks the keyboard rows.
    const Qt::Key noKey = Qt::Key_unknown;
    QTest::newRow("left click opens the site") << Qt::LeftButton << noKey << QStringList(WebSite);
    QTest::newRow("right click opens nothing") << Qt::RightButton << noKey << QStringList();
    QTest::newRow("Return opens the site")
        << Qt::NoButton << Qt::Key_Return << QStringList(WebSite);
    QTest::newRow("Space opens the site") << Qt::NoButton << Qt::Key_Space << QStringList(WebSite);
    QTest::newRow("a letter opens nothing") << Qt::NoButton << Qt::Key_A << QStringList();
}

// From the keyboard: Shift+Tab from the notes, which have the keyboard first, reaches the link,
// marked as under the pointer; Return there does not press the window's button.
void TestAbout::linkOpensTheSiteAndStaysOpen() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::Key, key);
    QFETCH(QStringList, opened);
    VerseWindowFixture fixture;
    fixture.Preset(Preset());
    fixture.Start();
    UrlCatcher pages;
    ShowAbout(fixture);
    QWidget* link = Part(fixture, "TextWWW");
    if (button != Qt::NoButton) {
        QTest::mouseClick(link, button);
    } else {
        QVERIFY(!DrawnInNavy(link));
        // The key goes to the current focus widget, the notes, so Shift+Tab travels through the
        // window's own focus chain.
        QTest::keyClick(fixture.About()->focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_VERIFY(link->hasFocus());
        QTRY_VERIFY(DrawnInNavy(link));
        QTest::keyClick(link, key);
    }
    // Only the left click, Return and Space open the site, each exactly once. Any other input
    // leaves the list empty, and in every row the window stays shown.
    QCOMPARE(pages.Opened, opened);
    QVERIFY(fixture.About()->isVisible());
}

void TestAbout::buttonClosesAndOpensThePage() {
    VerseWindowFixture fixture;
    fixture.Preset(Preset());
    fixture.Start();
    UrlCatcher pages;
    ShowAbout(fixture);
    QTest::mouseClick(Part(fixture, "Button"), Qt::LeftButton);
    // One click both hides the window and opens CommunityPage.
    QVERIFY(!fixture.About()->isVisible());
    QCOMPARE(pages.Opened, QStringList(CommunityPage));
}

void TestAbout::aboutCommandIsModalAndReturnsToTheVerse() {
    VerseWindowFixture fixture;
    fixture.Preset(Preset());
    VerseWindow& form = fixture.Start();
    bool wasModal = false;
    // The menu command shows the window modally and returns only once it closes. This zero-delay
    // timer runs inside that modal loop: it records whether About is the active modal widget and
    // visible, then closes it so that trigger returns.
    QTimer::singleShot(0, [&] {
        wasModal =
            QApplication::activeModalWidget() == fixture.About() && fixture.About()->isVisible();
        fixture.About()->close();
    });
    fixture.MenuItem("MenuItemAbout")->trigger();
    QVERIFY(wasModal);
    QVERIFY(!fixture.About()->isVisible());
    // The verse window must become active again; QTRY_COMPARE waits because activation arrives
    // through events.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&form));
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
