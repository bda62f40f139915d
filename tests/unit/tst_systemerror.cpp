/*
 * Checks how SystemError fills its %-places and translates its text: a translator set with
 * SetTextTranslator is applied to the template only, the arguments go in after the lookup, and
 * RunHandler passes every failure to the reporter set with SetErrorReporter. The German translator
 * knows only Template, and Reported collects whatever the reporter receives. cleanup clears the
 * translator after each slot so that no slot sees another's.
 */
#include "platform/SystemError.h"
#include "platform/Translation.h"

#include <QtTest>

namespace {

const QString Template = QStringLiteral("Cannot open \"%1\": %2");

// Translates only the exact template; any other text, including a message already filled, comes
// back unchanged.
QString German(const QString& english) {
    return english == Template ? QStringLiteral("„%1“ lässt sich nicht öffnen: %2") : english;
}

// A function-local static, so the reporter lambdas can append to it without capturing anything; it
// lives for the whole run and is cleared only where a slot clears it.
QStringList& Reported() {
    static QStringList reported;
    return reported;
}

} // namespace

class TestSystemError : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetTextTranslator(nullptr); }
    void fillArguments_data();
    void fillArguments();
    void englishWithoutTranslator();
    void textTranslatedArgumentsNot();
    void handlerReportsTheTranslatedMessage();
    void textWithoutArgumentsIsLookedUpWhole();
    void handlerErrorsAreReported_data();
    void handlerErrorsAreReported();
};

void TestSystemError::fillArguments_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("filled");
    // Each place is filled in one pass: an argument that itself holds "%2" is not filled again,
    // and a place with no argument or a lone percent sign is left as written.
    QTest::newRow("two places") << "%1: %2" << QStringList{"a", "b"} << "a: b";
    QTest::newRow("places in another order") << "%2 in %1" << QStringList{"a", "b"} << "b in a";
    QTest::newRow("a place twice") << "%1/%1" << QStringList{"a"} << "a/a";
    QTest::newRow("an argument holding a place stays")
        << "%1 %2" << QStringList{"%2", "b"} << "%2 b";
    QTest::newRow("a place without argument stays") << "%1 %3" << QStringList{"a"} << "a %3";
    QTest::newRow("a percent sign stays") << "100% of %1" << QStringList{"a"} << "100% of a";
    QTest::newRow("percent sign at the end") << "%1%" << QStringList{"a"} << "a%";
    QTest::newRow("no arguments") << "%1" << QStringList() << "%1";
}

void TestSystemError::fillArguments() {
    QFETCH(QString, text);
    QFETCH(QStringList, arguments);
    QFETCH(QString, filled);
    QCOMPARE(FillArguments(text, arguments), filled);
}

void TestSystemError::englishWithoutTranslator() {
    const SystemError error(Template, {"a.txt", "No such file"});
    QCOMPARE(error.Message(), "Cannot open \"a.txt\": No such file");
}

// The file name and the system's reason are never translated, even where they look like a
// text the translator knows.
void TestSystemError::textTranslatedArgumentsNot() {
    SetTextTranslator(German);
    // Both arguments look like things the translator or the filler would act on, so the result
    // shows that they pass through untouched.
    const SystemError error(Template, {"%2.txt", Template});
    QCOMPARE(error.Message(), "„%2.txt“ lässt sich nicht öffnen: " + Template);
    // what() keeps the English template, filled with the same arguments.
    QCOMPARE(QString(error.what()), "Cannot open \"%2.txt\": " + Template);
}

void TestSystemError::handlerReportsTheTranslatedMessage() {
    SetTextTranslator(German);
    const ErrorReporter previous =
        SetErrorReporter([](const QString& message) { Reported() << message; });
    RunHandler([] { throw SystemError(Template, {"a.txt", "Disk full"}); });
    // The previous reporter is put back before the comparison, since a failing QCOMPARE returns
    // from the slot at once.
    SetErrorReporter(previous);
    QCOMPARE(Reported(), QStringList{"„a.txt“ lässt sich nicht öffnen: Disk full"});
}

// A message made whole before it was thrown is shown as it is, in English.
void TestSystemError::textWithoutArgumentsIsLookedUpWhole() {
    SetTextTranslator(German);
    // With no arguments the whole text is looked up, so the bare template is still translated.
    QCOMPARE(SystemError(Template).Message(), German(Template));
    QCOMPARE(SystemError("Cannot open \"a.txt\": Disk full").Message(),
             "Cannot open \"a.txt\": Disk full");
}

void TestSystemError::handlerErrorsAreReported_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("a system error") << 0 << "Cannot read \"list.txt\": Permission denied";
    // Row value 1 throws std::bad_alloc instead of a SystemError, and the reporter is then
    // expected to receive OutOfMemoryMessage().
    QTest::newRow("memory running out") << 1 << OutOfMemoryMessage();
}

// Nothing a handler meets may escape into the event loop, which would end the program.
void TestSystemError::handlerErrorsAreReported() {
    QFETCH(int, error);
    QFETCH(QString, message);
    Reported().clear();
    const ErrorReporter previous =
        SetErrorReporter([](const QString& text) { Reported() << text; });
    bool escaped = false;
    // The outer catch only records that something left RunHandler, so the slot fails on escaped
    // instead of ending the test program.
    try {
        RunHandler([&] {
            if (error == 0)
                throw SystemError(message);
            throw std::bad_alloc();
        });
    } catch (...) {
        escaped = true;
    }
    SetErrorReporter(previous);
    QVERIFY(!escaped);
    QCOMPARE(Reported(), QStringList{message});
}

QTEST_GUILESS_MAIN(TestSystemError)
#include "tst_systemerror.moc"
