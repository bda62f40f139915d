#include "core/VerseList.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// The list maker's promise, checked with the program's own reader: whatever text it is given,
// random bytes included, it either refuses with one line naming the problem or writes a list
// that the reader takes exactly as the lines stand in the file.
namespace {

constexpr int Rounds = 60;
constexpr int VersesPerList = 5;

const QString Tool = QStringLiteral(QUILLON_SOURCE_DIR "/tools/listmaker.py");
const QByteArray Books[] = {"Gen.1.1", "Ps.23.1", "John.3.16", "Rom.8.28", "Rev.22.21"};

// Pieces that the reader treats specially, among ordinary words.
const QByteArray Pieces[] = {
    "word",  "verse",        " ", "  ", "\t",  "\x1a", "\r",           "\x01",
    "\x1f",  "\x7f",         "#", ";",  "***", "é",    "\xe4\xb8\xad", "\xc2\xa0",
    "12345", "\xef\xbb\xbf", "\n"};

// Ordinary words with a few of the pieces above put in anywhere, or else (in a file only)
// any bytes at all.
QByteArray RandomText(QRandomGenerator& random, bool forArgument) {
    QByteArray text;
    if (!forArgument && random.bounded(8) == 0) {
        for (int i = random.bounded(1, 40); i > 0; --i)
            text += static_cast<char>(random.bounded(256));
        return text;
    }
    text = "Some ordinary words";
    for (int i = random.bounded(0, 4); i > 0; --i)
        text.insert(random.bounded(int(text.size()) + 1),
                    Pieces[random.bounded(int(std::size(Pieces)))]);
    return text;
}

struct RunCase {
    int ExitCode = -1;
    QByteArray Errors;
    QByteArray Written;
};

RunCase RunTool(const QStringList& arguments, const QString& output) {
    QProcess tool;
    tool.start(Tool, arguments);
    RunCase run;
    if (!tool.waitForFinished(60000))
        return run;
    run.ExitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.Errors = tool.readAllStandardError();
    QFile file(output);
    if (file.open(QIODevice::ReadOnly))
        run.Written = file.readAll();
    return run;
}

QString Written(const QString& path, const QByteArray& contents) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
    return path;
}

qsizetype LeftOut(const QByteArray& errors) {
    const QByteArray mark = "left out: ";
    const qsizetype at = errors.indexOf(mark);
    if (at < 0)
        return 0;
    const QByteArray named = errors.mid(at + mark.size());
    return named.left(named.indexOf('\n')).split(' ').size();
}

struct WrittenList {
    QByteArray Name, Abbr, Language;
    QString Info;
    QList<QByteArray> Verses;
};

// The list as its lines stand in the file, split at line feeds and nothing else.
WrittenList AsWritten(const QByteArray& written) {
    WrittenList list;
    QList<QByteArray> lines = written.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QByteArray& line : lines.mid(1)) {
        if (line.startsWith("#name\t"))
            list.Name = line.mid(6);
        else if (line.startsWith("#abbr\t"))
            list.Abbr = line.mid(6);
        else if (line.startsWith("#language\t"))
            list.Language = line.mid(10);
        else if (line.startsWith(';'))
            list.Info += QString::fromUtf8(line.mid(1)) + '\n';
        else
            list.Verses << line;
    }
    return list;
}

} // namespace

class TestListMakerLists : public QObject {
    Q_OBJECT

private slots:
    void anyTextReadsBackAsWritten_data();
    void anyTextReadsBackAsWritten();
};

void TestListMakerLists::anyTextReadsBackAsWritten_data() {
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= Rounds; ++seed)
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

void TestListMakerLists::anyTextReadsBackAsWritten() {
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    QTemporaryDir folder;
    QByteArray tsv;
    for (int i = 0; i < VersesPerList; ++i)
        tsv += Books[i] + '\t' + RandomText(random, false).replace('\n', ' ') + '\n';
    const QString verses = Written(folder.filePath("verses.tsv"), tsv);
    const QString references = Written(folder.filePath("references.txt"),
                                       QByteArray(Books[0]) + '\n' + Books[1] + '\n' + Books[2] +
                                           '\n' + Books[3] + '\n' + Books[4] + '\n');

    const QString output = folder.filePath("list.txt");
    QStringList arguments{"--tsv", verses, "--references", references, "-o", output};
    for (const char* option : {"--title", "--name", "--abbr", "--language", "--note"})
        arguments << option << QString::fromUtf8(RandomText(random, true));
    const RunCase run = RunTool(arguments, output);

    QVERIFY2(!run.Errors.contains("Traceback"), run.Errors.constData());
    if (run.ExitCode != 0) {
        QCOMPARE(run.ExitCode, 1);
        QVERIFY2(run.Errors.startsWith("listmaker: ") && run.Errors.count('\n') == 1,
                 run.Errors.constData());
        return;
    }
    const WrittenList written = AsWritten(run.Written);
    // A verse left with no text is left out, and named.
    QVERIFY2(written.Verses.size() == VersesPerList - LeftOut(run.Errors), run.Errors.constData());
    VerseList list;
    list.LoadFile(output);
    QCOMPARE(list.Count(), written.Verses.size());
    for (int i = 0; i < list.Count(); ++i)
        QCOMPARE(list.Line(i).toByteArray(), written.Verses[i]);
    QCOMPARE(list.ListName, written.Name);
    QCOMPARE(list.Abbr, written.Abbr);
    QCOMPARE(list.Language, written.Language);
    QCOMPARE(list.Info, written.Info);
}

QTEST_GUILESS_MAIN(TestListMakerLists)
#include "tst_listmakerlists.moc"
