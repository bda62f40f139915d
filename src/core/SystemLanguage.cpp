/*
 * Maps the system language to a starting verse list and interface language through a table of
 * shipped languages, English for any other. The defaults are checked against files under the
 * program folder, falling back to English when not installed; LanguageLocale maps an interface
 * language's file name back to a locale.
 */
#include "core/SystemLanguage.h"
#include "core/ProgramFolders.h"

#include <QFileInfo>

namespace {

// What a system language starts with: its verse list and its interface language.
struct LanguageDefaults {
    QLocale::Language Language;
    const char* VerseList;
    const char* Localization;
};

const LanguageDefaults OtherLanguage = {QLocale::English, "english-kjv", "english"};

// clang-format off
const LanguageDefaults ShippedLanguages[] = {
    {QLocale::Chinese,   "chinese-simplified", "chinese-simplified"},
    {QLocale::German,    "german",             "german"},
    {QLocale::Spanish,   "spanish-rv1909",     "spanish"},
    {QLocale::French,    "french",             "french"},
    {QLocale::Russian,   "russian",            "russian"},
    {QLocale::Thai,      "thai",               "thai"},
    {QLocale::Ukrainian, "ukrainian",          "ukrainian"},
};
// clang-format on

const LanguageDefaults& DefaultsOf(QLocale::Language language) {
    // E.g. QLocale::Spanish gives list "spanish-rv1909" and localization "spanish"; Italian, not
    // listed, gets the English entry.
    for (const LanguageDefaults& shipped : ShippedLanguages)
        if (shipped.Language == language)
            return shipped;
    return OtherLanguage;
}

QLocale::Language SystemLanguage() {
    return QLocale::system().language();
}

// The file of the language or list if it is installed, else that of English: a missing file
// would show an error text or the bare keys.
QString InstalledOrEnglish(const QString& folder, const QString& name, const QString& english,
                           const char* extension) {
    // Checks e.g. ProgramFolder() + "localization/german.lng", but returns only the bare name,
    // without folder or extension.
    return QFileInfo(ProgramFolder() + folder + name + extension).isFile() ? name : english;
}

} // namespace

QString DefaultLocalizationFor(QLocale::Language language) {
    return DefaultsOf(language).Localization;
}

QString DefaultVerseListNameFor(QLocale::Language language) {
    return DefaultsOf(language).VerseList;
}

QString DefaultLocalization() {
    return InstalledOrEnglish("localization/", DefaultLocalizationFor(SystemLanguage()),
                              OtherLanguage.Localization, ".lng");
}

QString DefaultVerseListFor(QLocale::Language language) {
    // The extension is added again here because InstalledOrEnglish returns the bare name.
    return ProgramFolder() + "lists/" +
           InstalledOrEnglish("lists/", DefaultVerseListNameFor(language), OtherLanguage.VerseList,
                              ".txt") +
           ".txt";
}

QString DefaultVerseList() {
    return DefaultVerseListFor(SystemLanguage());
}

bool RussianSystem() {
    return SystemLanguage() == QLocale::Russian;
}

QLocale LanguageLocale(const QString& localization) {
    // English is checked apart, not being in ShippedLanguages; a name matching no entry gets the
    // system's locale.
    if (localization == QLatin1StringView(OtherLanguage.Localization))
        return QLocale(OtherLanguage.Language);
    for (const LanguageDefaults& shipped : ShippedLanguages)
        if (localization == QLatin1StringView(shipped.Localization))
            return QLocale(shipped.Language);
    return QLocale::system();
}
