#include "UnitAbout.h"
#include "UnitHint.h"
#include "UnitMain.h"
#include "platform/Activation.h"
#include "platform/Desktop.h"
#include "platform/SingleInstance.h"
#include "platform/Taskbar.h"
#include "platform/Termination.h"
#include "platform/WindowSystem.h"

#include <QApplication>
#include <cfenv>

namespace {

// A faulty float operation yields an infinity or NaN instead of a trap.
void MaskFloatingPointExceptions() {
    std::fenv_t environment;
    std::feholdexcept(&environment);
}

} // namespace

int main(int argc, char** argv) {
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
        return 0;
    MaskFloatingPointExceptions();
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName("quillon");
    InstallErrorDialog();

    TFormMain formMain;
    QObject::connect(&instance, &TSingleInstance::RaiseRequested, &formMain,
                     [&formMain](const QByteArray& request) {
                         formMain.ShowAndActivate(TActivation::Decode(request));
                     });
    QObject::connect(&formMain, &TFormMain::Closed, &application, &QApplication::quit);
    EndOnTerminationSignals([&formMain] { formMain.close(); });
    formMain.show();
    // The verse reaches the screen first; the About and hint windows, hidden until needed,
    // are made right after, in their order, long before the first hint is due.
    FlushWindowSystem();
    TFormAbout formAbout;
    TFormHint formHint;
    QApplication::exec();
    instance.ReleaseInstance();
    return 0;
}
