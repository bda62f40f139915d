#pragma once

#include "UnitAbout.h"
#include "UnitHint.h"
#include "UnitHint_Records.h"
#include "UnitLang.h"
#include "UnitList.h"
#include "UnitMain.h"
#include "platform/FontDialog.h"
#include "platform/StandardDialogs.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The verse window, the About window and the hint window as the program makes them, with a
// private settings folder, every dialog answered by the test and errors collected instead of
// shown. The tests' one way into the verse window: they read its state here, and set it
// through the window's own functions.
class TFormFixture {
public:
    TFormFixture() {
        qputenv("XDG_CONFIG_HOME", Config.path().toUtf8());
        VerseList = TVerseList();
        for (THint* hint : {&HintClick, &HintMenu, &HintList, &HintSize, &HintFont, &HintOpacity})
            hint->Enable = true;
        Errors().clear();
        SetErrorReporter([](const QString& message) { Errors() << message; });
        SetOpenFileAnswer([](const QString&, const QString&) { return QString(); });
        SetFontDialogAnswer([](TDialogFont&) { return false; });
    }

    ~TFormFixture() {
        Hint.reset();
        About.reset();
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
    TFormMain& Start() {
        Main = std::make_unique<TFormMain>();
        Main->RunPopupMenu = [this](QMenu* menu, QPoint at) {
            MenuPoints << at;
            emit menu->aboutToShow();
            if (MenuChoice)
                MenuChoice(menu);
        };
        About = std::make_unique<TFormAbout>();
        Hint = std::make_unique<TFormHint>();
        Main->show();
        if (!QTest::qWaitForWindowExposed(Main.get()))
            qWarning("the verse window was not exposed");
        QCoreApplication::processEvents();
        return *Main;
    }

    // What the verse window shows and holds.
    int Left() const { return Main->Left(); }
    int Top() const { return Main->Top(); }
    float ShapeOpacity() const { return Main->ShapeOpacity(); }
    double CornerRadius() const { return Main->CornerRadius(); }
    TAutoLabel& LabelMain() const { return Main->LabelMain; }
    const TAutoLabel& LabelSign() const { return Main->LabelSign; }
    QMenu* PopupMenu() const { return Main->PopupMenu; }
    QAction* MenuItem(const char* name) const { return Main->MenuItem(name); }
    QTimer& Timer() const { return Main->Timer; }
    QTimer& TimerHint() const { return Main->TimerHint; }
    const QString& FileList() const { return Main->FileList; }
    const QString& PrevList() const { return Main->PrevList; }
    int maxTimer() const { return Main->maxTimer; }
    int nTimer() const { return Main->nTimer; }
    int ShapeWidth() const { return Main->ShapeWidth; }
    const QStringList& FontList() const { return Main->FontList; }
    int font_idx() const { return Main->font_idx; }
    bool Semaphore() const { return Main->Semaphore; }
    QString SettingsFileName() const { return Main->SettingsFileName(); }

    // The verse window's own functions.
    void SetLeft(int left) { Main->SetLeft(left); }
    void SetTop(int top) { Main->SetTop(top); }
    void SetShapeOpacity(double opacity) { Main->SetShapeOpacity(opacity); }
    void SetFontSize(double size) { Main->SetFontSize(size); }
    void SetShapeWidth(int width) { Main->SetShapeWidth(width); }
    void SetTimerPeriod(int period) { Main->SetTimerPeriod(period); }
    void ResumeTimerCount(int counted) { Main->ResumeTimerCount(counted); }
    void SetFontList(const QStringList& families) { Main->SetFontList(families); }
    void SwitchList(const QString& file) { Main->SwitchList(file); }
    void RepaintVerse() { Main->RepaintVerse(); }
    void TimerTimer() { Main->TimerTimer(); }
    void ShowHintBubble(THint& hint) { Main->ShowHintBubble(hint); }
    QString NextFontName(int wheelDelta) { return Main->NextFontName(wheelDelta); }
    void SyncFontIndex() { Main->SyncFontIndex(); }
    void ShapeMouseWheel(TShiftState shift, int wheelDelta) {
        bool handled = false;
        Main->ShapeMouseWheel(shift, wheelDelta, handled);
    }

    // The family at the index of the list becomes the verse's, and the index follows it.
    void SelectFontIndex(int index) {
        Main->SetFontFamily(Main->FontList.at(index));
        Main->SyncFontIndex();
    }

    // Opens the menu in the test's way instead of the fixture's.
    void RunPopupMenuWith(std::function<void(QMenu* menu, QPoint at)> run) {
        Main->RunPopupMenu = std::move(run);
    }

    std::unique_ptr<TFormMain> Main;
    std::unique_ptr<TFormAbout> About;
    std::unique_ptr<TFormHint> Hint;
    QList<QPoint> MenuPoints;
    std::function<void(QMenu*)> MenuChoice;

private:
    QTemporaryDir Config;
};
