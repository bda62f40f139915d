#include "platform/Desktop.h"
#include "platform/SystemError.h"
#include "platform/Translation.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

OpenFileAnswer FileAnswer;

struct TDesktopCommand {
    const char* Desktop;
    QStringList Command;
};

// Fixed programs and arguments, started without a shell.
const TDesktopCommand BackgroundSettings[] = {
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

void ShowErrorDialog(const QString& message) {
    QMessageBox box(QMessageBox::Warning, "Quillon", message, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // A button of our own: Qt would put its own text back on a standard one.
    box.setDefaultButton(box.addButton(DialogText("OK"), QMessageBox::AcceptRole));
    box.exec();
}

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
        for (const TDesktopCommand& entry : BackgroundSettings)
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

QString ChooseOpenFile(QWidget* parent, const QString& folder, const QString& filter) {
    if (FileAnswer)
        return FileAnswer(folder, filter);
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

void SetOpenFileAnswer(OpenFileAnswer answer) {
    FileAnswer = std::move(answer);
}

void InstallErrorDialog() {
    SetErrorReporter(ShowErrorDialog);
}
