#include "platform/Activation.h"
#include "platform/FontConfigReader.h"
#include "platform/SessionBus.h"
#include "platform/SingleInstance.h"
#include "platform/StartupThread.h"
#include "platform/Termination.h"
#include "platform/WindowSystem.h"
#include "widgets/FirstFrame.h"
#include "widgets/StandardDialogs.h"
#include "widgets/Taskbar.h"
#include "windows/VerseWindow.h"

#include <QApplication>
#include <cfenv>

namespace {

// A faulty float operation yields an infinity or NaN instead of a trap.
void MaskFloatingPointExceptions() {
    std::fenv_t environment;
    std::feholdexcept(&environment);
}

// Started before main, so that the font configuration is read while the program connects to
// the display.
StartupThread FontConfig(ReadFontConfiguration);

} // namespace

int main(int argc, char** argv) {
    CatchTerminationSignals();
    Activation launch = TakeLaunchActivation();
    ChooseWindowSystem();
    BeginDisplayCheck();
    QApplication application(argc, argv);
    EndDisplayCheck();
    SingleInstance instance;
    const auto request = [&launch] {
        StampStartTime(launch);
        return launch.Encode();
    };
    if (!instance.Claim("quillon", request))
        return instance.ExitStatus();
    // Only a copy that goes on reaches for the bus; its first layout finds it connected.
    StartupThread sessionBus(ConnectToSessionBus);
    MaskFloatingPointExceptions();
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName("quillon");
    InstallErrorDialog();

    FontConfig.Wait();
    // A signal while the window is made (its start-up message open) ends the start before the
    // window shows, with nothing to save yet.
    VerseWindow* made = nullptr;
    EndOnTerminationSignals([&made] {
        if (made)
            made->close();
    });
    VerseWindow verseWindow;
    if (TerminationRequested())
        return 0;
    made = &verseWindow;
    QObject::connect(&instance, &SingleInstance::RaiseRequested, &verseWindow,
                     [&verseWindow](const QByteArray& received) {
                         if (Activation::IsRequest(received))
                             verseWindow.ShowAndActivate(Activation::Decode(received));
                     });
    QObject::connect(&verseWindow, &VerseWindow::Closed, &application, &QApplication::quit);
    verseWindow.show();
    // The verse reaches the screen first; the About and hint windows, hidden until needed,
    // are made right after its first frame, in their order, long before the first hint is due.
    RunAfterFirstFrame(&verseWindow, [&verseWindow] {
        FlushWindowSystem();
        verseWindow.CreateAboutAndHintWindows();
    });
    QApplication::exec();
    instance.Release();
    return 0;
}
