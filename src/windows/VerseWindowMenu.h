#pragma once

#include "windows/VerseWindow.h"

// One entry of the context menu. A row without a caption key is a separator; a row with a check
// state can carry a check mark, which shows that state whenever the menu opens and after every
// command. A timer item chooses its period.
struct VerseWindow::MenuRow {
    enum Flag : unsigned {
        Submenu = 1 << 0,
        ShiftOnly = 1 << 1, // shown only while Shift is held as the menu opens
    };
    // The period of an item that chooses none.
    static constexpr int NoPeriod = -1;

    const char* Name;                         // the object name, by which the item is found
    const char* Key = nullptr;                // the caption: the translation of this key,
    const char* Before = "";                  // after this text
    void (VerseWindow::*Handler)() = nullptr; // what choosing it does
    bool (VerseWindow::*Checked)(const MenuRow& row) const = nullptr; // its check state
    unsigned Flags = 0;                                               // Submenu, ShiftOnly
    const char* Menu = nullptr; // the submenu it stands in; none: the menu itself
    int Period = NoPeriod;
};
