/*
 * Checks how language files are read and the translation helpers built on them, then checks the
 * shipped localization files against the program's sources. Each readString row writes its bytes
 * to the same temporary file through WriteFile and reads one entry back. Fixture languages are
 * named by a path relative to the program's localization folder, which LanguageFileName completes
 * with .lng. Tests that install a language with UseInterfaceLanguage rely on cleanup to clear the
 * translator after each test. The completeness tests scan the source tree with regular expressions
 * for the keys and English texts it looks up, and require every shipped file to hold them.
 */
#include "core/FontChoice.h"
#include "core/LanguageFile.h"
#include "core/ProgramFolders.h"
#include "core/SystemLanguage.h"
#include "core/TextFiles.h"
#include "platform/SystemError.h"
#include "platform/Translation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>
#include <span>
#include <sys/stat.h>

namespace {

// A value no file holds, so a row can tell a missing entry from an empty one.
const QString Default = QStringLiteral("<default>");
const QString Interface = QStringLiteral("interface");
// The shipped files in the source tree, rather than the folder under ProgramFolder() that
// LanguageFileName names.
const QString LocalizationDir = QStringLiteral(QUILLON_SOURCE_DIR "/localization");

// The language whose file is the fixture of that name.
QString LanguageOfFixture(const QString& name) {
    // relativeFilePath gives a path that climbs out of the program's localization folder to the
    // fixture. LanguageFileName then appends .lng, so the name here carries no extension.
    const QString fixture = QStringLiteral(QUILLON_FIXTURES "/lang/") + name;
    return QDir(ProgramFolder() + "localization").relativeFilePath(fixture);
}

QByteArray ReadBytes(const QString& fileName) {
    QFile file(fileName);
    // qFatal ends the whole run, since the checks that call this cannot go on without the file.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(fileName));
    return file.readAll();
}

// The keys of a section as they stand in the file, in file order.
QStringList SectionKeys(const QString& fileName, const QString& section) {
    QStringList keys;
    bool inSection = false;
    // This scan is separate from LanguageFile, so the two readers can be checked against each
    // other. Splitting on line feeds alone leaves a CR at the end of CR LF lines, which trimmed()
    // removes. Only lines starting with a semicolon are skipped as comments, and a key repeated in
    // the section is listed each time.
    for (const QString& line : QString::fromUtf8(ReadBytes(fileName)).split('\n')) {
        const QString trimmed = line.trimmed();
        // "[ Dialogs ]" loses its brackets to " Dialogs " and is trimmed to "Dialogs", which
        // matches "dialogs" ignoring case. Any other header ends the section.
        if (trimmed.startsWith('['))
            inSection =
                trimmed.mid(1).chopped(1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
        else if (inSection && !trimmed.startsWith(';') && trimmed.contains('='))
            keys << trimmed.section('=', 0, 0).trimmed();
    }
    return keys;
}

// The texts of dialogs and messages that every language file must translate: those of the
// English file, which holds each of them as its own translation.
QStringList DialogKeys() {
    // The English file is the reference list of dialog texts.
    return SectionKeys(LocalizationDir + "/english.lng", "dialogs");
}

// The numbered places (%1, %2...) of a text, sorted.
QStringList Places(const QString& text) {
    QStringList places;
    // Only one digit follows %, so %10 counts as %1. The list is sorted, so the places may come in
    // any order but each one's count matters; for example, "%2 of %1" gives [%1, %2].
    for (const QRegularExpressionMatch& match : QRegularExpression("%[1-9]").globalMatch(text))
        places << match.captured();
    places.sort();
    return places;
}

// The source files of the program, read whole.
QStringList Sources() {
    QStringList sources;
    // Every .cpp and .h file under src, at any depth.
    QDirIterator files(QUILLON_SOURCE_DIR "/src", {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        sources << QString::fromUtf8(ReadBytes(files.next()));
    return sources;
}

// The English texts the sources give to a translation: first arguments that are string literals
// of the calls that translate them.
QStringList TextsInSources() {
    // Group 1 is the body of a double-quoted literal that is the call's first argument, escapes
    // included. A call whose first argument is not a literal is not matched, and the word boundary
    // keeps longer names ending in these out.
    const QRegularExpression call(
        R"re(\b(?:DialogText|TranslateDialog|FileFilter|SystemError)\(\s*"((?:[^"\\]|\\.)*)")re");
    QStringList texts;
    for (const QString& code : Sources())
        for (const QRegularExpressionMatch& match : call.globalMatch(code))
            texts << match.captured(1).replace("\\\"", "\"").replace("\\\\", "\\");
    return texts;
}

// The keys the sources look up in the interface section: the literal keys of Translate calls. A
// lookup of another form would escape the check: its argument goes to the unread ones. The menu
// looks up the keys of its table (row.Key), which the widget tests check against every file.
struct InterfaceLookups {
    // Literal keys without their quotes, one of each.
    QStringList Keys;
    // Arguments that are neither literals nor exempt, each as it stands in the source.
    QStringList Unread;
};

InterfaceLookups InterfaceLookupsInSources() {
    // Group 1 takes everything up to the first closing parenthesis. Requiring ( right after the
    // name keeps TranslateDialog calls out.
    const QRegularExpression lookup(R"re(\bTranslate\(([^)]*)\))re");
    InterfaceLookups found;
    for (const QString& code : Sources())
        for (const QRegularExpressionMatch& match : lookup.globalMatch(code)) {
            const QString argument = match.captured(1).trimmed();
            // An argument that is exactly one quoted literal gives a key.
            if (argument.size() >= 2 && argument.startsWith('"') && argument.endsWith('"'))
                found.Keys << argument.mid(1).chopped(1);
            else if (argument != "row.Key" && !argument.startsWith("const QString&"))
                found.Unread << argument;
        }
    // Each key is then checked once per file, however often the sources look it up.
    found.Keys.removeDuplicates();
    return found;
}

} // namespace

class TestLang : public QObject {
    Q_OBJECT

private slots:
    // QTest calls cleanup after every test function and after every row of a data-driven one.
    // Clearing the translator here keeps a language installed by one test out of the next, which
    // dialogTextsEnglishUntilALanguageIsUsed needs.
    void cleanup() { SetTextTranslator(nullptr); }

    void readString_data();
    void readString();
    void missingFileGivesDefault_data();
    void missingFileGivesDefault();
    void unreadableFileThrows();
    void refusedFileThrows_data();
    void refusedFileThrows();
    void fileIsReadWhenReaderIsMade();

    void translateInterfaceKey_data();
    void translateInterfaceKey();
    void languageFileName();
    void translatorKeepsItsLanguage();
    void dialogTextsEnglishUntilALanguageIsUsed();

    void translateDialog_data();
    void translateDialog();
    void translateDialogFromTheFile();
    void translateDialogNeverThrows();
    void messageTranslatedThroughTheLanguageFile();
    void fileFilter();
    void languageLocale_data();
    void languageLocale();

    void languagesOfDefaultListsShipped();
    void shippedFileComplete_data();
    void shippedFileComplete();
    void shippedDialogsComplete_data();
    void shippedDialogsComplete();
    void englishDialogsAreTheirKeys();
    void everyTextOfTheSourcesHasAnEntry();

private:
    QString WriteFile(const QByteArray& bytes);

    // Removed with its contents when the test object is destroyed.
    QTemporaryDir Dir;
};

QString TestLang::WriteFile(const QByteArray& bytes) {
    // Every call uses one name, so each write replaces the last; fileIsReadWhenReaderIsMade
    // depends on this.
    const QString fileName = Dir.filePath("test.lng");
    QFile file(fileName);
    // A short write would leave the row testing other bytes, so it ends the run.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(fileName));
    return fileName;
}

// Each row gives the whole file, the section and key asked for, and the value expected. Default as
// the expected value means the entry is not found.
void TestLang::readString_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QByteArray copy = "[interface]\nCopy=Kopieren\n";
    QTest::newRow("plain entry") << copy << Interface << "Copy"
                                 << "Kopieren";
    // Keys and section names match ignoring case, whichever side has the capitals.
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

    // Spaces and tabs are trimmed around the key, the value and the name inside the brackets,
    // while blanks inside a value stay.
    QTest::newRow("blanks around key and value")
        << QByteArray("[interface]\n  Copy \t=  \t Kopieren  \n") << Interface << "Copy"
        << "Kopieren";
    QTest::newRow("blanks around the section name")
        << QByteArray("  [ interface ]  \nCopy=Kopieren\n") << Interface << "Copy"
        << "Kopieren";
    QTest::newRow("blanks inside a value kept")
        << QByteArray("[interface]\nCopy= a  b \n") << Interface << "Copy"
        << "a  b";

    // After trimming, one pair of matching double or single quotes around the whole value is
    // removed, keeping the blanks inside. A lone, mismatched or inner quote stays as text.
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

    // An entry with nothing, or only blanks, after = is found and gives the empty text, not the
    // default.
    QTest::newRow("empty value gives the empty text")
        << QByteArray("[interface]\nCopy=\n") << Interface << "Copy"
        << "";
    QTest::newRow("blank value gives the empty text")
        << QByteArray("[interface]\nCopy=  \t \n") << Interface << "Copy"
        << "";
    // Only the first = splits key from value, and a semicolon starts a comment only at the start
    // of a line.
    QTest::newRow("equals sign inside a value kept")
        << QByteArray("[interface]\nCopy=a=b\n") << Interface << "Copy"
        << "a=b";
    QTest::newRow("semicolon inside a value kept")
        << QByteArray("[interface]\nCopy=a ; b\n") << Interface << "Copy"
        << "a ; b";

    // Keys count only inside the section asked for. A key before any header, under another header,
    // or on a line without = is not found.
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

    // Values are decoded as UTF-8. Each malformed sequence becomes one U+FFFD and decoding resumes
    // at the next byte, so the ( after a cut lead byte survives.
    QTest::newRow("UTF-8 value") << QByteArray("[interface]\nCopy=Копировать\n") << Interface
                                 << "Copy"
                                 << "Копировать";
    // The literal is split so that b is not taken into the \xFF escape, which would otherwise
    // absorb every hex digit after it.
    QTest::newRow("malformed: invalid byte") << QByteArray("[interface]\nCopy=a\xFF"
                                                           "b\n")
                                             << Interface << "Copy" << QStringLiteral(u"a\uFFFDb");
    QTest::newRow("malformed: lead byte before ASCII")
        << QByteArray("[interface]\nCopy=a\xC3(b\n") << Interface << "Copy"
        << QStringLiteral(u"a\uFFFD(b");
    QTest::newRow("malformed: lone continuation byte")
        << QByteArray("[interface]\nCopy=\x80x\n") << Interface << "Copy"
        << QStringLiteral(u"\uFFFDx");

    // A value keeps at most 2047 bytes, counted before decoding.
    const QByteArray head = "[interface]\nCopy=";
    QTest::newRow("2047 bytes kept whole") << head + QByteArray(2047, 'x') + "\n"
                                           << Interface << "Copy" << QString(2047, 'x');
    QTest::newRow("longer value cut at 2047 bytes") << head + QByteArray(3000, 'x') + "\n"
                                                    << Interface << "Copy" << QString(2047, 'x');
    // é is written here as two bytes, so 2046 x and its first byte fill the 2047. The lone lead
    // byte left over decodes as one U+FFFD.
    QTest::newRow("cut through a two-byte character")
        << head + QByteArray(2046, 'x') + "é\n"
        << Interface << "Copy" << QString(2046, 'x') + QChar(0xFFFD);
    // The surrounding quotes are removed before the limit applies, so all 2047 x survive.
    QTest::newRow("quotes not counted in the limit") << head + "\"" + QByteArray(2047, 'x') + "\"\n"
                                                     << Interface << "Copy" << QString(2047, 'x');

    // A byte-order mark before the first header is skipped.
    QTest::newRow("byte-order mark skipped")
        << QByteArray("\xEF\xBB\xBF[interface]\nCopy=Kopieren\n") << Interface << "Copy"
        << "Kopieren";
    QTest::newRow("CR LF line ends")
        << QByteArray("[interface]\r\nCopy=Kopieren\r\nExit=Beenden\r\n") << Interface << "Copy"
        << "Kopieren";
    // The CR is dropped before the quotes are looked for, so the quoted value is still recognised.
    QTest::newRow("quoted value before CR LF")
        << QByteArray("[interface]\r\nCopy=\" a \"\r\n") << Interface << "Copy"
        << " a ";
    QTest::newRow("last line without line end")
        << QByteArray("[interface]\nCopy=Kopieren") << Interface << "Copy"
        << "Kopieren";

    // The first matching entry wins, even across case variants of the key and across sections of
    // the same name. A later section of that name is still searched when the earlier one lacks the
    // key.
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

    // Lines starting with a semicolon or #, after any indent, are comments and do not close the
    // section around them.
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
    // Each row builds its reader from a freshly written file.
    const LanguageFile lang(WriteFile(text));
    QCOMPARE(lang.ReadString(section, key, Default), expected);
}

void TestLang::missingFileGivesDefault_data() {
    QTest::addColumn<QString>("fileName");
    // None of these names is a readable regular file. Each must read as missing, since a thrown
    // exception would fail the row.
    QTest::newRow("no such file") << Dir.filePath("none.lng");
    QTest::newRow("no such folder") << Dir.filePath("none/english.lng");
    QTest::newRow("a folder, not a file") << Dir.path();
    QTest::newRow("empty name") << QString();
    // A FIFO would wait for a writer for ever if it were opened as a file.
    const QString fifo = Dir.filePath("fifo.lng");
    // A leftover entry of the same name would make mkfifo fail, so it is removed first.
    QFile::remove(fifo);
    // Only the owner may read and write it; 0 means it was made.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QTest::newRow("a FIFO") << fifo;
    // A device that yields zero bytes without end.
    QTest::newRow("a device") << QStringLiteral("/dev/zero");
}

void TestLang::missingFileGivesDefault() {
    QFETCH(QString, fileName);
    QCOMPARE(LanguageFile(fileName).ReadString(Interface, "Copy", Default), Default);
}

void TestLang::unreadableFileThrows() {
    // Opens like a file but fails on reading: a read error that needs no special rights.
    const QString fileName = QStringLiteral("/proc/self/mem");
    // Where /proc/self/mem is not a regular file, the case cannot be built, so the test is
    // skipped.
    if (!QFileInfo(fileName).isFile())
        QSKIP("this system has no /proc/self/mem");
    try {
        const LanguageFile lang(fileName);
        // Reached only if the constructor returned, so the read must fail while the reader is
        // made.
        QFAIL("no SystemError for an unreadable file");
    } catch (const SystemError& error) {
        // The error must name the file it failed on.
        QVERIFY2(error.Message().contains(fileName), qPrintable(error.Message()));
    }
}

void TestLang::refusedFileThrows_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("sparseSize");
    QTest::addColumn<QString>("limit");
    // One byte over the longest line allowed.
    const QByteArray longLine(LongestTextLine + 1, 'a');
    const QByteArray entry = "[interface]\nCopy=x\n";
    // 3 << 30 bytes is 3 GiB. The file is grown to that size by resizing it, so only its size is
    // judged.
    QTest::newRow("3 GB") << entry << (qint64(3) << 30) << "256 MB";
    QTest::newRow("a byte over 256 MB") << entry << LargestTextFile + 1 << "256 MB";
    // A value line and a comment line over the limit are both refused, the second without its line
    // end.
    QTest::newRow("an entry over 1 MB") << entry + "About=" + longLine + "\n"
                                        << qint64(0) << "1 MB";
    QTest::newRow("a comment over 1 MB, without its line end")
        << entry + ";" + longLine << qint64(0) << "1 MB";
    // The file, grown to 2 << 20 bytes (2 MiB), holds zero bytes after the entry with no line end.
    // Those bytes form one line over 1 MB.
    QTest::newRow("a line of zero bytes over 1 MB") << entry << (qint64(2) << 20) << "1 MB";
}

// The limits of verse lists, with the same message, before the file is held in memory.
void TestLang::refusedFileThrows() {
    QFETCH(QByteArray, content);
    QFETCH(qint64, sparseSize);
    QFETCH(QString, limit);
    const QString fileName = WriteFile(content);
    // A size of 0 keeps the file as written, while a size above 0 grows it with zero bytes.
    if (sparseSize > 0)
        QVERIFY(QFile::resize(fileName, sparseSize));
    try {
        const LanguageFile lang(fileName);
        QFAIL("the file was taken");
    } catch (const SystemError& error) {
        // The message must name both the file and the limit it broke.
        QVERIFY2(error.Message().contains(fileName) && error.Message().contains(limit),
                 qPrintable(error.Message()));
    }
}

void TestLang::fileIsReadWhenReaderIsMade() {
    const QString fileName = WriteFile("[interface]\nCopy=before\n");
    const LanguageFile lang(fileName);
    // Rewrites the same file; the reader must still answer with what it held when it was made.
    WriteFile("[interface]\nCopy=after\n");
    QCOMPARE(lang.ReadString(Interface, "Copy", Default), "before");
    // Even with the file deleted, the answer comes from memory.
    QVERIFY(QFile::remove(fileName));
    QCOMPARE(lang.ReadString(Interface, "Copy", Default), "before");
}

// Translate looks in the interface section and gives the key itself when no entry is found,
// including when the file is missing. An entry with an empty value gives the empty text.
void TestLang::translateInterfaceKey_data() {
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
    // An empty name still gives a file name, the folder plus .lng, as languageFileName shows.
    QTest::newRow("no language set") << QString() << "HintClick"
                                     << "HintClick";
}

void TestLang::translateInterfaceKey() {
    QFETCH(QString, language);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const LanguageFile lang(LanguageFileName(language));
    QCOMPARE(lang.Translate(key), expected);
}

// A language is named by its file's base name, which may reach into another folder.
void TestLang::languageFileName() {
    const QString folder = ProgramFolder() + "localization/";
    // A name becomes the localization folder plus the name plus .lng.
    QCOMPARE(LanguageFileName("german"), folder + "german.lng");
    QCOMPARE(LanguageFileName(QString()), folder + ".lng");
    // A name that climbs out of the folder reaches the fixture. Canonical paths compare equal once
    // the climbing parts are resolved.
    QCOMPARE(QFileInfo(LanguageFileName(LanguageOfFixture("batch"))).canonicalFilePath(),
             QFileInfo(QUILLON_FIXTURES "/lang/batch.lng").canonicalFilePath());
}

// Messages follow the language in use when the translator was installed, not a later value of
// the variable it came from.
void TestLang::translatorKeepsItsLanguage() {
    QString language = LanguageOfFixture("batch");
    UseInterfaceLanguage(language);
    // Reassigning the variable after installation must not change the language in force.
    language = "no-such-language";
    QCOMPARE(DialogText("Cancel"), "Abbruch");
}

void TestLang::dialogTextsEnglishUntilALanguageIsUsed() {
    // No language is in force here, because cleanup cleared whatever an earlier test installed.
    QCOMPARE(DialogText("Cancel"), "Cancel");
    UseInterfaceLanguage(LanguageOfFixture("batch"));
    QCOMPARE(DialogText("Cancel"), "Abbruch");
}

// TranslateDialog looks in the dialogs section only, matching keys ignoring case, and gives the
// English text back when nothing is found.
void TestLang::translateDialog_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("expected");
    const QString fixture = LanguageOfFixture("batch");
    QTest::newRow("text in the file") << fixture << "Cancel"
                                      << "Abbruch";
    QTest::newRow("key written in capitals") << fixture << "Sample"
                                             << "Probe";
    QTest::newRow("key only in the interface section") << fixture << "Copy"
                                                       << "Copy";
    QTest::newRow("text not in the file") << fixture << "OK"
                                          << "OK";
    QTest::newRow("no such language file") << "no-such-language"
                                           << "Cancel"
                                           << "Cancel";
}

void TestLang::translateDialog() {
    QFETCH(QString, language);
    QFETCH(QString, english);
    QFETCH(QString, expected);
    QCOMPARE(TranslateDialog(language, english), expected);
}

void TestLang::translateDialogFromTheFile() {
    const LanguageFile lang(LanguageFileName(LanguageOfFixture("batch")));
    // A reader made directly offers both lookups: the dialogs section through TranslateDialog, the
    // interface section through Translate.
    QCOMPARE(lang.TranslateDialog("Cancel"), "Abbruch");
    QCOMPARE(lang.Translate("About"), "About");
}

// A language file that cannot be read must not keep a message about it from being shown.
void TestLang::translateDialogNeverThrows() {
    if (!QFileInfo("/proc/self/mem").isFile())
        QSKIP("this system has no /proc/self/mem");
    // A link named like a language file leads to a file that opens but cannot be read.
    QVERIFY(QFile::link("/proc/self/mem", Dir.filePath("unreadable.lng")));
    // Named relative to the localization folder and without .lng, as LanguageFileName expects.
    const QString language =
        QDir(ProgramFolder() + "localization").relativeFilePath(Dir.filePath("unreadable"));
    // The read error is not passed on, and the English text comes back.
    QCOMPARE(TranslateDialog(language, "Cancel"), "Cancel");
}

void TestLang::messageTranslatedThroughTheLanguageFile() {
    if (!QFileInfo("/proc/self/mem").isFile())
        QSKIP("this system has no /proc/self/mem");
    // With a language in force, Message() of the SystemError is in that language while what()
    // keeps the English text.
    UseInterfaceLanguage(LanguageOfFixture("batch"));
    try {
        const LanguageFile lang("/proc/self/mem");
        QFAIL("no SystemError for an unreadable file");
    } catch (const SystemError& error) {
        QVERIFY2(error.Message().startsWith("Sprachdatei /proc/self/mem unlesbar: "),
                 qPrintable(error.Message()));
        QVERIFY2(
            QString(error.what()).startsWith("Cannot read the language file \"/proc/self/mem\": "),
            error.what());
    }
}

void TestLang::fileFilter() {
    UseInterfaceLanguage(LanguageOfFixture("batch"));
    // The description is translated as a dialog text and the pattern is added in parentheses. A
    // description with no entry stays English.
    QCOMPARE(FileFilter("Cancel", "*.x"), "Abbruch (*.x)");
    QCOMPARE(FileFilter("verses", "*.txt"), "verses (*.txt)");
}

// Shipped names map to their own locale. An unknown name, a shipped name in another case, or no
// name gives the system's locale.
void TestLang::languageLocale_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("locale");
    QTest::newRow("english") << "english"
                             << "en_US";
    QTest::newRow("russian") << "russian"
                             << "ru_RU";
    QTest::newRow("german") << "german"
                            << "de_DE";
    QTest::newRow("french") << "french"
                            << "fr_FR";
    QTest::newRow("ukrainian") << "ukrainian"
                               << "uk_UA";
    QTest::newRow("chinese-simplified") << "chinese-simplified"
                                        << "zh_CN";
    QTest::newRow("thai") << "thai"
                          << "th_TH";
    QTest::newRow("spanish") << "spanish"
                             << "es_ES";
    QTest::newRow("another name: the system's") << "klingon" << QLocale::system().name();
    QTest::newRow("a shipped name in other case: the system's")
        << "German" << QLocale::system().name();
    QTest::newRow("no name: the system's") << "" << QLocale::system().name();
}

void TestLang::languageLocale() {
    QFETCH(QString, language);
    QFETCH(QString, locale);
    QCOMPARE(LanguageLocale(language).name(), locale);
}

void TestLang::languagesOfDefaultListsShipped() {
    QStringList languages;
    // Every QLocale::Language value from 0 to LastLanguage is asked for its default file name.
    for (int language = 0; language <= QLocale::LastLanguage; ++language)
        languages << DefaultLocalizationFor(QLocale::Language(language));
    languages.removeDuplicates();
    // More than one distinct name shows that the mapping is not a single fallback for every
    // language.
    QVERIFY(languages.size() > 1);
    for (const QString& name : languages) {
        const QString fileName = LocalizationDir + "/" + name + ".lng";
        // Each name must exist as a shipped .lng file.
        QVERIFY2(QFileInfo(fileName).isFile(), qPrintable(fileName));
    }
}

void TestLang::shippedFileComplete_data() {
    QTest::addColumn<QString>("fileName");
    const QDir folder(LocalizationDir);
    // One row per .lng file, sorted and named by file name.
    for (const QString& name : folder.entryList({"*.lng"}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

void TestLang::shippedFileComplete() {
    QFETCH(QString, fileName);
    // The decoder records any malformed sequence, so hasError after one call covers the whole
    // file.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(ReadBytes(fileName));
    QVERIFY2(!utf8.hasError(), "not valid UTF-8");
    QVERIFY(!decoded.isEmpty());
    const InterfaceLookups lookups = InterfaceLookupsInSources();
    // Any lookup whose key cannot be read from the source fails this check for every file.
    QVERIFY2(lookups.Unread.isEmpty(),
             qPrintable("lookups not read: " + lookups.Unread.join(", ")));
    // Two known keys must be among those found, so a scan that finds nothing cannot pass.
    QVERIFY(lookups.Keys.contains("HintClick") && lookups.Keys.contains("Help"));
    const LanguageFile lang(fileName);
    for (const QString& key : lookups.Keys) {
        // Each literal key must be present and not empty.
        const QString value = lang.ReadString(Interface, key, Default);
        QVERIFY2(value != Default, qPrintable("missing " + key));
        QVERIFY2(!value.isEmpty(), qPrintable("empty " + key));
    }
}

void TestLang::shippedDialogsComplete_data() {
    // The same rows, one per shipped file.
    shippedFileComplete_data();
}

// Every text is there and keeps the numbered places its English text has; a key that the
// English file lacks would be a misspelt one, never looked up.
void TestLang::shippedDialogsComplete() {
    QFETCH(QString, fileName);
    const QStringList keys = DialogKeys();
    QVERIFY(!keys.isEmpty());
    const LanguageFile lang(fileName);
    for (const QString& key : keys) {
        const QString value = lang.ReadString("dialogs", key, Default);
        QVERIFY2(value != Default, qPrintable("missing " + key));
        QVERIFY2(!value.isEmpty(), qPrintable("empty " + key));
        // For example, an English "%1 of %2" passes with "%2 / %1", but fails if the translation
        // drops %2.
        QVERIFY2(Places(value) == Places(key), qPrintable("places differ in " + value));
    }
    // The other way round: every key of this file's dialogs section must be one of the English
    // texts.
    for (const QString& key : SectionKeys(fileName, "dialogs"))
        QVERIFY2(keys.contains(key), qPrintable("not an English text: " + key));
}

void TestLang::englishDialogsAreTheirKeys() {
    // Read through LanguageFile, this cross-checks the plain scan of DialogKeys against the real
    // reader.
    const LanguageFile lang(LocalizationDir + "/english.lng");
    for (const QString& key : DialogKeys())
        QCOMPARE(lang.ReadString("dialogs", key, Default), key);
}

// A text shown through a translation but missing from the English file would stay English in
// every language.
void TestLang::everyTextOfTheSourcesHasAnEntry() {
    QStringList texts = TextsInSources();
    // More than ten matches show the pattern still finds the calls.
    QVERIFY(texts.size() > 10);
    // The names of the first DialogPaletteSize rows of ColorTable are also shown translated, so
    // they need dialog entries too. first<DialogPaletteSize>() fixes the count at compile time.
    for (const ColorRow& row : std::span(ColorTable).first<DialogPaletteSize>())
        texts << row.Name;
    const QStringList keys = DialogKeys();
    for (const QString& text : texts)
        QVERIFY2(keys.contains(text), qPrintable("no entry for " + text));
}

// Runs the tests under a core application, without a GUI.
QTEST_GUILESS_MAIN(TestLang)
#include "tst_lang.moc"
