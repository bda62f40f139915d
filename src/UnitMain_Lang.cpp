#include "UnitLang.h"
#include "UnitLib.h"
#include "UnitMain.h"
#include "platform/StandardDialogs.h"

#include <QAction>

void TFormMain::LocalizeMenu() {
    const TLangBatch batch;
    MenuItemAbout->setText(Translate("About"));
    MenuItemCopy->setText(Translate("Copy"));
    MenuItemList->setText(Translate("List"));
    MenuItemFont->setText(Translate("Font"));
    MenuItemExit->setText(Translate("Exit"));
    MenuItemTransparent->setText(Translate("Transparent"));
    MenuItemRandom->setText(Translate("Random"));
    MenuItemTimer->setText(Translate("Timer"));
    MenuItemWallpaper->setText(Translate("Wallpaper"));
    MenuItemLang->setText(Translate("Localization"));
    MenuItemDonate->setText(Translate("Donate"));
    MenuItemOff->setText("  " + Translate("off"));
    MenuItem10sec->setText("10 " + Translate("sec"));
    MenuItem30sec->setText("30 " + Translate("sec"));
    MenuItem1min->setText("  1 " + Translate("min"));
    MenuItem30min->setText("30 " + Translate("min"));
    MenuItem60min->setText("60 " + Translate("min"));
}

void TFormMain::MenuItemLangClick() {
    const QString file =
        ChooseOpenFile(this, ExeDir() + "localization", FileFilter("language file", "*.lng"));
    if (file.isEmpty())
        return;
    CurrentLanguage = FileBaseName(file);
    UseInterfaceLanguage();
    LocalizeMenu();
}
