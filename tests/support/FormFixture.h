#pragma once

#include "UnitAbout.h"
#include "UnitHint.h"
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
// shown.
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

    std::unique_ptr<TFormMain> Main;
    std::unique_ptr<TFormAbout> About;
    std::unique_ptr<TFormHint> Hint;
    QList<QPoint> MenuPoints;
    std::function<void(QMenu*)> MenuChoice;

private:
    QTemporaryDir Config;
};
