#pragma once

#include "core/Numbers.h"

#include <QRect>
#include <QString>

class AutoLabel;

struct WindowBox {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// What the window has to become so that the laid-out labels fit.
struct VerseLayout {
    WindowBox Box;
    double CornerRadius = 0;
};

// The most characters of a verse or a reference that are shown; no real verse comes near it.
constexpr qsizetype LongestShownText = 10000;

// Fills the verse and reference labels, wraps the verse at `limit`, places both labels and
// sizes the window around them, keeping it on the screen: the primary monitor's rectangle, which
// need not start at 0,0. The window is never larger than the screen; what lies beyond it is cut
// off.
VerseLayout LayOutVerse(AutoLabel& verseLabel, AutoLabel& referenceLabel, const QString& verse,
                        const QString& reference, double limit, WindowBox window, QRect screen);

// The largest font size, in points, that the font engine draws well on the primary screen;
// larger sizes are drawn at this one.
double LargestFontSize();
// The font sizes the verse is drawn at: from 1 point to the largest drawn well.
ValueRange<double> FontSizeRange();

// Moves the box so that it stays on the screen, at least 100 pixels of it where it can.
WindowBox KeepOnScreen(WindowBox box, QRect screen);
