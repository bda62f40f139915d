#include "UnitLib.h"

#include <QtTest>

class TestUnitLib : public QObject {
    Q_OBJECT

private slots:
    void fileBaseName_data();
    void fileBaseName();
    void tabFields_data();
    void tabFields();
    void firstChar();
    void defaultsByLanguage_data();
    void defaultsByLanguage();
    void roundHalfEven_data();
    void roundHalfEven();
    void folders();
    void appDataDirFollowsXdgConfigHome_data();
    void appDataDirFollowsXdgConfigHome();
};

void TestUnitLib::fileBaseName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("base");
    QTest::newRow("language file") << "/opt/quillon/localization/english.lng" << "english";
    QTest::newRow("two dots keep the first") << "/tmp/a.b.lng" << "a.b";
    QTest::newRow("dot only in the folder") << "/tmp/a.b/name" << "name";
    QTest::newRow("no folder") << "russian.lng" << "russian";
    QTest::newRow("no extension") << "plain" << "plain";
    QTest::newRow("hidden file") << "/x/.lng" << "";
}

void TestUnitLib::fileBaseName() {
    QFETCH(QString, path);
    QFETCH(QString, base);
    QCOMPARE(FileBaseName(path), base);
}

void TestUnitLib::tabFields_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("no tab: untouched") << " a b " << " a b " << "";
    QTest::newRow("both sides trimmed") << " a \t b " << "a" << "b";
    QTest::newRow("second tab stays") << "a\tb\tc" << "a" << "b\tc";
    QTest::newRow("tab at the end") << "a\t" << "a" << "";
    QTest::newRow("control characters trimmed") << "\x01" "a\x1f\t\x02" "b\r" << "a" << "b";
}

void TestUnitLib::tabFields() {
    QFETCH(QString, text);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QCOMPARE(BeforeTab(text), before);
    QCOMPARE(AfterTab(text), after);
}

void TestUnitLib::firstChar() {
    QCOMPARE(FirstChar(QString()), QString());
    QCOMPARE(FirstChar("#name"), QString("#"));
}

void TestUnitLib::defaultsByLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("localization");
    QTest::addColumn<QString>("list");
    QTest::newRow("Chinese") << 4 << "chinese-simplified" << "chinese-simplified";
    QTest::newRow("German") << 7 << "english" << "german";
    QTest::newRow("French") << 12 << "english" << "french";
    QTest::newRow("Russian") << 25 << "russian" << "russian";
    QTest::newRow("Thai") << 30 << "english" << "thai";
    QTest::newRow("Ukrainian") << 34 << "english" << "ukrainian";
    QTest::newRow("any other") << 0 << "english" << "english-kjv";
}

void TestUnitLib::defaultsByLanguage() {
    QFETCH(int, language);
    QFETCH(QString, localization);
    QFETCH(QString, list);
    QCOMPARE(DefaultLocalizationFor(language), localization);
    QCOMPARE(DefaultVerseListNameFor(language), list);
}

void TestUnitLib::roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    QTest::newRow("half down to even") << 12.5 << 12;
    QTest::newRow("half up to even") << 13.5 << 14;
    QTest::newRow("negative half") << -2.5 << -2;
    QTest::newRow("plain") << 49.2 << 49;
    QTest::newRow("NaN") << std::nan("") << 0;
    QTest::newRow("huge saturates") << 1e300 << std::numeric_limits<int>::max();
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity()
                                    << std::numeric_limits<int>::min();
}

void TestUnitLib::roundHalfEven() {
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(RoundHalfEven(value), rounded);
}

void TestUnitLib::folders() {
    QVERIFY(ExeDir().endsWith('/'));
    QVERIFY(QFileInfo(ExeDir()).isDir());
    QVERIFY(!AppDataDir().endsWith('/'));
    QVERIFY(AppDataDir().endsWith("/Quillon"));
    QVERIFY(DefaultVerseList().startsWith(ExeDir() + "lists/"));
}

void TestUnitLib::appDataDirFollowsXdgConfigHome_data() {
    QTest::addColumn<QByteArray>("xdg");
    QTest::addColumn<QString>("folder");
    QTest::newRow("absolute") << QByteArray("/tmp/cfg") << "/tmp/cfg/Quillon";
    QTest::newRow("relative is ignored") << QByteArray("cfg") << QDir::homePath() + "/.config/Quillon";
    QTest::newRow("empty") << QByteArray() << QDir::homePath() + "/.config/Quillon";
}

void TestUnitLib::appDataDirFollowsXdgConfigHome() {
    QFETCH(QByteArray, xdg);
    QFETCH(QString, folder);
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", xdg);
    const QString result = AppDataDir();
    qputenv("XDG_CONFIG_HOME", saved);
    QCOMPARE(result, folder);
}

QTEST_GUILESS_MAIN(TestUnitLib)
#include "tst_unitlib.moc"
