/*
 * Tests line wrapping, verse layout and on-screen placement against fixed rows, a reference wrap
 * and counted measuring. The wrap tests compare WrapLabel output either with hand-written results
 * or, for random texts and for runs of characters that take no room, with LiteralWrap under the
 * same metrics. The layout tests call LayOutVerse and check where the verse and reference labels
 * land, the window box and its corner radius, how long texts are cut, and that the box stays
 * inside the screen. KeepOnScreen is checked alone on one monitor and on primaries placed right
 * of, below and beside other monitors.
 */
#include "FixedMetrics.h"
#include "LiteralWrap.h"
#include "core/LineWrap.h"
#include "core/VerseLayout.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

const QRect Screen(0, 0, 1920, 1080);

// Widths that differ from the sum of the advances: "AV" pairs kern together, so only exact
// measurements near the limit get the breaks right.
class KernedMetrics : public FixedMetrics {
public:
    // Subtracts 4 for each non-overlapping "AV" pair, so "AVAV" measures 8 less than the base
    // width, and wraps built from per-character advances drift from the measured width.
    double LineWidth(QStringView line) const override {
        return FixedMetrics::LineWidth(line) - 4 * double(line.count(u"AV"));
    }
    double Tolerance() const override { return 40; }
};

// Marks and format characters take no room, and every line measured is counted, so that a test
// can tell how much measuring a wrap took.
class CountingMetrics : public FixedMetrics {
public:
    // Measured counts UTF-16 code units, so a character outside the first plane adds 2. The width
    // is 10 per code point that takes room: "a" followed by U+0301 measures 10.
    double LineWidth(QStringView line) const override {
        Measured += line.size();
        const QList<uint> characters = line.toUcs4();
        return 10 * double(std::count_if(characters.begin(), characters.end(), Spacing));
    }
    // Agrees with LineWidth character by character, so an estimate and a measurement of the same
    // line give the same width.
    std::optional<double> AdvanceEstimate(char32_t c) const override { return Spacing(c) ? 10 : 0; }
    double Tolerance() const override { return 5; }

    // Mutable because LineWidth is const. It is never reset, so each test reads it from a fresh
    // instance after a single wrap.
    mutable qsizetype Measured = 0;

private:
    // Only nonspacing marks and format characters count as taking no room. Spacing combining marks
    // and enclosing marks still count 10.
    static bool Spacing(char32_t c) {
        const QChar::Category category = QChar::category(c);
        return category != QChar::Mark_NonSpacing && category != QChar::Other_Format;
    }
};

// Uses a new label on every call, so no text or state carries over between rows.
QString Wrapped(const QString& text, double limit) {
    auto label = MakeFixedLabel();
    label->SetText(text);
    WrapLabel(*label, limit);
    return label->Text();
}

} // namespace

// QtTest runs each slot that has a matching _data slot once per row, fetching that row's columns
// by name.
class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void wrapRules_data();
    void wrapRules();
    void wrapMatchesTheRuleOnRandomTexts();
    void workedExample_data();
    void workedExample();
    void referencePlacement_data();
    void referencePlacement();
    void screenRules_data();
    void screenRules();
    void runsWithoutWidthAreMeasuredOnce_data();
    void runsWithoutWidthAreMeasuredOnce();
    void longVerseIsCut_data();
    void longVerseIsCut();
    void windowNoLargerThanTheScreen_data();
    void windowNoLargerThanTheScreen();
};

void TestLayout::wrapRules_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("limit");
    QTest::addColumn<QString>("wrapped");
    QTest::newRow("fits") << "aaa bbb" << 70.0 << "aaa bbb";
    // The rows are written so that each character is 10 wide: "aaa bbb ccc" is 110 over a limit of
    // 70, so it breaks at the blank before "ccc", and that blank is dropped.
    QTest::newRow("breaks at the last blank") << "aaa bbb ccc" << 70.0 << "aaa bbb\nccc";
    QTest::newRow("exactly at the limit is no break") << "aaaa bbb" << 80.0 << "aaaa bbb";
    // "aaaaaaa" alone fills 70, so adding the blank already passes the limit and the break goes
    // there.
    QTest::newRow("the blank itself too wide") << "aaaaaaa bb" << 70.0 << "aaaaaaa\nbb";
    // A word wider than the limit is not split. It takes a line alone, and the words after it
    // restart the count.
    QTest::newRow("long word alone, later words each alone")
        << "aa bbbbbbbbbb cc dd" << 50.0 << "aa\nbbbbbbbbbb\ncc\ndd";
    QTest::newRow("line feeds in the text stay") << "aa\nbb cc" << 50.0 << "aa\nbb cc";
    // Only the plain blank is a break point, so this 11-character line stays whole although it is
    // over 50.
    QTest::newRow("tabs and no-break spaces are no break points")
        << QString("aaa\tbbb\u00A0ccc") << 50.0 << QString("aaa\tbbb\u00A0ccc");
    QTest::newRow("empty stays empty") << "" << 50.0 << "";
}

void TestLayout::wrapRules() {
    QFETCH(QString, text);
    QFETCH(double, limit);
    QFETCH(QString, wrapped);
    QCOMPARE(Wrapped(text, limit), wrapped);
}

void TestLayout::wrapMatchesTheRuleOnRandomTexts() {
    // The blank appears twice so that blanks come up more often than letters. "AV" makes kerned
    // pairs, and the line feed tests breaks already in the text.
    const QString alphabet = "AV  abc\n";
    // A fixed seed makes the 400 texts the same on every run, so a failure can be reproduced.
    QRandomGenerator random(42);
    for (int round = 0; round < 400; ++round) {
        QString text;
        // Lengths run from 1 to 119 and limits from 20 to 299, since the upper bound is excluded.
        const int length = random.bounded(1, 120);
        for (int i = 0; i < length; ++i)
            text += alphabet[random.bounded(int(alphabet.size()))];
        const double limit = random.bounded(20, 300);
        AutoLabel label(std::make_unique<KernedMetrics>());
        label.SetText(text);
        WrapLabel(label, limit);
        // LiteralWrap is the reference rule. It is given its own KernedMetrics so that both sides
        // measure alike.
        QCOMPARE(label.Text(), LiteralWrap(KernedMetrics(), text, limit));
    }
}

void TestLayout::workedExample_data() {
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<QPointF>("referenceAt");
    QTest::addColumn<QSize>("window");
    // The verse sits at 25,25, a tenth of its 250 width, and the window is 250 + 2 × 25 = 300 wide
    // and 25 + 96 + 25 = 146 high. The reference's x of 185 is 25 + 250 − 90, right-aligned to the
    // verse, and its y of 89 is 25 + 2 × 32, the third line's row, since "ccccc" (50) plus 90 fits
    // in 250.
    QTest::newRow("reference on the last line") << "ccccc" << QPointF(185, 89) << QSize(300, 146);
    // 190 + 90 passes 250, so the reference moves one 32-high row down to 121 and the window grows
    // to 178.
    QTest::newRow("reference on a line of its own")
        << "ccccccccccccccccccc" << QPointF(185, 121) << QSize(300, 178);
}

// A verse wrapped to 250 x 96 under a 260 limit and a reference of 90 x 32.
void TestLayout::workedExample() {
    QFETCH(QString, lastLine);
    QFETCH(QPointF, referenceAt);
    QFETCH(QSize, window);
    auto verse = MakeFixedLabel(20);
    auto reference = MakeFixedLabel(20);
    const QString text = QString(25, 'a') + ' ' + QString(25, 'b') + ' ' + lastLine;
    const VerseLayout layout =
        LayOutVerse(*verse, *reference, text, "John 3:16", 20 * 13, {100, 100, 0, 0}, Screen);
    QCOMPARE(verse->Position(), QPointF(25, 25));
    QCOMPARE(QSizeF(verse->Width(), verse->Height()), QSizeF(250, 96));
    QCOMPARE(reference->Position(), referenceAt);
    QCOMPARE(QSize(layout.Box.Width, layout.Box.Height), window);
    // In these rows the radius is half the point size: 10 at 20 points, 10.75 at 21.5.
    QCOMPARE(layout.CornerRadius, 10.0);
}

void TestLayout::referencePlacement_data() {
    QTest::addColumn<QString>("verse");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<QPointF>("referenceAt");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<double>("radius");
    QTest::newRow("one line: reference below, right-aligned, window 1.2 x verse")
        << QString(20, 'a') << "Ref 1" << 20.0 << QPointF(170, 52) << QSize(240, 104) << 10.0;
    QTest::newRow("reference wider than a one-word verse: left margin")
        << "aaaaaaaaaa" << QString(15, 'r') << 21.5 << QPointF(10, 42) << QSize(170, 84) << 10.75;
    QTest::newRow("reference as wide as the verse: left margin")
        << "aaaaaaaaaa" << QString(10, 'r') << 20.0 << QPointF(10, 42) << QSize(120, 84) << 10.0;
    // "abc" is 30 wide with a margin of 3, yet the window is at least 100 wide. The empty
    // reference still takes a 32 row: it sits at 33,35, and the height is 3 + 32 + 32 + 3 = 70.
    QTest::newRow("tiny verse: still 100 wide")
        << "abc"
        << "" << 20.0 << QPointF(33, 35.0) << QSize(100, 70) << 10.0;
}

void TestLayout::referencePlacement() {
    QFETCH(QString, verse);
    QFETCH(QString, reference);
    QFETCH(double, pointSize);
    QFETCH(QPointF, referenceAt);
    QFETCH(QSize, window);
    QFETCH(double, radius);
    auto verseLabel = MakeFixedLabel(pointSize);
    auto referenceLabel = MakeFixedLabel(pointSize);
    const VerseLayout layout =
        LayOutVerse(*verseLabel, *referenceLabel, verse, reference, 260, {100, 100, 0, 0}, Screen);
    QCOMPARE(referenceLabel->Position(), referenceAt);
    QCOMPARE(QSize(layout.Box.Width, layout.Box.Height), window);
    QCOMPARE(layout.CornerRadius, radius);
}

// The primary monitor with the place it takes on the desktop, and a window's box before and after
// the screen rules. The rows on one monitor at 0,0 are the rules' plain numbers; on the others
// every rule is the same, counted from the primary's corner, wherever the other monitors are.
void TestLayout::screenRules_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("placed");
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    const QRect right(1920, 0, 1920, 1080);  // a laptop at 0,0 to its left
    const QRect below(0, 1080, 1920, 1080);  // a laptop at 0,0 above it
    const QRect larger(1366, 0, 2560, 1440); // a laptop of 1366x768 at 0,0 to its left
    QTest::newRow("on the screen: unchanged")
        << Screen << 1440 << 120 << QSize(300, 146) << QPoint(1440, 120);
    QTest::newRow("right edge pulls back")
        << Screen << 1800 << 120 << QSize(300, 146) << QPoint(1620, 120);
    QTest::newRow("monitor to the right")
        << Screen << 2500 << 200 << QSize(300, 146) << QPoint(1620, 200);
    QTest::newRow("monitor to the left")
        << Screen << -900 << 200 << QSize(300, 146) << QPoint(0, 200);
    QTest::newRow("low window at the bottom lifts to 100")
        << Screen << 500 << 1050 << QSize(300, 60) << QPoint(500, 980);
    QTest::newRow("wider and taller than the screen")
        << Screen << 300 << 300 << QSize(2500, 1200) << QPoint(0, 0);
    QTest::newRow("extreme edges from an edited file")
        << Screen << most << least << QSize(300, 146) << QPoint(1620, 0);
    QTest::newRow("primary right: its default place stays")
        << right << 3360 << 120 << QSize(300, 146) << QPoint(3360, 120);
    QTest::newRow("primary right: dragged onto it, it stays")
        << right << 2640 << 220 << QSize(300, 146) << QPoint(2640, 220);
    QTest::newRow("primary right: on the laptop, back to its left edge")
        << right << 1440 << 120 << QSize(300, 146) << QPoint(1920, 120);
    QTest::newRow("primary right: its right edge pulls back")
        << right << 3800 << 120 << QSize(300, 146) << QPoint(3540, 120);
    QTest::newRow("primary right: low window lifts to 100")
        << right << 2000 << 1050 << QSize(300, 60) << QPoint(2000, 980);
    QTest::newRow("primary below: on the upper monitor, down to its top")
        << below << 1440 << 120 << QSize(300, 146) << QPoint(1440, 1080);
    QTest::newRow("primary below: its bottom edge pulls up")
        << below << 1440 << 2100 << QSize(300, 146) << QPoint(1440, 2014);
    QTest::newRow("primary below: low window lifts to 100")
        << below << 500 << 2130 << QSize(300, 60) << QPoint(500, 2060);
    QTest::newRow("primary below: wider and taller than it")
        << below << 300 << 1300 << QSize(2500, 1200) << QPoint(0, 1080);
    QTest::newRow("larger primary: its default place stays")
        << larger << 3446 << 120 << QSize(300, 146) << QPoint(3446, 120);
    QTest::newRow("larger primary: a place on no monitor comes onto it")
        << larger << 100 << 850 << QSize(300, 146) << QPoint(1366, 850);
    QTest::newRow("larger primary: below the laptop, on it")
        << larger << 1400 << 1300 << QSize(300, 146) << QPoint(1400, 1294);
    QTest::newRow("larger primary: extreme edges from an edited file")
        << larger << least << most << QSize(300, 146) << QPoint(1366, 1294);
}

void TestLayout::screenRules() {
    QFETCH(QRect, screen);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(QSize, size);
    QFETCH(QPoint, placed);
    // The width and height are passed through, and only the corner is checked.
    const WindowBox result = KeepOnScreen({left, top, size.width(), size.height()}, screen);
    QCOMPARE(QPoint(result.Left, result.Top), placed);
}

void TestLayout::runsWithoutWidthAreMeasuredOnce_data() {
    QTest::addColumn<QString>("character");
    QTest::newRow("zero-width spaces") << QString(QChar(0x200B));
    QTest::newRow("combining accents") << QString(QChar(0x0301));
    // U+E0100 is a surrogate pair, so the run is 4000 code units but still 2000 characters without
    // width.
    QTest::newRow("variation selectors outside the first plane")
        << QString::fromUcs4(U"\U000E0100");
    QTest::newRow("Devanagari vowel signs") << QString(QChar(0x0941));
}

// A run of characters that take no room after a blank keeps the line at the limit: measuring the
// whole line after each of them again would take time that grows with the square of the run.
void TestLayout::runsWithoutWidthAreMeasuredOnce() {
    QFETCH(QString, character);
    const QString text = "a " + character.repeated(2000) + " bb";
    AutoLabel label(std::make_unique<CountingMetrics>());
    label.SetText(text);
    WrapLabel(label, 20);
    QCOMPARE(label.Text(), LiteralWrap(CountingMetrics(), text, 20));
    const auto& metrics = static_cast<const CountingMetrics&>(label.Metrics());
    // The bound is linear in the text: 20 per code unit, 40,120 for the first-plane rows.
    // Measuring the whole line again after each character of the run would pass it by far.
    QVERIFY2(metrics.Measured <= 20 * text.size(), qPrintable(QString::number(metrics.Measured)));
}

void TestLayout::longVerseIsCut_data() {
    QTest::addColumn<QString>("verse");
    QTest::addColumn<QString>("shown");
    const QString smile = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("10,000 characters stay") << QString(10000, 'w') << QString(10000, 'w');
    QTest::newRow("20,000 characters: the first 10,000")
        << QString(20000, 'w') << QString(10000, 'w');
    QTest::newRow("a character of two halves is not cut in two")
        << QString(9999, 'w') + smile + "ww" << QString(9999, 'w');
}

void TestLayout::longVerseIsCut() {
    QFETCH(QString, verse);
    QFETCH(QString, shown);
    auto verseLabel = MakeFixedLabel();
    auto referenceLabel = MakeFixedLabel();
    // The verse is passed as the reference too, so both labels are checked to be cut to the same
    // length.
    LayOutVerse(*verseLabel, *referenceLabel, verse, verse, 260, {0, 0, 0, 0}, Screen);
    QCOMPARE(verseLabel->Text(), shown);
    QCOMPARE(referenceLabel->Text(), shown);
}

void TestLayout::windowNoLargerThanTheScreen_data() {
    QTest::addColumn<QString>("verse");
    QTest::addColumn<double>("advance");
    QTest::addColumn<QRect>("screen");
    const QRect offOrigin(1366, 0, 2560, 1440);
    QTest::newRow("20,000 characters without a blank") << QString(20000, 'w') << 100.0 << Screen;
    QTest::newRow("2,000 characters without a blank") << QString(2000, 'w') << 15.0 << Screen;
    QTest::newRow("hundreds of lines") << QString("ww ").repeated(3000) << 10.0 << Screen;
    QTest::newRow("20,000 characters on a primary at 1366,0")
        << QString(20000, 'w') << 100.0 << offOrigin;
    QTest::newRow("hundreds of lines on a primary at 0,1080")
        << QString("ww ").repeated(3000) << 10.0 << QRect(0, 1080, 1920, 1080);
}

// Nothing beyond the screen's right or bottom edge can be seen, since the screen rules put a
// window larger than the screen at its top left corner.
void TestLayout::windowNoLargerThanTheScreen() {
    QFETCH(QString, verse);
    QFETCH(double, advance);
    QFETCH(QRect, screen);
    auto verseLabel = MakeFixedLabel(20, advance);
    auto referenceLabel = MakeFixedLabel(20, advance);
    // The second argument of MakeFixedLabel is the advance per character, so these rows build
    // verses far larger than the screen.
    const VerseLayout layout =
        LayOutVerse(*verseLabel, *referenceLabel, verse, "Ref", 260, {700, 500, 0, 0}, screen);
    const QRect box(layout.Box.Left, layout.Box.Top, layout.Box.Width, layout.Box.Height);
    // At least one side is clamped exactly to the screen's size.
    QVERIFY(box.width() == screen.width() || box.height() == screen.height());
    QVERIFY2(screen.contains(box), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                  .arg(box.x())
                                                  .arg(box.y())
                                                  .arg(box.width())
                                                  .arg(box.height())));
    // This checks that the label really overflowed, so the clamp above was actually exercised and
    // did not pass by chance.
    QVERIFY(verseLabel->Width() > screen.width() || verseLabel->Height() > screen.height());
}

// Makes a main with a QCoreApplication and no GUI. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestLayout)
#include "tst_layout.moc"
