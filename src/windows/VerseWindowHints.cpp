#include "widgets/Taskbar.h"
#include "windows/HintBubble.h"
#include "windows/VerseWindow.h"

void VerseWindow::ShowHintBubble(Hint& hint) {
    if (!hint.Enable || !FormHint)
        return;
    FormHint->Show(hint, QRect(m_left, m_top, width(), height()));
    RaiseWithoutActivating(this);
    if (hint.Once) {
        hint.Enable = false;
        SaveSettings();
    }
}

void VerseWindow::HintTimerFired() {
    m_hintTimer.stop();
    ShowHintBubble(HintClick.Enable ? HintClick : HintMenu);
}
