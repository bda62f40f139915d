#pragma once

#include <QString>

// One help bubble: its text, whether it is still to be shown, and whether its first showing
// retires it.
struct Hint {
    QString Text;
    bool Enable = true;
    bool Once = false;
};

extern Hint HintClick;
extern Hint HintMenu;
extern Hint HintList;
extern Hint HintSize;
extern Hint HintFont;
extern Hint HintOpacity;

// Where the bubble goes: below a verse window in the upper half of its monitor, else above it.
// The monitor is the one that holds the verse window, given by its top and height.
int HintTop(int verseTop, int verseHeight, int hintHeight, int screenTop, int screenHeight);
