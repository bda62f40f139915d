#include "core/FontChoice.h"

#include <QCollator>
#include <QFontDatabase>
#include <algorithm>
#include <span>

const std::array<ColorRow, 20> ColorTable = {{
    {"Black", 0x000000, 0xFF000000},       {"Maroon", 0x000080, 0xFF800000},
    {"Green", 0x008000, 0xFF008000},       {"Olive", 0x008080, 0xFF808000},
    {"Navy", 0x800000, 0xFF000080},        {"Purple", 0x800080, 0xFF800080},
    {"Teal", 0x808000, 0xFF008080},        {"Gray", 0x808080, 0xFF808080},
    {"Silver", 0xC0C0C0, 0xFFC0C0C0},      {"Red", 0x0000FF, 0xFFFF0000},
    {"Lime", 0x00FF00, 0xFF00FF00},        {"Yellow", 0x00FFFF, 0xFFFFFF00},
    {"Blue", 0xFF0000, 0xFF0000FF},        {"Fuchsia", 0xFF00FF, 0xFFFF00FF},
    {"Aqua", 0xFFFF00, 0xFF00FFFF},        {"White", 0xFFFFFF, 0xFFFFFFFF},
    {"Money Green", 0xC0DCC0, 0xFFC0DCC0}, {"Sky Blue", 0xF0CAA6, 0xFF87CEEB},
    {"Cream", 0xF0FBFF, 0xFFF0FBFF},       {"Medium Gray", 0xA4A0A0, 0xFFA0A0A0},
}};

namespace {

constexpr quint32 AlphaWhite = 0xFFFFFFFF;
constexpr quint32 DialogWhite = 0xFFFFFF;

template <typename Match> const ColorRow* FindRow(Match match) {
    const auto row = std::find_if(ColorTable.begin(), ColorTable.end(), match);
    return row == ColorTable.end() ? nullptr : &*row;
}

QCollator FamilyCollator(const QLocale& locale) {
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// The font system may report one family several times in a row (once per script it covers).
QStringList WithoutRepeatedNeighbours(const QStringList& names, const QCollator& collator) {
    QStringList kept;
    for (const QString& name : names)
        if (kept.isEmpty() || collator.compare(kept.last(), name) != 0)
            kept.append(name);
    return kept;
}

} // namespace

QList<NamedColor> DialogPalette() {
    QList<NamedColor> palette;
    for (const ColorRow& row : std::span(ColorTable).first<DialogPaletteSize>())
        palette.append({row.Name, row.DialogColor});
    return palette;
}

quint32 ColorToAlpha(quint32 dialogColor) {
    const ColorRow* row = FindRow([=](const ColorRow& r) { return r.DialogColor == dialogColor; });
    return row ? row->AlphaColor : AlphaWhite;
}

quint32 AlphaToColor(quint32 alphaColor) {
    const ColorRow* row = FindRow([=](const ColorRow& r) { return r.AlphaColor == alphaColor; });
    return row ? row->DialogColor : DialogWhite;
}

QStringList SortedFamilies(const QStringList& enumerated, const QLocale& locale) {
    const QCollator collator = FamilyCollator(locale);
    QStringList families = WithoutRepeatedNeighbours(enumerated, collator);
    std::stable_sort(families.begin(), families.end(), collator);
    return families;
}

QStringList ListFontFamilies() {
    return SortedFamilies(QFontDatabase::families());
}
