#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <random>
#include <vector>

// The verses of one verse list file in file order, the current position and the list's notes.
// Lines are kept as the file's bytes and decoded from UTF-8 only when taken out.
class VerseList {
public:
    bool Randomly = true;
    int Position = 0;
    QByteArray ListName;
    QByteArray Abbr;
    QByteArray Language;
    QString Info;

    // Replaces lines and notes by those of the file, if it exists. Throws SystemError, keeping
    // the list as it was, when the file exists but cannot be read, is larger than 256 MB or has a
    // line longer than 1 MB.
    void LoadFile(const QString& fileName);
    // Seeds the generator behind the random order.
    void Randomize(unsigned seed);
    void Next();
    void Undo();
    void ResetPos() { Position = 0; }
    QString GetVerse();
    QString GetReference();
    QString GetQuote();

    int Count() const { return static_cast<int>(m_lines.size()); }
    QByteArrayView Line(int index) const;

private:
    struct LineSpan {
        qsizetype Begin;
        qsizetype Size;
    };

    void TakeContent(VerseList&& loaded);
    void ReadLines(class QFile& file, const QString& fileName);
    bool TakeLines(QByteArrayView data, QByteArray& carried);
    void TakeLine(QByteArrayView rawLine);
    void ParseDirective(QByteArrayView line);
    void AddInfoLine(QByteArrayView line);
    bool ShowsNothing(int index) const;
    QString NoVerseText() const;
    void StepPastHiddenLines();
    void KeepPositionValid();

    // All verse lines back to back; a span per line keeps memory close to the file's size.
    QByteArray m_text;
    std::vector<LineSpan> m_lines;
    bool m_firstLineSeen = false;
    // The last file asked for exists but could not be read or was refused.
    bool m_lastFileRefused = false;
    int m_previousPosition = 0;
    std::mt19937 m_randomOrder;
};
