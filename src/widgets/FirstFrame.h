#pragma once

#include <functional>

class QWidget;

// Runs a task once, right after the window's first frame has been painted and sent to the
// window system, so that work the first frame does not need waits until the window shows.
// A window that is never painted (one mapped behind others may get no paint at first) runs
// the task after a short wait all the same.
void RunAfterFirstFrame(QWidget* window, std::function<void()> task);
