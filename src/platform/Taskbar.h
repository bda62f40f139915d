#pragma once

class QWidget;

// Keeps a window off the taskbar and the pager. Call it before every mapping of the window
// (window managers drop the state on unmap) and again on activation.
void HideFromTaskbar(QWidget* window);

// Sends the requests queued for the window system now, so that a window just shown reaches
// the screen before the program goes on with other work.
void FlushWindowSystem();

// Puts a window just above another one of the program's, without activating it: a plain
// raise is taken by some window managers as a request for the keyboard.
void RaiseAbove(QWidget* window, QWidget* below);
