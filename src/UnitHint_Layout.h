#pragma once

// Where the bubble goes: below a verse window in the upper half of its monitor, else above it.
// The monitor is the one that holds the verse window, given by its top and height.
int HintTop(int verseTop, int verseHeight, int hintHeight, int screenTop, int screenHeight);
