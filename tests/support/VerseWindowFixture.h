#pragma once

#include "core/Hints.h"
#include "core/LanguageFile.h"
#include "core/VerseList.h"
#include "platform/SystemError.h"
#include "widgets/FontDialog.h"
#include "widgets/StandardDialogs.h"
#include "windows/AboutWindow.h"
#include "windows/HintBubble.h"
#include "windows/VerseWindow.h"
#include "windows/VerseWindowMenu.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <memory>

// Waits short enough for the tests that wait for the start-up hint or the auto-advance timer.
inline constexpr VerseWindowWaits ShortWaits{std::chrono::milliseconds(10),
                                             std::chrono::milliseconds(10)};

// The verse window, the About window and the hint window as the program makes them, with a
// private settings folder, every dialog answered by the test and errors collected instead of
// shown. The tests' one way into the verse window: they read its state here, and set it
// through the window's own functions; the verse list, the language and the hints, plain values
// the window holds, they set directly. Each fixture's window starts from nothing of another's.
class VerseWindowFixture {
public:
    VerseWindowFixture() {
        qputenv("XDG_CONFIG_HOME", Config.path().toUtf8());
        Errors().clear();
        SetErrorReporter([](const QString& message) { Errors() << message; });
        SetOpenFileAnswer([](const QString&, const QString&) { return QString(); });
        SetFontDialogAnswer([](DialogFont&) { return false; });
    }

    ~VerseWindowFixture() {
        Main.reset();
        SetOpenFileAnswer(nullptr);
        SetFontDialogAnswer(nullptr);
    }

    static QStringList& Errors() {
        static QStringList errors;
        return errors;
    }

    QString SettingsFolder() const { return Config.path() + "/Quillon"; }
    QString SettingsFile() const { return SettingsFolder() + "/quillon.cfg"; }

    // Writes the settings file that the program finds at its start.
    void Preset(const QStringList& lines) {
        QDir().mkpath(SettingsFolder());
        QFile file(SettingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((lines.join("\r\n") + "\r\n").toUtf8());
    }

    // The value of a key as the saved file holds it; a null string when the key is missing.
    QString Setting(const QString& key) const {
        QFile file(SettingsFile());
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        for (const QString& line : QString::fromUtf8(file.readAll()).split("\r\n"))
            if (line.startsWith(key + '='))
                return line.mid(key.size() + 1);
        return QString();
    }

    static QString Fixture(const QString& name) { return QString(QUILLON_FIXTURES) + '/' + name; }

    // Starts the three windows in the program's order and shows the verse window.
    VerseWindow& Start() {
        Main = std::make_unique<VerseWindow>();
        Main->m_runMenu = [this](QMenu* menu, QPoint at) {
            MenuPoints << at;
            emit menu->aboutToShow();
            if (MenuChoice)
                MenuChoice(menu);
        };
        Main->CreateAboutAndHintWindows();
        Main->show();
        if (!QTest::qWaitForWindowExposed(Main.get()))
            qWarning("the verse window was not exposed");
        QCoreApplication::processEvents();
        return *Main;
    }

    // Lets the window finish what it has queued: the window system's reports, then the layout.
    void Settle() {
        QCoreApplication::processEvents();
        QTRY_VERIFY(!Main->m_layoutPending);
    }

    // What the verse window shows and holds.
    AboutWindow* About() const { return Main->m_about.get(); }
    HintBubble* Bubble() const { return Main->m_hintBubble.get(); }
    VerseList& Verses() const { return Main->m_verses; }
    QString& Language() const { return Main->m_language; }
    ::Hints& Hints() const { return Main->m_hints; }
    int Left() const { return Main->Left(); }
    int Top() const { return Main->Top(); }
    float Opacity() const { return Main->Opacity(); }
    double CornerRadius() const { return Main->CornerRadius(); }
    AutoLabel& VerseLabel() const { return Main->m_verseLabel; }
    const AutoLabel& ReferenceLabel() const { return Main->m_referenceLabel; }
    QMenu* Menu() const { return Main->m_menu; }
    QAction* MenuItem(const char* name) const { return Main->MenuItem(name); }
    // The menu's table, from which tests take what they expect of the menu.
    static std::span<const VerseWindow::MenuRow> MenuRows() { return VerseWindow::MenuRows(); }
    QTimer& AdvanceTimer() const { return Main->m_advanceTimer; }
    QTimer& HintTimer() const { return Main->m_hintTimer; }
    const QString& ListPath() const { return Main->m_listPath; }
    const QString& PreviousListPath() const { return Main->m_previousListPath; }
    int TimerPeriod() const { return Main->m_timerPeriod; }
    int TimerCount() const { return Main->m_timerCount; }
    int PanelWidth() const { return Main->m_panelWidth; }
    const QStringList& FontFamilies() const { return Main->m_fontFamilies; }
    int FontIndex() const { return Main->m_fontIndex; }
    bool PressedOnPanel() const { return Main->m_pressedOnPanel; }
    QString SettingsFileName() const { return Main->SettingsFileName(); }

    // The verse window's own functions.
    void SetLeft(int left) { Main->SetLeft(left); }
    void SetTop(int top) { Main->SetTop(top); }
    void SetOpacity(double opacity) { Main->SetOpacity(opacity); }
    void SetFontSize(double size) { Main->SetFontSize(size); }
    void SetPanelWidth(int width) { Main->SetPanelWidth(width); }
    void SetTimerPeriod(int period) { Main->SetTimerPeriod(period); }
    void SetWaits(const VerseWindowWaits& waits) { Main->SetWaits(waits); }
    void ResumeTimerCount(int counted) { Main->ResumeTimerCount(counted); }
    void SetFontList(const QStringList& families) { Main->SetFontList(families); }
    void SwitchList(const QString& file) { Main->SwitchList(file); }
    void RepaintVerse() { Main->RepaintVerse(); }
    void AdvanceTimerTick() { Main->AdvanceTimerTick(); }
    void ShowHintBubble(Hint& hint) { Main->ShowHintBubble(hint); }
    QString NextFontName(int wheelDelta) { return Main->NextFontName(wheelDelta); }
    void SyncFontIndex() { Main->SyncFontIndex(); }
    void PanelWheeled(ShiftState shift, int wheelDelta) { Main->PanelWheeled(shift, wheelDelta); }

    // The family at the index of the list becomes the verse's, and the index follows it.
    void SelectFontIndex(int index) {
        Main->SetFontFamily(Main->m_fontFamilies.at(index));
        Main->SyncFontIndex();
    }

    // Opens the menu in the test's way instead of the fixture's.
    void RunMenuWith(std::function<void(QMenu* menu, QPoint at)> run) {
        Main->m_runMenu = std::move(run);
    }

    std::unique_ptr<VerseWindow> Main;
    QList<QPoint> MenuPoints;
    std::function<void(QMenu*)> MenuChoice;

private:
    QTemporaryDir Config;
};
