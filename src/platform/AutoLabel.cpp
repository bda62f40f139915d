#include "platform/AutoLabel.h"

#include <QFontMetricsF>
#include <algorithm>

void TFontMetrics::SetFont(const QFont& font) { Metrics = std::make_unique<QFontMetricsF>(font); }

double TFontMetrics::LineWidth(QStringView line) const {
    return Metrics->horizontalAdvance(line.toString());
}

double TFontMetrics::LineSpacing() const { return Metrics->lineSpacing(); }

double TFontMetrics::LineHeight() const { return Metrics->height(); }

double TFontMetrics::AdvanceEstimate(QChar c) const { return Metrics->horizontalAdvance(c); }

// Kerning and shaping move a line's width by a small part of the font size; a whole line
// height leaves ample room.
double TFontMetrics::Tolerance() const { return Metrics->height(); }

TAutoLabel::TAutoLabel(std::unique_ptr<TTextMetrics> metrics) : FMetrics(std::move(metrics)) {
    FMetrics->SetFont(FFont);
    Measure();
}

void TAutoLabel::SetText(const QString& text) {
    FText = text;
    Measure();
}

void TAutoLabel::SetFont(const QFont& font) {
    FFont = font;
    FMetrics->SetFont(font);
    Measure();
}

void TAutoLabel::Measure() {
    FLines = FText.split('\n');
    FWidth = 0;
    for (const QString& line : std::as_const(FLines))
        FWidth = std::max(FWidth, FMetrics->LineWidth(line));
    FHeight = (FLines.size() - 1) * FMetrics->LineSpacing() + FMetrics->LineHeight();
}
