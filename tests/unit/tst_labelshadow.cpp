#include "platform/AutoLabel.h"
#include "platform/LabelPainter.h"

#include <QPainter>
#include <QTest>

// The label's shadow alone, seen through text that is fully transparent: whatever the blur and
// the drawing do, each pixel of it is black, premultiplied, and at most the shadow's opacity.
class TestLabelShadow : public QObject {
    Q_OBJECT

private slots:
    void isBlackAtShadowOpacity_data();
    void isBlackAtShadowOpacity();
};

void TestLabelShadow::isBlackAtShadowOpacity_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("size");
    QTest::newRow("two lines") << "Lorem ipsum dolor\nsit amet" << 20.0;
    QTest::newRow("large type, wide blur") << "Lorem" << 72.0;
}

void TestLabelShadow::isBlackAtShadowOpacity() {
    QFETCH(QString, text);
    QFETCH(double, size);
    AutoLabel label;
    QFont font = label.Font();
    font.setPointSizeF(size);
    label.SetFont(font);
    label.SetColor(qRgba(255, 255, 255, 0));
    label.SetText(text);
    label.SetPosition(20.5, 10.25);
    QImage canvas(int(label.Width()) + 80, int(label.Height()) + 80,
                  QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        LabelPainter().Paint(painter, label);
    }
    constexpr int ShadowAlpha = 153; // 60% of 255
    int darkest = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            QCOMPARE(line[x] & 0x00FFFFFFu, 0u);
            darkest = std::max(darkest, qAlpha(line[x]));
        }
    }
    QVERIFY2(darkest > 0 && darkest <= ShadowAlpha, qPrintable(QString::number(darkest)));
}

QTEST_MAIN(TestLabelShadow)
#include "tst_labelshadow.moc"
