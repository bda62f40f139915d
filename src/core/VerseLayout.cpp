#include "core/VerseLayout.h"
#include "core/LineWrap.h"
#include "core/Numbers.h"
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
bool ReferenceFitsOnLastLine(AutoLabel& verseLabel, const QString& wrappedVerse,
                             const QString& reference) {
    const double verseHeight = verseLabel.Height();
    const double verseWidth = verseLabel.Width();
    verseLabel.SetText(wrappedVerse + ' ' + reference);
    WrapLabel(verseLabel, verseWidth);
    const double joinedHeight = verseLabel.Height();
    verseLabel.SetText(wrappedVerse);
    return joinedHeight == verseHeight;
}

} // namespace

VerseLayout LayOutVerse(AutoLabel& verseLabel, AutoLabel& referenceLabel, const QString& verse,
                        const QString& reference, double limit, WindowBox window, QRect screen) {
    verseLabel.SetText(Shown(verse));
    referenceLabel.SetText(Shown(reference));
    WrapLabel(verseLabel, limit);
    const QString wrappedVerse = verseLabel.Text();
    const bool sameLine = ReferenceFitsOnLastLine(verseLabel, wrappedVerse, reference);

    const double margin = verseLabel.Width() * 0.1;
    const double mainWidth = verseLabel.Width();
    const double mainHeight = verseLabel.Height();
    const bool narrower = referenceLabel.Width() < mainWidth;
    verseLabel.SetPosition(margin, margin);
    referenceLabel.SetPosition(narrower ? margin + mainWidth - referenceLabel.Width() : margin,
                               sameLine ? margin + mainHeight - referenceLabel.Height()
                                        : margin + mainHeight);

    window.Height = WindowExtent(sameLine ? mainHeight + 2 * margin
                                          : mainHeight + 2 * margin + referenceLabel.Height(),
                                 screen.height());
    window.Width = std::max(
        WindowExtent((narrower ? mainWidth : referenceLabel.Width()) + 2 * margin, screen.width()),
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

ValueRange<double> FontSizeRange() {
    return {1.0, LargestFontSize()};
}

// Left and top may come from an edited settings file: the sums are taken in 64 bits.
WindowBox KeepOnScreen(WindowBox box, QRect screen) {
    const qint64 right = qint64(screen.x()) + screen.width();
    const qint64 bottom = qint64(screen.y()) + screen.height();
    qint64 left = box.Left;
    qint64 top = box.Top;
    if (left + box.Width > right)
        left = right - box.Width;
    if (top + box.Height > bottom)
        top = bottom - box.Height;
    if (left + NarrowestWindow > right)
        left = right - NarrowestWindow;
    if (top + NarrowestWindow > bottom)
        top = bottom - NarrowestWindow;
    box.Left = int(std::max<qint64>(left, screen.x()));
    box.Top = int(std::max<qint64>(top, screen.y()));
    return box;
}
