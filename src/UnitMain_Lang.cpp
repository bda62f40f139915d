#include "UnitHint.h"
#include "UnitLang.h"
#include "UnitLib.h"
#include "UnitMain.h"
#include "platform/StandardDialogs.h"

// The menu and the hints follow the language at once.
void TFormMain::MenuItemLangClick() {
    const QString file =
        ChooseOpenFile(this, ExeDir() + "localization", FileFilter("language file", "*.lng"));
    if (file.isEmpty())
        return;
    CurrentLanguage = FileBaseName(file);
    UseInterfaceLanguage();
    LocalizeMenu();
    if (FormHint)
        FormHint->LoadHintTexts();
}
