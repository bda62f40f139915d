/*
 * Lets the user pick a language file and applies it to the interface, the menu and the hints.
 */
#include "core/LanguageFile.h"
#include "core/ProgramFolders.h"
#include "widgets/StandardDialogs.h"
#include "windows/VerseWindow.h"

// The menu and the hints follow the language at once.
void VerseWindow::MenuItemLangClick() {
    const QString file = ChooseOpenFile(this, ProgramFolder() + "localization",
                                        FileFilter("language file", "*.lng"));
    if (file.isEmpty())
        return;
    m_language = FileBaseName(file);
    UseInterfaceLanguage(m_language);
    LocalizeMenu();
    // The hint texts load only once the bubble exists.
    if (m_hintBubble)
        LoadHintTexts();
}
