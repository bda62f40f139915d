// The wrap with the installed fonts against the rule applied literally, in many scripts.
#include "LiteralWrap.h"
#include "core/LineWrap.h"
#include "core/VerseLayout.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// The wrap under test and the literal wrap both measure with this same font, so their widths
// agree.
QFont VerseFont() {
    QFont font("Comic Sans MS");
    font.setPointSizeF(20);
    return font;
}

// The real metrics, counting the characters of every line they measure.
class CountedFontMetrics : public TextMetrics {
public:
    void SetFont(const QFont& font) override { Inner.SetFont(font); }
    double LineWidth(QStringView line) const override {
        Measured += line.size();
        return Inner.LineWidth(line);
    }
    double LineSpacing() const override { return Inner.LineSpacing(); }
    double LineHeight() const override { return Inner.LineHeight(); }
    std::optional<double> AdvanceEstimate(char32_t c) const override {
        return Inner.AdvanceEstimate(c);
    }
    double Tolerance() const override { return Inner.Tolerance(); }

    // Mutable because LineWidth is const; it only grows, and each label starts its count at zero.
    mutable qsizetype Measured = 0;

private:
    FontMetrics Inner;
};

std::unique_ptr<AutoLabel> VerseLabel() {
    // The label owns its metrics, which is why Measured reaches them through Metrics().
    auto label = std::make_unique<AutoLabel>(std::make_unique<CountedFontMetrics>());
    label->SetFont(VerseFont());
    return label;
}

qsizetype Measured(const AutoLabel& label) {
    // The cast holds only for labels made by VerseLabel.
    return static_cast<const CountedFontMetrics&>(label.Metrics()).Measured;
}

QString Wrapped(const QString& text, double limit) {
    // Each call makes a fresh label, so no wrapping state carries over from one limit to the next.
    auto label = VerseLabel();
    label->SetText(text);
    WrapLabel(*label, limit);
    return label->Text();
}

QString Exact(const QString& text, double limit) {
    FontMetrics metrics;
    metrics.SetFont(VerseFont());
    // LiteralWrap with plain, uncounted metrics gives the expected text.
    return LiteralWrap(metrics, text, limit);
}

QList<double> LineWidths(const QString& text) {
    FontMetrics metrics;
    metrics.SetFont(VerseFont());
    QList<double> widths;
    for (const QString& line : text.split('\n'))
        widths << std::round(metrics.LineWidth(line));
    return widths;
}

// Text made of the alphabet's pieces (each a character or a short sequence) and blanks.
QString RandomText(QRandomGenerator& random, const QStringList& alphabet) {
    QString text;
    // From 1 to 59 pieces, since the upper bound is exclusive. Each piece is a blank with a chance
    // of one in five, otherwise a random piece of the alphabet.
    const int length = random.bounded(1, 60);
    for (int i = 0; i < length; ++i)
        text +=
            random.bounded(5) == 0 ? QString(' ') : alphabet[random.bounded(int(alphabet.size()))];
    return text;
}

QStringList Pieces(const char32_t* characters) {
    QStringList pieces;
    // One string per code point, up to the terminating zero; a code point above U+FFFF becomes a
    // surrogate pair.
    for (const char32_t* c = characters; *c; ++c)
        pieces << QString::fromUcs4(c, 1);
    return pieces;
}

} // namespace

class TestWrapExact : public QObject {
    Q_OBJECT

private slots:
    void arabicBreaksWhereTheLinesFill();
    void neutralCharactersTakeTheFontOfTheirScript_data();
    void neutralCharactersTakeTheFontOfTheirScript();
    void randomTextsInEveryScript_data();
    void randomTextsInEveryScript();
    void runsWithoutWidthLayOutInLinearWork_data();
    void runsWithoutWidthLayOutInLinearWork();
};

// Joined letters are much narrower than the sum of their single advances.
void TestWrapExact::arabicBreaksWhereTheLinesFill() {
    const QString verse =
        QString::fromUtf8("في البدء خلق الله السماوات والأرض وكانت الأرض خربة وخالية");
    const QString wrapped = Wrapped(verse, 260);
    // The widths are compared before the texts, so a mismatch first shows how wide each line came
    // out.
    QCOMPARE(LineWidths(wrapped), LineWidths(Exact(verse, 260)));
    QCOMPARE(wrapped, Exact(verse, 260));
}

void TestWrapExact::neutralCharactersTakeTheFontOfTheirScript_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("dashes after Hindi")
        << QString::fromUtf8("आदि ------- में ----------- and the earth ------- was");
    QTest::newRow("blanks and points after Russian")
        << QString::fromUtf8("В начале сотворил Бог небо и землю. Земля же была безвидна и пуста.");
    QTest::newRow("digits and colons after Chinese")
        << QString::fromUtf8("约翰福音 3:16 神爱世人 1234567890 甚至将他的独生子赐给他们 12:34:56");
    QTest::newRow("signs before Greek at the start of lines")
        << QString::fromUtf8("--- ((( ἐν ἀρχῇ ))) --- ((( ἦν ὁ λόγος ))) --- ((( καὶ ὁ λόγος )))");
}

// Qt draws blanks, punctuation and digits in the font of the script around them, which for
// these scripts is not the verse font: their own advances would mislead the wrap.
void TestWrapExact::neutralCharactersTakeTheFontOfTheirScript() {
    QFETCH(QString, text);
    // 78 limits, from 60 to 599 in steps of 7.
    for (double limit = 60; limit < 600; limit += 7)
        QCOMPARE(Wrapped(text, limit), Exact(text, limit));
}

void TestWrapExact::randomTextsInEveryScript_data() {
    QTest::addColumn<QStringList>("alphabet");
    QTest::newRow("Latin, kerned pairs and ligatures")
        << QStringList{"A", "V", "T", "o", "f", "i", "l", "W", "a", ",", ".", "y", "ffi"};
    QTest::newRow("Arabic with vowel marks")
        << Pieces(U"\u0627\u0644\u0628\u062A\u062C\u062D\u062F\u0631\u0633\u0639\u0641\u0642"
                  U"\u0643\u0645\u0646\u0647\u0648\u064A\u0629\u0621\u064E\u0650\u0651\u0640"
                  U"\u060C");
    QTest::newRow("Hindi, conjuncts and vowel signs")
        << Pieces(U"\u0915\u0937\u0924\u0930\u092E\u0928\u0938\u094D\u093F\u0940\u0941\u093E"
                  U"\u0947\u0902\u0964");
    QTest::newRow("Thai") << Pieces(U"\u0E01\u0E02\u0E04\u0E07\u0E08\u0E31\u0E34\u0E35\u0E48"
                                    U"\u0E49\u0E33\u0E40\u0E41");
    QTest::newRow("Chinese and its punctuation")
        << Pieces(U"\u795E\u7231\u4E16\u4EBA\uFF0C\u3002\u201C\u201Da\U00020000");
    QTest::newRow("Hebrew with points") << Pieces(U"\u05D0\u05D1\u05D2\u05D3\u05D4\u05D5"
                                                  U"\u05B8\u05BC");
    QTest::newRow("Korean syllables and loose jamo")
        << Pieces(U"\uD55C\uAD6D\uC5B4\u1100\u1161\u11A8");
    QTest::newRow("characters without width")
        << Pieces(U"a\u200B\u0301\uFE0F\U000E0100\u200D\u0941\u00AD\u2060\uFEFF\u0378\t");
    QTest::newRow("emoji, skin tones, flags and joiners")
        << Pieces(U"\U0001F600\U0001F44D\U0001F3FD\u2764\uFE0F\U0001F1EB\U0001F1F7\u200D"
                  U"\U0001F469a");
    QTest::newRow("line feeds among mixed scripts")
        << Pieces(U"\nab\u0628\u0644\u0915\u094D\u795E\u0E01\u0301\u200B\U0001F600");
}

void TestWrapExact::randomTextsInEveryScript() {
    QFETCH(QStringList, alphabet);
    // A fixed seed gives the same 400 texts and limits on every run.
    QRandomGenerator random(7);
    for (int round = 0; round < 400; ++round) {
        const QString text = RandomText(random, alphabet);
        // Limits run from 10 to 299.
        const double limit = random.bounded(10, 300);
        QCOMPARE(Wrapped(text, limit), Exact(text, limit));
    }
}

void TestWrapExact::runsWithoutWidthLayOutInLinearWork_data() {
    QTest::addColumn<QString>("verse");
    // Each row is "a " followed by 3000 characters that have no width of their own.
    QTest::newRow("zero-width spaces") << "a " + QString(QChar(0x200B)).repeated(3000);
    QTest::newRow("combining accents") << "a " + QString(QChar(0x0301)).repeated(3000);
    // Each U+E0100 is a surrogate pair, so this verse is 6002 UTF-16 units long.
    QTest::newRow("variation selectors") << "a " + QString::fromUcs4(U"\U000E0100").repeated(3000);
}

// Both passes of the layout, as the verse window runs them.
void TestWrapExact::runsWithoutWidthLayOutInLinearWork() {
    QFETCH(QString, verse);
    auto verseLabel = VerseLabel();
    auto referenceLabel = VerseLabel();
    LayOutVerse(*verseLabel, *referenceLabel, verse, "Hostile 1:1", 260, {0, 0, 0, 0},
                QRect(0, 0, 1920, 1080));
    // At most 20 measured units per unit of the verse, which is 60040 for 3002 units; measuring
    // every growing prefix of the run would take millions.
    QVERIFY2(Measured(*verseLabel) <= 20 * verse.size(),
             qPrintable(QString::number(Measured(*verseLabel))));
}

// QTEST_MAIN rather than the GUI-less form, as font metrics need a QGuiApplication.
QTEST_MAIN(TestWrapExact)
#include "tst_wrapexact.moc"
