#include "UnitMain.h"
#include "platform/Accessible.h"
#include "platform/DialogReturn.h"
#include "platform/SystemError.h"

#include <QMenu>
#include <QScopeGuard>
#include <QShortcut>

namespace {

// Where a key's gesture happens, in window coordinates: the menu opens from here as it would
// under a pointer at this point.
constexpr QPoint KeyPoint(10, 10);
constexpr int KeyWheelDelta = 120;
constexpr int KeyMoveStep = 10;

struct TWheelModifiers {
    Qt::KeyboardModifiers Keys;
    TShiftState Shift;
};

const TWheelModifiers WheelModifiers[] = {
    {Qt::NoModifier, 0},
    {Qt::ControlModifier, ssCtrl},
    {Qt::ShiftModifier, ssShift},
    {Qt::ShiftModifier | Qt::ControlModifier, ssShift | ssCtrl},
};

struct TMoveKey {
    Qt::Key Key;
    QPoint Offset;
};

const TMoveKey MoveKeys[] = {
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
void TFormMain::CreateAccess() {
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
    for (const TWheelModifiers& wheel : WheelModifiers) {
        const TShiftState shift = wheel.Shift;
        AddKey(Chord(wheel.Keys, Qt::Key_Up),
               [this, shift] { CallWheelHandler(shift, KeyWheelDelta); });
        AddKey(Chord(wheel.Keys, Qt::Key_Down),
               [this, shift] { CallWheelHandler(shift, -KeyWheelDelta); });
    }
    for (const TMoveKey& move : MoveKeys)
        AddKey(Chord(Qt::AltModifier, move.Key), [this, move] { MoveByKey(move.Offset); });
    connect(PopupMenu, &QMenu::aboutToShow, this, &TFormMain::SelectFirstItemOfKeyMenu);
    ExposeMenuItems(PopupMenu);
    ReturnKeyboardAfterDialogs(this);
}

// A key pressed while a button is down on the panel would cut that gesture short.
void TFormMain::AddKey(const QKeySequence& keys, std::function<void()> gesture) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this, gesture = std::move(gesture)] {
        if (Semaphore)
            return;
        RunHandler(gesture);
        RunPendingMenuCommand();
    });
}

// A press and a release at one point: a click that did not move the window.
void TFormMain::ClickByKey(Qt::MouseButton button, TShiftState shift) {
    ShapeMouseDown(button, shift, KeyPoint.x(), KeyPoint.y());
    ShapeMouseUp(button, shift, KeyPoint.x(), KeyPoint.y());
}

void TFormMain::MenuByKey(TShiftState shift) {
    FMenuByKey = true;
    const auto opened = qScopeGuard([this] { FMenuByKey = false; });
    ClickByKey(Qt::RightButton, shift);
}

// Opened from the keyboard, the menu starts with its first item chosen, ready for the arrows.
void TFormMain::SelectFirstItemOfKeyMenu() {
    if (FMenuByKey)
        PopupMenu->setActiveAction(PopupMenu->actions().value(0));
}

// A drag of the whole offset in one step, saved as any drag is.
void TFormMain::MoveByKey(QPoint offset) {
    const QPoint to = KeyPoint + offset;
    ShapeMouseDown(Qt::LeftButton, 0, KeyPoint.x(), KeyPoint.y());
    ShapeMouseMove(ssLeft, to.x(), to.y());
    ShapeMouseUp(Qt::LeftButton, 0, to.x(), to.y());
}

// Every paint lays the verse out again; assistive technology hears only of a new one. The
// reference comes first, so that a screen reader speaking the new name finds the new
// description beside it. While the window has the keyboard, a new verse is a new object that
// takes the keyboard, which screen readers speak whole; without the keyboard the verse changes
// quietly, and the timer's verses do not interrupt what the user hears.
void TFormMain::ExposeVerse(const QString& verse, const QString& sign) {
    if (accessibleName() == verse && accessibleDescription() == sign)
        return;
    const bool heard = hasFocus();
    if (heard)
        ExposeAnew(this);
    setAccessibleDescription(sign);
    setAccessibleName(verse);
    if (heard)
        AnnounceFocus(this);
}
