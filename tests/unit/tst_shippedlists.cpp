/*
 * Checks the verse lists kept in the source tree's lists folder, both as raw bytes and as
 * VerseList loads them. Each .txt file must be valid UTF-8 and follow the layout rules: directives
 * and notes come before the verses, every line has a reference, there are no duplicates, and
 * VerseFault finds nothing in any verse text. The same VerseFault helper is also run on fixed
 * sample verses, so its two patterns are tested apart from the shipped files. Further tests check
 * that the list every language defaults to is present on disk, and that each selection list uses
 * only lines found in its full list.
 */
#include "core/ProgramFolders.h"
#include "core/SystemLanguage.h"
#include "core/VerseList.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QtTest>

namespace {

QString ListsFolder() {
    return QString(QUILLON_SOURCE_DIR) + "/lists";
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines after the title, trimmed as the program trims them.
QList<QByteArray> BodyLines(const QByteArray& contents) {
    // QByteArray::split always yields at least one element, so removeFirst is safe even when
    // Contents returned nothing for an unreadable file.
    QList<QByteArray> lines = contents.split('\n');
    lines.removeFirst();
    for (QByteArray& line : lines)
        line = line.replace('\r', "").trimmed();
    return lines;
}

bool IsDirective(const QByteArray& line) {
    static const QList<QByteArray> keys{"#name", "#abbr", "#language"};
    // Only the text before the first tab counts as the key, trimmed: "#name\tSome Bible" passes,
    // while "#names\tx" and a bare "#name" without a tab fail.
    return line.contains('\t') && keys.contains(line.left(line.indexOf('\t')).trimmed());
}

// A module's markup code left in the text ("\nd JEHOVAH"), or a colophon printed after an
// epistle ("Amén. Fué escrita de Corinto á los Romanos"): neither is part of the verse.
QString VerseFault(const QByteArray& verse) {
    // Needs "amen" or "amén", then a punctuation mark and whitespace, then any whole word from the
    // group later in the text. "Amen. Even so, come" holds none of those words, so it does not
    // match.
    static const QRegularExpression colophon(
        R"((?:amen|amén)[.:;,]\s.*\b(?:escrit[ao]|enviad[ao]|written|sent)\b)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QString text = QString::fromUtf8(verse);
    // The backslash check runs first, so a verse with both faults is reported as a backslash code.
    if (text.contains('\\'))
        return "a backslash code";
    if (colophon.match(text).hasMatch())
        return "a colophon";
    return {};
}

} // namespace

class TestShippedLists : public QObject {
    Q_OBJECT

private slots:
    void eachList_data();
    void eachList();
    void verseFaultsAreFound_data();
    void verseFaultsAreFound();
    void everyDefaultListIsShipped_data();
    void everyDefaultListIsShipped();
    void selectionAgreesWithTheFullList_data();
    void selectionAgreesWithTheFullList();
};

void TestShippedLists::eachList_data() {
    QTest::addColumn<QString>("path");
    const QStringList files = QDir(ListsFolder()).entryList({"*.txt"}, QDir::Files);
    // Fewer than seven files fails here, before any row is added.
    QVERIFY(files.size() >= 7);
    for (const QString& name : files)
        QTest::newRow(qPrintable(name)) << ListsFolder() + '/' + name;
}

void TestShippedLists::eachList() {
    QFETCH(QString, path);
    const QByteArray contents = Contents(path);
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoded text is thrown away; decode runs only so that hasError reports invalid bytes.
    decoder.decode(contents);
    QVERIFY2(!decoder.hasError(), "not valid UTF-8");
    QVERIFY2(!contents.contains('\x1a'), "holds an end-of-file byte");

    bool versesBegun = false;
    for (const QByteArray& line : BodyLines(contents)) {
        // A non-empty line shorter than six bytes, such as a stray "x", fails.
        QVERIFY2(line.isEmpty() || line.size() >= 6, line.constData());
        QVERIFY2(!line.startsWith('#') || IsDirective(line), line.constData());
        QVERIFY2(!line.startsWith(';') || !versesBegun, line.constData());
        // This is updated after the checks above, so a note line never starts the verses itself;
        // only a later note fails.
        versesBegun =
            versesBegun || (!line.isEmpty() && !line.startsWith('#') && !line.startsWith(';'));
    }

    VerseList list;
    list.LoadFile(path);
    QVERIFY(list.Count() > 0);
    QVERIFY2(!list.ListName.isEmpty(), "no #name");
    QVERIFY2(!list.Info.trimmed().isEmpty(), "no notes naming the translation");
    QSet<QByteArray> lines;
    QSet<QByteArray> references;
    for (int i = 0; i < list.Count(); ++i) {
        const QByteArray line = list.Line(i).toByteArray();
        // Without a tab, indexOf gives -1 and mid(0) returns the whole line, which is why the next
        // check also requires a tab.
        const QByteArray reference = line.mid(line.indexOf('\t') + 1).trimmed();
        QVERIFY2(line.contains('\t') && !reference.isEmpty(), line.constData());
        QVERIFY2(!line.contains("***"), line.constData());
        // The verse text is the part before the tab, and only that part is scanned for faults.
        const QString fault = VerseFault(line.left(line.indexOf('\t')));
        QVERIFY2(fault.isEmpty(), qPrintable(fault + ": " + QString::fromUtf8(line)));
        // Whole lines and references are tracked in separate sets, so the same reference with
        // different text is still caught as a duplicate.
        QVERIFY2(!lines.contains(line), line.constData());
        QVERIFY2(!references.contains(reference), reference.constData());
        lines << line;
        references << reference;
    }
}

void TestShippedLists::verseFaultsAreFound_data() {
    QTest::addColumn<QByteArray>("verse");
    QTest::addColumn<QString>("fault");
    QTest::newRow("a code left in")
        << QByteArray("but by my name \\nd JEHOVAH was I not known") << "a backslash code";
    QTest::newRow("a closing code")
        << QByteArray("the LORD\\+nd*, therefore") << "a backslash code";
    QTest::newRow("Spanish colophon")
        << QByteArray("Al solo Dios sabio, sea gloria por Jesucristo para siempre. Amén. Fué "
                      "escrita de Corinto á los Romanos.")
        << "a colophon";
    QTest::newRow("English colophon")
        << QByteArray("Grace be with you all. Amen. Written to the Hebrews from Italy by Timothy.")
        << "a colophon";
    QTest::newRow("Amen ending the verse")
        << QByteArray("To God only wise, be glory through Jesus Christ for ever. Amen.") << "";
    QTest::newRow("words after Amen that are scripture")
        << QByteArray("Surely I come quickly. Amen. Even so, come, Lord Jesus.") << "";
    QTest::newRow("written without Amen")
        << QByteArray("And his disciples remembered that it was written, The zeal of thine house")
        << "";
}

void TestShippedLists::verseFaultsAreFound() {
    QFETCH(QByteArray, verse);
    QFETCH(QString, fault);
    QCOMPARE(VerseFault(verse), fault);
}

void TestShippedLists::everyDefaultListIsShipped_data() {
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("list");
    QStringList named;
    for (int number = 0; number <= QLocale::LastLanguage; ++number) {
        const auto language = QLocale::Language(number);
        const QString name = DefaultVerseListNameFor(language);
        // Many languages share one default name, so only the first language that gives each name
        // adds a row.
        if (!named.contains(name))
            QTest::newRow(qPrintable(name)) << language << name + ".txt";
        named << name;
    }
}

void TestShippedLists::everyDefaultListIsShipped() {
    QFETCH(QLocale::Language, language);
    QFETCH(QString, list);
    QVERIFY(QFileInfo(ListsFolder() + '/' + list).isFile());
    // The expected path joins "lists/" straight onto ProgramFolder(), so it requires
    // ProgramFolder() to end with a separator.
    QCOMPARE(DefaultVerseListFor(language), ProgramFolder() + "lists/" + list);
}

// A selection and the full list of one translation are made from the same text: a verse of the
// selection reads as the full list has it (the LORD of the KJV in both, say).
void TestShippedLists::selectionAgreesWithTheFullList_data() {
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("full");
    for (const QString& full : QDir(ListsFolder()).entryList({"*-full.txt"}, QDir::Files)) {
        // For example, "x-full.txt" pairs with "x.txt". The selection file is not checked for
        // existence here; a missing one loads as empty and fails the Count() check below.
        const QString selection = QString(full).replace("-full.txt", ".txt");
        QTest::newRow(qPrintable(selection)) << selection << full;
    }
}

void TestShippedLists::selectionAgreesWithTheFullList() {
    QFETCH(QString, selection);
    QFETCH(QString, full);
    VerseList every;
    every.LoadFile(ListsFolder() + '/' + full);
    QSet<QByteArray> lines;
    for (int i = 0; i < every.Count(); ++i)
        lines << every.Line(i).toByteArray();
    VerseList chosen;
    chosen.LoadFile(ListsFolder() + '/' + selection);
    QVERIFY(chosen.Count() > 0);
    for (int i = 0; i < chosen.Count(); ++i)
        QVERIFY2(lines.contains(chosen.Line(i).toByteArray()),
                 chosen.Line(i).toByteArray().constData());
}

QTEST_GUILESS_MAIN(TestShippedLists)
#include "tst_shippedlists.moc"
