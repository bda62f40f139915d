#include "UnitAbout.h"
#include "UnitHint.h"
#include "UnitMain.h"
#include "platform/Activation.h"
#include "platform/FirstFrame.h"
#include "platform/FontConfigReader.h"
#include "platform/SessionBus.h"
#include "platform/SingleInstance.h"
#include "platform/StandardDialogs.h"
#include "platform/StartupThread.h"
#include "platform/Taskbar.h"
#include "platform/Termination.h"
#include "platform/WindowSystem.h"

#include <QApplication>
#include <cfenv>
#include <memory>

namespace {

// A faulty float operation yields an infinity or NaN instead of a trap.
void MaskFloatingPointExceptions() {
    std::fenv_t environment;
    std::feholdexcept(&environment);
}

// Started before main, so that the font configuration is read while the program connects to
// the display.
TStartupThread FontConfig(ReadFontConfiguration);

} // namespace

int main(int argc, char** argv) {
    CatchTerminationSignals();
    TActivation launch = TakeLaunchActivation();
    ChooseWindowSystem();
    BeginDisplayCheck();
    QApplication application(argc, argv);
    EndDisplayCheck();
    TSingleInstance instance;
    const auto request = [&launch] {
        StampStartTime(launch);
        return launch.Encode();
    };
    if (!instance.SingleInstance("QuillonMutexName", request))
        return instance.ExitStatus();
    // Only a copy that goes on reaches for the bus; its first layout finds it connected.
    TStartupThread sessionBus(ConnectToSessionBus);
    MaskFloatingPointExceptions();
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName("quillon");
    InstallErrorDialog();

    FontConfig.Wait();
    // A signal while the window is made (its start-up message open) ends the start before the
    // window shows, with nothing to save yet.
    TFormMain* made = nullptr;
    EndOnTerminationSignals([&made] {
        if (made)
            made->close();
    });
    TFormMain formMain;
    if (TerminationRequested())
        return 0;
    made = &formMain;
    QObject::connect(&instance, &TSingleInstance::RaiseRequested, &formMain,
                     [&formMain](const QByteArray& received) {
                         if (TActivation::IsRequest(received))
                             formMain.ShowAndActivate(TActivation::Decode(received));
                     });
    QObject::connect(&formMain, &TFormMain::Closed, &application, &QApplication::quit);
    formMain.show();
    // The verse reaches the screen first; the About and hint windows, hidden until needed,
    // are made right after its first frame, in their order, long before the first hint is due.
    std::unique_ptr<TFormAbout> formAbout;
    std::unique_ptr<TFormHint> formHint;
    RunAfterFirstFrame(&formMain, [&] {
        FlushWindowSystem();
        formAbout = std::make_unique<TFormAbout>();
        formHint = std::make_unique<TFormHint>();
    });
    QApplication::exec();
    instance.ReleaseInstance();
    return 0;
}
