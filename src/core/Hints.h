#pragma once

#include <QString>

class LanguageFile;

// One help bubble: its text, whether it is still to be shown, and whether its first showing
// retires it.
struct Hint {
    QString Text;
    bool Enable = true;
    bool Once = false;
};

// The program's six hints. The start-up hints, Click and Menu, show until their gesture is
// used; the others retire at their first showing.
struct Hints {
    Hint Click;
    Hint Menu;
    Hint List{.Text = QString(), .Enable = true, .Once = true};
    Hint Size{.Text = QString(), .Enable = true, .Once = true};
    Hint Font{.Text = QString(), .Enable = true, .Once = true};
    Hint Opacity{.Text = QString(), .Enable = true, .Once = true};

    // The texts in the language of the file.
    void LoadTexts(const LanguageFile& lang);
};

// Where the bubble goes: below a verse window in the upper half of its monitor, else above it.
// The monitor is the one that holds the verse window, given by its top and height.
int HintTop(int verseTop, int verseHeight, int hintHeight, int screenTop, int screenHeight);
