#pragma once

#include <QString>

// One help bubble: its text, whether it is still to be shown, and whether its first showing
// retires it.
struct THint {
    QString Text;
    bool Enable = true;
    bool Once = false;
};

extern THint HintClick;
extern THint HintMenu;
extern THint HintList;
extern THint HintSize;
extern THint HintFont;
extern THint HintOpacity;
