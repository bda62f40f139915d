#include "UnitMain_Layout.h"
#include "UnitLib.h"
#include "platform/AutoLabel.h"

#include <algorithm>

namespace {

constexpr int NarrowestWindow = 100;

int WindowExtent(double length) { return std::min(RoundHalfEven(length), MaxWindowExtent); }

// The reference shares the verse's last line when adding a blank and the reference there
// adds no line to the verse wrapped at its own width.
bool SignFitsOnLastLine(TAutoLabel& verseLabel, const QString& wrappedVerse, const QString& sign) {
    const double verseHeight = verseLabel.Height();
    const double verseWidth = verseLabel.Width();
    verseLabel.SetText(wrappedVerse + ' ' + sign);
    WrapLabel(verseLabel, verseWidth);
    const double joinedHeight = verseLabel.Height();
    verseLabel.SetText(wrappedVerse);
    return joinedHeight == verseHeight;
}

} // namespace

TVerseLayout LayOutVerse(TAutoLabel& verseLabel, TAutoLabel& signLabel, const QString& verse,
                         const QString& sign, double limit, TWindowBox window,
                         TScreenSize screen) {
    verseLabel.SetText(verse);
    signLabel.SetText(sign);
    WrapLabel(verseLabel, limit);
    const QString wrappedVerse = verseLabel.Text();
    const bool sameLine = SignFitsOnLastLine(verseLabel, wrappedVerse, sign);

    const double margin = verseLabel.Width() * 0.1;
    const double mainWidth = verseLabel.Width();
    const double mainHeight = verseLabel.Height();
    const bool narrower = signLabel.Width() < mainWidth;
    verseLabel.SetPosition(margin, margin);
    signLabel.SetPosition(narrower ? margin + mainWidth - signLabel.Width() : margin,
                          sameLine ? margin + mainHeight - signLabel.Height()
                                   : margin + mainHeight);

    window.Height = WindowExtent(sameLine ? mainHeight + 2 * margin
                                          : mainHeight + 2 * margin + signLabel.Height());
    window.Width = std::max(WindowExtent((narrower ? mainWidth : signLabel.Width()) + 2 * margin),
                            NarrowestWindow);
    return {KeepOnScreen(window, screen), verseLabel.Font().pointSizeF() * 0.5};
}

// Left and top may come from an edited settings file: the sums are taken in 64 bits.
TWindowBox KeepOnScreen(TWindowBox box, TScreenSize screen) {
    if (qint64(box.Left) + box.Width > screen.Width)
        box.Left = screen.Width - box.Width;
    if (qint64(box.Top) + box.Height > screen.Height)
        box.Top = screen.Height - box.Height;
    if (qint64(box.Left) + NarrowestWindow > screen.Width)
        box.Left = screen.Width - NarrowestWindow;
    if (qint64(box.Top) + NarrowestWindow > screen.Height)
        box.Top = screen.Height - NarrowestWindow;
    box.Left = std::max(box.Left, 0);
    box.Top = std::max(box.Top, 0);
    return box;
}
