#pragma once

class QWidget;

// Gives a window the keyboard back whenever a dialog or message box closes and no other one is
// left open. Window managers choose where the keyboard goes when a dialog closes, and some give
// it to none of the program's windows.
void ReturnKeyboardAfterDialogs(QWidget* window);
