#include "platform/AutoLabel.h"

#include <QFontMetricsF>
#include <algorithm>

void FontMetrics::SetFont(const QFont& font) {
    Metrics = std::make_unique<QFontMetricsF>(font);
    Widths.clear();
    RememberedCharacters = 0;
}

// The remembered lines are bounded by their characters, not their number, so that long lines
// cannot make the memory grow.
double FontMetrics::LineWidth(QStringView line) const {
    constexpr qsizetype MaxRememberedCharacters = 1 << 16;
    const QString text = line.toString();
    if (const auto known = Widths.constFind(text); known != Widths.constEnd())
        return *known;
    if (RememberedCharacters + text.size() > MaxRememberedCharacters) {
        Widths.clear();
        RememberedCharacters = 0;
    }
    RememberedCharacters += text.size();
    return Widths[text] = Metrics->horizontalAdvance(text);
}

double FontMetrics::LineSpacing() const {
    return Metrics->lineSpacing();
}

double FontMetrics::LineHeight() const {
    return Metrics->height();
}

// A character the font lacks is drawn by a fallback font; for one of no script of its own
// (punctuation, symbols, U+FFFD) that font follows the script of its neighbours, and so does
// the width.
std::optional<double> FontMetrics::AdvanceEstimate(char32_t c) const {
    if (QChar::script(c) == QChar::Script_Common && !Metrics->inFontUcs4(c))
        return std::nullopt;
    if (QChar::requiresSurrogates(c))
        return Metrics->horizontalAdvance(QString::fromUcs4(&c, 1));
    return Metrics->horizontalAdvance(QChar(c));
}

// Kerning and shaping move a line's width by a small part of the font size: a third of the
// line's height leaves ample room.
double FontMetrics::Tolerance() const {
    return Metrics->height() / 3;
}

AutoLabel::AutoLabel(std::unique_ptr<TextMetrics> metrics) : FMetrics(std::move(metrics)) {
    FMetrics->SetFont(FFont);
    TextChanged();
}

void AutoLabel::SetText(const QString& text) {
    if (text == FText && FWidthKnown)
        return;
    FText = text;
    TextChanged();
}

void AutoLabel::SetFont(const QFont& font) {
    FFont = font;
    FMetrics->SetFont(font);
    TextChanged();
}

void AutoLabel::TextChanged() {
    FLines = FText.split('\n');
    FWidthKnown = false;
}

double AutoLabel::Width() const {
    if (!FWidthKnown) {
        FWidth = 0;
        for (const QString& line : std::as_const(FLines))
            FWidth = std::max(FWidth, FMetrics->LineWidth(line));
        FWidthKnown = true;
    }
    return FWidth;
}

double AutoLabel::Height() const {
    return (FLines.size() - 1) * FMetrics->LineSpacing() + FMetrics->LineHeight();
}
