#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

class QPainter;
class AutoLabel;

// Draws an auto-sizing label with a soft drop shadow. The blurred shadow is kept until the
// label's text, font or colour changes, so a repaint of an unchanged label costs one blit. Only
// the part of the shadow inside the painted device is made, so a label far larger than the
// window costs no more than the window.
class LabelPainter {
public:
    void Paint(QPainter& painter, const AutoLabel& label);

private:
    void UpdateShadow(const AutoLabel& label, QRect part);

    QString m_text;
    QString m_fontKey;
    QRect m_part;
    QImage m_shadow;
};

// Draws the label's lines at its position: left-aligned, each line below the previous one.
void DrawLabelText(QPainter& painter, const AutoLabel& label, QPointF offset);
