#pragma once

#include <QLocale>
#include <QString>
#include <functional>

// Our own texts in dialogs and messages are looked up by their English text. The program
// installs the translator once it knows the interface language; until then, and for a text the
// translator does not know, the English text is shown. A translator never throws.
using TextTranslator = std::function<QString(const QString& english)>;
void SetTextTranslator(TextTranslator translator);
QString DialogText(const QString& english);

// Qt's own texts (standard buttons, file dialogs, the edit boxes' menus) in the language of
// the locale, replacing those loaded before. Where Qt ships no translation for it, the
// program's own, qtbase_<language>.qm in its own folder, stands in; without either, English.
// True when a translation was found.
bool LoadQtTranslations(const QLocale& locale, const QString& ownFolder);
