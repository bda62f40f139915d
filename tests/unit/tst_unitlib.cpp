/*
 * Tests the small helpers of UnitLib: path and tab-field splitting, first characters, language
 * defaults, half-even rounding and the program and settings folders. TEnvironmentChange lets the
 * settings-folder test set XDG_CONFIG_HOME and HOME for each data row. It restores them when the
 * slot ends, so the rows do not leak into one another or into the rest of the run.
 */
#include "UnitLib.h"

#include <QtTest>
#include <pwd.h>
#include <unistd.h>

namespace {

// Sets a variable (a null value unsets it) and puts the old value back at the end.
class TEnvironmentChange {
public:
    // The old state is read in the initializer list, before Set changes it. A null QByteArray
    // means unset, while an empty but non-null one sets the variable to an empty value, which the
    // "empty" rows need.
    TEnvironmentChange(const char* name, const QByteArray& value)
        : FName(name), FWasSet(qEnvironmentVariableIsSet(name)), FOld(qgetenv(name)) {
        Set(value.isNull() ? std::nullopt : std::optional(value));
    }
    ~TEnvironmentChange() { Set(FWasSet ? std::optional(FOld) : std::nullopt); }

private:
    void Set(const std::optional<QByteArray>& value) const {
        if (value)
            qputenv(FName, *value);
        else
            qunsetenv(FName);
    }

    // Stored as a pointer, not copied, so the name must outlive the object; the callers pass
    // string literals.
    const char* FName;
    // Kept apart from FOld because qgetenv returns an empty array both for an unset variable and
    // for an empty one.
    bool FWasSet;
    QByteArray FOld;
};

} // namespace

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
    void appDataDirFollowsEnvironment_data();
    void appDataDirFollowsEnvironment();
};

void TestUnitLib::fileBaseName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("base");
    // clang-format off
    QTest::newRow("language file") << "/opt/quillon/localization/english.lng" << "english";
    // Only the last extension is removed, dots in folder names are ignored, and a name that is all
    // extension gives an empty base.
    QTest::newRow("two dots keep the first") << "/tmp/a.b.lng" << "a.b";
    QTest::newRow("dot only in the folder") << "/tmp/a.b/name" << "name";
    QTest::newRow("no folder") << "russian.lng" << "russian";
    QTest::newRow("no extension") << "plain" << "plain";
    QTest::newRow("hidden file") << "/x/.lng" << "";
    // clang-format on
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
    // clang-format off
    QTest::newRow("no tab: untouched") << " a b " << " a b " << "";
    QTest::newRow("both sides trimmed") << " a \t b " << "a" << "b";
    QTest::newRow("second tab stays") << "a\tb\tc" << "a" << "b\tc";
    QTest::newRow("tab at the end") << "a\t" << "a" << "";
    // Control characters below the space, and the carriage return, are trimmed like blanks.
    QTest::newRow("control characters trimmed") << "\x01" "a\x1f\t\x02" "b\r" << "a" << "b";
    // clang-format on
}

void TestUnitLib::tabFields() {
    QFETCH(QString, text);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QCOMPARE(BeforeTab(text), before);
    QCOMPARE(AfterTab(text), after);
}

void TestUnitLib::firstChar() {
    // An empty string gives an empty result rather than a failure.
    QCOMPARE(FirstChar(QString()), QString());
    QCOMPARE(FirstChar("#name"), QString("#"));
}

void TestUnitLib::defaultsByLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("localization");
    QTest::addColumn<QString>("list");
    // clang-format off
    QTest::newRow("Chinese") << 4 << "chinese-simplified" << "chinese-simplified";
    QTest::newRow("German") << 7 << "german" << "german";
    // The list name may differ from the localization name, as for Spanish; an unknown code and
    // Italian both fall back to English.
    QTest::newRow("Spanish") << 10 << "spanish" << "spanish-rv1909";
    QTest::newRow("French") << 12 << "french" << "french";
    QTest::newRow("Russian") << 25 << "russian" << "russian";
    QTest::newRow("Thai") << 30 << "thai" << "thai";
    QTest::newRow("Ukrainian") << 34 << "ukrainian" << "ukrainian";
    QTest::newRow("any other") << 0 << "english" << "english-kjv";
    QTest::newRow("Italian, without a list or language file") << 16 << "english" << "english-kjv";
    // clang-format on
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
    // Ties go to the even neighbour: 12.5 gives 12, 13.5 gives 14 and -2.5 gives -2.
    QTest::newRow("half down to even") << 12.5 << 12;
    QTest::newRow("half up to even") << 13.5 << 14;
    QTest::newRow("negative half") << -2.5 << -2;
    QTest::newRow("plain") << 49.2 << 49;
    // Values with no int counterpart are clamped: NaN gives 0, 1e300 the int maximum and minus
    // infinity the int minimum.
    QTest::newRow("NaN") << std::nan("") << 0;
    QTest::newRow("huge saturates") << 1e300 << std::numeric_limits<int>::max();
    QTest::newRow("minus infinity")
        << -std::numeric_limits<double>::infinity() << std::numeric_limits<int>::min();
}

void TestUnitLib::roundHalfEven() {
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(RoundHalfEven(value), rounded);
}

void TestUnitLib::folders() {
    // ExeDir ends in a slash so that file names can be appended to it, while AppDataDir has none
    // and ends in the program's folder name.
    QVERIFY(ExeDir().endsWith('/'));
    QVERIFY(QFileInfo(ExeDir()).isDir());
    QVERIFY(!AppDataDir().endsWith('/'));
    QVERIFY(AppDataDir().endsWith("/Quillon"));
    QVERIFY(DefaultVerseList().startsWith(ExeDir() + "lists/"));
}

void TestUnitLib::appDataDirFollowsEnvironment_data() {
    QTest::addColumn<QByteArray>("xdg");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("folder");
    // The password entry is read here so that the expected folder for the rows without HOME
    // matches this machine; the slot fails if the entry or its home is missing.
    const passwd* entry = getpwuid(getuid());
    QVERIFY(entry && *entry->pw_dir);
    const QString passwordHome = QDir::cleanPath(QFile::decodeName(entry->pw_dir));
    // XDG_CONFIG_HOME is taken only when it is absolute. A relative, empty or unset value falls
    // back to HOME/.config, and an empty or unset HOME falls back to the password entry's home.
    QTest::newRow("absolute") << QByteArray("/tmp/cfg") << QByteArray("/tmp/h")
                              << "/tmp/cfg/Quillon";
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

void TestUnitLib::appDataDirFollowsEnvironment() {
    QFETCH(QByteArray, xdg);
    QFETCH(QByteArray, home);
    QFETCH(QString, folder);
    // Both changes are undone by the destructors when the slot returns, also after a failed
    // QCOMPARE; HOME is restored first, in reverse order of construction.
    const TEnvironmentChange xdgChange("XDG_CONFIG_HOME", xdg);
    const TEnvironmentChange homeChange("HOME", home);
    QCOMPARE(AppDataDir(), folder);
}

QTEST_GUILESS_MAIN(TestUnitLib)
#include "tst_unitlib.moc"
