/*
 * Checks BlurAlpha against ReferenceBlur, a slow blur computed straight from its definition. For
 * each data row AlphaImage builds an Alpha8 image, BlurAlpha changes a copy in place, and the
 * result must equal the reference pixel for pixel. The rows cover noise at small radii, a single
 * lit column, a radius wider than the image, a single pixel, and boxes of 2001 and 4201 pixels.
 */
#include "platform/AlphaBlur.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// The blur by its definition: each pixel the truncated mean of the box around it along one
// axis, zero beyond the edges; three passes each way, rows first.
QImage ReferenceBlur(QImage image, int radius) {
    const int window = 2 * radius + 1;
    for (int pass = 0; pass < 6; ++pass) {
        const bool alongRows = pass % 2 == 0;
        // Each pass reads from a snapshot, so pixels already written in this pass never feed their
        // neighbours.
        const QImage from = image.copy();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                int sum = 0;
                for (int d = -radius; d <= radius; ++d) {
                    const QPoint at = alongRows ? QPoint(x + d, y) : QPoint(x, y + d);
                    if (from.rect().contains(at))
                        sum += from.constScanLine(at.y())[at.x()];
                }
                // Pixels outside the image add nothing, but the divisor stays the full window, so
                // edges darken: radius 1 over a row of 255s gives (255 + 255) / 3 = 170 at either
                // end.
                image.scanLine(y)[x] = uchar(sum / window);
            }
    }
    return image;
}

QImage AlphaImage(QSize size, const QString& content) {
    QImage image(size, QImage::Format_Alpha8);
    // A fixed seed makes the noise rows the same on every run.
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.scanLine(y)[x] = content == "full"  ? 255
                                   : content == "dot" ? (x == size.width() / 2 ? 255 : 0)
                                                      : uchar(random.bounded(256));
    return image;
}

} // namespace

class TestBlur : public QObject {
    Q_OBJECT

private slots:
    void matchesTheDefinition_data();
    void matchesTheDefinition();
};

void TestBlur::matchesTheDefinition_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("radius");
    QTest::addColumn<QString>("content");
    QTest::newRow("noise, radius 3") << QSize(61, 37) << 3 << "noise";
    QTest::newRow("noise, radius 1") << QSize(20, 9) << 1 << "noise";
    QTest::newRow("a dot spreads") << QSize(25, 3) << 4 << "dot";
    QTest::newRow("radius wider than the image") << QSize(5, 4) << 9 << "full";
    QTest::newRow("one pixel") << QSize(1, 1) << 2 << "full";
    QTest::newRow("a box of 2001, full sums") << QSize(2100, 1) << 1000 << "full";
    // With width 100 every pixel sees the whole row, so the first pass gives 25500 / 4201 = 6, and
    // the first column pass gives (6 + 6) / 4201 = 0.
    QTest::newRow("a box wider than 4096") << QSize(100, 2) << 2100 << "full";
}

void TestBlur::matchesTheDefinition() {
    QFETCH(QSize, size);
    QFETCH(int, radius);
    QFETCH(QString, content);
    const QImage original = AlphaImage(size, content);
    QImage blurred = original;
    BlurAlpha(blurred, radius);
    QCOMPARE(blurred, ReferenceBlur(original, radius));
}

QTEST_GUILESS_MAIN(TestBlur)
#include "tst_blur.moc"
