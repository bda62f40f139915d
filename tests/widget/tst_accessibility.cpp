/*
 * Accessibility tests for the verse window, the hint bubble, the About window, the font dialog and
 * the context menu. initTestCase installs Record as Qt's accessibility update handler and switches
 * the platform accessibility on, so each event Qt raises lands in the static list behind Notices.
 * init and several tests clear that list just before the step under test, so Noticed sees only
 * what that step raised. Unnamed walks the exposed tree and lists every object a screen reader
 * would stop at without a name to read.
 */
#include "GestureFixture.h"
#include "VerseWindowFixture.h"
#include "core/FontChoice.h"
#include "core/Hints.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <functional>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace GestureFixture;

namespace {

// One recorded event: the object that raised it and its type. The defaulted comparison makes two
// cases equal when both fields match, which is what contains relies on in Noticed.
struct NoticeCase {
    QObject* Object;
    QAccessible::Event Type;
    bool operator==(const NoticeCase&) const = default;
};

QList<NoticeCase>& Notices() {
    // A function-local static, created on first use and shared by the handler and all tests. It
    // holds raw object pointers, so it is cleared before each test instead of being kept across
    // objects that may have been destroyed.
    static QList<NoticeCase> notices;
    return notices;
}

void Record(QAccessibleEvent* event) {
    // Only the object and the type are kept; the event itself belongs to Qt and is not stored.
    Notices() << NoticeCase{event->object(), event->type()};
}

bool Noticed(QObject* object, QAccessible::Event type) {
    return Notices().contains(NoticeCase{object, type});
}

QAccessibleInterface* Exposed(QObject* object) {
    QAccessibleInterface* exposed = QAccessible::queryAccessibleInterface(object);
    // A null interface means the object has no accessible counterpart. qFatal ends the run instead
    // of letting the caller use a null pointer.
    if (!exposed)
        qFatal("nothing is exposed for %s", qPrintable(object->objectName()));
    return exposed;
}

// The objects a screen reader stops at and reads aloud.
bool IsRead(QAccessible::Role role) {
    // Roles outside this list, such as Client or Separator, are left out of the check for names.
    static const QList<QAccessible::Role> read = {
        QAccessible::StaticText, QAccessible::Link,        QAccessible::PushButton,
        QAccessible::CheckBox,   QAccessible::ComboBox,    QAccessible::EditableText,
        QAccessible::List,       QAccessible::ListItem,    QAccessible::MenuItem,
        QAccessible::Dialog,     QAccessible::Notification};
    return read.contains(role);
}

// Every object under the given one that a screen reader would read without a name to read;
// a combo box names its entries itself.
void CollectUnnamed(QAccessibleInterface* object, QStringList& unnamed) {
    // Each hit is reported as its object name, possibly empty, followed by its role number.
    if (IsRead(object->role()) && object->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << QString("%1 (role %2)")
                       .arg(object->object() ? object->object()->objectName() : QString())
                       .arg(int(object->role()));
    // The combo box itself is still checked; only its children are skipped, and EntryNames checks
    // those separately.
    if (object->role() == QAccessible::ComboBox)
        return;
    for (int index = 0; index < object->childCount(); ++index)
        if (QAccessibleInterface* child = object->child(index))
            CollectUnnamed(child, unnamed);
}

QStringList Unnamed(QObject* root) {
    QStringList unnamed;
    CollectUnnamed(Exposed(root), unnamed);
    return unnamed;
}

// The names a screen reader reads for the entries of a combo box's list.
QStringList EntryNames(QComboBox* box) {
    // Child 0 of a combo box's interface is taken as its list of entries. If it is null the loop
    // does not run and the result is empty.
    QAccessibleInterface* list = Exposed(box)->child(0);
    QStringList names;
    for (int index = 0; list && index < list->childCount(); ++index)
        names << list->child(index)->text(QAccessible::Name);
    return names;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void verseWindowReadsAsText();
    void verseChangeIsAnnounced_data();
    void verseChangeIsAnnounced();
    void verseIsSpokenOnlyWithTheKeyboard_data();
    void verseIsSpokenOnlyWithTheKeyboard();
    void hintBubbleIsAnnounced();
    void aboutControlsAreNamed();
    void aboutNotesAreAnnounced();
    void fontDialogControlsAreNamed();
    void menuItemsAreNamed();
    void menuItemsTellTheirKind();
};

void TestAccessibility::initTestCase() {
    QAccessible::installUpdateHandler(Record);
    // The platform accessibility is switched on through Qt's private API, because Qt delivers
    // update events only while accessibility is active.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QVERIFY(QAccessible::isActive());
}

void TestAccessibility::cleanupTestCase() {
    // Accessibility is turned off before the handler is removed, so no event arrives in between.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
}

void TestAccessibility::init() {
    Notices().clear();
}

void TestAccessibility::verseWindowReadsAsText() {
    VerseWindowFixture fixture;
    VerseWindow& form = StartSettled(fixture, OrderedPreset());
    QAccessibleInterface* window = Exposed(&form);
    // The verse window exposes itself as one focusable client object with no children. The verse
    // text is its name and the reference its description.
    QCOMPARE(window->role(), QAccessible::Client);
    QCOMPARE(window->text(QAccessible::Name),
             QString("Jesus wept, and the reader waits a moment here."));
    QCOMPARE(window->text(QAccessible::Description), QString("John 11:35(FX)"));
    QVERIFY(window->state().focusable);
    QCOMPARE(window->childCount(), 0);
}

void TestAccessibility::verseChangeIsAnnounced_data() {
    using Gesture = std::function<void(VerseWindowFixture&)>;
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<QString>("verse");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("announced");
    const QString second = "Jesus wept, and the reader waits a moment here.";
    const QString third = "In the beginning God created the heaven and the earth.";
    // A left click moves the ordered list from the second verse to the third.
    QTest::newRow("a click") << Gesture([](VerseWindowFixture& fixture) {
        QTest::mouseClick(fixture.Main.get(), Qt::LeftButton, {}, QPoint(10, 10));
    }) << third << "Genesis 1:1(FX)"
                             << true;
    // A timer period of 1 and one advanced tick also move to the third verse.
    QTest::newRow("the timer") << Gesture([](VerseWindowFixture& fixture) {
        fixture.SetTimerPeriod(1);
        fixture.AdvanceTimerTick();
    }) << third << "Genesis 1:1(FX)"
                               << true;
    // A middle click switches to the other list, where the same reference reads in another
    // version.
    QTest::newRow("a list switch") << Gesture([](VerseWindowFixture& fixture) {
        QTest::mouseClick(fixture.Main.get(), Qt::MiddleButton, {}, QPoint(10, 10));
    }) << "Jesus wept."
                                   << "John 11:35(OV)" << true;
    // One wheel notch of 120 leaves the verse unchanged, so neither change may be reported.
    QTest::newRow("a wheel step: the same verse, nothing to tell")
        << Gesture([](VerseWindowFixture& fixture) { fixture.PanelWheeled(0, 120); }) << second
        << "John 11:35(FX)" << false;
}

// The layout that a change asks for tells assistive technology of a new verse, and only then.
void TestAccessibility::verseChangeIsAnnounced() {
    using Gesture = std::function<void(VerseWindowFixture&)>;
    QFETCH(Gesture, gesture);
    QFETCH(QString, verse);
    QFETCH(QString, reference);
    QFETCH(bool, announced);
    VerseWindowFixture fixture;
    VerseWindow& form = StartSettled(fixture, OrderedPreset());
    // Events raised while starting are dropped, so only the gesture's events are seen.
    Notices().clear();
    gesture(fixture);
    // Queued events are processed so any deferred layout has run before the exposed texts are
    // read.
    QCoreApplication::processEvents();
    QCOMPARE(Exposed(&form)->text(QAccessible::Name), verse);
    QCOMPARE(Exposed(&form)->text(QAccessible::Description), reference);
    QCOMPARE(Noticed(&form, QAccessible::NameChanged), announced);
    QCOMPARE(Noticed(&form, QAccessible::DescriptionChanged), announced);
}

void TestAccessibility::verseIsSpokenOnlyWithTheKeyboard_data() {
    QTest::addColumn<bool>("keyboard");
    QTest::newRow("the window has the keyboard") << true;
    QTest::newRow("another window has it") << false;
}

// Screen readers speak an object that takes the keyboard, not a change of its name: with the
// keyboard, a new verse is a new object given the keyboard; without it, the same object renamed,
// so that the timer's verses do not interrupt.
void TestAccessibility::verseIsSpokenOnlyWithTheKeyboard() {
    QFETCH(bool, keyboard);
    VerseWindowFixture fixture;
    VerseWindow& form = StartSettled(fixture, OrderedPreset());
    QWidget other;
    // Either the verse window or a fresh blank window takes the keyboard.
    QWidget& active = keyboard ? static_cast<QWidget&>(form) : other;
    active.show();
    active.activateWindow();
    active.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&active));
    // QTRY_COMPARE waits for focus to settle, so the timer tick starts from the intended state.
    QTRY_COMPARE(form.hasFocus(), keyboard);
    // The id is taken before the tick. With the keyboard, the verse window must expose a new
    // interface and raise Focus; without it, the same id stays and no Focus event is raised.
    const QAccessible::Id before = QAccessible::uniqueId(Exposed(&form));
    Notices().clear();
    fixture.SetTimerPeriod(1);
    fixture.AdvanceTimerTick();
    QCoreApplication::processEvents();
    QCOMPARE(Exposed(&form)->text(QAccessible::Name),
             QString("In the beginning God created the heaven and the earth."));
    QCOMPARE(Exposed(&form)->text(QAccessible::Description), QString("Genesis 1:1(FX)"));
    QCOMPARE(QAccessible::uniqueId(Exposed(&form)) != before, keyboard);
    QCOMPARE(Noticed(&form, QAccessible::Focus), keyboard);
}

// A bubble does not take the keyboard, so it is a notification: read as it shows.
void TestAccessibility::hintBubbleIsAnnounced() {
    VerseWindowFixture fixture;
    StartSettled(fixture, OrderedPreset());
    // The list hint is given a text directly, so the name check has a known value.
    fixture.Hints().List.Text = "Pick another list from the menu.";
    Notices().clear();
    fixture.ShowHintBubble(fixture.Hints().List);
    QAccessibleInterface* bubble = Exposed(fixture.Bubble());
    QCOMPARE(bubble->role(), QAccessible::Notification);
    QCOMPARE(bubble->text(QAccessible::Name), fixture.Hints().List.Text);
    QCOMPARE(bubble->childCount(), 0);
    QVERIFY(Noticed(fixture.Bubble(), QAccessible::ObjectShow));
}

void TestAccessibility::aboutControlsAreNamed() {
    VerseWindowFixture fixture;
    StartSettled(fixture, OrderedPreset());
    fixture.About()->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.About()));
    // Unnamed must find nothing anywhere in the About window's tree.
    QCOMPARE(Unnamed(fixture.About()), QStringList());
    auto* link = fixture.About()->findChild<QWidget*>("TextWWW");
    QCOMPARE(Exposed(link)->role(), QAccessible::Link);
    QVERIFY(Exposed(link)->state().focusable);
    QCOMPARE(Exposed(fixture.About()->findChild<QWidget*>("Line1"))->role(),
             QAccessible::Separator);
    // The notes hold the keyboard when the window opens.
    QCOMPARE(fixture.About()->focusWidget(), fixture.About()->findChild<QWidget*>("Memo"));
    // A label of fewer than three words is taken for a caption and passed over.
    auto* version = fixture.About()->findChild<QLabel*>("LabelVersion");
    // The version label's exposed name is the caption's text and its own text, joined by a space.
    QCOMPARE(Exposed(version)->text(QAccessible::Name),
             fixture.About()->findChild<QLabel*>("LabelApp")->text() + ' ' + version->text());
    fixture.About()->hide();
}

// The notes have the keyboard: they are announced once the window is active, and setting them
// again unchanged tells nothing, which screen readers would take for the keyboard's arrival.
void TestAccessibility::aboutNotesAreAnnounced() {
    VerseWindowFixture fixture;
    StartSettled(fixture, OrderedPreset());
    // Showing and hiding once before clearing the list means the checks see a second opening,
    // where the notes are set again to the same text.
    fixture.About()->show();
    fixture.About()->hide();
    Notices().clear();
    fixture.About()->show();
    fixture.About()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fixture.About()));
    auto* notes = fixture.About()->findChild<QWidget*>("Memo");
    QTRY_VERIFY(Noticed(notes, QAccessible::Focus));
    for (QAccessible::Event change :
         {QAccessible::TextUpdated, QAccessible::TextRemoved, QAccessible::TextInserted})
        QVERIFY(!Noticed(notes, change));
    fixture.About()->hide();
}

// Colour swatches are read by their colour names.
void TestAccessibility::fontDialogControlsAreNamed() {
    // Starts non-empty, so the comparison with an empty list fails if the timer never ran inside
    // the dialog.
    QStringList unnamed = {"not checked"};
    QStringList colors;
    QStringList shownColors;
    // Execute blocks in a modal loop. This zero-delay timer runs inside it, inspects the active
    // modal dialog and rejects it, so Execute returns false.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("no modal dialog is open");
        unnamed = Unnamed(dialog);
        auto* box = dialog->findChild<QComboBox*>("ColorBox");
        colors = EntryNames(box);
        for (int index = 0; index < box->count(); ++index)
            shownColors << box->itemText(index);
        dialog->reject();
    });
    FontDialog dialog;
    // The dialog gets the installed families, the dialog palette and a starting font before it
    // opens.
    dialog.Families = ListFontFamilies();
    dialog.Palette = DialogPalette();
    dialog.Font.Name = "DejaVu Sans";
    dialog.Font.Size = 12;
    QVERIFY(!dialog.Execute());
    QCOMPARE(unnamed, QStringList());
    // The colour box must offer sixteen entries, each read by the same name it shows. No name may
    // be empty, and no two may be alike: the set built from the names must be as large as the
    // list.
    QCOMPARE(colors.size(), 16);
    QCOMPARE(colors, shownColors);
    QVERIFY(!colors.contains(QString()));
    QCOMPARE(QSet<QString>(colors.begin(), colors.end()).size(), colors.size());
}

void TestAccessibility::menuItemsAreNamed() {
    VerseWindowFixture fixture;
    StartSettled(fixture, OrderedPreset());
    // Every item that a screen reader reaches in the context menu's tree must have a name.
    QCOMPARE(Unnamed(fixture.Menu()), QStringList());
}

// A check item says that it can be checked, and the item of a submenu that it opens one.
void TestAccessibility::menuItemsTellTheirKind() {
    VerseWindowFixture fixture;
    StartSettled(fixture, OrderedPreset());
    QMenu* menu = fixture.Menu();
    QAccessibleInterface* exposed = Exposed(menu);
    // Each exposed child must be a QAction, and its index must come back through indexOfChild. Its
    // checkable, expandable and collapsed states must match the action, so a submenu item reads as
    // both expandable and collapsed.
    for (int index = 0; index < exposed->childCount(); ++index) {
        QAccessibleInterface* item = exposed->child(index);
        auto* action = qobject_cast<QAction*>(item->object());
        QVERIFY(action);
        QCOMPARE(exposed->indexOfChild(item), index);
        QCOMPARE(bool(item->state().checkable), action->isCheckable());
        QCOMPARE(bool(item->state().expandable), action->menu() != nullptr);
        QCOMPARE(bool(item->state().collapsed), action->menu() != nullptr);
    }
    QAction* random = menu->findChild<QAction*>("MenuItemRandom");
    // Checking the random-order item must show at once in its exposed state.
    random->setChecked(true);
    QVERIFY(Exposed(random)->state().checked);
    QVERIFY(Exposed(random)->state().checkable);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
