#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Reads one language file, an INI text with UTF-8 values, once when it is made. Section and key
// names match without regard to case; of two matching entries the first in the file counts.
class LanguageFile {
public:
    // Throws SystemError when the file exists but cannot be read; a missing file reads as empty.
    explicit LanguageFile(const QString& fileName);

    // The value of the key, or the default when the file, the section or the key is missing.
    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // The interface text for an English key, from section "interface"; the key itself when the
    // file lacks it.
    QString Translate(const QString& key) const;
    // The text of a dialog or a message for its English text, from section "dialogs"; the
    // English text itself when the file lacks it.
    QString TranslateDialog(const QString& english) const;

private:
    // The file's section headers and entries, trimmed, in file order; comments left out.
    std::vector<QByteArray> m_lines;
};

// The file of an interface language, named by its base name (no folder, no extension, never
// validated), in the folder "localization" beside the program.
QString LanguageFileName(const QString& language);

// The text of a dialog or a message for its English text in the language; the English text
// itself when the file or the entry is missing or the file cannot be read.
QString TranslateDialog(const QString& language, const QString& english);

// A file chooser's filter: its name in the interface language, then its pattern, as in
// "verses (*.txt)".
QString FileFilter(const QString& name, const QString& pattern);

// Our dialogs and messages, and Qt's own, follow the language from now on: run once the
// settings are read and after every language choice.
void UseInterfaceLanguage(const QString& language);
