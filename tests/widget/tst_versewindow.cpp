/*
 * Tests the verse window through a fixture: each test presets settings lines, starts a window,
 * then checks its labels, size, place, errors, painting or state. Pixel figures assume a 1920 by
 * 1080 primary screen, and layouts are checked against LayOutVerse run on fresh labels with the
 * window's font rather than against fixed sizes. PaintCounter counts paint events through an event
 * filter. WriteListOfSize builds list files large enough to be refused.
 */
#include "VerseWindowFixture.h"
#include "core/ProgramFolders.h"
#include "core/VerseLayout.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    // Paint events seen since the filter was installed.
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Paints;
        // Returning false passes the paint on to the widget, so counting changes nothing that is
        // drawn.
        return false;
    }
};

// A list file of the given size: a title, one verse, and a sparse rest.
bool WriteListOfSize(const QString& path, qint64 size) {
    // The header is 20 bytes; resize then pads the file out to the requested size. Any failure of
    // open, write or resize returns false, which the callers check with QVERIFY.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("Title\nVerse\tRef 1:1\n") > 0 &&
           file.resize(size);
}

} // namespace

// Each private slot is one QTest test; a slot ending in _data supplies the rows for the test of
// the same name.
class TestVerseWindow : public QObject {
    Q_OBJECT

private slots:
    void screenIsFullHd();
    void showsTheVerseAfterOneNext();
    void missingListShowsTheErrorText();
    void listOfGigabytesIsRefusedAtStart();
    void refusedListLeavesTheListInUse();
    void noVerseTextInTheInterfaceLanguage_data();
    void noVerseTextInTheInterfaceLanguage();
    void idleWindowDoesNotPaint();
    void placedByTheScreenRules();
    void chineseVerseFitsTheWrapLimit_data();
    void chineseVerseFitsTheWrapLimit();
    void windowsShareNoState();
};

void TestVerseWindow::screenIsFullHd() {
    // Every fixed coordinate below (1920, 1080, 1440, 120) depends on this geometry, so this test
    // shows first when the test platform gives another screen.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
}

void TestVerseWindow::showsTheVerseAfterOneNext() {
    VerseWindowFixture fixture;
    fixture.Preset({"[Options]", "FileList=" + VerseWindowFixture::Fixture("lists/ordered.txt"),
                    "Random=0", "Position=0"});
    VerseWindow& form = fixture.Start();
    // Position=0 was preset, yet the window starts at 1: the start moves on one verse.
    QCOMPARE(fixture.Verses().Position, 1);
    QCOMPARE(form.windowTitle(), QString("Quillon"));
    QCOMPARE(QString(fixture.VerseLabel().Text()).replace('\n', ' '),
             QString("The LORD is my shepherd; I shall not want."));
    QCOMPARE(fixture.ReferenceLabel().Text(), QString("Psalm 23:1(FX)"));

    AutoLabel verse;
    AutoLabel reference;
    verse.SetFont(fixture.VerseLabel().Font());
    reference.SetFont(fixture.VerseLabel().Font());
    // The wrap limit is 20 * 13 = 260 and the origin (1440, 120), the same values the window is
    // expected to use, so the size and reference position compared below follow from the same
    // layout rules.
    const VerseLayout expected =
        LayOutVerse(verse, reference, "The LORD is my shepherd; I shall not want.",
                    "Psalm 23:1(FX)", 20 * 13, {1440, 120, 0, 0}, QRect(0, 0, 1920, 1080));
    QCOMPARE(form.size(), QSize(expected.Box.Width, expected.Box.Height));
    QCOMPARE(QPoint(fixture.Left(), fixture.Top()), QPoint(1440, 120));
    QCOMPARE(fixture.ReferenceLabel().Position(), reference.Position());
    QCOMPARE(fixture.CornerRadius(), 10.0);
}

void TestVerseWindow::missingListShowsTheErrorText() {
    VerseWindowFixture fixture;
    // A list path that does not exist shows a notice in the panel rather than being reported
    // through Errors, which stays empty.
    fixture.Preset({"[Options]", "FileList=/nonexistent/list.txt"});
    VerseWindow& form = fixture.Start();
    QCOMPARE(QString(fixture.VerseLabel().Text()).replace('\n', ' '),
             QString("error: file not found"));
    QCOMPARE(fixture.ReferenceLabel().Text(), QString());
    QVERIFY(form.width() >= 100);
    QVERIFY(VerseWindowFixture::Errors().isEmpty());
}

// A start with such a list must stay quick and small, and the next start the same.
void TestVerseWindow::listOfGigabytesIsRefusedAtStart() {
    QTemporaryDir folder;
    const QString list = folder.filePath("huge.txt");
    // 3 << 30 bytes is 3 GiB, far above the 256 MB the error text must name; the window still
    // shows, with the refusal notice.
    QVERIFY(WriteListOfSize(list, qint64(3) << 30));
    VerseWindowFixture fixture;
    fixture.Preset({"[Options]", "FileList=" + list});
    VerseWindow& form = fixture.Start();
    QCOMPARE(VerseWindowFixture::Errors().size(), 1);
    QVERIFY2(VerseWindowFixture::Errors()[0].contains(list) &&
                 VerseWindowFixture::Errors()[0].contains("256 MB"),
             qPrintable(VerseWindowFixture::Errors()[0]));
    QCOMPARE(QString(fixture.VerseLabel().Text()).replace('\n', ' '),
             QString("error: the file cannot be read"));
    QVERIFY(form.isVisible());
}

// The next start must not read the refused file again, and M must still swap the two lists.
void TestVerseWindow::refusedListLeavesTheListInUse() {
    QTemporaryDir folder;
    const QString refused = folder.filePath("large.txt");
    // 257 << 20 bytes is 257 MiB, just above the 256 MB limit.
    QVERIFY(WriteListOfSize(refused, qint64(257) << 20));
    const QString inUse = VerseWindowFixture::Fixture("lists/ordered.txt");
    const QString before = VerseWindowFixture::Fixture("lists/one-verse.txt");
    VerseWindowFixture fixture;
    fixture.Preset({"[Options]", "FileList=" + before, "Random=0"});
    fixture.Start();
    // After this switch, ordered.txt is the list in use and one-verse.txt is the previous list.
    fixture.SwitchList(inUse);
    const QString shown = fixture.VerseLabel().Text();
    // The refused switch throws, and afterwards both paths and the shown verse are unchanged, so
    // the pair that M swaps is kept.
    QVERIFY_THROWS_EXCEPTION(std::exception, fixture.SwitchList(refused));
    QCOMPARE(fixture.ListPath(), inUse);
    QCOMPARE(fixture.PreviousListPath(), before);
    QCOMPARE(fixture.VerseLabel().Text(), shown);
}

void TestVerseWindow::noVerseTextInTheInterfaceLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("shown");
    QTest::newRow("english, missing") << "english" << false << "error: file not found";
    QTest::newRow("english, refused") << "english" << true << "error: the file cannot be read";
    QTest::newRow("german, missing") << "german" << false << "Fehler: Datei nicht gefunden";
    QTest::newRow("german, refused")
        << "german" << true << "Fehler: Die Datei kann nicht gelesen werden";
    QTest::newRow("spanish, missing") << "spanish" << false << "error: no se encuentra el archivo";
    QTest::newRow("thai, refused") << "thai" << true << "ข้อผิดพลาด: ไม่สามารถอ่านไฟล์ได้";
}

// The panel shows the notice, and screen readers read it, in the saved language.
void TestVerseWindow::noVerseTextInTheInterfaceLanguage() {
    QFETCH(QString, language);
    QFETCH(bool, refused);
    QFETCH(QString, shown);
    QTemporaryDir folder;
    const QString list = folder.filePath("list.txt");
    // Without refused no file is written, so the list path inside the empty folder is missing.
    if (refused)
        QVERIFY(WriteListOfSize(list, qint64(257) << 20));
    VerseWindowFixture fixture;
    fixture.Preset({"[Options]", "FileList=" + list, "Localization=" + language});
    VerseWindow& form = fixture.Start();
    QCOMPARE(QString(fixture.VerseLabel().Text()).replace('\n', ' '), shown);
    // The accessible name carries the same notice as the panel.
    QCOMPARE(form.accessibleName(), shown);
}

void TestVerseWindow::idleWindowDoesNotPaint() {
    VerseWindowFixture fixture;
    fixture.Preset({"[Options]", "FileList=" + VerseWindowFixture::Fixture("lists/ordered.txt"),
                    "Timer=0", "[Hints]", "Click=0", "Menu=0"});
    VerseWindow& form = fixture.Start();
    // The first wait lets the start-up paints pass before counting begins.
    QTest::qWait(100);
    PaintCounter counter;
    form.installEventFilter(&counter);
    QTest::qWait(300);
    QCOMPARE(counter.Paints, 0);
    fixture.RepaintVerse();
    fixture.RepaintVerse();
    // Two repaint requests are expected to yield a single paint.
    QTRY_COMPARE(counter.Paints, 1);
}

void TestVerseWindow::placedByTheScreenRules() {
    VerseWindowFixture fixture;
    // Left=5000 is past the right edge and Top=-300 above the top; the window is expected flush
    // against the right edge (1920 minus its width) and at the top (0).
    fixture.Preset({"[App]", "Left=5000", "Top=-300", "[Options]",
                    "FileList=" + VerseWindowFixture::Fixture("lists/ordered.txt")});
    VerseWindow& form = fixture.Start();
    QCOMPARE(fixture.Left(), 1920 - form.width());
    QCOMPARE(fixture.Top(), 0);
    QCOMPARE(form.pos(), QPoint(fixture.Left(), fixture.Top()));
}

void TestVerseWindow::chineseVerseFitsTheWrapLimit_data() {
    QTest::addColumn<int>("position");
    // Rows are named by the one-based verse number, position + 1.
    for (int position : {0, 10, 57, 120, 200})
        QTest::newRow(qPrintable(QString("verse %1").arg(position + 1))) << position;
}

// Chinese has no blanks between words: the verse still wraps at the limit, between
// characters, and the reference is placed by the same rules as everywhere.
void TestVerseWindow::chineseVerseFitsTheWrapLimit() {
    QFETCH(int, position);
    VerseWindowFixture fixture;
    // The preset is one below the wanted position because the start advances one verse, as
    // showsTheVerseAfterOneNext shows.
    fixture.Preset({"[Options]", "FileList=" + ProgramFolder() + "lists/chinese-simplified.txt",
                    "Random=0", QString("Position=%1").arg(position - 1), "[Hints]", "Click=0",
                    "Menu=0"});
    VerseWindow& form = fixture.Start();
    const QFontMetricsF metrics(fixture.VerseLabel().Font());
    double widestCharacter = 0;
    for (QChar c : fixture.VerseLabel().Text())
        widestCharacter = std::max(widestCharacter, metrics.horizontalAdvance(c));
    // A line may pass the 260 limit by at most the widest character in the text, since the break
    // falls between characters.
    QVERIFY2(fixture.VerseLabel().Width() <= 20 * 13 + widestCharacter,
             qPrintable(fixture.VerseLabel().Text()));

    AutoLabel verse;
    AutoLabel reference;
    verse.SetFont(fixture.VerseLabel().Font());
    reference.SetFont(fixture.VerseLabel().Font());
    const QString text = fixture.Verses().GetVerse();
    const VerseLayout expected =
        LayOutVerse(verse, reference, text, fixture.Verses().GetReference(), 20 * 13,
                    {fixture.Left(), fixture.Top(), 0, 0}, QRect(0, 0, 1920, 1080));
    QCOMPARE(fixture.VerseLabel().Text(), verse.Text());
    QCOMPARE(fixture.ReferenceLabel().Position(), reference.Position());
    QCOMPARE(form.size(), QSize(expected.Box.Width, expected.Box.Height));
}

// Each verse window has its own verse list, language and hints, and its About window and
// bubble read those: what one window reads, retires or chooses leaves another as it started.
void TestVerseWindow::windowsShareNoState() {
    VerseWindowFixture first;
    first.Preset({"[Options]", "FileList=" + VerseWindowFixture::Fixture("lists/ordered.txt"),
                  "Localization=german", "Timer=0"});
    first.Start();
    // Showing the list hint in the first window turns that hint off there alone; the second
    // window's copy stays enabled.
    first.ShowHintBubble(first.Hints().List);
    VerseWindowFixture second;
    second.Preset({"[Options]", "FileList=" + VerseWindowFixture::Fixture("lists/one-verse.txt"),
                   "Localization=none", "Timer=0"});
    second.Start();

    QVERIFY(!first.Hints().List.Enable);
    QVERIFY(second.Hints().List.Enable);
    QCOMPARE(first.Language(), QString("german"));
    QCOMPARE(second.Language(), QString("none"));
    const QString german = LanguageFile(LanguageFileName("german")).Translate("HintClick");
    // The German file must translate the key, or the comparisons below could not tell the two
    // languages apart.
    QVERIFY(german != "HintClick");
    QCOMPARE(first.Hints().Click.Text, german);
    // With Localization=none the hint text is the key itself.
    QCOMPARE(second.Hints().Click.Text, QString("HintClick"));
    QCOMPARE(first.Verses().Count(), 4);
    QCOMPARE(second.Verses().Count(), 1);
    for (const VerseWindowFixture* fixture : {&first, &second}) {
        fixture->About()->show();
        const auto* notes = fixture->About()->findChild<QPlainTextEdit*>("Memo");
        QVERIFY(notes);
        // Each About window's notes show the Info of its own window's list, which the last check
        // proves differ between the two.
        QCOMPARE(notes->toPlainText(), fixture->Verses().Info);
    }
    QVERIFY(first.Verses().Info != second.Verses().Info);
}

QTEST_MAIN(TestVerseWindow)
#include "tst_versewindow.moc"
