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
constexpr int SecondMs = 1000;
// The longest a timer can be set for; a longer period is counted in spans of this length.
constexpr int LongestSpan = std::numeric_limits<int>::max() / SecondMs;

// The period of an item that chooses none.
constexpr int NoPeriod = -1;

enum TMenuFlag : unsigned {
    Checkable = 1 << 0,
    Submenu = 1 << 1,
    ShiftOnly = 1 << 2, // shown only while Shift is held as the menu opens
};

} // namespace

// One entry of the context menu. A row without a caption key is a separator; a timer item
// chooses its period, and its check mark shows whether that period is in use.
struct TFormMain::TMenuRow {
    const char* Name;                       // the object name, by which the item is found
    const char* Key = nullptr;              // the caption: the translation of this key,
    const char* Before = "";                // after this text
    void (TFormMain::*Handler)() = nullptr; // what choosing it does
    unsigned Flags = 0;                     // Checkable, Submenu, ShiftOnly
    const char* Menu = nullptr;             // the submenu it stands in; none: the menu itself
    int Period = NoPeriod;
};

// The menu in its order: it is built, translated and its timer marks set from this table.
std::span<const TFormMain::TMenuRow> TFormMain::MenuRows() {
    using F = TFormMain;
    constexpr const char* Timer = "MenuItemTimer";
    // clang-format off
    static const TMenuRow rows[] = {
        // name                caption key     before  handler, flags, submenu, period
        {"MenuItemAbout",       "About",        "",     &F::MenuItemAboutClick},
        {"MenuItem1"},
        {"MenuItemCopy",        "Copy",         "",     &F::MenuItemCopyClick},
        {"MenuItemList",        "List",         "",     &F::MenuItemListClick},
        {"MenuItemFont",        "Font",         "",     &F::MenuItemFontClick},
        {"MenuItemTransparent", "Transparent",  "",     &F::MenuItemTransparentClick, Checkable},
        {"MenuItemRandom",      "Random",       "",     &F::MenuItemRandomClick, Checkable},
        {Timer,                 "Timer",        "",     nullptr, Submenu},
        {"MenuItemOff",         "off",          "  ",   nullptr, Checkable, Timer, 0},
        {"MenuItem3",           nullptr,        "",     nullptr, 0, Timer},
        {"MenuItem10sec",       "sec",          "10 ",  nullptr, Checkable, Timer, 10},
        {"MenuItem30sec",       "sec",          "30 ",  nullptr, Checkable, Timer, 30},
        {"MenuItem1min",        "min",          "  1 ", nullptr, Checkable, Timer, 60},
        {"MenuItem30min",       "min",          "30 ",  nullptr, Checkable, Timer, 1800},
        {"MenuItem60min",       "min",          "60 ",  nullptr, Checkable, Timer, 3600},
        {"MenuItemWallpaper",   "Wallpaper",    "",     &F::MenuItemWallpaperClick},
        {"MenuItemLang",        "Localization", "",     &F::MenuItemLangClick, ShiftOnly},
        {"MenuItemDonate",      "Donate",       "",     &F::MenuItemDonateClick, ShiftOnly},
        {"MenuItem2"},
        {"MenuItemExit",        "Exit",         "",     &F::MenuItemExitClick},
    };
    // clang-format on
    return rows;
}

void TFormMain::CreateMenu() {
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    for (const TMenuRow& row : MenuRows())
        AddMenuRow(row);
    connect(PopupMenu, &QMenu::aboutToShow, this, &TFormMain::PopupMenuPopup);
}

// Every item shows its object name until the menu is translated.
void TFormMain::AddMenuRow(const TMenuRow& row) {
    QMenu* menu = row.Menu ? MenuItem(row.Menu)->menu() : PopupMenu;
    const QString name = QString::fromLatin1(row.Name);
    if (!row.Key) {
        menu->addSeparator()->setObjectName(name);
        return;
    }
    QMenu* submenu = row.Flags & Submenu ? menu->addMenu(name) : nullptr;
    QAction* item = submenu ? submenu->menuAction() : menu->addAction(name);
    if (submenu)
        submenu->setObjectName(name + "Menu");
    item->setObjectName(name);
    item->setCheckable(row.Flags & Checkable);
    if (!submenu)
        connect(item, &QAction::triggered, this, [this, &row] { RunMenuCommand(row); });
}

void TFormMain::LocalizeMenu() {
    const TLangBatch batch;
    for (const TMenuRow& row : MenuRows())
        if (row.Key)
            MenuItem(row.Name)->setText(row.Before + Translate(row.Key));
}

QAction* TFormMain::MenuItem(const char* name) const {
    return PopupMenu->findChild<QAction*>(QString::fromLatin1(name));
}

// A command chosen from the open menu runs once the release that opened the menu has finished,
// its settings write included.
void TFormMain::RunMenuCommand(const TMenuRow& row) {
    if (FMenuOpen) {
        FPendingCommand = &row;
        return;
    }
    RunHandler([this, &row] {
        if (row.Handler)
            (this->*row.Handler)();
        else
            SetTimerPeriod(row.Period);
    });
}

void TFormMain::RunPendingMenuCommand() {
    const TMenuRow* row = std::exchange(FPendingCommand, nullptr);
    if (row)
        QMetaObject::invokeMethod(
            this, [this, row] { RunMenuCommand(*row); }, Qt::QueuedConnection);
}

QPoint TFormMain::MenuPlacement(double px, double py, int screenBottom) {
    const bool roomBelow = screenBottom - TaskbarAllowance > py + MenuHeightAllowance;
    return {RoundHalfEven(px), RoundHalfEven(roomBelow ? py : py - MenuHeightAllowance)};
}

// Under Wayland the window's place is unknown and the compositor keeps the menu on the screen:
// the menu opens at the pointer, given relative to the window. Elsewhere the room below is
// that of the monitor under the pointer.
void TFormMain::OpenPopupMenu(float x, float y) {
    const QPointF pointer(double(FLeft) + x, double(FTop) + y);
    const QRect monitor = MonitorRectAt(pointer.toPoint());
    const QPoint at = CanPlaceWindows()
                          ? MenuPlacement(pointer.x(), pointer.y(), monitor.y() + monitor.height())
                          : mapToGlobal(QPointF(x, y)).toPoint();
    FMenuOpen = true;
    RunPopupMenu(PopupMenu, at);
    FMenuOpen = false;
    AnnounceFocus(this);
}

void TFormMain::PopupMenuPopup() {
    for (const TMenuRow& row : MenuRows())
        if (row.Flags & ShiftOnly)
            MenuItem(row.Name)->setVisible(ShiftDown());
    MenuItem("MenuItemTransparent")->setChecked(FShapeOpacity == 0);
    MenuItem("MenuItemRandom")->setChecked(VerseList.Randomly);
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

// The name comes by value, so that PrevList itself may be passed. A list that is refused
// throws before the names change: the list in use stays, and so does its name in the settings.
void TFormMain::SwitchList(QString file) {
    VerseList.LoadFile(file);
    PrevList = std::exchange(FileList, std::move(file));
    ArrangeVerse();
    update();
}

void TFormMain::MenuItemTransparentClick() {
    SetShapeOpacity(MenuItem("MenuItemTransparent")->isChecked() ? 0.0f : DefaultOpacity);
    RepaintVerse();
    ShowHintBubble(HintOpacity);
    SaveSettings();
}

void TFormMain::MenuItemRandomClick() {
    VerseList.Randomly = !VerseList.Randomly;
    MenuItem("MenuItemRandom")->setChecked(VerseList.Randomly);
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
    ShellOpen(RussianSystem() ? DonatePageRussian : DonatePage);
}

void TFormMain::MenuItemExitClick() {
    close();
}

void TFormMain::SetTimerPeriod(int period) {
    maxTimer = period;
    UpdateTimerChecks();
    RestartTimerCount();
    SaveSettings();
}

// A full period runs from now.
void TFormMain::RestartTimerCount() {
    ResumeTimerCount(0);
}

// The period goes on with so many of its seconds counted.
void TFormMain::ResumeTimerCount(int counted) {
    nTimer = counted;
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
    for (const TMenuRow& row : MenuRows())
        if (row.Period != NoPeriod)
            MenuItem(row.Name)->setChecked(maxTimer == row.Period);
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
