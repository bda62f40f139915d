#pragma once

#include "VerseWindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>

// What the tests of gestures share: the four-verse list stepped in file order, with a
// one-verse list as the previous one; the start leaves it at position 2 and the timer is off,
// so every change comes from the test.
namespace GestureFixture {

inline const QString Untouched = "clipboard untouched";
inline const QString VerseAtTwo = "Jesus wept, and the reader waits a moment here. John 11:35(FX)";
inline const QString VerseAtOne = "The LORD is my shepherd; I shall not want. Psalm 23:1(FX)";

inline QString OrderedList() {
    return VerseWindowFixture::Fixture("lists/ordered.txt");
}
inline QString OneVerseList() {
    return VerseWindowFixture::Fixture("lists/one-verse.txt");
}

inline QStringList OrderedPreset() {
    return {"[Options]",
            "FileList=" + OrderedList(),
            "PrevList=" + OneVerseList(),
            "Position=1",
            "Random=0",
            "Timer=0"};
}

// Starts the program and waits until the first layout has placed the window.
inline VerseWindow& StartSettled(VerseWindowFixture& fixture, const QStringList& preset) {
    fixture.Preset(preset);
    VerseWindow& form = fixture.Start();
    fixture.Settle();
    return form;
}

inline QString Clipboard() {
    return QGuiApplication::clipboard()->text();
}

} // namespace GestureFixture
