// One layout pass with real font metrics against a single measurement of the same text.
#include "core/VerseLayout.h"
#include "platform/AutoLabel.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <cstdio>

namespace {

QString Verse(int length) {
    const QString words = "And the LORD shall guide thee continually and satisfy thy soul ";
    QString text;
    while (text.size() < length)
        text += words;
    return text.left(length).trimmed();
}

template <typename Run> double MicrosecondsPerRun(Run run) {
    constexpr int Rounds = 200;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Rounds; ++i)
        run();
    return double(timer.nsecsElapsed()) / 1e3 / Rounds;
}

void Measure(const char* name, const QString& verse) {
    QFont font("Comic Sans MS");
    font.setPointSizeF(20);
    AutoLabel main;
    AutoLabel reference;
    main.SetFont(font);
    reference.SetFont(font);
    const QFontMetricsF metrics(font);
    metrics.horizontalAdvance(verse);
    const double single = MicrosecondsPerRun([&] { metrics.horizontalAdvance(verse); });
    // Setting the font forgets every width measured before, so each pass starts cold.
    const double pass = MicrosecondsPerRun([&] {
        main.SetFont(font);
        reference.SetFont(font);
        LayOutVerse(main, reference, verse, "Psalm 23:1", 260, {1440, 120, 0, 0},
                    QRect(0, 0, 1920, 1080));
    });
    std::printf("%-34s one measurement %8.1f us  layout pass %8.1f us  ratio %6.1f\n", name, single,
                pass, pass / single);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    Measure("verse of 100 characters", Verse(100));
    Measure("verse of 1,000 characters", Verse(1000));
    Measure("20,000 characters, no blanks", QString(20000, QChar(0x795E)));
    Measure("Arabic verse of 1,000 characters",
            QString::fromUtf8("في البدء خلق الله السماوات والأرض ").repeated(30));
    Measure("Hindi verse of 1,000 characters",
            QString::fromUtf8("आदि में परमेश्वर ने आकाश और पृथ्वी की सृष्टि की ").repeated(21));
    Measure("a blank, 20,000 zero-width spaces", "a " + QString(20000, QChar(0x200B)));
    Measure("a blank, 10,000 combining accents", "a " + QString(10000, QChar(0x0301)));
    Measure("a blank, 10,000 variation selectors",
            "a " + QString::fromUcs4(U"\U000E0100").repeated(10000));
    return 0;
}
