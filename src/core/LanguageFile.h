#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Base name of the language file in use: no folder, no extension. Never validated.
extern QString CurrentLanguage;

// Reads one language file, an INI text with UTF-8 values, once when it is made. Section and key
// names match without regard to case; of two matching entries the first in the file counts.
class LanguageFile {
public:
    // The file that CurrentLanguage names now, in the folder "localization" beside the program.
    LanguageFile();
    // Throws SystemError when the file exists but cannot be read; a missing file reads as empty.
    explicit LanguageFile(const QString& fileName);

    // The value of the key, or the default when the file, the section or the key is missing.
    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;

private:
    // The file's section headers and entries, trimmed, in file order; comments left out.
    std::vector<QByteArray> Lines;
};

// The reader of the batch of lookups that is running; null between batches.
extern LanguageFile* Lang;

// The interface text for an English key from section "interface" of Lang; the key itself when
// the file lacks it or no batch is running.
QString Translate(const QString& key);

// One batch of lookups: Lang reads the language file that CurrentLanguage names as the batch
// begins, and is freed when it ends. Batches do not nest.
class LanguageBatch {
public:
    LanguageBatch();
    ~LanguageBatch();
    LanguageBatch(const LanguageBatch&) = delete;
    LanguageBatch& operator=(const LanguageBatch&) = delete;
};

// The text of a dialog or a message for its English text, from section "dialogs" of the
// language file that CurrentLanguage names (of the running batch's file, if a batch runs); the
// English text itself when the file or the entry is missing or the file cannot be read.
QString TranslateDialog(const QString& english);

// A file chooser's filter: its translated name, then its pattern, as in "verses (*.txt)".
QString FileFilter(const QString& name, const QString& pattern);

// Our dialogs and messages, and Qt's own, follow CurrentLanguage from now on: run once the
// settings are read and after every language choice.
void UseInterfaceLanguage();
