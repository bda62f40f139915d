#include "platform/AutoLabel.h"

#include <QFontMetricsF>
#include <algorithm>

void FontMetrics::SetFont(const QFont& font) {
    m_metrics = std::make_unique<QFontMetricsF>(font);
    m_widths.clear();
    m_rememberedCharacters = 0;
}

// The remembered lines are bounded by their characters, not their number, so that long lines
// cannot make the memory grow.
double FontMetrics::LineWidth(QStringView line) const {
    constexpr qsizetype MaxRememberedCharacters = 1 << 16;
    const QString text = line.toString();
    if (const auto known = m_widths.constFind(text); known != m_widths.constEnd())
        return *known;
    if (m_rememberedCharacters + text.size() > MaxRememberedCharacters) {
        m_widths.clear();
        m_rememberedCharacters = 0;
    }
    m_rememberedCharacters += text.size();
    return m_widths[text] = m_metrics->horizontalAdvance(text);
}

double FontMetrics::LineSpacing() const {
    return m_metrics->lineSpacing();
}

double FontMetrics::LineHeight() const {
    return m_metrics->height();
}

// A character the font lacks is drawn by a fallback font; for one of no script of its own
// (punctuation, symbols, U+FFFD) that font follows the script of its neighbours, and so does
// the width.
std::optional<double> FontMetrics::AdvanceEstimate(char32_t c) const {
    if (QChar::script(c) == QChar::Script_Common && !m_metrics->inFontUcs4(c))
        return std::nullopt;
    if (QChar::requiresSurrogates(c))
        return m_metrics->horizontalAdvance(QString::fromUcs4(&c, 1));
    return m_metrics->horizontalAdvance(QChar(c));
}

// Kerning and shaping move a line's width by a small part of the font size: a third of the
// line's height leaves ample room.
double FontMetrics::Tolerance() const {
    return m_metrics->height() / 3;
}

AutoLabel::AutoLabel(std::unique_ptr<TextMetrics> metrics) : m_metrics(std::move(metrics)) {
    m_metrics->SetFont(m_font);
    TextChanged();
}

void AutoLabel::SetText(const QString& text) {
    if (text == m_text && m_widthKnown)
        return;
    m_text = text;
    TextChanged();
}

void AutoLabel::SetFont(const QFont& font) {
    m_font = font;
    m_metrics->SetFont(font);
    TextChanged();
}

void AutoLabel::TextChanged() {
    m_lines = m_text.split('\n');
    m_widthKnown = false;
}

double AutoLabel::Width() const {
    if (!m_widthKnown) {
        m_width = 0;
        for (const QString& line : std::as_const(m_lines))
            m_width = std::max(m_width, m_metrics->LineWidth(line));
        m_widthKnown = true;
    }
    return m_width;
}

double AutoLabel::Height() const {
    return double(m_lines.size() - 1) * m_metrics->LineSpacing() + m_metrics->LineHeight();
}
