#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPointF>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>

// How a label measures its lines. The real one asks the font; tests use a fixed advance.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual void SetFont(const QFont& font) = 0;
    // Exact width of one line (no line feeds) as it would be drawn.
    virtual double LineWidth(QStringView line) const = 0;
    // Distance from one line's top to the next line's top.
    virtual double LineSpacing() const = 0;
    // Height of one line's ink box: the label's height is (lines - 1) spacings plus this.
    virtual double LineHeight() const = 0;
    // A cheap advance of one character (a code point) whose sum over a line of characters
    // that shape independently stays within Tolerance() of LineWidth(); used to skip exact
    // measurements far from a limit. None when the width depends on the characters around it.
    virtual std::optional<double> AdvanceEstimate(char32_t c) const = 0;
    virtual double Tolerance() const = 0;
};

class FontMetrics final : public TextMetrics {
public:
    void SetFont(const QFont& font) override;
    double LineWidth(QStringView line) const override;
    double LineSpacing() const override;
    double LineHeight() const override;
    std::optional<double> AdvanceEstimate(char32_t c) const override;
    double Tolerance() const override;

private:
    std::unique_ptr<QFontMetricsF> m_metrics;
    // A layout measures the same lines more than once (while wrapping, then for the size).
    mutable QHash<QString, double> m_widths;
    mutable qsizetype m_rememberedCharacters = 0;
};

// An auto-sizing text label: its size follows its text and font at once. Its width is that of
// its widest line and its height covers all lines. The width is measured when first asked
// for after a change, so a text that is replaced before anyone looks costs nothing.
class AutoLabel {
public:
    explicit AutoLabel(std::unique_ptr<TextMetrics> metrics = std::make_unique<FontMetrics>());

    void SetText(const QString& text);
    const QString& Text() const { return m_text; }
    const QStringList& Lines() const { return m_lines; }
    double Width() const;
    double Height() const;

    void SetFont(const QFont& font);
    const QFont& Font() const { return m_font; }
    void SetColor(QRgb color) { m_color = color; }
    QRgb Color() const { return m_color; }
    void SetPosition(double x, double y) { m_position = QPointF(x, y); }
    QPointF Position() const { return m_position; }

    const TextMetrics& Metrics() const { return *m_metrics; }

private:
    void TextChanged();

    std::unique_ptr<TextMetrics> m_metrics;
    QString m_text;
    QStringList m_lines;
    QFont m_font;
    QRgb m_color = 0xFFFFFFFF;
    QPointF m_position;
    mutable double m_width = 0;
    mutable bool m_widthKnown = false;
};
