/*
 * Checks atomic replacement of a settings file: which names count as its temporary files, removal
 * of those left by an interrupted save, the permissions of a new or replaced file, writing through
 * a symbolic link, and the error text returned when a save fails. Success is reported as
 * std::nullopt and failure as the system's error string. Each test works in a fresh numbered
 * folder under one temporary root, so the folder listings it compares hold only its own files.
 */
#include "FileBytes.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// stat follows links, so a linked file gives its target's bits; the mask 07777 keeps the
// permission, setuid, setgid and sticky bits and drops the file type. A failed stat gives 0.
mode_t PermissionBits(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The mask can only be read by setting it, so it is set to 0 and put back at once; the change is
// process-wide for that moment.
mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Hidden and system entries are listed because temporaries start with a dot and a dangling link
// must show too; sorting by name lets the lists compare exactly, and "." and ".." are left out.
QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestAtomicFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void temporaryNames_data();
    void temporaryNames();
    void leftoversOfInterruptedSavesGo();
    void leftoversBesideLinkTargetGo();

    void newFileGetsUsualPermissions();
    void replacementKeepsPermissions();
    void linkStaysLink();
    void failureNamesReason();

private:
    QString NewFolder();

    QTemporaryDir FRoot;
    int FFolderCount = 0;
};

// Folders are named 1, 2, 3 and so on by a counter that only grows, so no two calls in a run share
// one.
QString TestAtomicFile::NewFolder() {
    const QString folder = FRoot.filePath(QString::number(++FFolderCount));
    QDir().mkpath(folder);
    return folder;
}

void TestAtomicFile::initTestCase() {
    QVERIFY(FRoot.isValid());
}

// A temporary name is a dot, the file name with its dot taken literally, ".save-", then exactly
// six ASCII letters or digits, matched with case. So ".quillon.cfg.save-a1B2c3" counts, while five
// or seven characters, "-" or "_", an ä, "Quillon", a missing leading dot or any prefix do not.
void TestAtomicFile::temporaryNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("temporary");
    QTest::newRow("marker and six letters") << ".quillon.cfg.save-AbCdEf" << true;
    QTest::newRow("letters and digits") << ".quillon.cfg.save-a1B2c3" << true;
    QTest::newRow("the file itself") << "quillon.cfg" << false;
    QTest::newRow("marker without suffix") << ".quillon.cfg.save-" << false;
    QTest::newRow("five characters") << ".quillon.cfg.save-abcde" << false;
    QTest::newRow("seven characters") << ".quillon.cfg.save-abcdefg" << false;
    QTest::newRow("other characters") << ".quillon.cfg.save-ab-d_f" << false;
    QTest::newRow("non-ASCII letters") << QStringLiteral(".quillon.cfg.save-äbcdef") << false;
    QTest::newRow("another file's") << ".quillonXcfg.save-abcdef" << false;
    QTest::newRow("other letter case") << ".Quillon.cfg.save-abcdef" << false;
    QTest::newRow("not hidden") << "quillon.cfg.save-abcdef" << false;
    QTest::newRow("prefix before") << "old.quillon.cfg.save-abcdef" << false;
    // The user's own copies, whatever six letters or digits they end in.
    QTest::newRow("six letters") << "quillon.cfg.AbCdEf" << false;
    QTest::newRow("a backup") << "quillon.cfg.backup" << false;
    QTest::newRow("a dated copy") << "quillon.cfg.2024ab" << false;
    QTest::newRow("a three-letter suffix") << "quillon.cfg.bak" << false;
}

void TestAtomicFile::temporaryNames() {
    QFETCH(QString, name);
    QFETCH(bool, temporary);
    QCOMPARE(IsTemporaryNameOf(name, "quillon.cfg"), temporary);
}

// Only regular files of the pattern go: the user's own files of similar names, folders and
// links stay, and so does everything outside the file's folder.
void TestAtomicFile::leftoversOfInterruptedSavesGo() {
    // Besides two real leftovers this makes files of near names, a folder and a link named like
    // leftovers, and a leftover one folder down, all of which must stay.
    const QString folder = NewFolder();
    for (const char* name :
         {"quillon.cfg", ".quillon.cfg.save-Ab3xYz", ".quillon.cfg.save-zzzzzz", "quillon.cfg.bak",
          "quillon.cfg.backup", "quillon.cfg.Ab3xYz", ".notes.txt.save-Ab3xYz"})
        WriteBytes(folder + '/' + name, "x");
    QDir().mkpath(folder + "/.quillon.cfg.save-Folder");
    QDir().mkpath(folder + "/inner");
    WriteBytes(folder + "/inner/.quillon.cfg.save-Ab3xYz", "x");
    // QFile::link takes the target first: the link .quillon.cfg.save-Link12 points at the .notes
    // file and is kept because it is a link, not a regular file.
    QVERIFY(QFile::link(folder + "/.notes.txt.save-Ab3xYz", folder + "/.quillon.cfg.save-Link12"));

    // Only .quillon.cfg.save-Ab3xYz and .quillon.cfg.save-zzzzzz are missing from the expected
    // list.
    RemoveInterruptedReplacements(folder + "/quillon.cfg");
    QCOMPARE(FolderEntries(folder),
             QStringList({".notes.txt.save-Ab3xYz", ".quillon.cfg.save-Folder",
                          ".quillon.cfg.save-Link12", "inner", "quillon.cfg", "quillon.cfg.Ab3xYz",
                          "quillon.cfg.backup", "quillon.cfg.bak"}));
    QVERIFY(QFile::exists(folder + "/inner/.quillon.cfg.save-Ab3xYz"));
}

// The leftovers lie beside the file that was written, the one a link names, and go there; the
// link's own folder keeps the user's files. No settings file at all is no reason to keep them.
void TestAtomicFile::leftoversBesideLinkTargetGo() {
    // The link points at real.cfg, which is never written, so the target does not exist; the
    // pattern is still built from the target's name, .real.cfg.save-, not the link's.
    const QString folder = NewFolder();
    const QString targetFolder = NewFolder();
    QVERIFY(QFile::link(targetFolder + "/real.cfg", folder + "/quillon.cfg"));
    WriteBytes(targetFolder + "/.real.cfg.save-Ab3xYz", "x");
    WriteBytes(targetFolder + "/real.cfg.backup", "x");
    RemoveInterruptedReplacements(folder + "/quillon.cfg");
    QCOMPARE(FolderEntries(targetFolder), QStringList("real.cfg.backup"));
    QCOMPARE(FolderEntries(folder), QStringList("quillon.cfg"));
}

void TestAtomicFile::newFileGetsUsualPermissions() {
    const QString fileName = NewFolder() + "/quillon.cfg";
    // With umask 022 the expected bits are 0666 & ~022 = 0644; the folder ends with the file
    // alone, so no temporary is left behind.
    QCOMPARE(ReplaceFileAtomically(fileName, "new"), std::nullopt);
    QCOMPARE(FileBytes(fileName), QByteArray("new"));
    QCOMPARE(PermissionBits(fileName), mode_t(0666 & ~CurrentUmask()));
    QCOMPARE(FolderEntries(QFileInfo(fileName).path()), QStringList("quillon.cfg"));
}

void TestAtomicFile::replacementKeepsPermissions() {
    const QString fileName = NewFolder() + "/quillon.cfg";
    WriteBytes(fileName, "old");
    // 0640 differs from the usual 0666 less the umask, so finding it again shows the new file took
    // the old one's bits.
    QCOMPARE(::chmod(QFile::encodeName(fileName).constData(), 0640), 0);
    QCOMPARE(ReplaceFileAtomically(fileName, "new"), std::nullopt);
    QCOMPARE(FileBytes(fileName), QByteArray("new"));
    QCOMPARE(PermissionBits(fileName), mode_t(0640));
}

// A settings file linked from elsewhere (a folder of the user's own files) stays linked.
void TestAtomicFile::linkStaysLink() {
    const QString folder = NewFolder();
    const QString target = NewFolder() + "/kept.cfg";
    WriteBytes(target, "old");
    QVERIFY(QFile::link(target, folder + "/quillon.cfg"));
    // The content reaches kept.cfg and its folder then holds only that file, so the temporary was
    // written and renamed beside the target.
    QCOMPARE(ReplaceFileAtomically(folder + "/quillon.cfg", "new"), std::nullopt);
    QVERIFY(QFileInfo(folder + "/quillon.cfg").isSymLink());
    QCOMPARE(FileBytes(target), QByteArray("new"));
    QCOMPARE(FolderEntries(QFileInfo(target).path()), QStringList("kept.cfg"));
}

void TestAtomicFile::failureNamesReason() {
    // The folder is never made, so the save fails with ENOENT and returns the system's text for
    // that error.
    const QString folder = NewFolder() + "/missing";
    QCOMPARE(ReplaceFileAtomically(folder + "/quillon.cfg", "new"),
             std::optional(qt_error_string(ENOENT)));
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
