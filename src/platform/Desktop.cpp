#include "platform/Desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

struct DesktopCommand {
    const char* Desktop;
    QStringList Command;
};

// Fixed programs and arguments, started without a shell.
const DesktopCommand BackgroundSettings[] = {
    {"GNOME", {"gnome-control-center", "background"}},
    {"Unity", {"gnome-control-center", "background"}},
    {"Budgie", {"gnome-control-center", "background"}},
    {"KDE", {"systemsettings", "kcm_wallpaper"}},
    {"XFCE", {"xfdesktop-settings"}},
    {"X-Cinnamon", {"cinnamon-settings", "backgrounds"}},
    {"Cinnamon", {"cinnamon-settings", "backgrounds"}},
    {"MATE", {"mate-appearance-properties", "--show-page=background"}},
    {"LXQt", {"pcmanfm-qt", "--desktop-pref"}},
    {"LXDE", {"pcmanfm", "--desktop-pref"}},
};

} // namespace

bool ShiftDown() {
    return QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
}

void ShellOpen(const QString& target) {
    const QUrl url = QDir::isAbsolutePath(target) ? QUrl::fromLocalFile(target) : QUrl(target);
    QDesktopServices::openUrl(url);
}

QStringList DesktopSettingsCommand(const QString& currentDesktops) {
    for (const QString& desktop : currentDesktops.split(':', Qt::SkipEmptyParts))
        for (const DesktopCommand& entry : BackgroundSettings)
            if (desktop.compare(entry.Desktop, Qt::CaseInsensitive) == 0)
                return entry.Command;
    return {};
}

void OpenDesktopSettings() {
    QStringList command = DesktopSettingsCommand(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    if (command.isEmpty() || QStandardPaths::findExecutable(command.first()).isEmpty())
        return;
    const QString program = command.takeFirst();
    QProcess::startDetached(program, command);
}
