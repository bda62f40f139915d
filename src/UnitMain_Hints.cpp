/*
 * Shows a hint bubble beside the window, once per enable when its Once flag is set; the timer
 * prefers the click hint over the menu hint.
 */
#include "UnitHint.h"
#include "UnitMain.h"
#include "platform/Taskbar.h"

void TFormMain::ShowHintBubble(THint& hint) {
    if (!hint.Enable || !FormHint)
        return;
    FormHint->Show(hint, QRect(FLeft, FTop, width(), height()));
    RaiseWithoutActivating(this);
    if (hint.Once) {
        hint.Enable = false;
        SaveSettings();
    }
}

void TFormMain::TimerHintTimer() {
    TimerHint.stop();
    ShowHintBubble(HintClick.Enable ? HintClick : HintMenu);
}
