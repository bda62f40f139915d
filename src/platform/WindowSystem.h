#pragma once

#include <QString>

// Picks the window system before the application object exists: the X server of the session
// first where there is one (the program places its own windows, which Wayland forbids), and
// Wayland where X cannot be reached. A platform the user chose stays.
void ChooseWindowSystem();

// Around the creation of the application object: where no display can be reached, one plain
// line naming it goes to standard error and the program ends with exit code 1. Messages of the
// window system while it starts are held back and given out once it has started.
void BeginDisplayCheck();
void EndDisplayCheck();

// The line for a start without a display: the displays of the platforms that were tried
// (a semicolon-separated list, as in QT_QPA_PLATFORM) with their names from the environment.
QString DisplayProblem(const QString& platforms, const QString& xDisplay,
                       const QString& waylandDisplay);

// False under Wayland, where the compositor alone places windows and knows where they are.
bool CanPlaceWindows();
