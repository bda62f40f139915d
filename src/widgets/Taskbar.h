#pragma once

class QWidget;

// Keeps a window off the taskbar and the pager. Call it before every mapping of the window
// (window managers drop the state on unmap) and again on activation.
void HideFromTaskbar(QWidget* window);

// Sends the requests queued for the window system now, so that a window just shown reaches
// the screen before the program goes on with other work.
void FlushWindowSystem();

// Puts a window above the others without activating it: some window managers take a plain
// raise as a request for the keyboard.
void RaiseWithoutActivating(QWidget* window);
