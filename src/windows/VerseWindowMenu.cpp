#include "windows/VerseWindowMenu.h"
#include "core/LanguageFile.h"
#include "core/Numbers.h"
#include "core/ProgramFolders.h"
#include "core/Screens.h"
#include "core/SystemLanguage.h"
#include "core/VerseList.h"
#include "platform/Desktop.h"
#include "platform/SystemError.h"
#include "platform/WindowSystem.h"
#include "widgets/Accessible.h"
#include "widgets/StandardDialogs.h"
#include "windows/AboutWindow.h"
#include "windows/HintBubble.h"
#include "windows/VerseWindow.h"
#include "windows/WebAddresses.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr int MenuHeightAllowance = 250;
constexpr int TaskbarAllowance = 50;

} // namespace

// The menu in its order: it is built, translated and its check marks set from this table.
std::span<const VerseWindow::MenuRow> VerseWindow::MenuRows() {
    using F = VerseWindow;
    using R = MenuRow;
    constexpr const char* TimerMenu = "MenuItemTimer";
    constexpr auto Timer = &F::IsTimerPeriod;
    // clang-format off
    static const MenuRow rows[] = {
        // name                caption key     before  handler, check state, flags, submenu, period
        {"MenuItemAbout",       "About",        "",     &F::MenuItemAboutClick},
        {"MenuItem1"},
        {"MenuItemCopy",        "Copy",         "",     &F::MenuItemCopyClick},
        {"MenuItemList",        "List",         "",     &F::MenuItemListClick},
        {"MenuItemFont",        "Font",         "",     &F::MenuItemFontClick},
        {"MenuItemTransparent", "Transparent",  "",     &F::MenuItemTransparentClick, &F::IsTransparent},
        {"MenuItemRandom",      "Random",       "",     &F::MenuItemRandomClick, &F::IsRandom},
        {TimerMenu,             "Timer",        "",     nullptr, nullptr, R::Submenu},
        {"MenuItemOff",         "off",          "  ",   nullptr, Timer, 0, TimerMenu, 0},
        {"MenuItem3",           nullptr,        "",     nullptr, nullptr, 0, TimerMenu},
        {"MenuItem10sec",       "sec",          "10 ",  nullptr, Timer, 0, TimerMenu, 10},
        {"MenuItem30sec",       "sec",          "30 ",  nullptr, Timer, 0, TimerMenu, 30},
        {"MenuItem1min",        "min",          "  1 ", nullptr, Timer, 0, TimerMenu, 60},
        {"MenuItem30min",       "min",          "30 ",  nullptr, Timer, 0, TimerMenu, 1800},
        {"MenuItem60min",       "min",          "60 ",  nullptr, Timer, 0, TimerMenu, 3600},
        {"MenuItemWallpaper",   "Wallpaper",    "",     &F::MenuItemWallpaperClick},
        {"MenuItemLang",        "Localization", "",     &F::MenuItemLangClick, nullptr, R::ShiftOnly},
        {"MenuItemDonate",      "Donate",       "",     &F::MenuItemDonateClick, nullptr, R::ShiftOnly},
        {"MenuItem2"},
        {"MenuItemExit",        "Exit",         "",     &F::MenuItemExitClick},
    };
    // clang-format on
    return rows;
}

void VerseWindow::CreateMenu() {
    m_menu = new QMenu(this);
    m_menu->setObjectName("PopupMenu");
    for (const MenuRow& row : MenuRows())
        AddMenuRow(row);
    connect(m_menu, &QMenu::aboutToShow, this, &VerseWindow::MenuAboutToShow);
}

// Every item shows its object name until the menu is translated.
void VerseWindow::AddMenuRow(const MenuRow& row) {
    QMenu* menu = row.Menu ? MenuItem(row.Menu)->menu() : m_menu;
    const QString name = QString::fromLatin1(row.Name);
    if (!row.Key) {
        menu->addSeparator()->setObjectName(name);
        return;
    }
    QMenu* submenu = row.Flags & MenuRow::Submenu ? menu->addMenu(name) : nullptr;
    QAction* item = submenu ? submenu->menuAction() : menu->addAction(name);
    if (submenu)
        submenu->setObjectName(name + "Menu");
    item->setObjectName(name);
    item->setCheckable(row.Checked != nullptr);
    if (!submenu)
        connect(item, &QAction::triggered, this, [this, &row] { RunMenuCommand(row); });
}

void VerseWindow::LocalizeMenu() {
    const LanguageFile lang(LanguageFileName(m_language));
    for (const MenuRow& row : MenuRows())
        if (row.Key)
            MenuItem(row.Name)->setText(row.Before + lang.Translate(row.Key));
}

QAction* VerseWindow::MenuItem(const char* name) const {
    return m_menu->findChild<QAction*>(QString::fromLatin1(name));
}

// A command chosen from the open menu runs once the release that opened the menu has finished,
// its settings write included.
void VerseWindow::RunMenuCommand(const MenuRow& row) {
    if (m_menuOpen) {
        m_pendingCommand = &row;
        return;
    }
    RunHandler([this, &row] {
        if (row.Handler)
            (this->*row.Handler)();
        else
            SetTimerPeriod(row.Period);
    });
    UpdateMenuChecks();
}

void VerseWindow::RunPendingMenuCommand() {
    const MenuRow* row = std::exchange(m_pendingCommand, nullptr);
    if (row)
        QMetaObject::invokeMethod(
            this, [this, row] { RunMenuCommand(*row); }, Qt::QueuedConnection);
}

QPoint VerseWindow::MenuPlacement(double px, double py, int screenBottom) {
    const bool roomBelow = screenBottom - TaskbarAllowance > py + MenuHeightAllowance;
    return {RoundHalfEven(px), RoundHalfEven(roomBelow ? py : py - MenuHeightAllowance)};
}

// Under Wayland the window's place is unknown and the compositor keeps the menu on the screen:
// the menu opens at the pointer, given relative to the window. Elsewhere the room below is
// that of the monitor under the pointer.
void VerseWindow::OpenMenu(qreal x, qreal y) {
    const QPointF pointer(m_left + x, m_top + y);
    const QRect monitor = MonitorRectAt(pointer.toPoint());
    const QPoint at = CanPlaceWindows()
                          ? MenuPlacement(pointer.x(), pointer.y(), monitor.y() + monitor.height())
                          : mapToGlobal(QPointF(x, y)).toPoint();
    m_menuOpen = true;
    m_runMenu(m_menu, at);
    m_menuOpen = false;
    AnnounceFocus(this);
}

void VerseWindow::MenuAboutToShow() {
    for (const MenuRow& row : MenuRows())
        if (row.Flags & MenuRow::ShiftOnly)
            MenuItem(row.Name)->setVisible(ShiftDown());
    UpdateMenuChecks();
}

void VerseWindow::UpdateMenuChecks() {
    for (const MenuRow& row : MenuRows())
        if (row.Checked)
            MenuItem(row.Name)->setChecked((this->*row.Checked)(row));
}

bool VerseWindow::IsTransparent(const MenuRow&) const {
    return m_opacity == 0;
}

bool VerseWindow::IsRandom(const MenuRow&) const {
    return m_verses.Randomly;
}

bool VerseWindow::IsTimerPeriod(const MenuRow& row) const {
    return m_timerPeriod == row.Period;
}

void VerseWindow::MenuItemAboutClick() {
    if (m_about)
        m_about->exec();
    raise();
    activateWindow();
}

void VerseWindow::MenuItemCopyClick() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(m_verses.GetQuote());
}

void VerseWindow::MenuItemListClick() {
    const QString file =
        ChooseOpenFile(this, ProgramFolder() + "lists", FileFilter("verses", "*.txt"));
    if (file.isEmpty())
        return;
    SwitchList(file);
    ShowHintBubble(m_hints.List);
}

// The name comes by value, so that m_previousListPath itself may be passed. A list that is refused
// throws before the names change: the list in use stays, and so does its name in the settings.
void VerseWindow::SwitchList(QString file) {
    m_verses.LoadFile(file);
    m_previousListPath = std::exchange(m_listPath, std::move(file));
    ArrangeVerse();
    update();
}

void VerseWindow::MenuItemTransparentClick() {
    SetOpacity(m_opacity == 0 ? DefaultOpacity : 0.0f);
    RepaintVerse();
    ShowHintBubble(m_hints.Opacity);
    SaveSettings();
}

void VerseWindow::MenuItemRandomClick() {
    m_verses.Randomly = !m_verses.Randomly;
    if (!m_verses.Randomly) {
        m_verses.ResetPos();
        ArrangeVerse();
        update();
    }
}

void VerseWindow::MenuItemWallpaperClick() {
    OpenDesktopSettings();
}

void VerseWindow::MenuItemDonateClick() {
    ShellOpen(RussianSystem() ? DonatePageRussian : DonatePage);
}

void VerseWindow::MenuItemExitClick() {
    close();
}

void VerseWindow::SetTimerPeriod(int period) {
    m_timerPeriod = period;
    RestartTimerCount();
    SaveSettings();
}

// A full period runs from now.
void VerseWindow::RestartTimerCount() {
    ResumeTimerCount(0);
}

// The period goes on with so many of its seconds counted.
void VerseWindow::ResumeTimerCount(int counted) {
    m_timerCount = counted;
    ArmTimer();
}

// The timer is set for the seconds still to count, so that it fires only when the verse is
// due; a period below one second counts as one second. The longest a timer can be set for is
// a span, and a longer period is counted in spans.
void VerseWindow::ArmTimer() {
    if (m_timerPeriod == 0) {
        m_advanceTimer.stop();
        return;
    }
    const int longestSpan = std::numeric_limits<int>::max() / SecondMs();
    const int rest = std::clamp(std::max(m_timerPeriod, 1) - m_timerCount, 1, longestSpan);
    m_advanceTimer.start(rest * SecondMs());
}

int VerseWindow::SecondMs() const {
    return int(m_waits.Second.count());
}

// Fires when the timer's span has run: the seconds of the span are counted at once, and at
// least one.
void VerseWindow::AdvanceTimerTick() {
    if (m_timerPeriod == 0)
        return;
    m_timerCount += std::max(m_advanceTimer.interval() / SecondMs(), 1);
    if (m_timerCount >= m_timerPeriod) {
        m_timerCount = 0;
        m_verses.Next();
        RepaintVerse();
    }
    ArmTimer();
}
