#include "core/LineWrap.h"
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

char32_t CodePointAt(QStringView text, qsizetype i) {
    if (i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    return text[i].unicode();
}

qsizetype Utf16Length(char32_t c) {
    return QChar::requiresSurrogates(c) ? 2 : 1;
}

// Marks, format and control characters, private and unassigned code points hang on the
// character before them or draw nothing: appending one never makes a line narrower, so the
// line need not be measured between them and that character. Line feeds and blanks stand alone.
bool Attaches(char32_t c) {
    if (c == '\n' || c == ' ')
        return false;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// Scripts whose lines measure as the sum of their characters' advances, give or take kerning.
// Joining letters, syllables built by the shaper, emoji sequences (outside the first plane) and
// tabs, which advance to the next tab stop, are measured instead.
bool EstimableCharacter(char32_t c) {
    if (QChar::joiningType(c) != QChar::Joining_None || QChar::category(c) == QChar::Other_Control)
        return false;
    switch (QChar::script(c)) {
    case QChar::Script_Common:
        return !QChar::requiresSurrogates(c);
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Armenian:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
        return true;
    default:
        return false;
    }
}

// Qt draws a character of no script of its own (a blank, punctuation, a digit) in the font of
// the script next to it on the line: for Latin the verse font, as for the character alone, but
// for another script maybe a fallback font with other advances. A line that holds letters of
// another script therefore estimates none of these characters.
bool Neutral(char32_t c) {
    return QChar::script(c) == QChar::Script_Common;
}

bool Foreign(char32_t c) {
    const QChar::Script script = QChar::script(c);
    return script != QChar::Script_Common && script != QChar::Script_Inherited &&
           script != QChar::Script_Unknown && script != QChar::Script_Latin;
}

bool AnyForeign(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (Foreign(CodePointAt(text, i)))
            return true;
    return false;
}

// The end of the step that starts at `begin`: one character and everything that attaches to it.
// A blank, a line feed and a place where a line may break always start a step of their own.
qsizetype StepEnd(QStringView text, const std::vector<bool>& softBreaks, qsizetype begin) {
    const char32_t first = CodePointAt(text, begin);
    qsizetype end = begin + Utf16Length(first);
    if (first == ' ' || first == '\n')
        return end;
    while (end < text.size() && !softBreaks[end] && Attaches(CodePointAt(text, end)))
        end += Utf16Length(CodePointAt(text, end));
    return end;
}

// The last exact measurement of the open line: its start, its end and its width.
struct MeasuredRun {
    qsizetype Begin = -1;
    qsizetype End = -1;
    double Width = 0;
};

// Builds the wrapped text step by step as the label would, measuring after every step, but
// keeps the width test cheap: lines already complete are summed up in one flag, and the open
// line is measured exactly only when its estimate (from its last exact measurement on) comes
// near the limit or when it has grown by characters that cannot be estimated. Whatever hangs on
// a character is part of its step, so a run of marks or selectors costs one measurement.
class Wrapper {
public:
    Wrapper(const TextMetrics& metrics, double limit) : Metrics(metrics), Limit(limit) {}

    QString Wrap(const QString& text) {
        const std::vector<bool> softBreaks = LineBreaksWithoutBlanks(text);
        for (qsizetype begin = 0, end = 0; begin < text.size(); begin = end) {
            end = StepEnd(text, softBreaks, begin);
            if (softBreaks[begin])
                LastSoftBreak = Out.size();
            Append(QStringView(text).sliced(begin, end - begin));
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
    void Append(QStringView step) {
        const char32_t c = CodePointAt(step, 0);
        if (c == ' ')
            LastBlank = Out.size();
        Out.append(step);
        RecordEstimate(step);
        if (c == '\n') {
            DoneTooWide = DoneTooWide || LineTooWide(LineStart, Out.size() - 1, ForeignLine);
            StartLineAt(Out.size());
        } else if (Foreign(c) && !ForeignLine) {
            // The neutral characters before it may now be drawn in another font.
            ForeignLine = true;
            Measured = MeasuredRun();
        }
    }

    // The positions inside a step add nothing; its end adds the step's advance, or counts the
    // step among those that cannot be estimated, and counts the neutral steps.
    void RecordEstimate(QStringView step) {
        const double estimate = Estimates.back();
        const int unestimated = Unestimated.back();
        const int neutral = NeutralSteps.back();
        Estimates.insert(Estimates.end(), step.size() - 1, estimate);
        Unestimated.insert(Unestimated.end(), step.size() - 1, unestimated);
        NeutralSteps.insert(NeutralSteps.end(), step.size() - 1, neutral);
        const char32_t c = CodePointAt(step, 0);
        const std::optional<double> advance = step.size() == Utf16Length(c) && EstimableCharacter(c)
                                                  ? Metrics.AdvanceEstimate(c)
                                                  : std::nullopt;
        Estimates.push_back(estimate + advance.value_or(0));
        Unestimated.push_back(unestimated + (advance ? 0 : 1));
        NeutralSteps.push_back(neutral + (Neutral(c) ? 1 : 0));
    }

    void InsertLineFeed(qsizetype at) {
        Out.insert(at, QChar('\n'));
        Estimates.insert(Estimates.begin() + at + 1, Estimates[at]);
        Unestimated.insert(Unestimated.begin() + at + 1, Unestimated[at]);
        NeutralSteps.insert(NeutralSteps.begin() + at + 1, NeutralSteps[at]);
    }

    void StartLineAt(qsizetype start) {
        LineStart = start;
        ForeignLine = AnyForeign(QStringView(Out).sliced(start));
    }

    // A line feed now stands at `at`: the line before it is complete.
    void LineEndsAt(qsizetype at) {
        if (at >= LineStart) {
            DoneTooWide = DoneTooWide || LineTooWide(LineStart, at, ForeignLine);
            StartLineAt(at + 1);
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
                DoneTooWide =
                    LineTooWide(begin, i, AnyForeign(QStringView(Out).sliced(begin, i - begin)));
                begin = i + 1;
            }
        }
    }

    bool TooWide() { return DoneTooWide || OpenLineTooWide(); }

    bool Estimable(qsizetype begin, qsizetype end, bool foreign) const {
        return Unestimated[end] == Unestimated[begin] &&
               (!foreign || NeutralSteps[end] == NeutralSteps[begin]);
    }

    double Estimate(qsizetype begin, qsizetype end) const {
        return Estimates[end] - Estimates[begin];
    }

    // A complete line: its estimate alone decides when it stays clear of the limit.
    bool LineTooWide(qsizetype begin, qsizetype end, bool foreign) const {
        if (Estimable(begin, end, foreign) && Estimate(begin, end) < Limit - Metrics.Tolerance())
            return false;
        return Width(begin, end) > Limit;
    }

    // The open line from the last exact measurement of it on, so that kerning and shaping
    // before that measurement are known exactly.
    bool OpenLineTooWide() {
        const qsizetype end = Out.size();
        if (Measured.Begin != LineStart)
            return FirstMeasurementTooWide(end);
        if (Measured.End == end)
            return Measured.Width > Limit;
        if (Estimable(Measured.End, end, ForeignLine)) {
            const double added = Estimate(Measured.End, end);
            if (added == 0)
                return Measured.Width > Limit;
            if (Measured.Width + added < Limit - Metrics.Tolerance())
                return false;
            if (Measured.Width + added > Limit + Metrics.Tolerance())
                return true;
        }
        return MeasureOpenLine(end);
    }

    bool FirstMeasurementTooWide(qsizetype end) {
        if (Estimable(LineStart, end, ForeignLine) &&
            Estimate(LineStart, end) < Limit - Metrics.Tolerance())
            return false;
        return MeasureOpenLine(end);
    }

    bool MeasureOpenLine(qsizetype end) {
        Measured = {LineStart, end, Width(LineStart, end)};
        return Measured.Width > Limit;
    }

    double Width(qsizetype begin, qsizetype end) const {
        return Metrics.LineWidth(QStringView(Out).sliced(begin, end - begin));
    }

    const TextMetrics& Metrics;
    const double Limit;
    QString Out;
    std::vector<double> Estimates{0.0}; // estimated advance of Out's first k characters
    std::vector<int> Unestimated{0};    // steps among them that cannot be estimated
    std::vector<int> NeutralSteps{0};   // steps among them of no script of their own
    MeasuredRun Measured;
    qsizetype LineStart = 0;
    bool ForeignLine = false; // the open line holds letters of a script other than Latin
    qsizetype LastBlank = -1;
    qsizetype LastSoftBreak = -1;
    bool DoneTooWide = false;
};

} // namespace

std::vector<bool> LineBreaksWithoutBlanks(const QString& text) {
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

void WrapLabel(AutoLabel& label, double limit) {
    const QString text = label.Text();
    label.SetText(Wrapper(label.Metrics(), limit).Wrap(text));
}
