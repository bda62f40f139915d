#include "platform/SystemError.h"
#include "widgets/Accessible.h"
#include "widgets/DialogReturn.h"
#include "windows/VerseWindow.h"

#include <QMenu>
#include <QScopeGuard>
#include <QShortcut>

namespace {

// Where a key's gesture happens, in window coordinates: the menu opens from here as it would
// under a pointer at this point.
constexpr QPoint KeyPoint(10, 10);
constexpr int KeyWheelDelta = 120;
constexpr int KeyMoveStep = 10;

struct WheelModifierRow {
    Qt::KeyboardModifiers Keys;
    ShiftState Shift;
};

const WheelModifierRow WheelModifiers[] = {
    {Qt::NoModifier, 0},
    {Qt::ControlModifier, ssCtrl},
    {Qt::ShiftModifier, ssShift},
    {Qt::ShiftModifier | Qt::ControlModifier, ssShift | ssCtrl},
};

struct MoveKey {
    Qt::Key Key;
    QPoint Offset;
};

const MoveKey MoveKeys[] = {
    {Qt::Key_Left, {-KeyMoveStep, 0}},
    {Qt::Key_Right, {KeyMoveStep, 0}},
    {Qt::Key_Up, {0, -KeyMoveStep}},
    {Qt::Key_Down, {0, KeyMoveStep}},
};

QKeySequence Chord(Qt::KeyboardModifiers modifiers, Qt::Key key) {
    return QKeySequence(QKeyCombination(modifiers, key));
}

} // namespace

// The verse is read by screen readers as the window's name, and every gesture has keys while
// the verse window is the active window. The keys reach the same handlers as the pointer and
// the wheel; nothing is grabbed, so other windows keep their keys.
void VerseWindow::CreateAccess() {
    setFocusPolicy(Qt::ClickFocus);
    // The client area of the window, a role whose name screen readers speak without a word for
    // the role, followed by the description: the verse, then its reference.
    ExposeAs(this, QAccessible::Client);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Right})
        AddKey(Chord(Qt::NoModifier, key), [this] { ClickByKey(Qt::LeftButton, 0); });
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Backspace})
        AddKey(Chord(Qt::NoModifier, key), [this] { ClickByKey(Qt::LeftButton, ssAlt); });
    AddKey(Chord(Qt::ControlModifier, Qt::Key_C), [this] { ClickByKey(Qt::LeftButton, ssCtrl); });
    AddKey(Chord(Qt::NoModifier, Qt::Key_M), [this] { ClickByKey(Qt::MiddleButton, 0); });
    AddKey(Chord(Qt::NoModifier, Qt::Key_Menu), [this] { MenuByKey(0); });
    AddKey(Chord(Qt::ShiftModifier, Qt::Key_Menu), [this] { MenuByKey(ssShift); });
    AddKey(Chord(Qt::ShiftModifier, Qt::Key_F10), [this] { MenuByKey(ssShift); });
    for (const WheelModifierRow& wheel : WheelModifiers) {
        const ShiftState shift = wheel.Shift;
        AddKey(Chord(wheel.Keys, Qt::Key_Up),
               [this, shift] { CallWheelHandler(shift, KeyWheelDelta); });
        AddKey(Chord(wheel.Keys, Qt::Key_Down),
               [this, shift] { CallWheelHandler(shift, -KeyWheelDelta); });
    }
    for (const MoveKey& move : MoveKeys)
        AddKey(Chord(Qt::AltModifier, move.Key), [this, move] { MoveByKey(move.Offset); });
    connect(m_menu, &QMenu::aboutToShow, this, &VerseWindow::SelectFirstItemOfKeyMenu);
    ExposeMenuItems(m_menu);
    ReturnKeyboardAfterDialogs(this);
}

// A key pressed while a button is down on the panel would cut that gesture short.
void VerseWindow::AddKey(const QKeySequence& keys, std::function<void()> gesture) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this, gesture = std::move(gesture)] {
        if (m_pressedOnPanel)
            return;
        RunHandler(gesture);
        RunPendingMenuCommand();
    });
}

// A press and a release at one point: a click that did not move the window.
void VerseWindow::ClickByKey(Qt::MouseButton button, ShiftState shift) {
    PanelPressed(button, KeyPoint.x(), KeyPoint.y());
    PanelReleased(button, shift, KeyPoint.x(), KeyPoint.y());
}

void VerseWindow::MenuByKey(ShiftState shift) {
    m_menuByKey = true;
    const auto opened = qScopeGuard([this] { m_menuByKey = false; });
    ClickByKey(Qt::RightButton, shift);
}

// Opened from the keyboard, the menu starts with its first item chosen, ready for the arrows.
void VerseWindow::SelectFirstItemOfKeyMenu() {
    if (m_menuByKey)
        m_menu->setActiveAction(m_menu->actions().value(0));
}

// A drag of the whole offset in one step, saved as any drag is.
void VerseWindow::MoveByKey(QPoint offset) {
    const QPoint to = KeyPoint + offset;
    PanelPressed(Qt::LeftButton, KeyPoint.x(), KeyPoint.y());
    PanelMoved(ssLeft, to.x(), to.y());
    PanelReleased(Qt::LeftButton, 0, to.x(), to.y());
}

// Every paint lays the verse out again; assistive technology hears only of a new one. The
// reference comes first, so that a screen reader speaking the new name finds the new
// description beside it. While the window has the keyboard, a new verse is a new object that
// takes the keyboard, which screen readers speak whole; without the keyboard the verse changes
// quietly, and the timer's verses do not interrupt what the user hears.
void VerseWindow::ExposeVerse(const QString& verse, const QString& reference) {
    if (accessibleName() == verse && accessibleDescription() == reference)
        return;
    const bool heard = hasFocus();
    if (heard)
        ExposeAnew(this);
    setAccessibleDescription(reference);
    setAccessibleName(verse);
    if (heard)
        AnnounceFocus(this);
}
