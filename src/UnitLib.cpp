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

namespace {

// What a system language starts with: its number, its verse list and its interface language.
struct TSystemLanguage {
    int Number;
    QLocale::Language Language;
    const char* VerseList;
    const char* Localization;
};

const TSystemLanguage OtherLanguage = {0, QLocale::English, "english-kjv", "english"};

// clang-format off
const TSystemLanguage SystemLanguages[] = {
    {4,  QLocale::Chinese,   "chinese-simplified", "chinese-simplified"},
    {7,  QLocale::German,    "german",             "german"},
    {10, QLocale::Spanish,   "spanish-rv1909",     "spanish"},
    {12, QLocale::French,    "french",             "french"},
    {25, QLocale::Russian,   "russian",            "russian"},
    {30, QLocale::Thai,      "thai",               "thai"},
    {34, QLocale::Ukrainian, "ukrainian",          "ukrainian"},
};
// clang-format on

const TSystemLanguage& SystemLanguageOf(int languageNumber) {
    for (const TSystemLanguage& language : SystemLanguages)
        if (language.Number == languageNumber)
            return language;
    return OtherLanguage;
}

// The file of the language or list if it is installed, else that of English: a missing file
// would show an error text or the bare keys.
QString InstalledOrEnglish(const QString& folder, const QString& name, const QString& english,
                           const char* extension) {
    return QFileInfo(ExeDir() + folder + name + extension).isFile() ? name : english;
}

} // namespace

int SystemLanguageNumber() {
    const QLocale::Language system = QLocale::system().language();
    for (const TSystemLanguage& language : SystemLanguages)
        if (language.Language == system)
            return language.Number;
    return OtherLanguage.Number;
}

QString DefaultLocalizationFor(int languageNumber) {
    return SystemLanguageOf(languageNumber).Localization;
}

QString DefaultVerseListNameFor(int languageNumber) {
    return SystemLanguageOf(languageNumber).VerseList;
}

QString DefaultLocalization() {
    return InstalledOrEnglish("localization/", DefaultLocalizationFor(SystemLanguageNumber()),
                              OtherLanguage.Localization, ".lng");
}

QString DefaultVerseListFor(int languageNumber) {
    return ExeDir() + "lists/" +
           InstalledOrEnglish("lists/", DefaultVerseListNameFor(languageNumber),
                              OtherLanguage.VerseList, ".txt") +
           ".txt";
}

QString DefaultVerseList() {
    return DefaultVerseListFor(SystemLanguageNumber());
}

bool RussianSystem() {
    return QLocale::system().language() == QLocale::Russian;
}

QLocale LanguageLocale(const QString& localization) {
    if (localization == QLatin1StringView(OtherLanguage.Localization))
        return QLocale(OtherLanguage.Language);
    for (const TSystemLanguage& language : SystemLanguages)
        if (localization == QLatin1StringView(language.Localization))
            return QLocale(language.Language);
    return QLocale::system();
}

int RoundHalfEven(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::nearbyint(std::clamp(value, lowest, highest)));
}
