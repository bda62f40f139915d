#pragma once

#include "core/LineWrap.h"
#include "platform/AutoLabel.h"

#include <QString>
#include <QStringList>
#include <algorithm>

// The wrap as the rule states it, character by character (a character being a code point):
// append it, measure every line of the text so far, and when the widest is over the limit turn
// the last blank into a line feed, or else break at the last place where a script without blanks
// allows it. Slow on purpose: the wrap of the program must give exactly the same text.
inline QString LiteralWrap(const TextMetrics& metrics, const QString& text, double limit) {
    const std::vector<bool> softBreaks = LineBreaksWithoutBlanks(text);
    const auto tooWide = [&](const QString& out) {
        double widest = 0;
        for (const QString& line : out.split('\n'))
            widest = std::max(widest, metrics.LineWidth(line));
        return widest > limit;
    };
    QString out;
    qsizetype lastBlank = -1;
    qsizetype lastSoftBreak = -1;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        if (softBreaks[i])
            lastSoftBreak = out.size();
        if (text[i] == ' ')
            lastBlank = out.size();
        out += text.mid(i, length);
        i += length;
        const qsizetype lineStart = out.lastIndexOf('\n') + 1;
        if (lastBlank >= 0 && tooWide(out)) {
            out[lastBlank] = '\n';
            lastBlank = lastSoftBreak = -1;
        } else if (lastSoftBreak > lineStart && tooWide(out)) {
            out.insert(lastSoftBreak, '\n');
            lastBlank = lastSoftBreak = -1;
        }
    }
    return out;
}
