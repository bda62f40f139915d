#include "platform/AlphaBlur.h"

#include <QImage>
#include <algorithm>
#include <vector>

namespace {

// The truncated mean of a box of pixels, by a multiplication: for boxes of up to 4096 pixels
// the rounding error of the reciprocal stays below what could change the integer result.
// Wider boxes, for type far beyond any screen, divide.
class BoxMean {
public:
    explicit BoxMean(int radius)
        : m_pixels(quint32(2 * radius + 1)),
          m_reciprocal(((quint64(1) << 32) + m_pixels - 1) / m_pixels), m_exact(m_pixels <= 4096) {}
    uchar operator()(quint32 sum) const {
        return uchar(m_exact ? (sum * m_reciprocal) >> 32 : sum / m_pixels);
    }

private:
    quint32 m_pixels;
    quint64 m_reciprocal;
    bool m_exact;
};

// Each output pixel is the mean of the pixels within the radius along its row, zero beyond
// the edges: one running sum per row.
void BlurRow(const uchar* in, uchar* out, int width, int radius, BoxMean mean) {
    quint32 sum = 0;
    for (int x = 0; x < std::min(radius, width); ++x)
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
    const BoxMean mean(radius);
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
    const BoxMean mean(radius);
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

} // namespace

// Three box passes each way come close to a Gaussian blur.
void BlurAlpha(QImage& alpha, int radius) {
    QImage across(alpha.size(), QImage::Format_Alpha8);
    for (int pass = 0; pass < 3; ++pass) {
        BlurRows(alpha, across, radius);
        BlurColumns(across, alpha, radius);
    }
}
