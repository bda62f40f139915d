#include "platform/SystemError.h"

#include <QtTest>

namespace {

QStringList& Reported() {
    static QStringList reported;
    return reported;
}

} // namespace

class TestSystemError : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void handlerErrorsAreReported_data();
    void handlerErrorsAreReported();

private:
    ErrorReporter Previous = nullptr;
};

void TestSystemError::init() {
    Reported().clear();
    Previous = SetErrorReporter([](const QString& message) { Reported() << message; });
}

void TestSystemError::cleanup() {
    SetErrorReporter(Previous);
}

void TestSystemError::handlerErrorsAreReported_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("a system error") << 0 << "Cannot read \"list.txt\": Permission denied";
    QTest::newRow("memory running out") << 1 << OutOfMemoryMessage();
}

// Nothing a handler meets may escape into the event loop, which would end the program.
void TestSystemError::handlerErrorsAreReported() {
    QFETCH(int, error);
    QFETCH(QString, message);
    bool escaped = false;
    try {
        RunHandler([&] {
            if (error == 0)
                throw SystemError(message);
            throw std::bad_alloc();
        });
    } catch (...) {
        escaped = true;
    }
    QVERIFY(!escaped);
    QCOMPARE(Reported(), QStringList{message});
}

QTEST_GUILESS_MAIN(TestSystemError)
#include "tst_systemerror.moc"
