/*
 * Drives the modal font dialog as a user would, checking what it shows and the font it hands back.
 * Each test queues its actions on a zero-delay timer before the blocking Execute call, so they run
 * inside the dialog's own event loop once it is the active modal widget. The queued action finds
 * controls by object name, reads or changes them, then clicks a named button or none. RunDialog
 * returns whether Execute confirmed and the dialog's Font afterwards, and each test compares these
 * with an expected DialogFont. cleanup clears any answer set with SetFontDialogAnswer, so one
 * test's answer never reaches the next.
 */
#include "core/FontChoice.h"
#include "widgets/FontDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

// What the dialog shows of its start font: the size box, the entries selected in the family,
// size and style lists, and the colour box.
struct ShownCase {
    // An empty FamilyListed or SizeListed means nothing is selected in that list, matching
    // SelectedText's empty result. An empty Color means the colour box's current text is empty,
    // which the rows expect both for sky blue and for an off-palette colour.
    QString FamilyListed, Size, SizeListed, Style, Color;
};

// Registering both types lets them serve as test data columns and as QFETCH targets.
Q_DECLARE_METATYPE(DialogFont)
Q_DECLARE_METATYPE(ShownCase)

char* toString(const DialogFont& font) {
    // QCOMPARE on two DialogFonts prints both through this on failure. The colour is zero-padded
    // to six hex digits, so 0x0000FF prints as 0000ff.
    const QString text = QString("%1 %2pt bold=%3 italic=%4 underline=%5 strikeout=%6 color=%7")
                             .arg(font.Name)
                             .arg(font.Size)
                             .arg(font.Bold)
                             .arg(font.Italic)
                             .arg(font.Underline)
                             .arg(font.StrikeOut)
                             .arg(font.Color, 6, 16, QChar('0'));
    // QTest frees the returned buffer with delete[], which matches qstrdup's allocation.
    return qstrdup(qPrintable(text));
}

namespace {

using DialogAction = std::function<void(QDialog&)>;

// What Execute returned, and the dialog's Font read after Execute had returned.
struct OutcomeCase {
    bool Confirmed;
    DialogFont Font;
};

// Searches all descendants of the dialog by object name. A missing name or a control of another
// type yields null, and qFatal then ends the whole run rather than letting the steps that follow
// dereference it.
template <typename Widget> Widget* Control(QDialog& dialog, const char* name) {
    auto* control = dialog.findChild<Widget*>(name);
    if (!control)
        qFatal("the font dialog has no control %s", name);
    return control;
}

// Once the modal dialog is open: does what the user would do, then presses the button (if any).
void WhenDialogOpens(const DialogAction& action, const char* button) {
    // The zero-delay timer fires only once an event loop runs, here the one Execute starts. The
    // lambda must therefore be queued before Execute, and by then the dialog is the active modal
    // widget.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("no modal dialog is open");
        // A failed QCOMPARE inside the action only returns from the action. The button is still
        // clicked, so the dialog closes and the failure is reported instead of hanging.
        action(*dialog);
        // With a null button nothing is clicked, and the dialog must close some other way: through
        // its window handle or through its parent being deleted.
        if (button)
            QTest::mouseClick(Control<QPushButton>(*dialog, button), Qt::LeftButton);
    });
}

// The families and swatches the verse window offers.
void Offer(FontDialog& dialog) {
    // Uses the same ListFontFamilies order that initTestCase takes FirstFamily and LastFamily
    // from, so the End key in the family list reaches LastFamily.
    dialog.Families = ListFontFamilies();
    dialog.Palette = DialogPalette();
}

// The order matters: the action is queued first, the dialog is built and given its start font,
// then Execute blocks. The parent is only passed by the tool-window tests.
OutcomeCase RunDialog(const DialogFont& start, const DialogAction& action,
                      const char* button = "OkButton", QWidget* parent = nullptr) {
    WhenDialogOpens(action, button);
    FontDialog dialog(parent);
    Offer(dialog);
    dialog.Font = start;
    const bool confirmed = dialog.Execute();
    // Font is read after Execute, so a cancel test sees whether the dialog left it as it started.
    return {confirmed, dialog.Font};
}

// Style flags stay at DialogFont's defaults, which the rows show as Regular with no strike-out or
// underline.
DialogFont StartFont(const QString& name, int size, quint32 color) {
    DialogFont font;
    font.Name = name;
    font.Size = size;
    font.Color = color;
    return font;
}

QString SelectedText(QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // An empty string stands for "no entry selected", which is how rows spell "not listed".
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// RunDialog's dialog has left scope by the time this runs, so any top-level widget still named
// FontDialog is a window that outlived it.
bool AnyFontDialogLeft() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](QWidget* w) { return w->objectName() == "FontDialog"; });
}

// The start font as OK gives it back: a listed family spelt as installed.
DialogFont StartAsShown(const DialogFont& start, const ShownCase& shown) {
    // A row with an empty FamilyListed keeps the name as given, for example "No Such Family Here".
    // Otherwise the name takes the installed spelling, so LastFamily.toLower() comes back as
    // LastFamily.
    DialogFont expected = start;
    if (!shown.FamilyListed.isEmpty())
        expected.Name = shown.FamilyListed;
    return expected;
}

// Select-all then Delete empties the edit before typing, so the typed text replaces the old value
// instead of being appended. Typing an empty string leaves the edit empty, which the "nothing"
// rows rely on.
void ClearAndType(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace

class TestFontDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void untouchedDialogGivesTheStartBack_data();
    void untouchedDialogGivesTheStartBack();
    void tabbingThroughChangesNothing_data();
    void tabbingThroughChangesNothing();
    void choicesAreDescribed();
    void choosingASwatchChangesTheColor_data();
    void choosingASwatchChangesTheColor();
    void typedSizeMovesTheList_data();
    void typedSizeMovesTheList();
    void typedFamilyMustBeInstalled_data();
    void typedFamilyMustBeInstalled();
    void sampleShowsTheVerseLook_data();
    void sampleShowsTheVerseLook();
    void choicesComeBack();
    void cancelKeepsTheFont();
    void answerReplacesTheWindow_data();
    void answerReplacesTheWindow();
    void toolWindowSurvivesTheDialog_data();
    void toolWindowSurvivesTheDialog();
    void parentClosedWhileOpenCancels();

private:
    // The first and last installed families, set once in initTestCase and used as the two ends of
    // the family list.
    QString FirstFamily;
    QString LastFamily;
};

void TestFontDialog::initTestCase() {
    const QStringList families = ListFontFamilies();
    // Two or more families are needed so that a change from FirstFamily to LastFamily can be told
    // apart from no change.
    QVERIFY(families.size() >= 2);
    FirstFamily = families.first();
    LastFamily = families.last();
}

void TestFontDialog::cleanup() {
    // Runs after every test function, so an answer hook never outlives the test that set it.
    SetFontDialogAnswer({});
}

void TestFontDialog::untouchedDialogGivesTheStartBack_data() {
    QTest::addColumn<DialogFont>("start");
    QTest::addColumn<ShownCase>("shown");
    const DialogFont skyBlue = StartFont(FirstFamily, 20, 0xF0CAA6);
    QTest::newRow("sky blue stays") << skyBlue << ShownCase{FirstFamily, "20", "20", "Regular", ""};
    DialogFont offPalette = StartFont(FirstFamily, 12, 0x123456);
    offPalette.Bold = offPalette.Italic = offPalette.Underline = true;
    QTest::newRow("off-palette colour stays, bold italic underlined")
        << offPalette << ShownCase{FirstFamily, "12", "12", "Bold Italic", ""};
    DialogFont red = StartFont(LastFamily, 49, 0x0000FF);
    red.Bold = true;
    // 49 stands in the size box but is not an entry of the size list, so no size is selected.
    // 0x0000FF shows as "Red" in the colour box.
    QTest::newRow("size 49 is off the list")
        << red << ShownCase{LastFamily, "49", "", "Bold", "Red"};
    DialogFont lowerCase = StartFont(LastFamily.toLower(), 8, 0xFFFFFF);
    lowerCase.Italic = lowerCase.StrikeOut = true;
    QTest::newRow("family in other case comes back as installed")
        << lowerCase << ShownCase{LastFamily, "8", "8", "Italic", "White"};
    // The unknown family leaves the family list with no selection, yet OK still returns the name
    // unchanged.
    QTest::newRow("family not installed is kept") << StartFont("No Such Family Here", 72, 0x000000)
                                                  << ShownCase{"", "72", "72", "Regular", "Black"};
}

void TestFontDialog::untouchedDialogGivesTheStartBack() {
    QFETCH(DialogFont, start);
    QFETCH(ShownCase, shown);
    const OutcomeCase outcome = RunDialog(start, [&](QDialog& dialog) {
        // The family edit shows the start name exactly as given, even in another case, while the
        // family list selects the installed spelling.
        QCOMPARE(Control<QLineEdit>(dialog, "FamilyEdit")->text(), start.Name);
        QCOMPARE(SelectedText(Control<QListWidget>(dialog, "FamilyList")), shown.FamilyListed);
        QCOMPARE(Control<QLineEdit>(dialog, "SizeEdit")->text(), shown.Size);
        QCOMPARE(SelectedText(Control<QListWidget>(dialog, "SizeList")), shown.SizeListed);
        QCOMPARE(SelectedText(Control<QListWidget>(dialog, "StyleList")), shown.Style);
        QCOMPARE(Control<QComboBox>(dialog, "ColorBox")->currentText(), shown.Color);
        QCOMPARE(Control<QCheckBox>(dialog, "StrikeOutBox")->isChecked(), start.StrikeOut);
        QCOMPARE(Control<QCheckBox>(dialog, "UnderlineBox")->isChecked(), start.Underline);
    });
    QVERIFY(outcome.Confirmed);
    QCOMPARE(outcome.Font, StartAsShown(start, shown));
}

void TestFontDialog::tabbingThroughChangesNothing_data() {
    // Reuses the untouched rows, so moving focus alone must yield the same font as doing nothing.
    untouchedDialogGivesTheStartBack_data();
}

// The keyboard visits every control twice over and OK is pressed: a list entered without a
// chosen entry must not choose its first one.
void TestFontDialog::tabbingThroughChangesNothing() {
    QFETCH(DialogFont, start);
    QFETCH(ShownCase, shown);
    QStringList visited;
    const OutcomeCase outcome = RunDialog(start, [&](QDialog& dialog) {
        // Tab key clicks need real keyboard focus, and focusWidget must be non-null before the
        // first click.
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Only some children take focus, so twice the number of child widgets is at least two full
        // turns of the focus chain.
        for (int step = 0; step < 2 * dialog.findChildren<QWidget*>().size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
    });
    for (const char* control : {"FamilyList", "StyleList", "SizeList", "ColorBox", "OkButton"})
        QVERIFY2(visited.contains(control), control);
    QVERIFY(outcome.Confirmed);
    QCOMPARE(outcome.Font, StartAsShown(start, shown));
}

// Screen readers read the choice of each list and the colour box as its description.
void TestFontDialog::choicesAreDescribed() {
    // Bold and 0x0000FF make the style and colour descriptions "Bold" and "Red".
    DialogFont start = StartFont(LastFamily, 12, 0x0000FF);
    start.Bold = true;
    QStringList described;
    RunDialog(start, [&](QDialog& dialog) {
        auto* styles = Control<QListWidget>(dialog, "StyleList");
        for (const char* name : {"FamilyList", "StyleList", "SizeList"})
            described << Control<QListWidget>(dialog, name)->accessibleDescription();
        described << Control<QComboBox>(dialog, "ColorBox")->accessibleDescription();
        styles->setFocus();
        // Down moves the style from Bold to the next entry, which the expected list shows as "Bold
        // Italic".
        QTest::keyClick(styles, Qt::Key_Down);
        described << styles->accessibleDescription();
        // 49 is not a listed size, so the size list's description becomes empty.
        ClearAndType(Control<QLineEdit>(dialog, "SizeEdit"), "49");
        described << Control<QListWidget>(dialog, "SizeList")->accessibleDescription();
    });
    QCOMPARE(described, QStringList({LastFamily, "Bold", "12", "Red", "Bold Italic", ""}));
}

void TestFontDialog::choosingASwatchChangesTheColor_data() {
    QTest::addColumn<quint32>("startColor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<quint32>("chosenColor");
    QTest::newRow("sky blue to lime") << 0xF0CAA6u << "Lime" << 0x00FF00u;
    QTest::newRow("off palette to navy") << 0x123456u << "Navy" << 0x800000u;
    QTest::newRow("white to black") << 0xFFFFFFu << "Black" << 0x000000u;
}

void TestFontDialog::choosingASwatchChangesTheColor() {
    QFETCH(quint32, startColor);
    QFETCH(QString, typed);
    QFETCH(quint32, chosenColor);
    const OutcomeCase outcome =
        RunDialog(StartFont(FirstFamily, 20, startColor), [&](QDialog& dialog) {
            auto* colorBox = Control<QComboBox>(dialog, "ColorBox");
            // Typing a swatch name into the combo box selects that swatch by keyboard search. The
            // check below confirms the text matched.
            QTest::keyClicks(colorBox, typed);
            QCOMPARE(colorBox->currentText(), typed);
            const QColor sample =
                Control<QWidget>(dialog, "SampleView")->palette().color(QPalette::WindowText);
            // Only the low 24 bits are compared, dropping the top byte that both QColor::rgb and
            // ColorToAlpha's result carry.
            QCOMPARE(sample.rgb() & 0xFFFFFF, ColorToAlpha(chosenColor) & 0xFFFFFF);
        });
    QVERIFY(outcome.Confirmed);
    QCOMPARE(outcome.Font.Color, chosenColor);
}

void TestFontDialog::typedSizeMovesTheList_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("okEnabled");
    QTest::addColumn<QString>("sizeListed");
    QTest::addColumn<int>("size");
    QTest::newRow("a listed size") << "36" << true << "36" << 36;
    QTest::newRow("a size off the list") << "30" << true << "" << 30;
    QTest::newRow("a huge size") << "1000" << true << "" << 1000;
    // Empty, zero and letters leave OK disabled, so these rows press Cancel and skip the size
    // check.
    QTest::newRow("nothing") << "" << false << "" << 0;
    QTest::newRow("zero") << "0" << false << "" << 0;
    QTest::newRow("letters are refused") << "abc" << false << "" << 0;
}

void TestFontDialog::typedSizeMovesTheList() {
    QFETCH(QString, typed);
    QFETCH(QString, sizeListed);
    QFETCH(bool, okEnabled);
    QFETCH(int, size);
    // A click on a disabled OK would not close the dialog, so rows with OK disabled close it with
    // Cancel instead.
    const char* button = okEnabled ? "OkButton" : "CancelButton";
    const OutcomeCase outcome = RunDialog(
        StartFont(FirstFamily, 20, 0),
        [&](QDialog& dialog) {
            ClearAndType(Control<QLineEdit>(dialog, "SizeEdit"), typed);
            QCOMPARE(SelectedText(Control<QListWidget>(dialog, "SizeList")), sizeListed);
            QCOMPARE(Control<QPushButton>(dialog, "OkButton")->isEnabled(), okEnabled);
        },
        button);
    QCOMPARE(outcome.Confirmed, okEnabled);
    if (okEnabled)
        QCOMPARE(outcome.Font.Size, size);
}

void TestFontDialog::typedFamilyMustBeInstalled_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("okEnabled");
    QTest::addColumn<QString>("familyListed");
    QTest::newRow("installed name") << LastFamily << true << LastFamily;
    QTest::newRow("installed name in other case") << LastFamily.toUpper() << true << LastFamily;
    QTest::newRow("the start of a name")
        << LastFamily.left(LastFamily.size() - 1) << false << LastFamily;
    QTest::newRow("a name not installed") << "No Such Family Here" << false << "";
    QTest::newRow("nothing") << "" << false << "";
}

void TestFontDialog::typedFamilyMustBeInstalled() {
    QFETCH(QString, typed);
    QFETCH(bool, okEnabled);
    QFETCH(QString, familyListed);
    const OutcomeCase outcome = RunDialog(
        StartFont(FirstFamily, 20, 0),
        [&](QDialog& dialog) {
            ClearAndType(Control<QLineEdit>(dialog, "FamilyEdit"), typed);
            QCOMPARE(SelectedText(Control<QListWidget>(dialog, "FamilyList")), familyListed);
            QCOMPARE(Control<QPushButton>(dialog, "OkButton")->isEnabled(), okEnabled);
        },
        okEnabled ? "OkButton" : "CancelButton");
    QCOMPARE(outcome.Confirmed, okEnabled);
    // After Cancel, the name stays the start's FirstFamily.
    QCOMPARE(outcome.Font.Name, okEnabled ? LastFamily : FirstFamily);
}

void TestFontDialog::sampleShowsTheVerseLook_data() {
    QTest::addColumn<quint32>("color");
    QTest::newRow("white, the default") << 0xFFFFFFu;
    QTest::newRow("black") << 0x000000u;
    QTest::newRow("red") << 0x0000FFu;
}

// The sample stands on the verse panel's dark translucent fill over a middle grey, so that the
// default white text shows as it will on the desktop.
void TestFontDialog::sampleShowsTheVerseLook() {
    QFETCH(quint32, color);
    QImage sample;
    RunDialog(
        StartFont(FirstFamily, 20, color),
        [&](QDialog& dialog) { sample = Control<QWidget>(dialog, "SampleView")->grab().toImage(); },
        "CancelButton");
    QVERIFY(!sample.isNull());
    // The corner pixel must show the grey behind the panel. A pixel 10 from the left at mid-height
    // must show the panel's own fill, left of any text.
    const QRgb desktop = 0x808080;
    const QRgb panel = 0x606060;
    QCOMPARE(sample.pixel(1, 1) & 0xFFFFFF, desktop);
    QCOMPARE(sample.pixel(10, sample.height() / 2) & 0xFFFFFF, panel);
    const QRgb text = ColorToAlpha(color) & 0xFFFFFF;
    bool textShown = false;
    // The scan stops at the first pixel exactly in the text colour. Anti-aliased edges do not
    // matter as long as one glyph pixel is pure.
    for (int y = 0; y < sample.height() && !textShown; ++y)
        for (int x = 0; x < sample.width() && !textShown; ++x)
            textShown = (sample.pixel(x, y) & 0xFFFFFF) == text;
    QVERIFY2(textShown, "no pixel in the text colour");
}

void TestFontDialog::choicesComeBack() {
    const OutcomeCase outcome =
        RunDialog(StartFont(FirstFamily, 20, 0xF0CAA6), [](QDialog& dialog) {
            // End moves the family to the last installed one, LastFamily.
            QTest::keyClick(Control<QListWidget>(dialog, "FamilyList"), Qt::Key_End);
            auto* styles = Control<QListWidget>(dialog, "StyleList");
            // Clicks the fourth style entry (index 3), which the expected font shows as bold and
            // italic.
            QTest::mouseClick(styles->viewport(), Qt::LeftButton, {},
                              styles->visualItemRect(styles->item(3)).center());
            // End in the size list picks its last size, 72 as the expected font shows.
            QTest::keyClick(Control<QListWidget>(dialog, "SizeList"), Qt::Key_End);
            QTest::keyClick(Control<QCheckBox>(dialog, "StrikeOutBox"), Qt::Key_Space);
            QTest::keyClick(Control<QCheckBox>(dialog, "UnderlineBox"), Qt::Key_Space);
            const QFont sample = Control<QWidget>(dialog, "SampleView")->font();
            // The sample follows the choices while the dialog is still open, before OK.
            QVERIFY(sample.bold() && sample.italic() && sample.strikeOut() && sample.underline());
        });
    QVERIFY(outcome.Confirmed);
    DialogFont expected = StartFont(LastFamily, 72, 0xF0CAA6);
    expected.Bold = expected.Italic = expected.Underline = expected.StrikeOut = true;
    QCOMPARE(outcome.Font, expected);
}

void TestFontDialog::cancelKeepsTheFont() {
    const DialogFont start = StartFont(FirstFamily, 20, 0xF0CAA6);
    const OutcomeCase outcome = RunDialog(
        start,
        [](QDialog& dialog) {
            QTest::keyClick(Control<QListWidget>(dialog, "FamilyList"), Qt::Key_End);
            QTest::keyClicks(Control<QComboBox>(dialog, "ColorBox"), "Red");
            QTest::keyClick(Control<QCheckBox>(dialog, "StrikeOutBox"), Qt::Key_Space);
        },
        "CancelButton");
    QVERIFY(!outcome.Confirmed);
    // Every change made before Cancel is discarded, so the font equals the start field for field.
    QCOMPARE(outcome.Font, start);
    QVERIFY(!AnyFontDialogLeft());
}

void TestFontDialog::answerReplacesTheWindow_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

void TestFontDialog::answerReplacesTheWindow() {
    QFETCH(bool, confirm);
    const DialogFont start = StartFont("Serif", 49, 0xF0CAA6);
    DialogFont answered = StartFont("Mono", 12, 0x0000FF);
    answered.StrikeOut = true;
    DialogFont seen;
    // The hook receives the dialog's Font by reference, and its return value becomes Execute's
    // result. The test expects the replaced font to be kept only when the hook returns true.
    SetFontDialogAnswer([&](DialogFont& font) {
        seen = font;
        font = answered;
        return confirm;
    });
    // Any event loop run by Execute would fire this and close what it opened.
    bool windowOpened = false;
    QTimer watch;
    watch.setSingleShot(true);
    connect(&watch, &QTimer::timeout, [&] {
        windowOpened = true;
        QApplication::activeModalWidget()->close();
    });
    // Started before Execute, so the watch can only fire if Execute runs an event loop.
    watch.start(0);
    FontDialog dialog;
    dialog.Font = start;
    QCOMPARE(dialog.Execute(), confirm);
    QVERIFY(!windowOpened);
    // The hook saw the start font, not an empty or default one.
    QCOMPARE(seen, start);
    QCOMPARE(dialog.Font, confirm ? answered : start);
}

void TestFontDialog::toolWindowSurvivesTheDialog_data() {
    QTest::addColumn<bool>("toolIsParent");
    QTest::addColumn<bool>("closedByWindow");
    QTest::newRow("tool window as parent, OK") << true << false;
    QTest::newRow("tool window as parent, window closed") << true << true;
    QTest::newRow("no parent beside a tool window, OK") << false << false;
    QTest::newRow("no parent beside a tool window, window closed") << false << true;
}

void TestFontDialog::toolWindowSurvivesTheDialog() {
    QFETCH(bool, toolIsParent);
    QFETCH(bool, closedByWindow);
    // A frameless tool window is shown first, so the dialog opens either as its child or beside
    // it.
    QWidget tool(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    tool.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tool));
    QWidget* parent = toolIsParent ? &tool : nullptr;
    QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
    const auto inspectAndClose = [&](QDialog& dialog) {
        QVERIFY(dialog.isModal());
        QCOMPARE(dialog.parentWidget(), parent);
        QCOMPARE(dialog.windowType(), Qt::Dialog);
        if (closedByWindow)
            dialog.windowHandle()->close();
    };
    OutcomeCase outcome{};
    // Qt decides about quitting only while its main loop runs, so the dialog runs inside it.
    QTimer::singleShot(0, [&] {
        outcome = RunDialog(StartFont(FirstFamily, 20, 0), inspectAndClose,
                            closedByWindow ? nullptr : "OkButton", parent);
        // Handles events posted while the dialog closed before the loop is left.
        QCoreApplication::processEvents();
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    // Closing the window counts as not confirmed, and OK as confirmed.
    QCOMPARE(outcome.Confirmed, !closedByWindow);
    QCOMPARE(lastWindowClosed.count(), 0);
    QVERIFY(tool.isVisible());
    QVERIFY(!AnyFontDialogLeft());
}

void TestFontDialog::parentClosedWhileOpenCancels() {
    // Allocated on the heap because deleteLater destroys it while the dialog is open.
    auto* tool = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    tool->show();
    const OutcomeCase outcome = RunDialog(
        StartFont(FirstFamily, 20, 0), [tool](QDialog&) { tool->deleteLater(); }, nullptr, tool);
    QVERIFY(!outcome.Confirmed);
    QVERIFY(!AnyFontDialogLeft());
}

QTEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
