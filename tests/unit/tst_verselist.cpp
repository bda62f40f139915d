/*
 * Tests how VerseList loads, parses and steps through real files written by TempFiles. Loaded
 * writes the bytes to list.txt and loads them in file order. VersesOf reads every line back by
 * setting Position and calling GetVerse and GetReference, joining the two with a bar. Several
 * slots load a good list first and then a missing, special or refused file, and check that the
 * list, its notes and its position survive.
 */
#include "TempFiles.h"
#include "core/VerseList.h"
#include "platform/SystemError.h"

#include <QtTest>
#include <sys/stat.h>

namespace {

const QString NoVerse = "error: file not found";
const QString Unreadable = "error: the file cannot be read";
// 1 << 20 is 1048576 bytes, the longest line the list takes.
constexpr qsizetype OneMegabyte = 1 << 20;

// A list loaded from the given bytes, in file order.
VerseList Loaded(TempFiles& files, const QByteArray& content) {
    VerseList list;
    // Set before loading so that positions follow the line order of the file.
    list.Randomly = false;
    list.LoadFile(files.Write("list.txt", content));
    return list;
}

QStringList VersesOf(VerseList& list) {
    QStringList verses;
    for (int i = 0; i < list.Count(); ++i) {
        // Position is set on each pass because GetVerse can move it when the named line is hidden.
        list.Position = i;
        verses << list.GetVerse() + "|" + list.GetReference();
    }
    return verses;
}

} // namespace

class TestVerseList : public QObject {
    Q_OBJECT

private slots:
    void fileFormat_data();
    void fileFormat();
    void notesAndDirectives();
    void orderedStepping();
    void randomUndoStaysPut();
    void emptyListTexts();
    void hiddenLines();
    void hiddenLinesOnlyEndTheSearch_data();
    void hiddenLinesOnlyEndTheSearch();
    void positionAlwaysNamesALine_data();
    void positionAlwaysNamesALine();
    void loadingKeepsOrResets();
    void unreadableFileRaisesAnError();
    void specialFileKeepsTheList_data();
    void specialFileKeepsTheList();
    void refusedFileKeepsTheList_data();
    void refusedFileKeepsTheList();
    void lineOfOneMegabyteIsTaken();
    void noVerseTextSaysWhy();
};

void TestVerseList::fileFormat_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("verses");
    QTest::newRow("one line only") << QByteArray("Verse one\tRef 1") << QStringList();
    QTest::newRow("empty file") << QByteArray() << QStringList();
    // The first line is a title and never a verse.
    QTest::newRow("first line is never a verse")
        << QByteArray("Verse zero\tRef 0\nVerse one\tRef 1\n") << QStringList{"Verse one|Ref 1"};
    // A CR alone does not end a line, so the whole file is one title line and no verse remains.
    QTest::newRow("lone CRs make one line")
        << QByteArray("Title\rVerse one\tRef 1\r") << QStringList();
    QTest::newRow("CR LF and last line without end")
        << QByteArray("Title\r\nVerse one\tRef 1\r\nVerse two\tRef 2")
        << QStringList{"Verse one|Ref 1", "Verse two|Ref 2"};
    // Lines shorter than six bytes are dropped: "12345" is five bytes and "123456" is six.
    QTest::newRow("5 bytes skipped, 6 taken")
        << QByteArray("T\n12345\n123456\n") << QStringList{"123456|"};
    // The length is counted in bytes, not characters: three Cyrillic letters are six UTF-8 bytes
    // and are kept, while two are four bytes and are dropped.
    QTest::newRow("6 bytes of Cyrillic taken, 4 not")
        << QByteArray("T\n\xd0\xb0\xd0\xb1\xd0\xb2\n\xd0\xb0\xd0\xb1\n")
        << QStringList{QString::fromUtf8("\xd0\xb0\xd0\xb1\xd0\xb2|")};
    // The line trims to "12345", which is five bytes, so it is dropped although it is eleven bytes
    // as written.
    QTest::newRow("trimmed before the length test")
        << QByteArray("T\n \t 12345 \t\n") << QStringList();
    QTest::newRow("no tab: whole line, no reference")
        << QByteArray("T\nJesus wept.\n") << QStringList{"Jesus wept.|"};
    QTest::newRow("fields trimmed, later tabs stay")
        << QByteArray("T\n Verse \t Ref\tmore \n") << QStringList{"Verse|Ref\tmore"};
    QTest::newRow("unknown directive is no verse")
        << QByteArray("T\n#other\tvalue\n") << QStringList();
    // Byte 0x1A cuts off the line it is in and everything after it; "Verse two" is still nine
    // bytes and is kept.
    QTest::newRow("0x1A ends the file mid-line")
        << QByteArray("T\nVerse one\tRef 1\nVerse two\x1a\tRef 2\nVerse three\tRef 3\n")
        << QStringList{"Verse one|Ref 1", "Verse two|"};
    QTest::newRow("malformed UTF-8 shows U+FFFD")
        << QByteArray("T\nBad \xff byte\tRef\n") << QStringList{QString("Bad \uFFFD byte|Ref")};
}

void TestVerseList::fileFormat() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, verses);
    TempFiles files;
    VerseList list = Loaded(files, content);
    QCOMPARE(VersesOf(list), verses);
}

void TestVerseList::notesAndDirectives() {
    TempFiles files;
    // #abbr needs a tab and exact case, so only the first of these lines sets Abbr. The last #name
    // wins, and #language is lowercased.
    VerseList list = Loaded(files, "Title\n"
                                   "#abbr\tXYZ\n"
                                   "#ABBR\tcase matters\n"
                                   "#abbr value-after-a-space\n"
                                   "#name\tFirst\n#name\tSecond\n"
                                   "#language\tEnGlish\n"
                                   ";  A note with leading blanks\n"
                                   ";tiny!\n"
                                   ";1234\n"
                                   "Verse one\tBook 1:1\n"
                                   "Reference-less\n");
    QCOMPARE(list.Abbr, QByteArray("XYZ"));
    QCOMPARE(list.ListName, QByteArray("Second"));
    QCOMPARE(list.Language, QByteArray("english"));
    QCOMPARE(list.Info, QString("  A note with leading blanks\ntiny!\n"));
    // The abbreviation is appended in parentheses to every reference, an empty one included.
    QCOMPARE(VersesOf(list), (QStringList{"Verse one|Book 1:1(XYZ)", "Reference-less|(XYZ)"}));
    list.Position = 0;
    // GetQuote joins the verse and the reference with one space.
    QCOMPARE(list.GetQuote(), QString("Verse one Book 1:1(XYZ)"));
}

void TestVerseList::orderedStepping() {
    TempFiles files;
    VerseList list = Loaded(files, "T\nVerse 0\tR\nVerse 1\tR\nVerse 2\tR\n");
    // In file order, Undo at the first line stays there, and Next from the last line wraps to the
    // first.
    list.Undo();
    QCOMPARE(list.Position, 0);
    list.Next();
    list.Next();
    QCOMPARE(list.Position, 2);
    list.Next();
    QCOMPARE(list.Position, 0);
    list.Position = 2;
    list.Undo();
    QCOMPARE(list.Position, 1);
}

void TestVerseList::randomUndoStaysPut() {
    TempFiles files;
    VerseList list = Loaded(files, "T\nVerse 0\tR\nVerse 1\tR\nVerse 2\tR\nVerse 3\tR\n");
    list.Randomly = true;
    // A fixed seed makes the random sequence the same on every run.
    list.Randomize(7);
    QSet<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int before = list.Position;
        list.Next();
        seen << list.Position;
        list.Undo();
        // After Next and two Undo calls the position is again the one before Next, so undoing goes
        // back only one step.
        list.Undo();
        QCOMPARE(list.Position, before);
        list.Next();
    }
    // All four verses must turn up at least once in the 200 steps.
    QCOMPARE(seen.size(), 4);
}

void TestVerseList::emptyListTexts() {
    VerseList list;
    list.Position = 3;
    // On an empty list Next leaves an out-of-range position as it is, and the texts fall back to
    // the not-found message.
    list.Next();
    QCOMPARE(list.Position, 3);
    QCOMPARE(list.GetVerse(), NoVerse);
    QCOMPARE(list.GetReference(), QString());
    QCOMPARE(list.GetQuote(), NoVerse + ' ');
}

void TestVerseList::hiddenLines() {
    TempFiles files;
    VerseList list = Loaded(files, "T\nVerse 0\tR0\nVerse 1\tR***\nHidden *** 2\tR2\n");
    list.Position = 1;
    QCOMPARE(list.GetVerse(), QString("Verse 0"));
    QCOMPARE(list.Position, 0);
    QCOMPARE(list.GetReference(), QString("R0"));
}

void TestVerseList::hiddenLinesOnlyEndTheSearch_data() {
    QTest::addColumn<bool>("randomly");
    QTest::newRow("in order") << false;
    QTest::newRow("at random") << true;
}

void TestVerseList::hiddenLinesOnlyEndTheSearch() {
    QFETCH(bool, randomly);
    TempFiles files;
    // Every line is hidden, so the search must end and report no verse rather than loop, in either
    // mode.
    VerseList list = Loaded(files, "T\n*** one\tR\n*** two\tR\n");
    list.Randomly = randomly;
    QCOMPARE(list.GetVerse(), NoVerse);
    QCOMPARE(list.GetReference(), QString());
}

void TestVerseList::positionAlwaysNamesALine_data() {
    QTest::addColumn<int>("position");
    QTest::newRow("negative") << -5;
    QTest::newRow("past the end") << 99;
    // The int minimum is included as the value whose negation overflows.
    QTest::newRow("int minimum") << std::numeric_limits<int>::min();
}

void TestVerseList::positionAlwaysNamesALine() {
    QFETCH(int, position);
    TempFiles files;
    VerseList list = Loaded(files, "T\nVerse 0\tR0\nVerse 1\tR1\n");
    list.Position = position;
    QCOMPARE(list.GetVerse(), QString("Verse 0"));
    list.Position = position;
    QCOMPARE(list.GetReference(), QString("R0"));
    list.Position = position;
    // Undo and Next from an out-of-range position still reach a line with text.
    list.Undo();
    list.Next();
    QVERIFY(!list.GetVerse().isEmpty());
}

void TestVerseList::loadingKeepsOrResets() {
    TempFiles files;
    VerseList list = Loaded(files, "T\n;A note line\nVerse 0\tR\nVerse 1\tR\nVerse 2\tR\n");
    list.Position = 2;
    // A missing file and an empty path leave the list as it is and throw nothing.
    list.LoadFile(files.Path("missing.txt"));
    list.LoadFile(files.Path(""));
    QCOMPARE(list.Count(), 3);
    QCOMPARE(list.Position, 2);
    QCOMPARE(list.Info, QString("A note line\n"));
    // A shorter list resets a position that no longer fits to 0 and clears the notes of the old
    // list.
    list.LoadFile(files.Write("short.txt", "T\nShort 0\tR\nShort 1\tR\n"));
    QCOMPARE(list.Position, 0);
    QCOMPARE(list.Info, QString());
    list.Position = 1;
    // A longer list keeps a position that still fits.
    list.LoadFile(files.Write("long.txt", "T\nLong 0\tR\nLong 1\tR\nLong 2\tR\n"));
    QCOMPARE(list.Position, 1);
    QCOMPARE(list.GetVerse(), QString("Long 1"));
}

void TestVerseList::unreadableFileRaisesAnError() {
    VerseList list;
    try {
        // Reading this file fails, so LoadFile throws a SystemError that names the path.
        list.LoadFile("/proc/self/mem");
        QFAIL("reading /proc/self/mem should fail");
    } catch (const SystemError& error) {
        QVERIFY(error.Message().contains("/proc/self/mem"));
    }
    QCOMPARE(list.Count(), 0);
}

void TestVerseList::specialFileKeepsTheList_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a device") << "device";
    QTest::newRow("a link to a FIFO") << "link";
}

// Anything but a regular file is not read, and never waited on: a FIFO would wait for a writer.
void TestVerseList::specialFileKeepsTheList() {
    QFETCH(QString, kind);
    TempFiles files;
    VerseList list = Loaded(files, "T\nVerse 0\tR\nVerse 1\tR\n");
    list.Position = 1;
    const QString fifo = files.Path("fifo.txt");
    // The FIFO and the link are made for every row; only the path passed to LoadFile differs.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = files.Path("link.txt");
    QVERIFY(QFile::link(fifo, link));
    list.LoadFile(kind == "fifo" ? fifo : kind == "link" ? link : QStringLiteral("/dev/zero"));
    QCOMPARE(list.Position, 1);
    QCOMPARE(VersesOf(list), (QStringList{"Verse 0|R", "Verse 1|R"}));
}

void TestVerseList::refusedFileKeepsTheList_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("sparseSize");
    QTest::addColumn<QString>("limit");
    // 1048577 bytes, one byte past the line limit.
    const QByteArray longLine(OneMegabyte + 1, 'a');
    // The size check comes first. 3 << 30 is 3 GB and (256 << 20) + 1 is one byte past 256 MB, and
    // the message names 256 MB although these files also hold very long lines.
    QTest::newRow("3 GB") << QByteArray("T\nVerse 0\tR\n") << (qint64(3) << 30) << "256 MB";
    QTest::newRow("a byte over 256 MB")
        << QByteArray("T\nVerse 0\tR\n") << (qint64(256) << 20) + 1 << "256 MB";
    QTest::newRow("a verse line a byte over 1 MB")
        << "T\nVerse 0\tR\n" + longLine + "\nVerse 2\tR\n"
        << qint64(0) << "1 MB";
    QTest::newRow("the first line over 1 MB") << longLine + "\nVerse 1\tR\n" << qint64(0) << "1 MB";
    QTest::newRow("the last line over 1 MB, without its line end")
        << "T\nVerse 0\tR\n" + longLine << qint64(0) << "1 MB";
    // "T\n" grown to 2 << 20 bytes leaves a second line of 2097150 zero bytes, which is past 1 MB.
    QTest::newRow("a line of zero bytes over 1 MB")
        << QByteArray("T\n") << (qint64(2) << 20) << "1 MB";
}

// The list in use, its notes and its position stay when a file is refused.
void TestVerseList::refusedFileKeepsTheList() {
    QFETCH(QByteArray, content);
    QFETCH(qint64, sparseSize);
    QFETCH(QString, limit);
    TempFiles files;
    VerseList list = Loaded(files, "T\n;A note line\nVerse 0\tR\nVerse 1\tR\nVerse 2\tR\n");
    list.Position = 2;
    const QString path = files.Write("refused.txt", content);
    // Resizing extends the file with zero bytes, which gives a large size without writing the
    // bytes.
    if (sparseSize > 0)
        QVERIFY(QFile::resize(path, sparseSize));
    try {
        list.LoadFile(path);
        QFAIL("the file was taken");
    } catch (const SystemError& error) {
        // The message must name both the refused file and the limit it broke.
        QVERIFY2(error.Message().contains(path) && error.Message().contains(limit),
                 qPrintable(error.Message()));
    }
    QCOMPARE(list.Position, 2);
    QCOMPARE(list.Info, QString("A note line\n"));
    QCOMPARE(VersesOf(list), (QStringList{"Verse 0|R", "Verse 1|R", "Verse 2|R"}));
}

void TestVerseList::lineOfOneMegabyteIsTaken() {
    TempFiles files;
    // The six bytes of "Verse\t" plus 1048570 filler bytes give exactly 1048576 bytes, the longest
    // line taken, with no line end after it.
    const QByteArray line = "Verse\t" + QByteArray(OneMegabyte - 6, 'r');
    // The title line is also exactly one megabyte, so the limit holds for the first line as well.
    VerseList list = Loaded(files, QByteArray(OneMegabyte, 't') + '\n' + line);
    QCOMPARE(list.Count(), 1);
    // Line returns the stored bytes of the verse line unchanged.
    QCOMPARE(list.Line(0), line);
}

// With no verse to show, the text tells a list that could not be read or was refused from one
// that is missing or empty; a list that stays in use after a refusal goes on showing its verses.
void TestVerseList::noVerseTextSaysWhy() {
    TempFiles files;
    const QString huge = files.Write("huge.txt", "T\nVerse 0\tR\n");
    QVERIFY(QFile::resize(huge, qint64(3) << 30));
    // True only when LoadFile throws a SystemError; any other exception passes on.
    const auto refuses = [](VerseList& list, const QString& path) {
        try {
            list.LoadFile(path);
        } catch (const SystemError&) {
            return true;
        }
        return false;
    };
    VerseList list;
    QVERIFY(refuses(list, huge));
    // A refused first load leaves an empty list that reports Unreadable rather than NoVerse.
    QCOMPARE(list.GetVerse(), Unreadable);
    QCOMPARE(list.GetQuote(), Unreadable + ' ');
    // Loading a missing file turns the empty list back to the not-found text.
    list.LoadFile(files.Path("missing.txt"));
    QCOMPARE(list.GetVerse(), NoVerse);
    // Run only where this file shows as a regular file, since files of other kinds are skipped
    // without an error.
    if (QFileInfo("/proc/self/mem").isFile()) {
        QVERIFY(refuses(list, "/proc/self/mem"));
        QCOMPARE(list.GetVerse(), Unreadable);
    }
    // A file with only a title gives an empty list, which again reports not found.
    list.LoadFile(files.Write("empty.txt", "Title only\n"));
    QCOMPARE(list.GetVerse(), NoVerse);
    QVERIFY(refuses(list, huge));
    list.LoadFile(files.Write("good.txt", "T\nVerse 0\tR\n"));
    QCOMPARE(list.GetVerse(), QString("Verse 0"));
    // Once a list with verses is in use, a refusal keeps that list and its verse.
    QVERIFY(refuses(list, huge));
    QCOMPARE(list.GetVerse(), QString("Verse 0"));
}

QTEST_GUILESS_MAIN(TestVerseList)
#include "tst_verselist.moc"
