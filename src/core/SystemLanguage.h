#pragma once

#include <QLocale>
#include <QString>

// The interface language and the verse list that a system language starts with.
QString DefaultLocalizationFor(QLocale::Language language);
QString DefaultVerseListNameFor(QLocale::Language language);
// The full path of the default list; the English one when the language's list is not installed.
QString DefaultVerseListFor(QLocale::Language language);
// The system language's language file when it is installed, else "english".
QString DefaultLocalization();
QString DefaultVerseList();
// Whether the system's language is Russian, which the Russian web pages are chosen by.
bool RussianSystem();
// The locale of an interface language: the shipped languages by their file names, any other
// name the system's locale.
QLocale LanguageLocale(const QString& localization);
