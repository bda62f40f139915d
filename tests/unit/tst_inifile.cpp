/*
 * Tests IniFile, which reads and writes sectioned key=value settings. The reading cases cover
 * names matched ignoring case, quotes, comment lines, byte-order marks and a limit on value
 * length. The writing cases show that writes stay in memory until UpdateFile, which saves CR LF
 * text with sections in order of first write. The failure cases make saves hit read-only places,
 * special files, a file size limit and a full file system; each expects a SystemError naming the
 * file, with the folder left as it was. Each case works in its own numbered folder under FRoot.
 */
#include "FileBytes.h"
#include "platform/IniFile.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <limits>
#include <optional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The C locale writes a decimal point and German writes a decimal comma, so floats show both
// spellings.
const QLocale PointLocale(QLocale::C);
const QLocale CommaLocale(QLocale::German);

QByteArray Fixture(const QString& name) {
    // Reads a file from the ini folder of the fixtures path given by QUILLON_FIXTURES.
    return FileBytes(QUILLON_FIXTURES "/ini/" + name);
}

QByteArray WithCrLf(QByteArray text) {
    // Turns every LF into CR LF on the copy taken by value.
    return text.replace("\n", "\r\n");
}

QByteArray Utf16LeWithBom(const QByteArray& utf8) {
    // WriteBom puts the UTF-16 LE mark FF FE before the encoded text.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(utf8));
}

QString FolderEntries(const QString& folder) {
    // Hidden and system entries are counted and names are sorted, so one string comparison before
    // and after a save catches any file left behind or lost; for example "old.cfg|quillon.cfg".
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    return QDir(folder).entryList(all, QDir::Name).join('|');
}

bool CanWrite(const QString& path) {
    // Asks whether this process may write to the path right now; for root this stays true after
    // write permission is removed.
    return ::access(QFile::encodeName(path), W_OK) == 0;
}

// Files may grow to a given size only, while the object lives: a write beyond fails with EFBIG.
class FileSizeLimit {
public:
    // Saves the old limits and signal action first, then lowers only the soft limit, never above
    // the hard one. Ignoring SIGXFSZ makes a write past the limit fail with EFBIG rather than end
    // the process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldAction = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{std::min(bytes, FOld.rlim_max), FOld.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldAction);
    }

private:
    rlimit FOld{};
    void (*FOldAction)(int) = SIG_DFL;
};

// A file system of 64 KiB mounted on a folder while the object lives (root only), which Fill
// leaves without a free byte.
class SmallFileSystem {
public:
    // Mounting needs privileges. FMounted records success, so the destructor unmounts only what
    // this object mounted, and MNT_DETACH detaches the file system even while files on it are
    // still open.
    explicit SmallFileSystem(const QString& folder)
        : FFolder(QFile::encodeName(folder)),
          FMounted(::mount("tmpfs", FFolder.constData(), "tmpfs", 0, "size=64k") == 0) {}
    ~SmallFileSystem() {
        if (FMounted)
            ::umount2(FFolder.constData(), MNT_DETACH);
    }
    bool Mounted() const { return FMounted; }

    // Writes 4 KiB blocks unbuffered until a write reports no bytes or an error, so no data waits
    // in Qt's buffer to be written later at close.
    void Fill() const {
        QFile filler(QFile::decodeName(FFolder) + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) > 0) {
        }
    }

private:
    QByteArray FFolder;
    bool FMounted;
};

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void saveKeepsHandEditedFile_data();
    void saveKeepsHandEditedFile();
    void newFileHasSectionsInOrderOfWriting();
    void writesStayInMemoryUntilUpdateFile();
    void unreadableFileReadsAsEmpty_data();
    void unreadableFileReadsAsEmpty();
    void specialFileIsNeitherReadNorReplaced_data();
    void specialFileIsNeitherReadNorReplaced();

    void readString_data();
    void readString();
    void valueLengthIsLimited_data();
    void valueLengthIsLimited();
    void writtenTextComesBack_data();
    void writtenTextComesBack();

    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();
    void roundTripThroughFile_data();
    void roundTripThroughFile();

    void byteOrderMarksSurviveSave_data();
    void byteOrderMarksSurviveSave();

    void failedSaveThrowsNamingFile_data();
    void failedSaveThrowsNamingFile();
    void saveOnFullDiskKeepsOldFile_data();
    void saveOnFullDiskKeepsOldFile();
    void saveReplacesFileWithoutLeftovers();

private:
    QString NewFolder();
    QString FileWith(const QByteArray& content);

    // Holds every folder the cases create; if the temporary folder cannot be made, initTestCase
    // fails the run.
    QTemporaryDir FRoot;
    int FFolderCount = 0;
};

// Numbers folders 1, 2, 3 in the order of calls. Data functions call it too, so their folders
// exist when the rows are built.
QString TestIniFile::NewFolder() {
    const QString folder = FRoot.filePath(QString::number(++FFolderCount));
    QDir().mkpath(folder);
    return folder;
}

QString TestIniFile::FileWith(const QByteArray& content) {
    // Every settings file has the same name, each in a fresh folder, so its folder holds nothing
    // else.
    const QString fileName = NewFolder() + "/quillon.cfg";
    WriteBytes(fileName, content);
    return fileName;
}

void TestIniFile::initTestCase() {
    QVERIFY(FRoot.isValid());
}

void TestIniFile::saveKeepsHandEditedFile_data() {
    QTest::addColumn<QByteArray>("content");
    const QByteArray lf = Fixture("hand-edited.cfg");
    // Stops before adding rows if the fixture reads as empty.
    QVERIFY(!lf.isEmpty());
    QTest::newRow("LF") << lf;
    QTest::newRow("CR LF") << WithCrLf(lf);
    QTest::newRow("no line end after the last line") << lf.chopped(1);
    QTest::newRow("UTF-8 byte-order mark") << "\xEF\xBB\xBF" + lf;
    // The UTF-16 row starts from CR LF text and then encodes it with FF FE in front.
    QTest::newRow("UTF-16 LE byte-order mark") << Utf16LeWithBom(WithCrLf(lf));
}

void TestIniFile::saveKeepsHandEditedFile() {
    QFETCH(QByteArray, content);
    IniFile ini(FileWith(content), PointLocale);
    // Reading first shows that the file was decoded before anything is written.
    QCOMPARE(ini.ReadString("FONT", "shadow", "default"), QStringLiteral("soft"));
    ini.WriteInteger("App", "Left", 300);
    ini.WriteInteger("APP", "Top", 400);
    ini.WriteInteger("App", "Monitor", 2);
    ini.WriteString("font", "NAME", QStringLiteral("Noto Sans Ωμέγα"));
    ini.WriteFloat("Options", "Opacity", 0.25f);
    ini.WriteBool("Options", "Random", false);
    ini.WriteInteger("Options", "Timer", 30);
    ini.WriteBool("Hints", "Click", true);
    ini.UpdateFile();
    // Every row, whatever its line ends, byte-order mark or encoding, must save to the same CR LF
    // bytes.
    QCOMPARE(FileBytes(ini.FileName()), WithCrLf(Fixture("hand-edited-saved.cfg")));
}

void TestIniFile::newFileHasSectionsInOrderOfWriting() {
    IniFile ini(NewFolder() + "/quillon.cfg", PointLocale);
    ini.WriteInteger("App", "Left", 1440);
    ini.WriteInteger("App", "Top", 120);
    ini.WriteString("Font", "Name", "Comic Sans MS");
    ini.WriteFloat("Font", "Size", 20);
    ini.WriteBool("Font", "Bold", false);
    ini.WriteInteger("Colors", "Text", static_cast<int>(0xFFFFFFFFu));
    ini.WriteInteger("Colors", "Shadow", static_cast<int>(0xFF000000u));
    ini.WriteFloat("Options", "Opacity", 0.05f);
    ini.WriteBool("Options", "Random", true);
    ini.WriteInteger("App", "Width", 13);
    ini.UpdateFile();
    // Sections appear in order of first write, so Width joins [App] even though it is written
    // last. Integers are written signed, 0xFFFFFFFF as -1 and 0xFF000000 as -16777216. 0.05f is
    // written as its double value to 15 significant digits, 20 as 20, and bools as 1 and 0.
    QCOMPARE(FileBytes(ini.FileName()),
             QByteArray("[App]\r\nLeft=1440\r\nTop=120\r\nWidth=13\r\n"
                        "[Font]\r\nName=Comic Sans MS\r\nSize=20\r\nBold=0\r\n"
                        "[Colors]\r\nText=-1\r\nShadow=-16777216\r\n"
                        "[Options]\r\nOpacity=0.0500000007450581\r\nRandom=1\r\n"));
}

void TestIniFile::writesStayInMemoryUntilUpdateFile() {
    const QString fileName = NewFolder() + "/quillon.cfg";
    IniFile ini(fileName);
    ini.WriteInteger("App", "Left", 7);
    // Nothing touches the disk before UpdateFile, yet reads already see the pending value.
    QVERIFY(!QFile::exists(fileName));
    QCOMPARE(ini.ReadInteger("App", "Left", 0), 7);
    ini.UpdateFile();
    // A second IniFile on the same name shows that the value reached the file.
    QCOMPARE(IniFile(fileName).ReadInteger("App", "Left", 0), 7);
}

void TestIniFile::unreadableFileReadsAsEmpty_data() {
    QTest::addColumn<QString>("fileName");
    QTest::newRow("missing") << NewFolder() + "/quillon.cfg";
    const QString folder = NewFolder() + "/quillon.cfg";
    QDir().mkpath(folder);
    QTest::newRow("a folder of that name") << folder;
    // A path through a regular file cannot be opened as a file. Like the missing file and the
    // folder, it reads as empty, and NotRegular stays false.
    QTest::newRow("below a regular file") << FileWith("[App]\nLeft=1\n") + "/quillon.cfg";
}

void TestIniFile::unreadableFileReadsAsEmpty() {
    QFETCH(QString, fileName);
    const IniFile ini(fileName);
    QVERIFY(!ini.NotRegular());
    QCOMPARE(ini.ReadString("App", "Left", "default"), QStringLiteral("default"));
    QCOMPARE(ini.ReadInteger("App", "Left", 5), 5);
}

void TestIniFile::specialFileIsNeitherReadNorReplaced_data() {
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("a FIFO") << false;
    QTest::newRow("a link to a FIFO") << true;
}

// A FIFO would hold the start for ever waiting for a writer, and a save would put a file in its
// place: it reads as no file, says so, and stays a FIFO.
void TestIniFile::specialFileIsNeitherReadNorReplaced() {
    QFETCH(bool, throughLink);
    const QString folder = NewFolder();
    const QString fileName = folder + "/quillon.cfg";
    const QString fifo = throughLink ? folder + "/fifo" : fileName;
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // In the link row quillon.cfg is a symbolic link to the FIFO, so reading and saving go through
    // the link.
    if (throughLink)
        QVERIFY(QFile::link(fifo, fileName));
    IniFile ini(fileName);
    QVERIFY(ini.NotRegular());
    QCOMPARE(ini.ReadInteger("App", "Left", 5), 5);
    ini.WriteInteger("App", "Left", 7);
    QVERIFY_THROWS_EXCEPTION(SystemError, ini.UpdateFile());
    struct stat status {};
    // stat follows the link, so in both rows it checks that a FIFO is still at the end of the
    // path. The entry count of 1 or 2 shows that no temporary file stayed behind.
    QCOMPARE(::stat(QFile::encodeName(fileName).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
    QCOMPARE(QDir(folder)
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                 .size(),
             throughLink ? 2 : 1);
}

void TestIniFile::readString_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("exact names") << QByteArray("[Font]\nName=Arial\n") << "Font"
                                 << "Name"
                                 << "Arial";
    QTest::newRow("names in other case") << QByteArray("[OPTIONS]\nfilelist=/a.txt\n") << "Options"
                                         << "FileList"
                                         << "/a.txt";
    // Case is ignored for non-ASCII letters too, so ШРИФТ matches шрифт.
    QTest::newRow("non-ASCII names in other case")
        << QByteArray("[ШРИФТ]\nИмя=x\n") << QStringLiteral("шрифт") << QStringLiteral("ИМЯ")
        << "x";
    // Blanks and tabs are trimmed around the brackets, the names and the value.
    QTest::newRow("blanks around names and value")
        << QByteArray(" [ App ] \n\t Left \t=  7  \n") << "App"
        << "Left"
        << "7";
    QTest::newRow("CR LF line ends") << QByteArray("[App]\r\nName=x\r\n") << "App"
                                     << "Name"
                                     << "x";
    QTest::newRow("empty value is empty text") << QByteArray("[Font]\nName=\n") << "Font"
                                               << "Name"
                                               << "";
    QTest::newRow("missing key") << QByteArray("[Font]\nSize=3\n") << "Font"
                                 << "Name"
                                 << "default";
    QTest::newRow("key of another section") << QByteArray("[App]\nName=x\n[Font]\n") << "Font"
                                            << "Name"
                                            << "default";
    // Lines before the first section header belong to no section.
    QTest::newRow("key before any section") << QByteArray("Name=x\n[Font]\n") << "Font"
                                            << "Name"
                                            << "default";
    QTest::newRow("commented out with ;") << QByteArray("[Font]\n;Name=x\n") << "Font"
                                          << "Name"
                                          << "default";
    QTest::newRow("commented out with #") << QByteArray("[Font]\n#Name=x\n") << "Font"
                                          << "Name"
                                          << "default";
    QTest::newRow("line without equals sign") << QByteArray("[Font]\nName\n") << "Font"
                                              << "Name"
                                              << "default";
    // Keys compare ignoring case, and the first match wins.
    QTest::newRow("first of two equal keys")
        << QByteArray("[Font]\nName=first\nname=second\n") << "Font"
        << "Name"
        << "first";
    // The line splits at the first equals sign.
    QTest::newRow("equals sign inside the value") << QByteArray("[Font]\nName=a=b\n") << "Font"
                                                  << "Name"
                                                  << "a=b";
    // One pair of matching quotes, double or single, is removed after trimming, and the blanks
    // inside are kept. An unmatched or lone quote stays as text.
    QTest::newRow("double quotes keep blanks") << QByteArray("[Font]\nName=\"  x  \"\n") << "Font"
                                               << "Name"
                                               << "  x  ";
    QTest::newRow("single quotes") << QByteArray("[Font]\nName='x'\n") << "Font"
                                   << "Name"
                                   << "x";
    QTest::newRow("quotes that do not match") << QByteArray("[Font]\nName=\"x'\n") << "Font"
                                              << "Name"
                                              << "\"x'";
    QTest::newRow("one quote alone") << QByteArray("[Font]\nName=\"\n") << "Font"
                                     << "Name"
                                     << "\"";
    QTest::newRow("quote inside only") << QByteArray("[Font]\nName=a \"b\"\n") << "Font"
                                       << "Name"
                                       << "a \"b\"";
    QTest::newRow("UTF-8 text") << QByteArray("[Font]\nName=Шрифт 字体 😀\n") << "Font"
                                << "Name" << QStringLiteral("Шрифт 字体 😀");
    // A mark inside a value is kept as U+FEFF; only marks before the first line are skipped,
    // however many there are.
    QTest::newRow("byte-order mark starts the value")
        << QByteArray("[Font]\nName=\xEF\xBB\xBFx\n") << "Font"
        << "Name" << QStringLiteral("\uFEFFx");
    QTest::newRow("byte-order marks before the first line")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[Font]\nName=x\n") << "Font"
        << "Name"
        << "x";
}

void TestIniFile::readString() {
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(IniFile(FileWith(content)).ReadString(section, key, "default"), expected);
}

void TestIniFile::valueLengthIsLimited_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    const QString a2047(2047, 'a');
    QTest::newRow("2047 characters kept whole") << a2047 << a2047;
    // The limit is 2047 UTF-16 units, counted after quotes are removed. 3000 Cyrillic letters, two
    // bytes each in UTF-8, still give 2047.
    QTest::newRow("2048 characters cut to 2047") << a2047 + 'b' << a2047;
    QTest::newRow("characters, not bytes")
        << QString(3000, QChar(0x0436)) << QString(2047, QChar(0x0436));
    QTest::newRow("quotes do not count") << '"' + a2047 + '"' << a2047;
    // 2046 letters plus an emoji make 2048 units. Cutting at 2047 would split the surrogate pair,
    // so the whole emoji goes.
    QTest::newRow("no half of a surrogate pair")
        << QString(2046, 'a') + QStringLiteral("😀") << QString(2046, 'a');
}

void TestIniFile::valueLengthIsLimited() {
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    const IniFile ini(FileWith("[Options]\nFileList=" + stored.toUtf8() + "\nTimer=10\n"));
    QCOMPARE(ini.ReadString("Options", "FileList", "default"), expected);
    // Timer after the long line still reads 10, so the cut value does not swallow the next line.
    QCOMPARE(ini.ReadInteger("Options", "Timer", 0), 10);
}

void TestIniFile::writtenTextComesBack_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    const auto same = [](const char* name, const QString& value) {
        QTest::newRow(name) << value << value;
    };
    same("plain", "Comic Sans MS");
    same("empty", "");
    same("outer blanks", "  two blanks  ");
    same("tab inside", "a\tb");
    same("double-quoted", "\"quoted\"");
    same("single-quoted", "'quoted'");
    same("one quote alone", "\"");
    same("equals sign", "a=b");
    same("comment sign first", "; not a comment");
    same("section brackets", "[Hints]");
    same("non-Latin and emoji", QStringLiteral("Шрифт 字体 😀"));
    same("path", QStringLiteral("/home/ann/Документы/list.txt"));
    same("byte-order mark first", QStringLiteral("\uFEFFx"));
    same("byte-order mark alone", QStringLiteral("\uFEFF"));
    same("two byte-order marks", QStringLiteral("\uFEFF\uFEFF"));
    // Each CR and each LF becomes one blank, so "\r\n" gives two blanks and "[Hints]" cannot start
    // a section of its own.
    QTest::newRow("line breaks become blanks") << "one\ntwo\r\n[Hints]"
                                               << "one two  [Hints]";
}

void TestIniFile::writtenTextComesBack() {
    QFETCH(QString, value);
    QFETCH(QString, expected);
    const QString fileName = NewFolder() + "/quillon.cfg";
    IniFile ini(fileName);
    ini.WriteString("Options", "FileList", value);
    // A second key after the written one shows that the value did not spill into the following
    // lines.
    ini.WriteString("Options", "After", "intact");
    ini.UpdateFile();
    const IniFile reread(fileName);
    QCOMPARE(reread.ReadString("Options", "FileList", "default"), expected);
    QCOMPARE(reread.ReadString("Options", "After", "default"), QStringLiteral("intact"));
}

void TestIniFile::readInteger_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << QByteArray("Timer=60") << 60;
    // A 0x prefix reads as hexadecimal, so 0x1E gives 30.
    QTest::newRow("hexadecimal") << QByteArray("Timer=0x1E") << 30;
    QTest::newRow("blanks around") << QByteArray("Timer = -5 ") << -5;
    QTest::newRow("quoted") << QByteArray("Timer=\"12\"") << 12;
    // Any text after the number makes the whole value invalid, so the default 99 comes back.
    // Quotes are removed before parsing, as the row above shows.
    QTest::newRow("trailing letters") << QByteArray("Timer=12abc") << 99;
    QTest::newRow("empty") << QByteArray("Timer=") << 99;
    QTest::newRow("missing") << QByteArray("Other=1") << 99;
}

void TestIniFile::readInteger() {
    QFETCH(QByteArray, line);
    QFETCH(int, expected);
    QCOMPARE(IniFile(FileWith("[Options]\n" + line + "\n")).ReadInteger("Options", "Timer", 99),
             expected);
}

void TestIniFile::readBool_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");
    QTest::newRow("1 is true") << QByteArray("Bold=1") << false << true;
    QTest::newRow("0 is false") << QByteArray("Bold=0") << true << false;
    // Any integer other than zero reads as true. Words such as true or false are not integers, so
    // they give the default.
    QTest::newRow("2 is true") << QByteArray("Bold=2") << false << true;
    QTest::newRow("-1 is true") << QByteArray("Bold=-1") << false << true;
    QTest::newRow("hexadecimal zero is false") << QByteArray("Bold=0x0") << true << false;
    QTest::newRow("word true gives default false") << QByteArray("Bold=true") << false << false;
    QTest::newRow("word false gives default true") << QByteArray("Bold=false") << true << true;
    QTest::newRow("empty gives default") << QByteArray("Bold=") << true << true;
    QTest::newRow("missing gives default") << QByteArray("Italic=0") << true << true;
}

void TestIniFile::readBool() {
    QFETCH(QByteArray, line);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    const IniFile ini(FileWith("[Font]\n" + line + "\n"));
    QCOMPARE(ini.ReadBool("Font", "Bold", defaultValue), expected);
}

// The reader's locale may differ from the writer's: the system's language changed between.
void TestIniFile::roundTripThroughFile_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("opacityLine");
    QTest::addColumn<QLocale>("readerLocale");
    // 0.05f held as a double is 0.0500000007450581 to 15 significant digits; the writer's locale
    // picks point or comma.
    const QByteArray pointLine("\r\nOpacity=0.0500000007450581\r\n");
    const QByteArray commaLine("\r\nOpacity=0,0500000007450581\r\n");
    QTest::newRow("point locale") << PointLocale << pointLine << PointLocale;
    QTest::newRow("comma locale") << CommaLocale << commaLine << CommaLocale;
    // Files written under either locale read back under the other, so the reader accepts both
    // point and comma.
    QTest::newRow("written under point locale, read under comma locale")
        << PointLocale << pointLine << CommaLocale;
    QTest::newRow("written under comma locale, read under point locale")
        << CommaLocale << commaLine << PointLocale;
}

void TestIniFile::roundTripThroughFile() {
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, opacityLine);
    QFETCH(QLocale, readerLocale);
    const QString fileName = NewFolder() + "/quillon.cfg";
    IniFile ini(fileName, locale);
    ini.WriteString("Font", "Name", QStringLiteral("Noto Serif 字体"));
    ini.WriteFloat("Font", "Size", 21.2f);
    ini.WriteBool("Font", "Bold", true);
    ini.WriteBool("Font", "Italic", false);
    // 0x80FF8000 has its top bit set, so it travels as a negative int and must come back with the
    // same bits; INT_MIN checks the other end of the range.
    ini.WriteInteger("Colors", "Text", static_cast<int>(0x80FF8000u));
    ini.WriteInteger("Options", "Position", std::numeric_limits<int>::min());
    ini.WriteFloat("Options", "Opacity", 0.05f);
    ini.UpdateFile();
    QVERIFY(FileBytes(fileName).contains(opacityLine));

    const IniFile reread(fileName, readerLocale);
    QCOMPARE(reread.ReadString("Font", "Name", ""), QStringLiteral("Noto Serif 字体"));
    // Floats are compared after conversion to float, since they were written from float values.
    QCOMPARE(static_cast<float>(reread.ReadFloat("Font", "Size", 0)), 21.2f);
    QCOMPARE(reread.ReadBool("Font", "Bold", false), true);
    QCOMPARE(reread.ReadBool("Font", "Italic", true), false);
    QCOMPARE(static_cast<quint32>(reread.ReadInteger("Colors", "Text", 0)), 0x80FF8000u);
    QCOMPARE(reread.ReadInteger("Options", "Position", 0), std::numeric_limits<int>::min());
    QCOMPARE(static_cast<float>(reread.ReadFloat("Options", "Opacity", 0)), 0.05f);
}

// What a key reads before a save it reads after it, and the written key comes back, whatever
// byte-order marks the file began with.
void TestIniFile::byteOrderMarksSurviveSave_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    const QByteArray app = "[App]\r\nLeft=100\r\n";
    const QByteArray mark = "\xEF\xBB\xBF";
    QTest::newRow("two UTF-8 marks") << mark + mark + app << "100";
    QTest::newRow("three UTF-8 marks") << mark + mark + mark + app << "100";
    // Encodes a UTF-8 mark followed by the section, giving FF FE and then U+FEFF as UTF-16, so the
    // text holds a second mark.
    QTest::newRow("UTF-16 with a second mark") << Utf16LeWithBom(mark + app) << "100";
    // The first line is no section, but its bytes stay: the save must not turn them into the
    // mark of another encoding.
    QTest::newRow("UTF-8 mark, then FF FE") << mark + "\xFF\xFE" + app << "default";
    QTest::newRow("UTF-8 mark, then FE FF") << mark + "\xFE\xFF" + app << "default";
    // The length is given because the bytes hold zeros, which would end a plain C string.
    QTest::newRow("UTF-8 mark, then FF FE 00 00")
        << mark + QByteArray("\xFF\xFE\0\0", 4) + app << "default";
}

void TestIniFile::byteOrderMarksSurviveSave() {
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    IniFile ini(FileWith(content), PointLocale);
    QCOMPARE(ini.ReadString("App", "Left", "default"), expected);
    ini.WriteInteger("Options", "Timer", 60);
    ini.UpdateFile();
    const IniFile reread(ini.FileName(), PointLocale);
    QCOMPARE(reread.ReadString("App", "Left", "default"), expected);
    QCOMPARE(reread.ReadInteger("Options", "Timer", 0), 60);
}

void TestIniFile::failedSaveThrowsNamingFile_data() {
    QTest::addColumn<QString>("fileName");
    // lockedPath names the folder or file whose write permission the case removes. It is empty
    // when the path itself makes the save fail.
    QTest::addColumn<QString>("lockedPath");
    const QString readOnlyFolder = NewFolder();
    QTest::newRow("read-only folder") << readOnlyFolder + "/quillon.cfg" << readOnlyFolder;
    const QString readOnlyFile = FileWith("[App]\r\nLeft=1\r\n");
    QTest::newRow("read-only file") << readOnlyFile << readOnlyFile;
    QTest::newRow("folder below a regular file")
        << FileWith("not a folder") + "/quillon.cfg" << QString();
    const QString folderOfThatName = NewFolder() + "/quillon.cfg";
    QDir().mkpath(folderOfThatName);
    QTest::newRow("name taken by a folder") << folderOfThatName << QString();
}

void TestIniFile::failedSaveThrowsNamingFile() {
    QFETCH(QString, fileName);
    QFETCH(QString, lockedPath);
    // Permissions are saved first, and the guard puts them back on every return, including QSKIP
    // and failed checks, so later cleanup under FRoot is not blocked.
    const QFileDevice::Permissions permissions =
        lockedPath.isEmpty() ? QFileDevice::Permissions() : QFile::permissions(lockedPath);
    const auto unlock = qScopeGuard([&] {
        if (!lockedPath.isEmpty())
            QFile::setPermissions(lockedPath, permissions);
    });
    // A user who can still write after the change, such as root, could save anyway, so the case is
    // skipped.
    if (!lockedPath.isEmpty() &&
        QFile::setPermissions(lockedPath, QFile::ReadOwner | QFile::ExeOwner) &&
        CanWrite(lockedPath))
        QSKIP("This user may write to read-only files and folders");
    const QString folder = QFileInfo(fileName).path();
    const QString entriesBefore = FolderEntries(folder);
    // The folder listing and the file bytes are taken before the save and must be the same after
    // it, so a failed save leaves nothing behind and changes nothing.
    const QByteArray bytesBefore = FileBytes(fileName);

    IniFile ini(fileName);
    ini.WriteInteger("App", "Left", 2);
    QString message;
    try {
        ini.UpdateFile();
    } catch (const SystemError& error) {
        message = error.Message();
    }
    const QString prefix = "Cannot save the settings file \"" + fileName + "\": ";
    // The message must name the file and add a reason after the colon.
    QVERIFY2(message.startsWith(prefix) && message.size() > prefix.size(), qPrintable(message));
    QCOMPARE(FolderEntries(folder), entriesBefore);
    QCOMPARE(FileBytes(fileName), bytesBefore);
}

// A disk that fills up while the new file is written: every write, the flush and the close
// count, so the old file stays whole and the half-written new one goes.
void TestIniFile::saveOnFullDiskKeepsOldFile_data() {
    QTest::addColumn<bool>("fullFileSystem");
    QTest::addColumn<int>("error");
    QTest::newRow("file size limit") << false << EFBIG;
    QTest::newRow("full file system") << true << ENOSPC;
}

void TestIniFile::saveOnFullDiskKeepsOldFile() {
    QFETCH(bool, fullFileSystem);
    QFETCH(int, error);
    const QString folder = NewFolder();
    std::optional<SmallFileSystem> smallFileSystem;
    // The file system is created only for its row; if mounting fails, the row is skipped.
    if (fullFileSystem && !smallFileSystem.emplace(folder).Mounted())
        QSKIP("A file system can only be mounted by root");
    const QString fileName = folder + "/quillon.cfg";
    const QByteArray oldText = "[App]\r\nLeft=1\r\n";
    WriteBytes(fileName, oldText);
    // Filling after the old file is written leaves the old text in place with no room for anything
    // new.
    if (smallFileSystem)
        smallFileSystem->Fill();
    const QString entriesBefore = FolderEntries(folder);

    IniFile ini(fileName);
    // 2000 characters make the new file far larger than the 64-byte limit or any free space.
    ini.WriteString("Font", "Name", QString(2000, 'x'));
    QString message;
    {
        // The limit lives only around UpdateFile, so the reads after it are unaffected. The tmpfs
        // row keeps the limit unlimited so only ENOSPC can occur there, and 64 bytes is less than
        // the new text needs.
        const FileSizeLimit limit(fullFileSystem ? RLIM_INFINITY : 64);
        try {
            ini.UpdateFile();
        } catch (const SystemError& failure) {
            message = failure.Message();
        }
    }
    QCOMPARE(message,
             "Cannot save the settings file \"" + fileName + "\": " + qt_error_string(error));
    QCOMPARE(FileBytes(fileName), oldText);
    QCOMPARE(FolderEntries(folder), entriesBefore);
}

// A rename puts a new file in place: a second link to the old file keeps the old text, and no
// temporary file stays behind.
void TestIniFile::saveReplacesFileWithoutLeftovers() {
    const QByteArray oldText = "[App]\r\nLeft=1\r\n";
    const QString fileName = FileWith(oldText);
    const QString folder = QFileInfo(fileName).path();
    // A hard link shares the same data: if the save wrote into the file in place, old.cfg would
    // show the new text as well.
    QCOMPARE(::link(QFile::encodeName(fileName), QFile::encodeName(folder + "/old.cfg")), 0);
    IniFile ini(fileName);
    ini.WriteInteger("App", "Left", 2);
    ini.UpdateFile();
    QCOMPARE(FileBytes(fileName), QByteArray("[App]\r\nLeft=2\r\n"));
    QCOMPARE(FileBytes(folder + "/old.cfg"), oldText);
    QCOMPARE(FolderEntries(folder), QStringLiteral("old.cfg|quillon.cfg"));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
