#include "platform/WindowSystem.h"

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType Type;
    QByteArray Category;
    QString Text;
};

QtMessageHandler PreviousHandler = nullptr;
std::vector<HeldMessage> HeldMessages;

QString DisplayName(const QString& platform, const QString& xDisplay,
                    const QString& waylandDisplay) {
    if (platform == u"xcb")
        return xDisplay.isEmpty() ? QStringLiteral("an X display (DISPLAY is not set)")
                                  : QStringLiteral("the X display \"%1\"").arg(xDisplay);
    if (platform.startsWith(u"wayland"))
        return QStringLiteral("the Wayland display \"%1\"")
            .arg(waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : waylandDisplay);
    return QStringLiteral("the window system \"%1\"").arg(platform);
}

// Qt ends a start without any window system with a fatal message that advises reinstalling.
void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        HeldMessages.push_back({type, context.category, text});
        return;
    }
    const QString line =
        DisplayProblem(qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
                       qEnvironmentVariable("WAYLAND_DISPLAY"));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::_Exit(1);
}

} // namespace

void ChooseWindowSystem() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (x11 && wayland)
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    else if (wayland)
        qputenv("QT_QPA_PLATFORM", "wayland");
}

void BeginDisplayCheck() {
    PreviousHandler = qInstallMessageHandler(HoldWhileStarting);
}

void EndDisplayCheck() {
    qInstallMessageHandler(PreviousHandler);
    for (const HeldMessage& held : std::exchange(HeldMessages, {})) {
        const char* category = held.Category.isEmpty() ? nullptr : held.Category.constData();
        const QMessageLogContext context(nullptr, 0, nullptr, category);
        qt_message_output(held.Type, context, held.Text);
    }
}

QString DisplayProblem(const QString& platforms, const QString& xDisplay,
                       const QString& waylandDisplay) {
    QStringList names;
    const QStringList tried = platforms.isEmpty() ? QStringList{"xcb"} : platforms.split(u';');
    for (const QString& platform : tried)
        names.append(DisplayName(platform.section(u':', 0, 0).trimmed(), xDisplay, waylandDisplay));
    return QStringLiteral("Quillon: cannot connect to ") + names.join(u" nor to ");
}

bool CanPlaceWindows() {
    return !QGuiApplication::platformName().startsWith(u"wayland");
}
