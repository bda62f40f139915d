#pragma once

class QWidget;

// Keeps a window from being marked as demanding attention. Window managers mark a window that
// maps without the keyboard, and a pager or taskbar that lists it would flash it for good.
void NeverDemandAttention(QWidget* window);
