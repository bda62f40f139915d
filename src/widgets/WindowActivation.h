#pragma once

#include "platform/Activation.h"

class QWidget;

// Brings a window to the front with the keyboard, as the user's own action of that start, and
// ends the launcher's busy feedback.
void ActivateWindow(QWidget* window, const Activation& activation);
