/*
 * Lets the user set the verse font through a dialog and step the font family with the wheel.
 * m_fontIndex tracks the verse's family within m_fontFamilies, and NextFontName steps from it with
 * wraparound.
 */
#include "core/FontChoice.h"
#include "core/Hints.h"
#include "core/Numbers.h"
#include "widgets/FontDialog.h"
#include "windows/VerseWindow.h"

#include <utility>

namespace {

void FontToDialog(const QFont& verseFont, DialogFont& dialogFont) {
    dialogFont.Name = verseFont.family();
    dialogFont.Size = RoundHalfEven(verseFont.pointSizeF());
    dialogFont.Bold = verseFont.bold();
    dialogFont.Italic = verseFont.italic();
    dialogFont.Underline = verseFont.underline();
    // Strike-out is never offered: it is cleared here and again on the way back.
    dialogFont.StrikeOut = false;
}

void FontFromDialog(const DialogFont& dialogFont, QFont& verseFont) {
    verseFont.setFamily(dialogFont.Name);
    // A size below one point becomes one.
    verseFont.setPointSizeF(std::max(dialogFont.Size, 1));
    verseFont.setBold(dialogFont.Bold);
    verseFont.setItalic(dialogFont.Italic);
    verseFont.setUnderline(dialogFont.Underline);
    verseFont.setStrikeOut(false);
}

} // namespace

void VerseWindow::MenuItemFontClick() {
    FontDialog dialog(this);
    dialog.Families = ListFontFamilies();
    dialog.Palette = DialogPalette();
    FontToDialog(m_verseLabel.Font(), dialog.Font);
    dialog.Font.Color = AlphaToColor(m_verseLabel.Color());
    // A cancelled dialog leaves the font, color and settings as they were.
    if (!dialog.Execute())
        return;
    QFont font = m_verseLabel.Font();
    FontFromDialog(dialog.Font, font);
    m_verseLabel.SetFont(font);
    m_verseLabel.SetColor(ColorToAlpha(dialog.Font.Color));
    // The index follows the chosen family, so the next Shift wheel step starts from it.
    SyncFontIndex();
    ArrangeVerse();
    update();
    ShowHintBubble(m_hints.Size.Enable ? m_hints.Size : m_hints.Font);
    SaveSettings();
}

// The families the Shift wheel steps through; the step starts from the verse's family.
void VerseWindow::SetFontList(QStringList families) {
    m_fontFamilies = std::move(families);
    SyncFontIndex();
}

QString VerseWindow::NextFontName(int wheelDelta) {
    // A positive delta steps back one family, a negative one forward: with three families, index 0
    // and a delta of 120 give -1, which wraps to 2.
    m_fontIndex += wheelDelta > 0 ? -1 : 1;
    if (m_fontIndex < 0)
        m_fontIndex = int(m_fontFamilies.size()) - 1;
    if (m_fontIndex >= m_fontFamilies.size())
        m_fontIndex = 0;
    // With an empty list the verse keeps its current family.
    return m_fontFamilies.value(m_fontIndex, m_verseLabel.Font().family());
}

void VerseWindow::SyncFontIndex() {
    // A family missing from the list leaves the index at 0.
    m_fontIndex = 0;
    for (qsizetype i = 0; i < m_fontFamilies.size(); ++i)
        if (m_fontFamilies[i] == m_verseLabel.Font().family())
            m_fontIndex = int(i);
}

void VerseWindow::SetFontFamily(const QString& family) {
    QFont font = m_verseLabel.Font();
    font.setFamily(family);
    m_verseLabel.SetFont(font);
}

void VerseWindow::StepFontFamily(int wheelDelta) {
    SetFontFamily(NextFontName(wheelDelta));
}
