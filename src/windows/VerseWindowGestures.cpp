#include "core/Hints.h"
#include "core/Numbers.h"
#include "core/VerseList.h"
#include "platform/SystemError.h"
#include "platform/WindowSystem.h"
#include "windows/VerseWindow.h"

#include <QMouseEvent>
#include <QScopeGuard>
#include <QWheelEvent>
#include <QWindow>
#include <utility>

namespace {

constexpr int WheelNotch = 120;
constexpr float MaxWheelOpacity = 0.25f;

ShiftState FlagIf(bool condition, ShiftFlag flag) {
    return condition ? ShiftState(flag) : 0;
}

ShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    return FlagIf(modifiers & Qt::ShiftModifier, ssShift) |
           FlagIf(modifiers & Qt::AltModifier, ssAlt) |
           FlagIf(modifiers & Qt::ControlModifier, ssCtrl) |
           FlagIf(buttons & Qt::LeftButton, ssLeft) | FlagIf(buttons & Qt::RightButton, ssRight) |
           FlagIf(buttons & Qt::MiddleButton, ssMiddle);
}

ShiftState ShiftStateOf(const QSinglePointEvent* event) {
    return ShiftStateOf(event->modifiers(), event->buttons());
}

// Font family and width move one step per notch; a touchpad's many small deltas are summed.
bool IsSteppingSet(ShiftState shift) {
    return shift == ssShift || shift == (ssShift | ssCtrl);
}

} // namespace

// The compositor's move grab keeps the release that ends a drag handed over to it: a press
// after such a drag finds it over, whichever button it is.
void VerseWindow::PanelPressed(Qt::MouseButton button, qreal x, qreal y) {
    if (std::exchange(m_dragHandedOver, false))
        m_pressedOnPanel = false;
    if (button == Qt::LeftButton) {
        m_pressX = x;
        m_pressY = y;
        m_pressedOnPanel = true;
        RepaintVerse();
    }
    m_pressLeft = m_left;
    m_pressTop = m_top;
}

void VerseWindow::PanelMoved(ShiftState shift, qreal x, qreal y) {
    if (!(shift & ssLeft) || !m_pressedOnPanel)
        return;
    const int dx = RoundHalfEven(x - m_pressX);
    const int dy = RoundHalfEven(y - m_pressY);
    if (!CanPlaceWindows())
        return HandDragToCompositor(dx, dy);
    SetLeft(m_left + dx);
    SetTop(m_top + dy);
}

// Under Wayland only the compositor moves windows, and nobody learns where they go: the drag
// is handed over once the pointer has moved, and the saved place stays as it was.
void VerseWindow::HandDragToCompositor(int dx, int dy) {
    if (m_dragHandedOver || (dx == 0 && dy == 0))
        return;
    m_dragHandedOver = true;
    if (QWindow* window = windowHandle())
        window->startSystemMove();
}

// A failed action or save ends the handler early, yet the press is over all the same: a later
// release or drag must not act on it.
void VerseWindow::PanelReleased(Qt::MouseButton button, ShiftState shift, qreal x, qreal y) {
    const auto endPress = qScopeGuard([this] { m_pressedOnPanel = m_dragHandedOver = false; });
    if (m_left != m_pressLeft || m_top != m_pressTop || m_dragHandedOver) {
        SaveSettings();
        return;
    }
    if (button == Qt::LeftButton)
        LeftClick(shift);
    else
        OtherClick(button, shift, x, y);
    SaveSettings();
}

// Alt and Ctrl may both act on one release: back one verse, then copy the verse reached.
void VerseWindow::LeftClick(ShiftState shift) {
    if (shift == 0 && m_pressedOnPanel) {
        RestartTimerCount();
        m_verses.Next();
        RepaintVerse();
        m_hints.Click.Enable = false;
    }
    if (shift & ssAlt) {
        m_verses.Undo();
        RepaintVerse();
    }
    if (shift & ssCtrl)
        MenuItemCopyClick();
}

void VerseWindow::OtherClick(Qt::MouseButton button, ShiftState shift, qreal x, qreal y) {
    if (button == Qt::MiddleButton && shift == 0) {
        RestartTimerCount();
        SwitchList(m_previousListPath);
    }
    if (button == Qt::RightButton) {
        RestartTimerCount();
        OpenMenu(x, y);
        m_hints.Menu.Enable = false;
    }
}

void VerseWindow::PanelWheeled(ShiftState shift, int wheelDelta) {
    if (shift == ssShift)
        StepFontFamily(wheelDelta);
    if (shift == ssCtrl)
        SetFontSize(m_verseLabel.Font().pointSizeF() + wheelDelta / 100.0);
    if (shift == 0) {
        SetOpacity(wheelDelta / 20000.0 + m_opacity);
        if (m_opacity > MaxWheelOpacity)
            m_opacity = MaxWheelOpacity;
    }
    RepaintVerse();
    if (shift == (ssShift | ssCtrl))
        SetPanelWidth(StepWidth(m_panelWidth, wheelDelta));
    SaveSettings();
}

int VerseWindow::StepWidth(int width, int wheelDelta) {
    const int stepped = wheelDelta > 0 ? width + 1 : width - 1;
    return std::clamp(stepped, 5, 25);
}

void VerseWindow::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    RunHandler([&] { PanelPressed(event->button(), at.x(), at.y()); });
}

// The second press of a double click is a press like any other.
void VerseWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    RunHandler([&] { PanelPressed(event->button(), at.x(), at.y()); });
}

void VerseWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    RunHandler([&] { PanelMoved(ShiftStateOf(event), at.x(), at.y()); });
}

void VerseWindow::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    RunHandler([&] { PanelReleased(event->button(), ShiftStateOf(event), at.x(), at.y()); });
    RunPendingMenuCommand();
}

// Alt turns the wheel into a horizontal one in Qt: the delta is on whichever axis carries it.
void VerseWindow::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    const ShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    event->accept();
    if (delta == 0)
        return;
    if (!IsSteppingSet(shift)) {
        m_wheelRest = 0;
        CallWheelHandler(shift, delta);
        return;
    }
    const int steps = TakeWheelSteps(delta);
    for (int step = 0; step < std::abs(steps); ++step)
        CallWheelHandler(shift, steps > 0 ? WheelNotch : -WheelNotch);
}

void VerseWindow::CallWheelHandler(ShiftState shift, int wheelDelta) {
    RunHandler([&] { PanelWheeled(shift, wheelDelta); });
}

// Whole notches in the deltas summed so far; a turn the other way starts the sum afresh.
int VerseWindow::TakeWheelSteps(int wheelDelta) {
    if ((m_wheelRest > 0) != (wheelDelta > 0))
        m_wheelRest = 0;
    m_wheelRest += wheelDelta;
    const int steps = m_wheelRest / WheelNotch;
    m_wheelRest -= steps * WheelNotch;
    return steps;
}
