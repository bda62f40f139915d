/*
 * Tests HintTop, which places the hint 20 pixels below the verse window when the window's top lies
 * above the middle of its monitor, and 20 pixels above it otherwise, with no clamping to the
 * screen.
 */
#include "core/Hints.h"

#include <QtTest>

class TestHintPlacement : public QObject {
    Q_OBJECT

private slots:
    void hintTop_data();
    void hintTop();
};

void TestHintPlacement::hintTop_data() {
    QTest::addColumn<int>("verseTop");
    QTest::addColumn<int>("verseHeight");
    QTest::addColumn<int>("hintHeight");
    QTest::addColumn<int>("screenTop");
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<int>("top");

    // Below is verseTop + verseHeight + 20, so 120 + 100 + 20 = 240; above is verseTop -
    // hintHeight - 20, so 540 - 81 - 20 = 439.
    QTest::newRow("default top: 20 below") << 120 << 100 << 81 << 0 << 1080 << 240;
    QTest::newRow("top of the screen: below") << 0 << 60 << 81 << 0 << 1080 << 80;
    QTest::newRow("one pixel above half: below") << 539 << 100 << 81 << 0 << 1080 << 659;
    QTest::newRow("exactly half: 20 above") << 540 << 100 << 81 << 0 << 1080 << 439;
    QTest::newRow("below half: above") << 900 << 100 << 81 << 0 << 1080 << 799;
    // The middle is screenTop + screenHeight / 2 without rounding. On 1081 rows it is 540.5, so
    // top 540 lies above it and gets the hint below; on 1080 rows 540 is the middle itself and
    // gets the hint above.
    QTest::newRow("odd screen: 540 is above its half") << 540 << 100 << 81 << 0 << 1081 << 660;
    QTest::newRow("odd screen: 541 is below its half") << 541 << 100 << 81 << 0 << 1081 << 440;
    QTest::newRow("no clamping past the bottom") << 500 << 600 << 81 << 0 << 1080 << 1120;
    QTest::newRow("no clamping past the top") << 560 << 100 << 700 << 0 << 1080 << -160;
    QTest::newRow("verse window above the screen: below") << -50 << 100 << 81 << 0 << 1080 << 70;
    // The monitor that holds the panel, not the primary one, tells above from below.
    QTest::newRow("low on a short laptop under a tall primary: above")
        << 600 << 100 << 81 << 0 << 768 << 499;
    // Both halves are measured from screenTop, so this monitor's middle is 1080 + 540 = 1620.
    QTest::newRow("high on a monitor below the primary: below")
        << 1200 << 100 << 81 << 1080 << 1080 << 1320;
    QTest::newRow("exactly half of a monitor below the primary: above")
        << 1620 << 100 << 81 << 1080 << 1080 << 1519;
    QTest::newRow("one pixel above that half: below") << 1619 << 100 << 81 << 1080 << 1080 << 1739;
}

void TestHintPlacement::hintTop() {
    QFETCH(int, verseTop);
    QFETCH(int, verseHeight);
    QFETCH(int, hintHeight);
    QFETCH(int, screenTop);
    QFETCH(int, screenHeight);
    QFETCH(int, top);
    QCOMPARE(HintTop(verseTop, verseHeight, hintHeight, screenTop, screenHeight), top);
}

QTEST_APPLESS_MAIN(TestHintPlacement)
#include "tst_hintplacement.moc"
