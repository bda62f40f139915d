#pragma once

// Where the bubble goes: below a verse window in the upper half of the screen, else above it.
int HintTop(int verseTop, int verseHeight, int hintHeight, int screenHeight);
