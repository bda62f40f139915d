#include "UnitMain_Layout.h"
#include "UnitLib.h"
#include "platform/AutoLabel.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

constexpr int NarrowestWindow = 100;

int WindowExtent(double length, int screenExtent) {
    return std::min(RoundHalfEven(length), screenExtent);
}

// The first characters of a text, never half of a character written in two halves.
QString Shown(const QString& text) {
    if (text.size() <= LongestShownText)
        return text;
    const bool splitsAPair = text[LongestShownText - 1].isHighSurrogate();
    return text.first(LongestShownText - (splitsAPair ? 1 : 0));
}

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
                         const QString& sign, double limit, TWindowBox window, TScreenSize screen) {
    verseLabel.SetText(Shown(verse));
    signLabel.SetText(Shown(sign));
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
                                          : mainHeight + 2 * margin + signLabel.Height(),
                                 screen.Height);
    window.Width = std::max(
        WindowExtent((narrower ? mainWidth : signLabel.Width()) + 2 * margin, screen.Width),
        NarrowestWindow);
    return {KeepOnScreen(window, screen), verseLabel.Font().pointSizeF() * 0.5};
}

// Qt's FreeType engine keeps a font's metrics in 16.16 fixed point: once the font's outline box
// reaches 32768 pixels, heights and ascents turn negative (the installed fonts' boxes span up to
// 2.3 em, so some fail from 14,000 pixels on), while the glyphs themselves are still drawn
// exactly at 65,000 pixels. 8192 pixels leaves room for boxes of up to 4 em, and is still several
// times the height of any screen.
double LargestFontSize() {
    constexpr double LargestFontPixels = 8192;
    constexpr double PointsPerInch = 72;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dotsPerInch =
        screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96;
    return LargestFontPixels * PointsPerInch / dotsPerInch;
}

TRange<double> FontSizeRange() {
    return {1.0, LargestFontSize()};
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
