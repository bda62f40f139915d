#include "UnitLib.h"
#include "platform/HomeFolder.h"
#include "platform/Trim.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>

QString ExeDir() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QString real = program.canonicalFilePath();
    const QString folder = real.isEmpty() ? program.absolutePath() : QFileInfo(real).path();
    return folder.endsWith('/') ? folder : folder + '/';
}

QString AppDataDir() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(base))
        base = HomeFolder() + "/.config";
    return QDir::cleanPath(base + "/Quillon");
}

QString FileBaseName(const QString& path) {
    const qsizetype folderEnd = std::max(path.lastIndexOf('/'), path.lastIndexOf(':'));
    const qsizetype dot = path.lastIndexOf('.');
    const QString withoutExtension = dot > folderEnd ? path.left(dot) : path;
    return withoutExtension.mid(folderEnd + 1);
}

QString FirstChar(const QString& s) {
    return s.left(1);
}

QRect PrimaryScreenRect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
}

QRect MonitorRectAt(QPoint point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen->geometry() : PrimaryScreenRect();
}

QString BeforeTab(const QString& s) {
    const qsizetype tab = s.indexOf('\t');
    return tab < 0 ? s : TrimControls(s.left(tab));
}

QString AfterTab(const QString& s) {
    const qsizetype tab = s.indexOf('\t');
    return tab < 0 ? QString() : TrimControls(s.mid(tab + 1));
}

int SystemLanguageNumber() {
    switch (QLocale::system().language()) {
    case QLocale::Chinese:
        return 4;
    case QLocale::German:
        return 7;
    case QLocale::French:
        return 12;
    case QLocale::Russian:
        return 25;
    case QLocale::Thai:
        return 30;
    case QLocale::Ukrainian:
        return 34;
    default:
        return 0;
    }
}

QString DefaultLocalizationFor(int languageNumber) {
    switch (languageNumber) {
    case 4:
        return "chinese-simplified";
    case 25:
        return "russian";
    default:
        return "english";
    }
}

QString DefaultVerseListNameFor(int languageNumber) {
    switch (languageNumber) {
    case 4:
        return "chinese-simplified";
    case 7:
        return "german";
    case 12:
        return "french";
    case 25:
        return "russian";
    case 30:
        return "thai";
    case 34:
        return "ukrainian";
    default:
        return "english-kjv";
    }
}

QString DefaultLocalization() {
    return DefaultLocalizationFor(SystemLanguageNumber());
}

// A language whose list is not installed gets the English list rather than an error text.
QString DefaultVerseListFor(int languageNumber) {
    const QString list = ExeDir() + "lists/" + DefaultVerseListNameFor(languageNumber) + ".txt";
    if (QFileInfo(list).isFile())
        return list;
    return ExeDir() + "lists/" + DefaultVerseListNameFor(0) + ".txt";
}

QString DefaultVerseList() {
    return DefaultVerseListFor(SystemLanguageNumber());
}

int RoundHalfEven(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::nearbyint(std::clamp(value, lowest, highest)));
}
