#include "core/Hints.h"

#include <QtGlobal>

// The start-up hints show until their gesture is used; the others retire at their first showing.
Hint HintClick;
Hint HintMenu;
Hint HintList{.Text = QString(), .Enable = true, .Once = true};
Hint HintSize{.Text = QString(), .Enable = true, .Once = true};
Hint HintFont{.Text = QString(), .Enable = true, .Once = true};
Hint HintOpacity{.Text = QString(), .Enable = true, .Once = true};

namespace {

// Between the bubble and the verse window.
constexpr int Gap = 20;

} // namespace

int HintTop(int verseTop, int verseHeight, int hintHeight, int screenTop, int screenHeight) {
    if (2 * (qint64(verseTop) - screenTop) < screenHeight)
        return verseTop + verseHeight + Gap;
    return verseTop - hintHeight - Gap;
}
