#include "UnitHint_Records.h"
#include "UnitLib.h"
#include "UnitList.h"
#include "UnitMain.h"
#include "platform/SystemError.h"
#include "platform/WindowSystem.h"

#include <QMouseEvent>
#include <QScopeGuard>
#include <QWheelEvent>
#include <QWindow>
#include <utility>

namespace {

constexpr int WheelNotch = 120;
constexpr float MaxWheelOpacity = 0.25f;

TShiftState FlagIf(bool condition, TShiftFlag flag) {
    return condition ? TShiftState(flag) : 0;
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    return FlagIf(modifiers & Qt::ShiftModifier, ssShift) |
           FlagIf(modifiers & Qt::AltModifier, ssAlt) |
           FlagIf(modifiers & Qt::ControlModifier, ssCtrl) |
           FlagIf(buttons & Qt::LeftButton, ssLeft) | FlagIf(buttons & Qt::RightButton, ssRight) |
           FlagIf(buttons & Qt::MiddleButton, ssMiddle);
}

TShiftState ShiftStateOf(const QSinglePointEvent* event) {
    return ShiftStateOf(event->modifiers(), event->buttons());
}

// Font family and width move one step per notch; a touchpad's many small deltas are summed.
bool IsSteppingSet(TShiftState shift) {
    return shift == ssShift || shift == (ssShift | ssCtrl);
}

} // namespace

// The compositor's move grab keeps the release that ends a drag handed over to it: a press
// after such a drag finds it over, whichever button it is.
void TFormMain::ShapeMouseDown(Qt::MouseButton button, TShiftState, float x, float y) {
    if (std::exchange(FDragHandedOver, false))
        Semaphore = false;
    if (button == Qt::LeftButton) {
        DownX = x;
        DownY = y;
        Semaphore = true;
        RepaintVerse();
    }
    DownLeft = FLeft;
    DownTop = FTop;
}

void TFormMain::ShapeMouseMove(TShiftState shift, float x, float y) {
    if (!(shift & ssLeft) || !Semaphore)
        return;
    const int dx = RoundHalfEven(double(x) - DownX);
    const int dy = RoundHalfEven(double(y) - DownY);
    if (!CanPlaceWindows())
        return HandDragToCompositor(dx, dy);
    SetLeft(FLeft + dx);
    SetTop(FTop + dy);
}

// Under Wayland only the compositor moves windows, and nobody learns where they go: the drag
// is handed over once the pointer has moved, and the saved place stays as it was.
void TFormMain::HandDragToCompositor(int dx, int dy) {
    if (FDragHandedOver || (dx == 0 && dy == 0))
        return;
    FDragHandedOver = true;
    if (QWindow* window = windowHandle())
        window->startSystemMove();
}

// A failed action or save ends the handler early, yet the press is over all the same: a later
// release or drag must not act on it.
void TFormMain::ShapeMouseUp(Qt::MouseButton button, TShiftState shift, float x, float y) {
    const auto endPress = qScopeGuard([this] { Semaphore = FDragHandedOver = false; });
    if (FLeft != DownLeft || FTop != DownTop || FDragHandedOver) {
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
void TFormMain::LeftClick(TShiftState shift) {
    if (shift == 0 && Semaphore) {
        RestartTimerCount();
        VerseList.Next();
        RepaintVerse();
        HintClick.Enable = false;
    }
    if (shift & ssAlt) {
        VerseList.Undo();
        RepaintVerse();
    }
    if (shift & ssCtrl)
        MenuItemCopyClick();
}

void TFormMain::OtherClick(Qt::MouseButton button, TShiftState shift, float x, float y) {
    if (button == Qt::MiddleButton && shift == 0) {
        RestartTimerCount();
        SwitchList(PrevList);
    }
    if (button == Qt::RightButton) {
        RestartTimerCount();
        OpenPopupMenu(x, y);
        HintMenu.Enable = false;
    }
}

void TFormMain::ShapeMouseWheel(TShiftState shift, int wheelDelta, bool&) {
    if (shift == ssShift)
        StepFontFamily(wheelDelta);
    if (shift == ssCtrl)
        SetFontSize(LabelMain.Font().pointSizeF() + wheelDelta / 100.0);
    if (shift == 0) {
        SetShapeOpacity(wheelDelta / 20000.0 + FShapeOpacity);
        if (FShapeOpacity > MaxWheelOpacity)
            FShapeOpacity = MaxWheelOpacity;
    }
    RepaintVerse();
    if (shift == (ssShift | ssCtrl))
        SetShapeWidth(StepWidth(ShapeWidth, wheelDelta));
    SaveSettings();
}

int TFormMain::StepWidth(int width, int wheelDelta) {
    const int stepped = wheelDelta > 0 ? width + 1 : width - 1;
    return std::clamp(stepped, 5, 25);
}

void TFormMain::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    RunHandler([&] { ShapeMouseDown(event->button(), ShiftStateOf(event), at.x(), at.y()); });
}

// The second press of a double click is a press like any other.
void TFormMain::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const TShiftState shift = ShiftStateOf(event) | ssDouble;
    RunHandler([&] { ShapeMouseDown(event->button(), shift, at.x(), at.y()); });
}

void TFormMain::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    RunHandler([&] { ShapeMouseMove(ShiftStateOf(event), at.x(), at.y()); });
}

void TFormMain::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    RunHandler([&] { ShapeMouseUp(event->button(), ShiftStateOf(event), at.x(), at.y()); });
    RunPendingMenuCommand();
}

// Alt turns the wheel into a horizontal one in Qt: the delta is on whichever axis carries it.
void TFormMain::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    event->accept();
    if (delta == 0)
        return;
    if (!IsSteppingSet(shift)) {
        FWheelRest = 0;
        CallWheelHandler(shift, delta);
        return;
    }
    const int steps = TakeWheelSteps(delta);
    for (int step = 0; step < std::abs(steps); ++step)
        CallWheelHandler(shift, steps > 0 ? WheelNotch : -WheelNotch);
}

void TFormMain::CallWheelHandler(TShiftState shift, int wheelDelta) {
    bool handled = false;
    RunHandler([&] { ShapeMouseWheel(shift, wheelDelta, handled); });
}

// Whole notches in the deltas summed so far; a turn the other way starts the sum afresh.
int TFormMain::TakeWheelSteps(int wheelDelta) {
    if ((FWheelRest > 0) != (wheelDelta > 0))
        FWheelRest = 0;
    FWheelRest += wheelDelta;
    const int steps = FWheelRest / WheelNotch;
    FWheelRest -= steps * WheelNotch;
    return steps;
}
