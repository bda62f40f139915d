#pragma once

#include "platform/DialogFont.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

// The font dialog: family, style, whole-point size, underline, strikeout and a colour from a
// palette of named swatches. Made for one use and freed after it.
class FontDialog {
public:
    explicit FontDialog(QWidget* parent = nullptr);

    // In: the families the dialog lists and the swatches it offers, in their order.
    QStringList Families;
    QList<NamedColor> Palette;

    // In: the values the dialog starts from. Out, after OK: the chosen name, size and style;
    // the colour only if the user changed the colour selection.
    DialogFont Font;

    // Shows the dialog modally; true on OK, false on Cancel (Font then stays as it was).
    bool Execute();

private:
    QPointer<QWidget> m_parent;
};

// Lets tests answer the dialog without a window: the answer may edit the font and returns
// whether the dialog was confirmed. An empty function restores the real dialog.
using FontDialogAnswer = std::function<bool(DialogFont& font)>;
void SetFontDialogAnswer(FontDialogAnswer answer);
