#include "core/Hints.h"
#include "core/LanguageFile.h"

#include <QtGlobal>

namespace {

// Between the bubble and the verse window.
constexpr int Gap = 20;

} // namespace

void Hints::LoadTexts(const LanguageFile& lang) {
    Click.Text = lang.Translate("HintClick");
    Menu.Text = lang.Translate("HintMenu");
    List.Text = lang.Translate("HintList");
    Size.Text = lang.Translate("HintSize");
    Font.Text = lang.Translate("HintFont");
    Opacity.Text = lang.Translate("HintOpacity");
}

int HintTop(int verseTop, int verseHeight, int hintHeight, int screenTop, int screenHeight) {
    if (2 * (qint64(verseTop) - screenTop) < screenHeight)
        return verseTop + verseHeight + Gap;
    return verseTop - hintHeight - Gap;
}
