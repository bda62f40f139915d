#include "UnitLang.h"
#include "UnitLib.h"
#include "UnitMain.h"
#include "platform/StandardDialogs.h"

// The menu follows the language at once; the hints, which read their texts at the start, do not.
void TFormMain::MenuItemLangClick() {
    const QString file =
        ChooseOpenFile(this, ExeDir() + "localization", FileFilter("language file", "*.lng"));
    if (file.isEmpty())
        return;
    CurrentLanguage = FileBaseName(file);
    UseInterfaceLanguage();
    LocalizeMenu();
}
