#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

// The font as the font dialog shows and returns it: whole points, four style flags and a colour
// in the dialog's notation (0x00BBGGRR, red in the low byte).
struct TDialogFont {
    QString Name;
    int Size = 0;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    quint32 Color = 0;

    bool operator==(const TDialogFont&) const = default;
};

// The font dialog: family, style, whole-point size, underline, strikeout and a colour from a
// palette of named swatches. Made for one use and freed after it.
class TFontDialog {
public:
    explicit TFontDialog(QWidget* parent = nullptr);

    // In: the values the dialog starts from. Out, after OK: the chosen name, size and style;
    // the colour only if the user changed the colour selection.
    TDialogFont Font;

    // Shows the dialog modally; true on OK, false on Cancel (Font then stays as it was).
    bool Execute();

private:
    QPointer<QWidget> Parent;
};

// Lets tests answer the dialog without a window: the answer may edit the font and returns
// whether the dialog was confirmed. An empty function restores the real dialog.
using FontDialogAnswer = std::function<bool(TDialogFont& font)>;
void SetFontDialogAnswer(FontDialogAnswer answer);
