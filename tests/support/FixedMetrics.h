#pragma once

#include "platform/AutoLabel.h"

#include <memory>

// Every character advances by the same width and every line is as high as it is spaced, so
// layouts can be worked out by hand.
class FixedMetrics : public TextMetrics {
public:
    explicit FixedMetrics(double advance = 10, double lineHeight = 32)
        : Advance(advance), Height(lineHeight) {}
    void SetFont(const QFont&) override {}
    double LineWidth(QStringView line) const override { return double(line.size()) * Advance; }
    double LineSpacing() const override { return Height; }
    double LineHeight() const override { return Height; }
    std::optional<double> AdvanceEstimate(char32_t) const override { return Advance; }
    double Tolerance() const override { return 0; }

private:
    double Advance;
    double Height;
};

// A label measured by fixed metrics, with a font of the given size for the corner radius.
inline std::unique_ptr<AutoLabel> MakeFixedLabel(double pointSize = 20, double advance = 10) {
    auto label = std::make_unique<AutoLabel>(std::make_unique<FixedMetrics>(advance));
    QFont font = label->Font();
    font.setPointSizeF(pointSize);
    label->SetFont(font);
    return label;
}
