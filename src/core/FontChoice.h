#pragma once

#include "platform/DialogFont.h"

#include <QList>
#include <QLocale>
#include <QStringList>
#include <QtGlobal>
#include <array>

// One named colour as the font dialog stores it (0x00BBGGRR) and as the verse window draws it
// (0xAARRGGBB). The two sides of a row are paired by name, not always by value.
struct ColorRow {
    const char* Name;
    quint32 DialogColor;
    quint32 AlphaColor;
};

// The fixed table between the two notations. Its first sixteen rows are the font dialog's
// palette.
extern const std::array<ColorRow, 20> ColorTable;
inline constexpr int DialogPaletteSize = 16;

// The font dialog's swatches: the first rows of the table, by their names.
QList<NamedColor> DialogPalette();

// A dialog colour to the window colour of the same row; a colour in no row gives opaque white.
quint32 ColorToAlpha(quint32 dialogColor);
// A window colour to the dialog colour of the same row; only an opaque colour can match, and a
// colour in no row gives white.
quint32 AlphaToColor(quint32 alphaColor);

// The installed font families in the order the family wheel steps through them.
QStringList ListFontFamilies();
// Families as the font system reports them, reduced and ordered: a name equal to the one just
// before it (ignoring case) is dropped, then the rest is sorted ignoring case by the locale's
// collation.
QStringList SortedFamilies(const QStringList& enumerated,
                           const QLocale& locale = QLocale::system());
