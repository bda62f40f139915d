#include "core/LanguageFile.h"
#include "windows/HintBubble.h"

#include <QDir>
#include <QtTest>
#include <memory>

namespace {

const QString LocalizationDir = QStringLiteral(QUILLON_SOURCE_DIR "/localization");
const char* const HintKeys[] = {"HintClick", "HintSize", "HintMenu",
                                "HintList",  "HintFont", "HintOpacity"};
// The width at which the bubble wraps its text.
constexpr double WrapWidth = 170;

} // namespace

// The bubble breaks its text at blanks (and between the characters of scripts written without
// blanks) so that lines stay within the wrap width; a run it cannot break that is wider than
// that makes a wide line, after which every blank breaks and the hint falls apart into a column
// of single words. Every shipped hint must fit, measured in the bubble's own font.
class TestHintWidths : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Bubble = std::make_unique<HintBubble>(); }
    void cleanupTestCase() { Bubble.reset(); }
    void noRunWiderThanTheBubble_data();
    void noRunWiderThanTheBubble();

private:
    std::unique_ptr<HintBubble> Bubble;
};

void TestHintWidths::noRunWiderThanTheBubble_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("key");
    const QDir folder(LocalizationDir);
    const QStringList files = folder.entryList({"*.lng"}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString& file : files)
        for (const char* key : HintKeys)
            QTest::addRow("%s %s", qPrintable(file), key) << folder.filePath(file) << key;
}

void TestHintWidths::noRunWiderThanTheBubble() {
    QFETCH(QString, fileName);
    QFETCH(QString, key);
    Bubble->Text = LanguageFile(fileName).ReadString("interface", key, QString());
    QVERIFY(!Bubble->Text.isEmpty());
    Bubble->ArrangeHint();
    const AutoLabel& label = Bubble->TextLabel;
    for (const QString& line : label.Lines()) {
        const double width = label.Metrics().LineWidth(line);
        QVERIFY2(width <= WrapWidth,
                 qPrintable(QString("\"%1\" is %2 px wide").arg(line).arg(width)));
    }
}

QTEST_MAIN(TestHintWidths)
#include "tst_hintwidths.moc"
