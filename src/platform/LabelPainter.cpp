#include "platform/LabelPainter.h"
#include "platform/AlphaBlur.h"
#include "platform/AutoLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {

constexpr double ShadowOpacity = 0.6;
constexpr double ShadowDistance = 3.0;
constexpr double ShadowDirectionDegrees = 45.0;
constexpr double ShadowSoftness = 0.3;

// The blur grows with the type, as a shadow of softness 0.3 does on the original panel.
int BlurRadius(const QFont& font) {
    return std::max(1, int(std::lround(QFontInfo(font).pixelSize() * ShadowSoftness * 0.4)));
}

int ShadowPad(const QFont& font) {
    return 3 * BlurRadius(font) + 2;
}

QPointF ShadowOffset() {
    const double angle = ShadowDirectionDegrees * M_PI / 180.0;
    return {ShadowDistance * std::cos(angle), ShadowDistance * std::sin(angle)};
}

// The whole pixels of a box at `corner` that lie on the device, counted from the box's corner.
QRect VisiblePart(QPointF corner, QSizeF size, const QPaintDevice* device) {
    const QRectF onDevice = QRectF(corner, size) & QRectF(0, 0, device->width(), device->height());
    if (onDevice.isEmpty())
        return QRect();
    const QPoint from(int(std::floor(onDevice.left() - corner.x())),
                      int(std::floor(onDevice.top() - corner.y())));
    const QPoint to(int(std::ceil(onDevice.right() - corner.x())),
                    int(std::ceil(onDevice.bottom() - corner.y())));
    return QRect(from, to - QPoint(1, 1));
}

// Black whose every pixel takes its alpha from the mask, premultiplied: the alpha alone. Made
// here rather than by setAlphaChannel, whose composition the toolkit hands to helper threads
// and waits for, in the first frame while those threads are still being started.
QImage BlackThrough(const QImage& mask) {
    QImage black(mask.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* alpha = mask.constScanLine(y);
        auto* pixel = reinterpret_cast<QRgb*>(black.scanLine(y));
        for (int x = 0; x < mask.width(); ++x)
            pixel[x] = QRgb(alpha[x]) << 24;
    }
    return black;
}

QString FontKey(const AutoLabel& label) {
    return label.Font().toString() + QString::number(label.Color(), 16);
}

} // namespace

void DrawLabelText(QPainter& painter, const AutoLabel& label, QPointF offset) {
    painter.setFont(label.Font());
    const double ascent = QFontMetricsF(label.Font()).ascent();
    const double spacing = label.Metrics().LineSpacing();
    const QStringList& lines = label.Lines();
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(offset + QPointF(0, ascent + double(i) * spacing), lines[i]);
}

// The shadow's box is the label's, grown by the blur on every side; `part` is the piece of it
// that is made, in that box's own pixels.
void LabelPainter::UpdateShadow(const AutoLabel& label, QRect part) {
    m_text = label.Text();
    m_fontKey = FontKey(label);
    m_part = part;
    const int pad = ShadowPad(label.Font());
    QImage alpha(part.size(), QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter painter(&alpha);
        painter.setPen(Qt::black);
        DrawLabelText(painter, label, QPointF(pad, pad) - part.topLeft());
    }
    BlurAlpha(alpha, BlurRadius(label.Font()));
    m_shadow = BlackThrough(alpha);
}

void LabelPainter::Paint(QPainter& painter, const AutoLabel& label) {
    const int pad = ShadowPad(label.Font());
    const QPointF corner = label.Position() + ShadowOffset() - QPointF(pad, pad);
    const QRect part = VisiblePart(
        corner, QSizeF(label.Width(), label.Height()) + QSizeF(2 * pad, 2 * pad), painter.device());
    if (!part.isEmpty()) {
        if (m_shadow.isNull() || label.Text() != m_text || FontKey(label) != m_fontKey ||
            part != m_part)
            UpdateShadow(label, part);
        painter.save();
        painter.setOpacity(ShadowOpacity);
        painter.drawImage(corner + part.topLeft(), m_shadow);
        painter.restore();
    }
    painter.setPen(QColor::fromRgba(label.Color()));
    DrawLabelText(painter, label, label.Position());
}
