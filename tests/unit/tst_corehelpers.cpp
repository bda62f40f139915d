/*
 * Tests small core helpers with data rows: the base name of a file path, default localization and
 * verse-list names by system language, half-to-even rounding into int, and the program and user
 * settings folders. The settings-folder rows set XDG_CONFIG_HOME and HOME through
 * EnvironmentChange. It puts both variables back when the test function returns, so later rows
 * start from the original environment.
 */
#include "core/Numbers.h"
#include "core/ProgramFolders.h"
#include "core/SystemLanguage.h"

#include <QtTest>
#include <pwd.h>
#include <unistd.h>

namespace {

// Sets a variable (a null value unsets it) and puts the old value back at the end.
class EnvironmentChange {
public:
    // Records whether the variable was set, and its old bytes, before changing it. A null
    // QByteArray unsets the variable, while an empty non-null one sets it to empty text; the
    // "empty" and "not set" rows rely on that difference.
    EnvironmentChange(const char* name, const QByteArray& value)
        : FName(name), FWasSet(qEnvironmentVariableIsSet(name)), FOld(qgetenv(name)) {
        Set(value.isNull() ? std::nullopt : std::optional(value));
    }
    // Unsets the variable again if it was unset before; otherwise it restores the old value, even
    // when that value was empty.
    ~EnvironmentChange() { Set(FWasSet ? std::optional(FOld) : std::nullopt); }

private:
    void Set(const std::optional<QByteArray>& value) const {
        if (value)
            qputenv(FName, *value);
        else
            qunsetenv(FName);
    }

    const char* FName;
    // Kept apart from FOld because an empty FOld alone cannot tell an unset variable from one set
    // to empty text.
    bool FWasSet;
    QByteArray FOld;
};

} // namespace

class TestCoreHelpers : public QObject {
    Q_OBJECT

private slots:
    void fileBaseName_data();
    void fileBaseName();
    void defaultsByLanguage_data();
    void defaultsByLanguage();
    void roundHalfEven_data();
    void roundHalfEven();
    void folders();
    void settingsFolderFollowsEnvironment_data();
    void settingsFolderFollowsEnvironment();
};

void TestCoreHelpers::fileBaseName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("base");
    // clang-format off
    QTest::newRow("language file") << "/opt/quillon/localization/english.lng" << "english";
    // The base name is the file name up to its last dot, so "a.b.lng" gives "a.b" and "/x/.lng"
    // gives empty text.
    QTest::newRow("two dots keep the first") << "/tmp/a.b.lng" << "a.b";
    QTest::newRow("dot only in the folder") << "/tmp/a.b/name" << "name";
    QTest::newRow("no folder") << "russian.lng" << "russian";
    QTest::newRow("no extension") << "plain" << "plain";
    QTest::newRow("hidden file") << "/x/.lng" << "";
    // clang-format on
}

void TestCoreHelpers::fileBaseName() {
    QFETCH(QString, path);
    QFETCH(QString, base);
    QCOMPARE(FileBaseName(path), base);
}

void TestCoreHelpers::defaultsByLanguage_data() {
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("localization");
    QTest::addColumn<QString>("list");
    // clang-format off
    QTest::newRow("Chinese") << QLocale::Chinese << "chinese-simplified" << "chinese-simplified";
    QTest::newRow("German") << QLocale::German << "german" << "german";
    QTest::newRow("Spanish") << QLocale::Spanish << "spanish" << "spanish-rv1909";
    QTest::newRow("French") << QLocale::French << "french" << "french";
    QTest::newRow("Russian") << QLocale::Russian << "russian" << "russian";
    QTest::newRow("Thai") << QLocale::Thai << "thai" << "thai";
    QTest::newRow("Ukrainian") << QLocale::Ukrainian << "ukrainian" << "ukrainian";
    // Any language not listed above falls back to english and english-kjv.
    QTest::newRow("any other") << QLocale::English << "english" << "english-kjv";
    QTest::newRow("Italian, without a list or language file") << QLocale::Italian << "english" << "english-kjv";
    // clang-format on
}

void TestCoreHelpers::defaultsByLanguage() {
    QFETCH(QLocale::Language, language);
    QFETCH(QString, localization);
    QFETCH(QString, list);
    QCOMPARE(DefaultLocalizationFor(language), localization);
    QCOMPARE(DefaultVerseListNameFor(language), list);
}

void TestCoreHelpers::roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    // Halves go to the even neighbour in both directions: 12.5 gives 12, 13.5 gives 14 and -2.5
    // gives -2.
    QTest::newRow("half down to even") << 12.5 << 12;
    QTest::newRow("half up to even") << 13.5 << 14;
    QTest::newRow("negative half") << -2.5 << -2;
    QTest::newRow("plain") << 49.2 << 49;
    // NaN reads as 0, and values beyond int's range saturate at its limits instead of overflowing.
    QTest::newRow("NaN") << std::nan("") << 0;
    QTest::newRow("huge saturates") << 1e300 << std::numeric_limits<int>::max();
    QTest::newRow("minus infinity")
        << -std::numeric_limits<double>::infinity() << std::numeric_limits<int>::min();
}

void TestCoreHelpers::roundHalfEven() {
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(RoundHalfEven(value), rounded);
}

void TestCoreHelpers::folders() {
    // ProgramFolder ends with a slash, so names such as "lists/" are appended to it directly;
    // UserSettingsFolder has no trailing slash.
    QVERIFY(ProgramFolder().endsWith('/'));
    QVERIFY(QFileInfo(ProgramFolder()).isDir());
    QVERIFY(!UserSettingsFolder().endsWith('/'));
    QVERIFY(UserSettingsFolder().endsWith("/Quillon"));
    QVERIFY(DefaultVerseList().startsWith(ProgramFolder() + "lists/"));
}

void TestCoreHelpers::settingsFolderFollowsEnvironment_data() {
    QTest::addColumn<QByteArray>("xdg");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("folder");
    // The password database entry of the current user supplies the home used when HOME is unset or
    // empty. cleanPath drops any trailing slash so the expected text matches.
    const passwd* entry = getpwuid(getuid());
    QVERIFY(entry && *entry->pw_dir);
    const QString passwordHome = QDir::cleanPath(QFile::decodeName(entry->pw_dir));
    QTest::newRow("absolute") << QByteArray("/tmp/cfg") << QByteArray("/tmp/h")
                              << "/tmp/cfg/Quillon";
    // Only an absolute XDG_CONFIG_HOME is used; relative, empty or unset values fall back to
    // $HOME/.config.
    QTest::newRow("relative is ignored")
        << QByteArray("cfg") << QByteArray("/tmp/h") << "/tmp/h/.config/Quillon";
    QTest::newRow("empty") << QByteArray("") << QByteArray("/tmp/h") << "/tmp/h/.config/Quillon";
    QTest::newRow("not set") << QByteArray() << QByteArray("/tmp/h") << "/tmp/h/.config/Quillon";
    QTest::newRow("no HOME either: the password entry's home")
        << QByteArray() << QByteArray() << passwordHome + "/.config/Quillon";
    QTest::newRow("empty HOME: the password entry's home")
        << QByteArray() << QByteArray("") << passwordHome + "/.config/Quillon";
    QTest::newRow("no HOME, absolute XDG_CONFIG_HOME")
        << QByteArray("/tmp/cfg") << QByteArray() << "/tmp/cfg/Quillon";
}

void TestCoreHelpers::settingsFolderFollowsEnvironment() {
    QFETCH(QByteArray, xdg);
    QFETCH(QByteArray, home);
    QFETCH(QString, folder);
    // Both changes last until the function returns, and the destructors run in reverse order, so
    // HOME is put back before XDG_CONFIG_HOME.
    const EnvironmentChange xdgChange("XDG_CONFIG_HOME", xdg);
    const EnvironmentChange homeChange("HOME", home);
    QCOMPARE(UserSettingsFolder(), folder);
}

QTEST_GUILESS_MAIN(TestCoreHelpers)
#include "tst_corehelpers.moc"
