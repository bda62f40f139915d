/*
 * Shows hint bubbles beside the window and loads their texts in the interface language; a hint
 * marked Once is turned off and saved after it first shows.
 */
#include "core/LanguageFile.h"
#include "widgets/Taskbar.h"
#include "windows/HintBubble.h"
#include "windows/VerseWindow.h"

// The hints and the bubble follow the interface language.
void VerseWindow::LoadHintTexts() {
    const LanguageFile lang(LanguageFileName(m_language));
    m_hintBubble->Localize(lang);
    m_hints.LoadTexts(lang);
}

void VerseWindow::ShowHintBubble(Hint& hint) {
    // Nothing shows for a disabled hint or before the bubble is made.
    if (!hint.Enable || !m_hintBubble)
        return;
    m_hintBubble->Show(hint, QRect(m_left, m_top, width(), height()));
    RaiseWithoutActivating(this);
    if (hint.Once) {
        hint.Enable = false;
        SaveSettings();
    }
}

void VerseWindow::HintTimerFired() {
    m_hintTimer.stop();
    ShowHintBubble(m_hints.Click.Enable ? m_hints.Click : m_hints.Menu);
}
