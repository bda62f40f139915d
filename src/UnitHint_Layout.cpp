#include "UnitHint_Layout.h"

#include <QtGlobal>

namespace {

// Between the bubble and the verse window.
constexpr int Gap = 20;

} // namespace

int HintTop(int verseTop, int verseHeight, int hintHeight, int screenTop, int screenHeight) {
    if (2 * (qint64(verseTop) - screenTop) < screenHeight)
        return verseTop + verseHeight + Gap;
    return verseTop - hintHeight - Gap;
}
