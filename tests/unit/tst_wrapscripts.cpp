/*
 * Checks WrapLabel on scripts that break without blanks, using a label from MakeFixedLabel whose
 * widths the checks treat as 10 per character. Wrapped must only insert line feeds. Where Qt finds
 * Thai word boundaries, every break must fall on one of them.
 */
#include "FixedMetrics.h"
#include "core/LineWrap.h"

#include <QTextBoundaryFinder>
#include <QtTest>

namespace {

QString Wrapped(const QString& text, double limit) {
    auto label = MakeFixedLabel();
    label->SetText(text);
    WrapLabel(*label, limit);
    return label->Text();
}

// Collects every line-break boundary after the start, up to and including the end; toNextBoundary
// returns -1 once none is left, which ends the loop.
QList<qsizetype> LineBreakOpportunities(const QString& text) {
    QList<qsizetype> breaks;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        breaks << at;
    return breaks;
}

} // namespace

class TestWrapScripts : public QObject {
    Q_OBJECT

private slots:
    void chineseBreaksBetweenIdeographs();
    void blanksStillRule_data();
    void blanksStillRule();
    void thaiBreaksInsideALongPhrase();
};

void TestWrapScripts::chineseBreaksBetweenIdeographs() {
    const QString verse =
        QString::fromUtf8("神爱世人，甚至将他的独生子赐给他们，叫一切信他的，不至灭亡，反得永生。");
    const QString wrapped = Wrapped(verse, 100);
    // Removing the line feeds must give back the verse, so wrapping only inserts breaks.
    QCOMPARE(QString(wrapped).remove('\n'), verse);
    const QStringList lines = wrapped.split('\n');
    QVERIFY(lines.size() > 3);
    for (const QString& line : lines) {
        // At 10 per character a line may reach 110, one character past the limit.
        QVERIFY2(line.size() * 10 <= 100 + 10, qPrintable(line));
        // A full-width comma or full stop never begins a line.
        QVERIFY2(!line.startsWith(QString::fromUtf8("，")) &&
                     !line.startsWith(QString::fromUtf8("。")),
                 qPrintable(line));
    }
}

void TestWrapScripts::blanksStillRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wrapped");
    QTest::newRow("latin words") << "aaa bbb ccc"
                                 << "aaa bbb\nccc";
    // The break comes at the blank, not between the ideographs.
    QTest::newRow("blank between English and Chinese")
        << QString::fromUtf8("ab cd 我是道路") << QString::fromUtf8("ab cd\n我是道路");
    QTest::newRow("Cyrillic words")
        << QString::fromUtf8("ааа ббб ввв") << QString::fromUtf8("ааа ббб\nввв");
    // A word wider than the limit stays whole on one line.
    QTest::newRow("long latin word is not split") << "aaaaaaaaaaaa"
                                                  << "aaaaaaaaaaaa";
}

void TestWrapScripts::blanksStillRule() {
    QFETCH(QString, text);
    QFETCH(QString, wrapped);
    QCOMPARE(Wrapped(text, 70), wrapped);
}

void TestWrapScripts::thaiBreaksInsideALongPhrase() {
    const QString phrase = QString::fromUtf8("ในปฐมกาลพระเจ้าทรงเนรมิตสร้างฟ้าและแผ่นดิน");
    const QList<qsizetype> opportunities = LineBreakOpportunities(phrase);
    if (opportunities.size() < 3)
        QSKIP("this Qt finds no word boundaries in Thai");
    const QString wrapped = Wrapped(phrase, 150);
    QVERIFY(wrapped.contains('\n'));
    QCOMPARE(QString(wrapped).remove('\n'), phrase);
    qsizetype offset = 0;
    for (qsizetype at = wrapped.indexOf('\n'); at >= 0; at = wrapped.indexOf('\n', at + 1)) {
        // Subtracting the line feeds already passed maps each break back to an offset in the
        // phrase.
        QVERIFY2(opportunities.contains(at - offset), qPrintable(wrapped));
        ++offset;
    }
}

QTEST_GUILESS_MAIN(TestWrapScripts)
#include "tst_wrapscripts.moc"
