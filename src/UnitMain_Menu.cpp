#include "UnitAbout.h"
#include "UnitHint.h"
#include "UnitLang.h"
#include "UnitLib.h"
#include "UnitList.h"
#include "UnitMain.h"
#include "WebAddresses.h"
#include "platform/Accessible.h"
#include "platform/Desktop.h"
#include "platform/StandardDialogs.h"
#include "platform/SystemError.h"
#include "platform/WindowSystem.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr int MenuHeightAllowance = 250;
constexpr int TaskbarAllowance = 50;
constexpr float TransparentOffOpacity = 0.05f;
constexpr int SecondMs = 1000;
// The longest a timer can be set for; a longer period is counted in spans of this length.
constexpr int LongestSpan = std::numeric_limits<int>::max() / SecondMs;

} // namespace

QAction* TFormMain::AddMenuItem(QMenu* menu, const char* name, void (TFormMain::*handler)()) {
    QAction* item = menu->addAction(QString::fromLatin1(name));
    item->setObjectName(QString::fromLatin1(name));
    if (handler)
        connect(item, &QAction::triggered, this, [this, handler] { RunMenuCommand(handler); });
    return item;
}

QAction* TFormMain::AddTimerItem(QMenu* menu, const char* name, void (TFormMain::*handler)()) {
    QAction* item = AddMenuItem(menu, name, handler);
    item->setCheckable(true);
    return item;
}

void TFormMain::CreateMenu() {
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    MenuItemAbout = AddMenuItem(PopupMenu, "MenuItemAbout", &TFormMain::MenuItemAboutClick);
    PopupMenu->addSeparator()->setObjectName("MenuItem1");
    MenuItemCopy = AddMenuItem(PopupMenu, "MenuItemCopy", &TFormMain::MenuItemCopyClick);
    MenuItemList = AddMenuItem(PopupMenu, "MenuItemList", &TFormMain::MenuItemListClick);
    MenuItemFont = AddMenuItem(PopupMenu, "MenuItemFont", &TFormMain::MenuItemFontClick);
    MenuItemTransparent =
        AddMenuItem(PopupMenu, "MenuItemTransparent", &TFormMain::MenuItemTransparentClick);
    MenuItemTransparent->setCheckable(true);
    MenuItemRandom = AddMenuItem(PopupMenu, "MenuItemRandom", &TFormMain::MenuItemRandomClick);
    MenuItemRandom->setCheckable(true);
    QMenu* timerMenu = PopupMenu->addMenu("MenuItemTimer");
    timerMenu->setObjectName("MenuItemTimerMenu");
    MenuItemTimer = timerMenu->menuAction();
    MenuItemTimer->setObjectName("MenuItemTimer");
    MenuItemOff = AddTimerItem(timerMenu, "MenuItemOff", &TFormMain::MenuItemOffClick);
    timerMenu->addSeparator()->setObjectName("MenuItem3");
    MenuItem10sec = AddTimerItem(timerMenu, "MenuItem10sec", &TFormMain::MenuItem10secClick);
    MenuItem30sec = AddTimerItem(timerMenu, "MenuItem30sec", &TFormMain::MenuItem30secClick);
    MenuItem1min = AddTimerItem(timerMenu, "MenuItem1min", &TFormMain::MenuItem1minClick);
    MenuItem30min = AddTimerItem(timerMenu, "MenuItem30min", &TFormMain::MenuItem30minClick);
    MenuItem60min = AddTimerItem(timerMenu, "MenuItem60min", &TFormMain::MenuItem60minClick);
    MenuItemWallpaper =
        AddMenuItem(PopupMenu, "MenuItemWallpaper", &TFormMain::MenuItemWallpaperClick);
    MenuItemLang = AddMenuItem(PopupMenu, "MenuItemLang", &TFormMain::MenuItemLangClick);
    MenuItemDonate = AddMenuItem(PopupMenu, "MenuItemDonate", &TFormMain::MenuItemDonateClick);
    PopupMenu->addSeparator()->setObjectName("MenuItem2");
    MenuItemExit = AddMenuItem(PopupMenu, "MenuItemExit", &TFormMain::MenuItemExitClick);
    connect(PopupMenu, &QMenu::aboutToShow, this, &TFormMain::PopupMenuPopup);
}

// A command chosen from the open menu runs once the release that opened the menu has finished,
// its settings write included.
void TFormMain::RunMenuCommand(void (TFormMain::*command)()) {
    if (FMenuOpen) {
        FPendingCommand = command;
        return;
    }
    RunHandler([this, command] { (this->*command)(); });
}

void TFormMain::RunPendingMenuCommand() {
    void (TFormMain::*command)() = std::exchange(FPendingCommand, nullptr);
    if (command)
        QMetaObject::invokeMethod(
            this, [this, command] { RunMenuCommand(command); }, Qt::QueuedConnection);
}

QPoint TFormMain::MenuPlacement(double px, double py, int screenHeight) {
    const bool roomBelow = screenHeight - TaskbarAllowance > py + MenuHeightAllowance;
    return {RoundHalfEven(px), RoundHalfEven(roomBelow ? py : py - MenuHeightAllowance)};
}

// Under Wayland the window's place is unknown and the compositor keeps the menu on the screen:
// the menu opens at the pointer, given relative to the window.
void TFormMain::OpenPopupMenu(float x, float y) {
    const QPoint at = CanPlaceWindows() ? MenuPlacement(double(FLeft) + x, double(FTop) + y,
                                                        PrimaryScreenSize().height())
                                        : mapToGlobal(QPointF(x, y)).toPoint();
    FMenuOpen = true;
    RunPopupMenu(PopupMenu, at);
    FMenuOpen = false;
    AnnounceFocus(this);
}

void TFormMain::PopupMenuPopup() {
    MenuItemLang->setVisible(ShiftDown());
    MenuItemDonate->setVisible(ShiftDown());
    MenuItemTransparent->setChecked(FShapeOpacity == 0);
    MenuItemRandom->setChecked(VerseList.Randomly);
}

void TFormMain::MenuItemAboutClick() {
    if (FormAbout)
        FormAbout->exec();
    raise();
    activateWindow();
}

void TFormMain::MenuItemCopyClick() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(VerseList.GetQuote());
}

void TFormMain::MenuItemListClick() {
    const QString file = ChooseOpenFile(this, ExeDir() + "lists", FileFilter("verses", "*.txt"));
    if (file.isEmpty())
        return;
    SwitchList(file);
    ShowHintBubble(HintList);
}

// The name comes by value, so that PrevList itself may be passed.
void TFormMain::SwitchList(QString file) {
    PrevList = FileList;
    FileList = std::move(file);
    VerseList.LoadFile(FileList);
    ArrangeVerse();
    update();
}

void TFormMain::MenuItemTransparentClick() {
    SetShapeOpacity(MenuItemTransparent->isChecked() ? 0.0f : TransparentOffOpacity);
    RepaintVerse();
    ShowHintBubble(HintOpacity);
    SaveSettings();
}

void TFormMain::MenuItemRandomClick() {
    VerseList.Randomly = !VerseList.Randomly;
    MenuItemRandom->setChecked(VerseList.Randomly);
    if (!VerseList.Randomly) {
        VerseList.ResetPos();
        ArrangeVerse();
        update();
    }
}

void TFormMain::MenuItemWallpaperClick() {
    OpenDesktopSettings();
}

void TFormMain::MenuItemDonateClick() {
    ShellOpen(DefaultLocalization() == "russian" ? DonatePageRussian : DonatePage);
}

void TFormMain::MenuItemExitClick() {
    close();
}

void TFormMain::MenuItemOffClick() {
    SetTimerPeriod(0);
}
void TFormMain::MenuItem10secClick() {
    SetTimerPeriod(10);
}
void TFormMain::MenuItem30secClick() {
    SetTimerPeriod(30);
}
void TFormMain::MenuItem1minClick() {
    SetTimerPeriod(60);
}
void TFormMain::MenuItem30minClick() {
    SetTimerPeriod(1800);
}
void TFormMain::MenuItem60minClick() {
    SetTimerPeriod(3600);
}

void TFormMain::SetTimerPeriod(int period) {
    maxTimer = period;
    UpdateTimerChecks();
    RestartTimerCount();
    SaveSettings();
}

// A full period runs from now.
void TFormMain::RestartTimerCount() {
    nTimer = 0;
    ArmTimer();
}

// The timer is set for the seconds still to count, so that it fires only when the verse is
// due; a period below one second counts as one second.
void TFormMain::ArmTimer() {
    if (maxTimer == 0) {
        Timer.stop();
        return;
    }
    const int rest = std::clamp(std::max(maxTimer, 1) - nTimer, 1, LongestSpan);
    Timer.start(rest * SecondMs);
}

void TFormMain::UpdateTimerChecks() {
    MenuItemOff->setChecked(maxTimer == 0);
    MenuItem10sec->setChecked(maxTimer == 10);
    MenuItem30sec->setChecked(maxTimer == 30);
    MenuItem1min->setChecked(maxTimer == 60);
    MenuItem30min->setChecked(maxTimer == 1800);
    MenuItem60min->setChecked(maxTimer == 3600);
}

// Fires when the timer's span has run: the seconds of the span are counted at once, and at
// least one.
void TFormMain::TimerTimer() {
    if (maxTimer == 0)
        return;
    nTimer += std::max(Timer.interval() / SecondMs, 1);
    if (nTimer >= maxTimer) {
        nTimer = 0;
        VerseList.Next();
        RepaintVerse();
    }
    ArmTimer();
}
