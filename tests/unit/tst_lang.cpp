#include "UnitLang.h"
#include "UnitLib.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Default = QStringLiteral("<default>");
const QString Interface = QStringLiteral("interface");
const QString LocalizationDir = QStringLiteral(QUILLON_SOURCE_DIR "/localization");

const QStringList InterfaceKeys = {
    "About",     "Copy",      "List",         "Font",     "Exit",     "Transparent", "Random",
    "Timer",     "Wallpaper", "Localization", "Donate",   "off",      "sec",         "min",
    "HintClick", "HintMenu",  "HintList",     "HintSize", "HintFont", "HintOpacity"};

// The CurrentLanguage that makes a batch open the fixture of that name.
QString LanguageOfFixture(const QString& name) {
    const QString fixture = QStringLiteral(QUILLON_FIXTURES "/lang/") + name;
    return QDir(ExeDir() + "localization").relativeFilePath(fixture);
}

QByteArray ReadBytes(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(fileName));
    return file.readAll();
}

} // namespace

class TestLang : public QObject {
    Q_OBJECT

private slots:
    void init() { SavedLanguage = CurrentLanguage; }
    void cleanup() { CurrentLanguage = SavedLanguage; }

    void readString_data();
    void readString();
    void missingFileGivesDefault_data();
    void missingFileGivesDefault();
    void unreadableFileThrows();
    void fileIsReadWhenReaderIsMade();

    void translateInBatch_data();
    void translateInBatch();
    void batchOwnsLang();
    void batchKeepsLanguageOfItsStart();
    void translateOutsideBatchGivesKey();

    void languagesOfDefaultListsShipped();
    void shippedFileComplete_data();
    void shippedFileComplete();

private:
    QString WriteFile(const QByteArray& bytes);

    QTemporaryDir Dir;
    QString SavedLanguage;
};

QString TestLang::WriteFile(const QByteArray& bytes) {
    const QString fileName = Dir.filePath("test.lng");
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(fileName));
    return fileName;
}

void TestLang::readString_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QByteArray copy = "[interface]\nCopy=Kopieren\n";
    QTest::newRow("plain entry") << copy << Interface << "Copy"
                                 << "Kopieren";
    QTest::newRow("key asked in other case") << copy << Interface << "COPY"
                                             << "Kopieren";
    QTest::newRow("section asked in other case") << copy << "Interface"
                                                 << "Copy"
                                                 << "Kopieren";
    QTest::newRow("key written in capitals")
        << QByteArray("[interface]\nCOPY=Kopieren\n") << Interface << "Copy"
        << "Kopieren";
    QTest::newRow("section written in capitals")
        << QByteArray("[INTERFACE]\nCopy=Kopieren\n") << Interface << "Copy"
        << "Kopieren";
    QTest::newRow("other section asked") << copy << "Options"
                                         << "Copy" << Default;

    QTest::newRow("blanks around key and value")
        << QByteArray("[interface]\n  Copy \t=  \t Kopieren  \n") << Interface << "Copy"
        << "Kopieren";
    QTest::newRow("blanks around the section name")
        << QByteArray("  [ interface ]  \nCopy=Kopieren\n") << Interface << "Copy"
        << "Kopieren";
    QTest::newRow("blanks inside a value kept")
        << QByteArray("[interface]\nCopy= a  b \n") << Interface << "Copy"
        << "a  b";

    QTest::newRow("double quotes keep end blanks")
        << QByteArray("[interface]\nCopy=  \"  a b  \"  \n") << Interface << "Copy"
        << "  a b  ";
    QTest::newRow("single quotes keep end blanks")
        << QByteArray("[interface]\nCopy='  a b  '\n") << Interface << "Copy"
        << "  a b  ";
    QTest::newRow("quotes that do not match kept")
        << QByteArray("[interface]\nCopy=\"a b'\n") << Interface << "Copy"
        << "\"a b'";
    QTest::newRow("a lone quote kept")
        << QByteArray("[interface]\nCopy=\"\n") << Interface << "Copy"
        << "\"";
    QTest::newRow("quotes inside a value kept")
        << QByteArray("[interface]\nCopy=a \"b\" c\n") << Interface << "Copy"
        << "a \"b\" c";
    QTest::newRow("empty quotes give the empty text")
        << QByteArray("[interface]\nCopy=\"\"\n") << Interface << "Copy"
        << "";

    QTest::newRow("empty value gives the empty text")
        << QByteArray("[interface]\nCopy=\n") << Interface << "Copy"
        << "";
    QTest::newRow("blank value gives the empty text")
        << QByteArray("[interface]\nCopy=  \t \n") << Interface << "Copy"
        << "";
    QTest::newRow("equals sign inside a value kept")
        << QByteArray("[interface]\nCopy=a=b\n") << Interface << "Copy"
        << "a=b";
    QTest::newRow("semicolon inside a value kept")
        << QByteArray("[interface]\nCopy=a ; b\n") << Interface << "Copy"
        << "a ; b";

    QTest::newRow("missing key") << copy << Interface << "Exit" << Default;
    QTest::newRow("key only in another section")
        << QByteArray("[options]\nCopy=wrong\n") << Interface << "Copy" << Default;
    QTest::newRow("key before any section")
        << QByteArray("Copy=wrong\n[interface]\nExit=Beenden\n") << Interface << "Copy" << Default;
    QTest::newRow("other sections around ignored")
        << QByteArray("[a]\nCopy=wrong\n[interface]\nCopy=right\n[b]\nCopy=wrong\n") << Interface
        << "Copy"
        << "right";
    QTest::newRow("line without equals sign ignored")
        << QByteArray("[interface]\nCopy\nExit=Beenden\n") << Interface << "Copy" << Default;
    QTest::newRow("empty file") << QByteArray() << Interface << "Copy" << Default;

    QTest::newRow("UTF-8 value") << QByteArray("[interface]\nCopy=Копировать\n") << Interface
                                 << "Copy"
                                 << "Копировать";
    QTest::newRow("malformed: invalid byte") << QByteArray("[interface]\nCopy=a\xFF"
                                                           "b\n")
                                             << Interface << "Copy" << QStringLiteral(u"a\uFFFDb");
    QTest::newRow("malformed: lead byte before ASCII")
        << QByteArray("[interface]\nCopy=a\xC3(b\n") << Interface << "Copy"
        << QStringLiteral(u"a\uFFFD(b");
    QTest::newRow("malformed: lone continuation byte")
        << QByteArray("[interface]\nCopy=\x80x\n") << Interface << "Copy"
        << QStringLiteral(u"\uFFFDx");

    const QByteArray head = "[interface]\nCopy=";
    QTest::newRow("2047 bytes kept whole") << head + QByteArray(2047, 'x') + "\n"
                                           << Interface << "Copy" << QString(2047, 'x');
    QTest::newRow("longer value cut at 2047 bytes") << head + QByteArray(3000, 'x') + "\n"
                                                    << Interface << "Copy" << QString(2047, 'x');
    QTest::newRow("cut through a two-byte character")
        << head + QByteArray(2046, 'x') + "é\n"
        << Interface << "Copy" << QString(2046, 'x') + QChar(0xFFFD);
    QTest::newRow("quotes not counted in the limit") << head + "\"" + QByteArray(2047, 'x') + "\"\n"
                                                     << Interface << "Copy" << QString(2047, 'x');

    QTest::newRow("byte-order mark skipped")
        << QByteArray("\xEF\xBB\xBF[interface]\nCopy=Kopieren\n") << Interface << "Copy"
        << "Kopieren";
    QTest::newRow("CR LF line ends")
        << QByteArray("[interface]\r\nCopy=Kopieren\r\nExit=Beenden\r\n") << Interface << "Copy"
        << "Kopieren";
    QTest::newRow("quoted value before CR LF")
        << QByteArray("[interface]\r\nCopy=\" a \"\r\n") << Interface << "Copy"
        << " a ";
    QTest::newRow("last line without line end")
        << QByteArray("[interface]\nCopy=Kopieren") << Interface << "Copy"
        << "Kopieren";

    QTest::newRow("first of two entries counts")
        << QByteArray("[interface]\nCopy=first\nCopy=second\n") << Interface << "Copy"
        << "first";
    QTest::newRow("first of two entries in other cases counts")
        << QByteArray("[interface]\ncopy=first\nCOPY=second\n") << Interface << "Copy"
        << "first";
    QTest::newRow("first of two sections of the name counts")
        << QByteArray("[interface]\nCopy=first\n[Interface]\nCopy=second\n") << Interface << "Copy"
        << "first";
    QTest::newRow("later section of the name holds the key")
        << QByteArray("[interface]\nExit=Beenden\n[a]\nCopy=wrong\n[interface]\nCopy=later\n")
        << Interface << "Copy"
        << "later";

    QTest::newRow("semicolon comment")
        << QByteArray("[interface]\n;Copy=comment\n") << Interface << "Copy" << Default;
    QTest::newRow("hash comment") << QByteArray("[interface]\n#Copy=comment\n") << Interface
                                  << "Copy" << Default;
    QTest::newRow("indented comment")
        << QByteArray("[interface]\n  ; Copy=comment\n") << Interface << "Copy" << Default;
    QTest::newRow("comment inside a section keeps it open")
        << QByteArray("[interface]\n; the menu\n# and more\nCopy=Kopieren\n") << Interface << "Copy"
        << "Kopieren";
}

void TestLang::readString() {
    QFETCH(QByteArray, text);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const TLang lang(WriteFile(text));
    QCOMPARE(lang.ReadString(section, key, Default), expected);
}

void TestLang::missingFileGivesDefault_data() {
    QTest::addColumn<QString>("fileName");
    QTest::newRow("no such file") << Dir.filePath("none.lng");
    QTest::newRow("no such folder") << Dir.filePath("none/english.lng");
    QTest::newRow("a folder, not a file") << Dir.path();
    QTest::newRow("empty name") << QString();
}

void TestLang::missingFileGivesDefault() {
    QFETCH(QString, fileName);
    QCOMPARE(TLang(fileName).ReadString(Interface, "Copy", Default), Default);
}

void TestLang::unreadableFileThrows() {
    // Opens like a file but fails on reading: a read error that needs no special rights.
    const QString fileName = QStringLiteral("/proc/self/mem");
    if (!QFileInfo(fileName).isFile())
        QSKIP("this system has no /proc/self/mem");
    try {
        const TLang lang(fileName);
        QFAIL("no SystemError for an unreadable file");
    } catch (const SystemError& error) {
        QVERIFY2(error.Message().contains(fileName), qPrintable(error.Message()));
    }
}

void TestLang::fileIsReadWhenReaderIsMade() {
    const QString fileName = WriteFile("[interface]\nCopy=before\n");
    const TLang lang(fileName);
    WriteFile("[interface]\nCopy=after\n");
    QCOMPARE(lang.ReadString(Interface, "Copy", Default), "before");
    QVERIFY(QFile::remove(fileName));
    QCOMPARE(lang.ReadString(Interface, "Copy", Default), "before");
}

void TestLang::translateInBatch_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    const QString fixture = LanguageOfFixture("batch");
    QTest::newRow("key in the file") << fixture << "Copy"
                                     << "Kopie";
    QTest::newRow("key written in capitals") << fixture << "Exit"
                                             << "Schluss";
    QTest::newRow("empty value") << fixture << "Timer"
                                 << "";
    QTest::newRow("key only in another section") << fixture << "Donate"
                                                 << "Donate";
    QTest::newRow("key not in the file") << fixture << "About"
                                         << "About";
    QTest::newRow("no such language file") << "no-such-language"
                                           << "Copy"
                                           << "Copy";
    QTest::newRow("no language set") << QString() << "HintClick"
                                     << "HintClick";
}

void TestLang::translateInBatch() {
    QFETCH(QString, language);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    CurrentLanguage = language;
    const TLangBatch batch;
    QCOMPARE(Translate(key), expected);
}

void TestLang::batchOwnsLang() {
    QCOMPARE(Lang, nullptr);
    {
        const TLangBatch batch;
        QVERIFY(Lang != nullptr);
    }
    QCOMPARE(Lang, nullptr);
}

void TestLang::batchKeepsLanguageOfItsStart() {
    CurrentLanguage = LanguageOfFixture("batch");
    const TLangBatch batch;
    CurrentLanguage = "no-such-language";
    QCOMPARE(Translate("Copy"), "Kopie");
}

void TestLang::translateOutsideBatchGivesKey() {
    QCOMPARE(Lang, nullptr);
    QCOMPARE(Translate("Copy"), "Copy");
}

void TestLang::languagesOfDefaultListsShipped() {
    for (const char* name :
         {"english", "russian", "chinese-simplified", "german", "french", "ukrainian", "thai"}) {
        const QString fileName = LocalizationDir + "/" + name + ".lng";
        QVERIFY2(QFileInfo(fileName).isFile(), qPrintable(fileName));
    }
}

void TestLang::shippedFileComplete_data() {
    QTest::addColumn<QString>("fileName");
    const QDir folder(LocalizationDir);
    for (const QString& name : folder.entryList({"*.lng"}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

void TestLang::shippedFileComplete() {
    QFETCH(QString, fileName);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(ReadBytes(fileName));
    QVERIFY2(!utf8.hasError(), "not valid UTF-8");
    QVERIFY(!decoded.isEmpty());
    const TLang lang(fileName);
    for (const QString& key : InterfaceKeys) {
        const QString value = lang.ReadString(Interface, key, Default);
        QVERIFY2(value != Default, qPrintable("missing " + key));
        QVERIFY2(!value.isEmpty(), qPrintable("empty " + key));
    }
}

QTEST_GUILESS_MAIN(TestLang)
#include "tst_lang.moc"
