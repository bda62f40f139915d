#include "platform/LabelPainter.h"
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

// Far beyond any type that fits on a screen; it keeps the sums of the blur within 32 bits.
constexpr int MaxBlurRadius = 1000;

// The blur grows with the type, as a shadow of softness 0.3 does on the original panel.
int BlurRadius(const QFont& font) {
    const long radius = std::lround(QFontInfo(font).pixelSize() * ShadowSoftness * 0.4);
    return int(std::clamp(radius, 1L, long(MaxBlurRadius)));
}

QPointF ShadowOffset() {
    const double angle = ShadowDirectionDegrees * M_PI / 180.0;
    return {ShadowDistance * std::cos(angle), ShadowDistance * std::sin(angle)};
}

// The truncated mean of a box of pixels, by a multiplication: for the radii allowed, the
// rounding error of the reciprocal stays below what could change the integer result.
class TBoxMean {
public:
    explicit TBoxMean(int radius)
        : Reciprocal(((quint64(1) << 32) + 2 * radius) / (2 * radius + 1)) {}
    uchar operator()(quint32 sum) const { return uchar((sum * Reciprocal) >> 32); }

private:
    quint64 Reciprocal;
};

// Each output pixel is the mean of the pixels within the radius along its row, zero beyond
// the edges: one running sum per row.
void BlurRow(const uchar* in, uchar* out, int width, int radius, TBoxMean mean) {
    quint32 sum = 0;
    const int head = std::min(radius, width);
    for (int x = 0; x < head; ++x)
        sum += in[x];
    int x = 0;
    for (; x < std::min(width - radius, radius + 1); ++x) {
        sum += in[x + radius];
        out[x] = mean(sum);
    }
    for (; x < width - radius; ++x) {
        sum += in[x + radius];
        sum -= in[x - radius - 1];
        out[x] = mean(sum);
    }
    for (; x < width; ++x) {
        sum -= x - radius - 1 >= 0 ? in[x - radius - 1] : 0;
        out[x] = mean(sum);
    }
}

void BlurRows(const QImage& from, QImage& to, int radius) {
    const TBoxMean mean(radius);
    for (int y = 0; y < from.height(); ++y)
        BlurRow(from.constScanLine(y), to.scanLine(y), from.width(), radius, mean);
}

void AddRow(std::vector<quint32>& sums, const uchar* row) {
    for (size_t x = 0; x < sums.size(); ++x)
        sums[x] += row[x];
}

void SubtractRow(std::vector<quint32>& sums, const uchar* row) {
    for (size_t x = 0; x < sums.size(); ++x)
        sums[x] -= row[x];
}

// The same along the columns, walking down the rows with one running sum per column, so that
// memory is read in order.
void BlurColumns(const QImage& from, QImage& to, int radius) {
    const TBoxMean mean(radius);
    const int height = from.height();
    std::vector<quint32> sums(size_t(from.width()), 0);
    for (int y = 0; y < std::min(radius, height); ++y)
        AddRow(sums, from.constScanLine(y));
    for (int y = 0; y < height; ++y) {
        if (y + radius < height)
            AddRow(sums, from.constScanLine(y + radius));
        if (y - radius - 1 >= 0)
            SubtractRow(sums, from.constScanLine(y - radius - 1));
        uchar* out = to.scanLine(y);
        for (size_t x = 0; x < sums.size(); ++x)
            out[x] = mean(sums[x]);
    }
}

QPointF WholePixels(QPointF at) {
    return {std::floor(at.x()), std::floor(at.y())};
}

QPointF PixelFraction(QPointF at) {
    return at - WholePixels(at);
}

QString FontKey(const TAutoLabel& label) {
    return label.Font().toString() + QString::number(label.Color(), 16);
}

} // namespace

// Three box passes each way come close to a Gaussian blur.
void BlurAlpha(QImage& alpha, int radius) {
    QImage across(alpha.size(), QImage::Format_Alpha8);
    for (int pass = 0; pass < 3; ++pass) {
        BlurRows(alpha, across, radius);
        BlurColumns(across, alpha, radius);
    }
}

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
    FFraction = PixelFraction(label.Position());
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
        // At the text's own fraction of a pixel, the shadow takes its glyphs from the cache
        // that the text is drawn from, instead of rendering each glyph again.
        DrawLabelText(painter, label, QPointF(pad, pad) + FFraction);
    }
    BlurAlpha(alpha, radius);
    FShadow = QImage(size, QImage::Format_ARGB32_Premultiplied);
    FShadow.fill(Qt::black);
    FShadow.setAlphaChannel(alpha);
}

void TLabelPainter::Paint(QPainter& painter, const TAutoLabel& label) {
    if (FShadow.isNull() || label.Text() != FText || FontKey(label) != FFontKey ||
        PixelFraction(label.Position()) != FFraction)
        UpdateShadow(label);
    const int pad = 3 * BlurRadius(label.Font()) + 2;
    painter.save();
    painter.setOpacity(ShadowOpacity);
    painter.drawImage(WholePixels(label.Position()) + ShadowOffset() - QPointF(pad, pad), FShadow);
    painter.restore();
    painter.setPen(QColor::fromRgba(label.Color()));
    DrawLabelText(painter, label, label.Position());
}
