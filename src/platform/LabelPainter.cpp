#include "platform/LabelPainter.h"
#include "platform/AlphaBlur.h"
#include "platform/AutoLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <vector>

namespace {

constexpr double ShadowOpacity = 0.6;
constexpr double ShadowDistance = 3.0;
constexpr double ShadowDirectionDegrees = 45.0;
constexpr double ShadowSoftness = 0.3;

// The blur grows with the type, as a shadow of softness 0.3 does on the original panel.
int BlurRadius(const QFont& font) {
    return std::max(1, int(std::lround(QFontInfo(font).pixelSize() * ShadowSoftness * 0.4)));
}

QPointF ShadowOffset() {
    const double angle = ShadowDirectionDegrees * M_PI / 180.0;
    return {ShadowDistance * std::cos(angle), ShadowDistance * std::sin(angle)};
}

QString FontKey(const TAutoLabel& label) {
    return label.Font().toString() + QString::number(label.Color(), 16);
}

} // namespace

void DrawLabelText(QPainter& painter, const TAutoLabel& label, QPointF offset) {
    painter.setFont(label.Font());
    const double ascent = QFontMetricsF(label.Font()).ascent();
    const double spacing = label.Metrics().LineSpacing();
    const QStringList& lines = label.Lines();
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(offset + QPointF(0, ascent + i * spacing), lines[i]);
}

void TLabelPainter::UpdateShadow(const TAutoLabel& label) {
    FText = label.Text();
    FFontKey = FontKey(label);
    const int radius = BlurRadius(label.Font());
    const int pad = 3 * radius + 2;
    const int maxSide = 8192;
    const QSize size(std::min(int(std::ceil(label.Width())) + 2 * pad, maxSide),
                     std::min(int(std::ceil(label.Height())) + 2 * pad, maxSide));
    QImage alpha(size, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter painter(&alpha);
        painter.setPen(Qt::black);
        DrawLabelText(painter, label, QPointF(pad, pad));
    }
    BlurAlpha(alpha, radius);
    FShadow = QImage(size, QImage::Format_ARGB32_Premultiplied);
    FShadow.fill(Qt::black);
    FShadow.setAlphaChannel(alpha);
}

void TLabelPainter::Paint(QPainter& painter, const TAutoLabel& label) {
    if (FShadow.isNull() || label.Text() != FText || FontKey(label) != FFontKey)
        UpdateShadow(label);
    const int pad = 3 * BlurRadius(label.Font()) + 2;
    painter.save();
    painter.setOpacity(ShadowOpacity);
    painter.drawImage(label.Position() + ShadowOffset() - QPointF(pad, pad), FShadow);
    painter.restore();
    painter.setPen(QColor::fromRgba(label.Color()));
    DrawLabelText(painter, label, label.Position());
}
