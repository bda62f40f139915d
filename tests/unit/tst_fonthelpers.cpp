/*
 * Tests two groups of font helpers. ColorToAlpha and AlphaToColor convert between a 24-bit dialog
 * color, with red in the low byte, and an opaque ARGB color. Known colors swap their channels or,
 * for some named colors, map to a different value, and anything else gives white. SortedFamilies
 * drops neighbouring repeats and sorts by the locale's collation ignoring case, and
 * ListFontFamilies must match it on the installed fonts.
 */
#include "core/FontChoice.h"

#include <QFontDatabase>
#include <QTest>

class TestFontHelpers : public QObject {
    Q_OBJECT

private slots:
    void colorToAlpha_data();
    void colorToAlpha();
    void alphaToColor_data();
    void alphaToColor();
    void everyRowRoundTrips();
    void sortedFamilies_data();
    void sortedFamilies();
    void listFontFamiliesFollowsTheRule();
};

void TestFontHelpers::colorToAlpha_data() {
    QTest::addColumn<quint32>("dialogColor");
    QTest::addColumn<quint32>("alphaColor");
    QTest::newRow("black") << 0x000000u << 0xFF000000u;
    // 0x0000FF holds red in its low byte and becomes 0xFFFF0000, with alpha FF added in the top
    // byte.
    QTest::newRow("red swaps its channels") << 0x0000FFu << 0xFFFF0000u;
    QTest::newRow("navy swaps its channels") << 0x800000u << 0xFF000080u;
    QTest::newRow("white") << 0xFFFFFFu << 0xFFFFFFFFu;
    QTest::newRow("money green") << 0xC0DCC0u << 0xFFC0DCC0u;
    // Named colors do not follow the swap: 0xF0CAA6 gives 0xFF87CEEB, and the swapped form
    // 0xEBCE87 is not accepted.
    QTest::newRow("sky blue by name") << 0xF0CAA6u << 0xFF87CEEBu;
    QTest::newRow("cream by name") << 0xF0FBFFu << 0xFFF0FBFFu;
    QTest::newRow("medium gray by name") << 0xA4A0A0u << 0xFFA0A0A0u;
    QTest::newRow("unknown gives white") << 0x123456u << 0xFFFFFFFFu;
    QTest::newRow("sky blue's other side is unknown") << 0xEBCE87u << 0xFFFFFFFFu;
    // Only the low 24 bits may be set, so 0x01000000 is treated as unknown and not as black.
    QTest::newRow("bits above 24 match nothing") << 0x01000000u << 0xFFFFFFFFu;
}

void TestFontHelpers::colorToAlpha() {
    QFETCH(quint32, dialogColor);
    QFETCH(quint32, alphaColor);
    QCOMPARE(ColorToAlpha(dialogColor), alphaColor);
}

void TestFontHelpers::alphaToColor_data() {
    QTest::addColumn<quint32>("alphaColor");
    QTest::addColumn<quint32>("dialogColor");
    QTest::newRow("black") << 0xFF000000u << 0x000000u;
    QTest::newRow("red swaps its channels") << 0xFFFF0000u << 0x0000FFu;
    QTest::newRow("white") << 0xFFFFFFFFu << 0xFFFFFFu;
    QTest::newRow("money green") << 0xFFC0DCC0u << 0xC0DCC0u;
    QTest::newRow("sky blue by name") << 0xFF87CEEBu << 0xF0CAA6u;
    QTest::newRow("cream by name") << 0xFFF0FBFFu << 0xF0FBFFu;
    QTest::newRow("medium gray by name") << 0xFFA0A0A0u << 0xA4A0A0u;
    // Only fully opaque colors convert: alpha FE or 00 gives white, even for colors that are
    // otherwise known.
    QTest::newRow("red with alpha FE gives white") << 0xFEFF0000u << 0xFFFFFFu;
    QTest::newRow("transparent black gives white") << 0x00000000u << 0xFFFFFFu;
    QTest::newRow("unknown gives white") << 0xFF123456u << 0xFFFFFFu;
    QTest::newRow("sky blue's other side is unknown") << 0xFFA6CAF0u << 0xFFFFFFu;
}

void TestFontHelpers::alphaToColor() {
    QFETCH(quint32, alphaColor);
    QFETCH(quint32, dialogColor);
    QCOMPARE(AlphaToColor(alphaColor), dialogColor);
}

void TestFontHelpers::everyRowRoundTrips() {
    // Every ColorTable row must convert both ways back to itself. Two rows sharing a color on
    // either side would fail here.
    for (const ColorRow& row : ColorTable) {
        QCOMPARE(AlphaToColor(ColorToAlpha(row.DialogColor)), row.DialogColor);
        QCOMPARE(ColorToAlpha(AlphaToColor(row.AlphaColor)), row.AlphaColor);
    }
}

void TestFontHelpers::sortedFamilies_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("enumerated");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("order ignores case")
        << "en_US" << QStringList{"courier", "Arial", "Bitstream", "arial Black"}
        << QStringList{"Arial", "arial Black", "Bitstream", "courier"};
    // Repeats are removed among neighbours in the given order, ignoring case, before sorting. The
    // first spelling of a run stays, so "Sans", "SANS", "sans" keep "Sans".
    QTest::newRow("a run of one family is kept once")
        << "en_US" << QStringList{"Serif", "Serif", "Serif", "Mono"}
        << QStringList{"Mono", "Serif"};
    QTest::newRow("other case right after is dropped")
        << "en_US" << QStringList{"Sans", "SANS", "sans", "Mono"} << QStringList{"Mono", "Sans"};
    // Here the repeats are apart in the input, so both stay and end up side by side after sorting:
    // Mono, mono, Sans, Sans.
    QTest::newRow("repeats that are not neighbours stay")
        << "en_US" << QStringList{"Sans", "Mono", "Sans", "mono"}
        << QStringList{"Mono", "mono", "Sans", "Sans"};
    QTest::newRow("an accent is no repeat")
        << "en_US" << QStringList{"Ecran", "Écran"} << QStringList{"Ecran", "Écran"};
    // The locale's collation decides where Ö goes: with its letter in German, after z in Swedish.
    QTest::newRow("German sorts an umlaut with its letter")
        << "de_DE" << QStringList{"Zapf", "Ödipus", "Palatino"}
        << QStringList{"Ödipus", "Palatino", "Zapf"};
    QTest::newRow("Swedish sorts an umlaut after z")
        << "sv_SE" << QStringList{"Zapf", "Ödipus", "Palatino"}
        << QStringList{"Palatino", "Zapf", "Ödipus"};
    QTest::newRow("nothing installed") << "en_US" << QStringList{} << QStringList{};
}

void TestFontHelpers::sortedFamilies() {
    QFETCH(QString, locale);
    QFETCH(QStringList, enumerated);
    QFETCH(QStringList, expected);
    QCOMPARE(SortedFamilies(enumerated, QLocale(locale)), expected);
}

void TestFontHelpers::listFontFamiliesFollowsTheRule() {
    const QStringList families = ListFontFamilies();
    // Needs at least one installed font family; the comparison calls SortedFamilies with its
    // default locale argument.
    QVERIFY(!families.isEmpty());
    QCOMPARE(families, SortedFamilies(QFontDatabase::families()));
}

QTEST_MAIN(TestFontHelpers)
#include "tst_fonthelpers.moc"
