#pragma once

#include <QString>
#include <QtGlobal>

// The font as the font dialog shows and returns it: whole points, four style flags and a colour
// in the dialog's notation (0x00BBGGRR, red in the low byte).
struct DialogFont {
    QString Name;
    int Size = 0;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    quint32 Color = 0;

    bool operator==(const DialogFont&) const = default;
};

// One swatch of the dialog's palette: its English name (shown in the user's language) and its
// colour in the dialog's notation.
struct NamedColor {
    QString Name;
    quint32 Color = 0;
};
