#include "core/VerseList.h"
#include "core/TextFiles.h"
#include "platform/RegularFile.h"
#include "platform/SystemError.h"
#include "platform/Translation.h"
#include "platform/Trim.h"

#include <QFile>
#include <QFileInfo>
#include <random>

namespace {

const QByteArray HiddenMark = QByteArrayLiteral("***");
constexpr char EndOfFile = 0x1A;
constexpr qsizetype ShortestLine = 6;

QByteArrayView BeforeTabBytes(QByteArrayView s) {
    const qsizetype tab = s.indexOf('\t');
    return tab < 0 ? s : TrimBytes(s.first(tab));
}

QByteArrayView AfterTabBytes(QByteArrayView s) {
    const qsizetype tab = s.indexOf('\t');
    return tab < 0 ? QByteArrayView() : TrimBytes(s.sliced(tab + 1));
}

QByteArray LowerAsciiLetters(QByteArrayView s) {
    QByteArray lower = s.toByteArray();
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

SystemError ReadError(const QString& fileName, const QString& reason) {
    return SystemError("Cannot read the verse list \"%1\": %2", {fileName, reason});
}

SystemError FileTooLarge(const QString& fileName) {
    return SystemError("Cannot read the verse list \"%1\": the file is larger than 256 MB",
                       {fileName});
}

SystemError LineTooLong(const QString& fileName) {
    return SystemError("Cannot read the verse list \"%1\": a line is longer than 1 MB", {fileName});
}

} // namespace

void VerseList::Randomize(unsigned seed) {
    m_randomOrder.seed(seed);
}

QByteArrayView VerseList::Line(int index) const {
    const LineSpan span = m_lines[index];
    return QByteArrayView(m_text).sliced(span.Begin, span.Size);
}

// The file is read into a list of its own: a file that cannot be read or is refused leaves the
// list in use as it was.
void VerseList::LoadFile(const QString& fileName) {
    m_lastFileRefused = false;
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    m_lastFileRefused = true;
    QFile file;
    const OpenResult opened = OpenRegularFile(file, fileName);
    if (opened.Outcome == OpenOutcome::NotRegular)
        return;
    if (opened.Outcome != OpenOutcome::Opened)
        throw ReadError(fileName, qt_error_string(opened.Error));
    if (file.size() > LargestTextFile)
        throw FileTooLarge(fileName);
    VerseList loaded;
    loaded.ReadLines(file, fileName);
    TakeContent(std::move(loaded));
    m_lastFileRefused = false;
    if (Position < 0 || Position > Count() - 1)
        ResetPos();
}

void VerseList::TakeContent(VerseList&& loaded) {
    m_text = std::move(loaded.m_text);
    m_lines = std::move(loaded.m_lines);
    ListName = std::move(loaded.ListName);
    Abbr = std::move(loaded.Abbr);
    Language = std::move(loaded.Language);
    Info = std::move(loaded.Info);
}

// Lines end at LF; every CR is dropped (before an LF it belongs to the line end, alone it
// neither ends the line nor stays in it); 0x1A ends the file. Lines are taken straight from
// the read buffer; only a line that spans two reads is copied.
void VerseList::ReadLines(QFile& file, const QString& fileName) {
    constexpr qint64 ChunkSize = 1 << 20;
    m_text.reserve(file.size());
    QByteArray carried;
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    qint64 total = 0;
    bool ended = false;
    while (!ended) {
        const qint64 got = file.read(chunk.data(), ChunkSize);
        if (got < 0)
            throw ReadError(fileName, file.errorString());
        total += got;
        if (total > LargestTextFile)
            throw FileTooLarge(fileName);
        const QByteArrayView data(chunk.constData(), got);
        const qsizetype endOfFile = data.indexOf(EndOfFile);
        ended = got == 0 || endOfFile >= 0;
        if (!TakeLines(endOfFile < 0 ? data : data.first(endOfFile), carried))
            throw LineTooLong(fileName);
    }
    TakeLine(carried);
}

// False when a line is longer than the longest line taken.
bool VerseList::TakeLines(QByteArrayView data, QByteArray& carried) {
    qsizetype begin = 0;
    for (qsizetype feed = data.indexOf('\n'); feed >= 0; feed = data.indexOf('\n', begin)) {
        const QByteArrayView line = data.sliced(begin, feed - begin);
        if (carried.size() + line.size() > LongestTextLine)
            return false;
        if (carried.isEmpty()) {
            TakeLine(line);
        } else {
            TakeLine(carried.append(line));
            carried.clear();
        }
        begin = feed + 1;
    }
    carried.append(data.sliced(begin));
    return carried.size() <= LongestTextLine;
}

void VerseList::TakeLine(QByteArrayView rawLine) {
    if (!m_firstLineSeen) {
        m_firstLineSeen = true;
        return;
    }
    QByteArrayView line = TrimBytes(rawLine);
    QByteArray withoutCR;
    if (line.contains('\r')) {
        withoutCR = line.toByteArray().replace('\r', QByteArrayView());
        line = TrimBytes(withoutCR);
    }
    if (line.size() < ShortestLine)
        return;
    if (line.front() == '#') {
        ParseDirective(line);
    } else if (line.front() == ';') {
        AddInfoLine(line);
    } else {
        m_lines.push_back({m_text.size(), line.size()});
        m_text.append(line);
    }
}

void VerseList::ParseDirective(QByteArrayView line) {
    const QByteArrayView key = BeforeTabBytes(line);
    const QByteArrayView value = AfterTabBytes(line);
    if (key == "#name")
        ListName = value.toByteArray();
    else if (key == "#abbr")
        Abbr = value.toByteArray();
    else if (key == "#language")
        Language = LowerAsciiLetters(value);
}

void VerseList::AddInfoLine(QByteArrayView line) {
    Info += QString::fromUtf8(line).mid(1) + '\n';
}

void VerseList::Next() {
    if (m_lines.empty())
        return;
    m_previousPosition = Position;
    if (Randomly)
        Position = std::uniform_int_distribution<int>(0, Count() - 1)(m_randomOrder);
    else
        Position = Position + 1;
    if (Position > Count() - 1)
        Position = 0;
}

void VerseList::Undo() {
    if (Randomly)
        Position = m_previousPosition;
    else if (Position > 0)
        --Position;
}

bool VerseList::ShowsNothing(int index) const {
    return Line(index).contains(HiddenMark);
}

// A position from an edited settings file, from an earlier longer list or from a failed read
// still has to name a line.
void VerseList::KeepPositionValid() {
    if (Position < 0 || Position > Count() - 1)
        Position = 0;
}

// One round of steps as the list would take them; should that land on hidden lines only (as in
// random order it may), the first shown line in file order.
void VerseList::StepPastHiddenLines() {
    for (int step = 0; step < Count() && ShowsNothing(Position); ++step) {
        Next();
        KeepPositionValid();
    }
    for (int index = 0; index < Count() && ShowsNothing(Position); ++index)
        if (!ShowsNothing(index))
            Position = index;
}

// Shown instead of a verse, in the interface language: a list that exists but could not be
// read or was refused says so rather than that it was not found.
QString VerseList::NoVerseText() const {
    if (m_lines.empty() && m_lastFileRefused)
        return DialogText("error: the file cannot be read");
    return DialogText("error: file not found");
}

QString VerseList::GetVerse() {
    if (m_lines.empty())
        return NoVerseText();
    KeepPositionValid();
    StepPastHiddenLines();
    if (ShowsNothing(Position))
        return NoVerseText();
    return QString::fromUtf8(BeforeTabBytes(Line(Position)));
}

QString VerseList::GetReference() {
    if (m_lines.empty())
        return QString();
    KeepPositionValid();
    if (ShowsNothing(Position))
        return QString();
    QString reference = QString::fromUtf8(AfterTabBytes(Line(Position)));
    if (!Abbr.isEmpty())
        reference += '(' + QString::fromUtf8(Abbr) + ')';
    return reference;
}

QString VerseList::GetQuote() {
    const QString verse = GetVerse();
    return verse + ' ' + GetReference();
}
