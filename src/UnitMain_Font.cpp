/*
 * Lets the font dialog and the Shift wheel change the verse label's font. MenuItemFontClick copies
 * the label's font and colour into the dialog. If the dialog is accepted, it copies them back,
 * re-lays out the verse, shows a hint and saves. font_idx is shared state: NextFontName steps it
 * through FontList, and SyncFontIndex must realign it after any other change of family.
 */
#include "UnitHint_Records.h"
#include "UnitLib.h"
#include "UnitLib_Font.h"
#include "UnitMain.h"
#include "platform/FontDialog.h"

#include <utility>

namespace {

void FontToDialog(const QFont& verseFont, TDialogFont& dialogFont) {
    dialogFont.Name = verseFont.family();
    // Rounded half to even, so 12.5 points shows as 12.
    dialogFont.Size = RoundHalfEven(verseFont.pointSizeF());
    dialogFont.Bold = verseFont.bold();
    dialogFont.Italic = verseFont.italic();
    dialogFont.Underline = verseFont.underline();
    dialogFont.StrikeOut = false;
}

void FontFromDialog(const TDialogFont& dialogFont, QFont& verseFont) {
    verseFont.setFamily(dialogFont.Name);
    // A dialog size below 1 is set as 1 point.
    verseFont.setPointSizeF(std::max(dialogFont.Size, 1));
    verseFont.setBold(dialogFont.Bold);
    verseFont.setItalic(dialogFont.Italic);
    verseFont.setUnderline(dialogFont.Underline);
    verseFont.setStrikeOut(false);
}

} // namespace

void TFormMain::MenuItemFontClick() {
    TFontDialog dialog(this);
    dialog.Families = ListFontFamilies();
    dialog.Palette = DialogPalette();
    FontToDialog(LabelMain.Font(), dialog.Font);
    dialog.Font.Color = AlphaToColor(LabelMain.Color());
    if (!dialog.Execute())
        return;
    QFont font = LabelMain.Font();
    FontFromDialog(dialog.Font, font);
    LabelMain.SetFont(font);
    LabelMain.SetColor(ColorToAlpha(dialog.Font.Color));
    SyncFontIndex();
    ArrangeVerse();
    update();
    ShowHintBubble(HintSize.Enable ? HintSize : HintFont);
    SaveSettings();
}

// The families the Shift wheel steps through; the step starts from the verse's family.
void TFormMain::SetFontList(QStringList families) {
    FontList = std::move(families);
    SyncFontIndex();
}

QString TFormMain::NextFontName(int wheelDelta) {
    // A positive delta (wheel turned up) steps back one family.
    font_idx += wheelDelta > 0 ? -1 : 1;
    if (font_idx < 0)
        font_idx = int(FontList.size()) - 1;
    if (font_idx >= FontList.size())
        font_idx = 0;
    // With an empty list, value falls back to the current family, so nothing changes.
    return FontList.value(font_idx, LabelMain.Font().family());
}

void TFormMain::SyncFontIndex() {
    // No match leaves the index at 0; with duplicates, the last match wins.
    font_idx = 0;
    for (qsizetype i = 0; i < FontList.size(); ++i)
        if (FontList[i] == LabelMain.Font().family())
            font_idx = int(i);
}

void TFormMain::SetFontFamily(const QString& family) {
    QFont font = LabelMain.Font();
    font.setFamily(family);
    LabelMain.SetFont(font);
}

void TFormMain::StepFontFamily(int wheelDelta) {
    SetFontFamily(NextFontName(wheelDelta));
}
