/*
 * Tests the desktop helpers. DesktopSettingsCommand picks the settings program and its arguments
 * from a colon-separated desktop list. OpenDesktopSettings starts the program found on PATH for
 * XDG_CURRENT_DESKTOP. ShellOpen turns a web address or a file path into a URL of the matching
 * scheme, which must appear in the Opened list of a UrlCatcher made for that scheme.
 */
#include "UrlCatcher.h"
#include "platform/Desktop.h"

#include <QDesktopServices>
#include <QTemporaryDir>
#include <QtTest>

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void settingsCommandByDesktop_data();
    void settingsCommandByDesktop();
    void startsTheSettingsProgramWithoutShell();
    void shellOpenTellsFilesFromWebAddresses_data();
    void shellOpenTellsFilesFromWebAddresses();
};

void TestDesktop::settingsCommandByDesktop_data() {
    QTest::addColumn<QString>("desktops");
    QTest::addColumn<QStringList>("command");
    const QStringList gnome{"gnome-control-center", "background"};
    QTest::newRow("GNOME") << "GNOME" << gnome;
    QTest::newRow("KDE") << "KDE" << QStringList{"systemsettings", "kcm_wallpaper"};
    QTest::newRow("XFCE") << "XFCE" << QStringList{"xfdesktop-settings"};
    QTest::newRow("X-Cinnamon") << "X-Cinnamon" << QStringList{"cinnamon-settings", "backgrounds"};
    QTest::newRow("MATE") << "MATE"
                          << QStringList{"mate-appearance-properties", "--show-page=background"};
    QTest::newRow("LXQt") << "LXQt" << QStringList{"pcmanfm-qt", "--desktop-pref"};
    // Entries are tried in order: "ubuntu" is unknown, so GNOME, the first known entry, decides
    // the command.
    QTest::newRow("first known entry of a list") << "ubuntu:GNOME" << gnome;
    QTest::newRow("letter case ignored") << "gnome" << gnome;
    QTest::newRow("unknown desktop") << "Hyprland" << QStringList();
    QTest::newRow("nothing set") << "" << QStringList();
}

void TestDesktop::settingsCommandByDesktop() {
    QFETCH(QString, desktops);
    QFETCH(QStringList, command);
    QCOMPARE(DesktopSettingsCommand(desktops), command);
}

// A stand-in settings program on PATH notes its arguments, so the test sees what was started.
void TestDesktop::startsTheSettingsProgramWithoutShell() {
    QTemporaryDir bin;
    const QString note = bin.filePath("started.txt");
    QFile program(bin.filePath("cinnamon-settings"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    // The script writes each argument followed by "|" to a .part file and then renames it, so the
    // note appears only once it is complete; the single argument "backgrounds" gives
    // "backgrounds|".
    program.write(QString("#!/bin/sh\nprintf '%s|' \"$@\" > '%1.part'\nmv '%1.part' '%1'\n")
                      .arg(note)
                      .toUtf8());
    program.close();
    // Owner execute permission lets the program be run by name from PATH.
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    // Putting the temporary folder first makes its program win over any installed program of the
    // same name.
    qputenv("PATH", bin.path().toUtf8() + ':' + oldPath);
    qputenv("XDG_CURRENT_DESKTOP", "X-Cinnamon");
    OpenDesktopSettings();
    // The environment is restored right after the call, while the started program may still be
    // running; that is why the note is awaited with QTRY_VERIFY.
    qputenv("PATH", oldPath);
    qunsetenv("XDG_CURRENT_DESKTOP");
    QFile started(note);
    QTRY_VERIFY(started.exists());
    QVERIFY(started.open(QIODevice::ReadOnly));
    QCOMPARE(started.readAll(), QByteArray("backgrounds|"));
}

void TestDesktop::shellOpenTellsFilesFromWebAddresses_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("web address") << "https://example.org/quillon/donate"
                                 << QUrl("https://example.org/quillon/donate");
    QTest::newRow("file path") << "/tmp/notes of a list.txt"
                               << QUrl::fromLocalFile("/tmp/notes of a list.txt");
}

void TestDesktop::shellOpenTellsFilesFromWebAddresses() {
    QFETCH(QString, target);
    QFETCH(QUrl, url);
    // The scheme is "https" for the web address and "file" for the path.
    UrlCatcher catcher({url.scheme()});
    ShellOpen(target);
    QCOMPARE(catcher.Opened, QStringList(url.toString()));
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
