#include "UnitLib.h"
#include "platform/AutoLabel.h"

#include <QTextBoundaryFinder>
#include <vector>

namespace {

bool WrittenWithoutBlanks(char32_t c) {
    switch (QChar::script(c)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Thai:
    case QChar::Script_Lao:
    case QChar::Script_Khmer:
    case QChar::Script_Myanmar:
        return true;
    default:
        return false;
    }
}

char32_t CodePointBefore(const QString& text, qsizetype i) {
    if (i >= 2 && text[i - 1].isLowSurrogate() && text[i - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[i - 2], text[i - 1]);
    return text[i - 1].unicode();
}

char32_t CodePointAt(const QString& text, qsizetype i) {
    if (i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    return text[i].unicode();
}

// Positions before which a line may break although there is no blank: line-break
// opportunities next to a character of a script that puts no blanks between words.
std::vector<bool> BreaksWithoutBlanks(const QString& text) {
    std::vector<bool> breaks(text.size() + 1, false);
    const bool anyScript = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.isSurrogate() || WrittenWithoutBlanks(c.unicode());
    });
    if (!anyScript)
        return breaks;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size();
         at = finder.toNextBoundary()) {
        const bool afterBlank = text[at - 1] == ' ';
        if (!afterBlank && (WrittenWithoutBlanks(CodePointBefore(text, at)) ||
                            WrittenWithoutBlanks(CodePointAt(text, at))))
            breaks[at] = true;
    }
    return breaks;
}

// Builds the wrapped text character by character as the label would, but keeps the width
// test cheap: lines already complete are summed up in one flag, and the open line is measured
// exactly only when the estimate of its width is near the limit.
class TWrapper {
public:
    TWrapper(const TTextMetrics& metrics, double limit) : Metrics(metrics), Limit(limit) {}

    QString Wrap(const QString& text) {
        const std::vector<bool> softBreaks = BreaksWithoutBlanks(text);
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (softBreaks[i])
                LastSoftBreak = Out.size();
            Append(text[i]);
            if (LastBlank >= 0 && TooWide()) {
                Out[LastBlank] = '\n';
                LineEndsAt(LastBlank);
            } else if (LastSoftBreak > LineStart && TooWide()) {
                InsertLineFeed(LastSoftBreak);
                LineEndsAt(LastSoftBreak);
            }
        }
        return Out;
    }

private:
    void Append(QChar c) {
        if (c == ' ')
            LastBlank = Out.size();
        Out.append(c);
        Estimates.push_back(Estimates.back() + (c == '\n' ? 0 : Metrics.AdvanceEstimate(c)));
        Unestimated.push_back(Unestimated.back() + (c.isSurrogate() ? 1 : 0));
        if (c == '\n') {
            DoneTooWide = DoneTooWide || LineTooWide(LineStart, Out.size() - 1);
            LineStart = Out.size();
        }
    }

    void InsertLineFeed(qsizetype at) {
        Out.insert(at, QChar('\n'));
        Estimates.insert(Estimates.begin() + at + 1, Estimates[at]);
        Unestimated.insert(Unestimated.begin() + at + 1, Unestimated[at]);
    }

    // A line feed now stands at `at`: the line before it is complete.
    void LineEndsAt(qsizetype at) {
        if (at >= LineStart) {
            DoneTooWide = DoneTooWide || LineTooWide(LineStart, at);
            LineStart = at + 1;
        } else {
            RecheckDoneLines();
        }
        LastBlank = -1;
        LastSoftBreak = -1;
    }

    void RecheckDoneLines() {
        DoneTooWide = false;
        qsizetype begin = 0;
        for (qsizetype i = 0; i < LineStart && !DoneTooWide; ++i) {
            if (Out[i] == '\n') {
                DoneTooWide = LineTooWide(begin, i);
                begin = i + 1;
            }
        }
    }

    bool TooWide() const { return DoneTooWide || LineTooWide(LineStart, Out.size()); }

    bool LineTooWide(qsizetype begin, qsizetype end) const {
        if (Unestimated[end] == Unestimated[begin]) {
            const double estimate = Estimates[end] - Estimates[begin];
            if (estimate < Limit - Metrics.Tolerance())
                return false;
            if (estimate > Limit + Metrics.Tolerance())
                return true;
        }
        return Metrics.LineWidth(QStringView(Out).mid(begin, end - begin)) > Limit;
    }

    const TTextMetrics& Metrics;
    const double Limit;
    QString Out;
    std::vector<double> Estimates{0.0};  // estimated advance of Out's first k characters
    std::vector<int> Unestimated{0};     // surrogate halves among Out's first k characters
    qsizetype LineStart = 0;
    qsizetype LastBlank = -1;
    qsizetype LastSoftBreak = -1;
    bool DoneTooWide = false;
};

} // namespace

void WrapLabel(TAutoLabel& label, double limit) {
    const QString text = label.Text();
    label.SetText(TWrapper(label.Metrics(), limit).Wrap(text));
}
