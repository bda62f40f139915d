#include "platform/IniFile.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "platform/SystemError.h"
#include "platform/Trim.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Longer values are cut; other readers of this format stop there as well.
constexpr qsizetype MaxValueLength = 2047;

struct IniEntry {
    QByteArrayView Key;
    QByteArrayView Value;
};

std::optional<QByteArrayView> SectionNameOf(QByteArrayView line) {
    const QByteArrayView text = TrimBytes(line);
    if (!text.startsWith('['))
        return std::nullopt;
    const qsizetype close = text.indexOf(']');
    return TrimBytes(close < 0 ? text.sliced(1) : text.sliced(1, close - 1));
}

bool IsComment(QByteArrayView text) {
    return text.startsWith(';') || text.startsWith('#');
}

std::optional<IniEntry> EntryOf(QByteArrayView line) {
    const QByteArrayView text = TrimBytes(line);
    const qsizetype equals = text.indexOf('=');
    if (equals <= 0 || text.startsWith('[') || IsComment(text))
        return std::nullopt;
    return IniEntry{TrimBytes(text.first(equals)), TrimBytes(text.sliced(equals + 1))};
}

// Unlike QString::fromUtf8, keeps a leading U+FEFF: it belongs to the text here.
QString FromUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

bool IsAscii(QByteArrayView text) {
    return std::all_of(text.begin(), text.end(), [](char byte) { return uchar(byte) < 0x80; });
}

// Names match without regard to case. Each is indexed by a hash of its case-folded form, and a
// match is then confirmed by comparing the names themselves. Names are ASCII nearly always:
// those are hashed without a decoded or folded copy.
quint64 HashOfLowerAscii(QByteArrayView name) {
    quint64 hash = 14695981039346656037ULL;
    for (const char byte : name) {
        hash ^= uchar(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
        hash *= 1099511628211ULL;
    }
    return hash;
}

quint64 NameHash(QByteArrayView name) {
    if (IsAscii(name))
        return HashOfLowerAscii(name);
    return HashOfLowerAscii(FromUtf8(name).toCaseFolded().toUtf8());
}

quint64 NameHash(const QString& name) {
    return NameHash(QByteArrayView(name.toUtf8()));
}

bool SameName(QByteArrayView stored, const QString& wanted) {
    if (IsAscii(stored))
        return wanted.compare(QLatin1StringView(stored.data(), stored.size()),
                              Qt::CaseInsensitive) == 0;
    return FromUtf8(stored).compare(wanted, Qt::CaseInsensitive) == 0;
}

// Only the first place of a hash is kept: the first of its name, or of another name whose hash
// is the same, after which the places are searched one by one.
void KeepFirst(QHash<quint64, qsizetype>& index, quint64 hash, qsizetype at) {
    if (!index.contains(hash))
        index.insert(hash, at);
}

template <typename NameAt>
std::optional<qsizetype> FirstNamed(const QHash<quint64, qsizetype>& index, qsizetype count,
                                    const QString& wanted, NameAt nameAt) {
    const auto place = index.constFind(NameHash(wanted));
    if (place == index.cend())
        return std::nullopt;
    for (qsizetype at = *place; at < count; ++at)
        if (const std::optional<QByteArrayView> name = nameAt(at); name && SameName(*name, wanted))
            return at;
    return std::nullopt;
}

bool IsQuoted(const QString& text) {
    return text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
           text.back() == text.front();
}

QString Unquoted(const QString& text) {
    return IsQuoted(text) ? text.sliced(1, text.size() - 2) : text;
}

// Never leaves half of a surrogate pair at the cut.
QString FirstCharacters(const QString& text) {
    if (text.size() <= MaxValueLength)
        return text;
    const bool splitsPair = text.at(MaxValueLength - 1).isHighSurrogate();
    return text.left(splitsPair ? MaxValueLength - 1 : MaxValueLength);
}

QString ValueText(QByteArrayView stored) {
    return FirstCharacters(Unquoted(FromUtf8(stored)));
}

// A line break would split the entry and could smuggle in lines of its own, so it becomes a
// blank. Quotes keep outer blanks and outer quotes of the value itself when it is read back.
QByteArray StoredValue(const QString& value) {
    QString text = value;
    text.replace('\r', ' ').replace('\n', ' ');
    const bool needsQuotes = TrimControls(text) != text || IsQuoted(text);
    return (needsQuotes ? '"' + text + '"' : text).toUtf8();
}

constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

// Editors may add a byte-order mark to a file that has one already; none of them is text.
QByteArray WithoutByteOrderMarks(QByteArray text) {
    qsizetype marks = 0;
    while (QByteArrayView(text).sliced(marks).startsWith(Utf8ByteOrderMark))
        marks += 3;
    return text.remove(0, marks);
}

// Lines of a UTF-8 file stay byte for byte, so lines the program never writes survive even
// when they are not valid UTF-8. Other encodings announced by a byte-order mark are converted.
QByteArray AsUtf8(const QByteArray& data) {
    const auto encoding = QStringConverter::encodingForData(data);
    if (encoding && *encoding != QStringConverter::Utf8)
        return WithoutByteOrderMarks(QString(QStringDecoder(*encoding).decode(data)).toUtf8());
    return WithoutByteOrderMarks(data);
}

QList<QByteArray> SplitLines(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    if (lines.constLast().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

// A first line kept byte for byte may begin like the byte-order mark of another encoding
// (FF FE is UTF-16); a UTF-8 mark in front makes the next read take the file as UTF-8 again.
QByteArray FileContent(const QList<IniFile::IniSection>& sections) {
    QByteArray text;
    for (const IniFile::IniSection& section : sections)
        for (const QByteArray& line : section.Lines)
            text += line + "\r\n";
    return QStringConverter::encodingForData(text) ? Utf8ByteOrderMark + text : text;
}

} // namespace

IniFile::IniFile(const QString& fileName, const QLocale& locale)
    : m_fileName(fileName), m_locale(locale) {
    QFile file;
    const OpenOutcome outcome = OpenRegularFile(file, fileName).Outcome;
    m_notRegular = outcome == OpenOutcome::NotRegular;
    m_sections.append(IniSection());
    if (outcome == OpenOutcome::Opened)
        for (QByteArray& line : SplitLines(AsUtf8(file.readAll())))
            AddLine(std::move(line));
}

// A line that opens a section begins a new one; the first section of a name is the one found,
// for reading and writing alike.
void IniFile::AddLine(QByteArray line) {
    if (const std::optional<QByteArrayView> name = SectionNameOf(line)) {
        KeepFirst(m_sectionIndex, NameHash(*name), m_sections.size());
        m_sections.append(IniSection());
    }
    m_sections.last().Lines.append(std::move(line));
}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    return FindValue(section, key).value_or(defaultValue);
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    return ParseIniInteger(ReadString(section, key, QString())).value_or(defaultValue);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    const std::optional<int> number = ParseIniInteger(ReadString(section, key, QString()));
    return number ? *number != 0 : defaultValue;
}

double IniFile::ReadFloat(const QString& section, const QString& key, double defaultValue) const {
    return ParseIniFloat(ReadString(section, key, QString()), m_locale).value_or(defaultValue);
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const QByteArray stored = StoredValue(value);
    const std::optional<qsizetype> index = FindSection(section);
    if (!index)
        return AppendSection(section, key.toUtf8() + '=' + stored);
    IniSection& found = m_sections[*index];
    if (const std::optional<qsizetype> line = FindKey(found, key)) {
        QByteArray& entry = found.Lines[*line];
        entry = EntryOf(entry)->Key.toByteArray() + '=' + stored;
        return;
    }
    // Comments and blank lines that follow the section's last key stay below a new key; no
    // key stands there, so the index of every key stays as it is.
    found.Lines.insert(found.AfterLastKey, key.toUtf8() + '=' + stored);
    KeepFirst(found.Keys, NameHash(key), found.AfterLastKey++);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::WriteFloat(const QString& section, const QString& key, float value) {
    WriteString(section, key, FormatIniFloat(value, m_locale));
}

void IniFile::UpdateFile() {
    const std::optional<QString> failure =
        ReplaceFileAtomically(m_fileName, FileContent(m_sections));
    if (failure)
        throw SystemError("Cannot save the settings file \"%1\": %2",
                          {QDir::toNativeSeparators(m_fileName), *failure});
}

std::optional<QString> IniFile::FindValue(const QString& section, const QString& key) const {
    const std::optional<qsizetype> index = FindSection(section);
    const IniSection* found = index ? &m_sections.at(*index) : nullptr;
    const std::optional<qsizetype> line = found ? FindKey(*found, key) : std::nullopt;
    if (!line)
        return std::nullopt;
    return ValueText(EntryOf(found->Lines.at(*line))->Value);
}

// A section's keys are indexed when it is first looked up: the sections the program never asks
// for cost no more than the reading of their lines.
std::optional<qsizetype> IniFile::FindSection(const QString& section) const {
    const std::optional<qsizetype> index =
        FirstNamed(m_sectionIndex, m_sections.size(), section,
                   [this](qsizetype at) { return SectionNameOf(m_sections.at(at).Lines.first()); });
    if (index && !m_sections.at(*index).Indexed)
        IndexKeys(m_sections.at(*index));
    return index;
}

std::optional<qsizetype> IniFile::FindKey(const IniSection& section, const QString& key) {
    return FirstNamed(section.Keys, section.Lines.size(), key,
                      [&section](qsizetype at) -> std::optional<QByteArrayView> {
                          const std::optional<IniEntry> entry = EntryOf(section.Lines.at(at));
                          return entry ? std::optional(entry->Key) : std::nullopt;
                      });
}

// Below the section's line, every key; the first of a name is the one found.
void IniFile::IndexKeys(const IniSection& section) {
    section.Indexed = true;
    section.AfterLastKey = 1;
    for (qsizetype index = 1; index < section.Lines.size(); ++index)
        if (const std::optional<IniEntry> entry = EntryOf(section.Lines.at(index))) {
            KeepFirst(section.Keys, NameHash(entry->Key), index);
            section.AfterLastKey = index + 1;
        }
}

void IniFile::AppendSection(const QString& section, const QByteArray& entry) {
    AddLine('[' + section.toUtf8() + ']');
    AddLine(entry);
}

namespace {

// A nonzero finite number rounded to 15 significant digits: Digits[0].Digits[1..] x 10^Exponent,
// without trailing zeros.
struct DecimalNumber {
    bool Negative;
    QString Digits;
    int Exponent;
};

DecimalNumber RoundToFifteenDigits(double number) {
    const QString scientific = QString::number(std::abs(number), 'e', 14);
    const qsizetype e = scientific.indexOf('e');
    QString digits = scientific.first(e).remove('.');
    while (digits.endsWith('0'))
        digits.chop(1);
    return {number < 0, digits, scientific.sliced(e + 1).toInt()};
}

QString ExponentForm(const DecimalNumber& decimal, const QString& point) {
    const QString fraction = decimal.Digits.sliced(1);
    return decimal.Digits.first(1) + (fraction.isEmpty() ? QString() : point + fraction) + 'E' +
           QString::number(decimal.Exponent);
}

QString PlainForm(const DecimalNumber& decimal, const QString& point) {
    if (decimal.Exponent < 0)
        return '0' + point + QString(-decimal.Exponent - 1, '0') + decimal.Digits;
    const qsizetype wholeDigits = decimal.Exponent + 1;
    const QString whole = decimal.Digits.left(wholeDigits).leftJustified(wholeDigits, '0');
    const QString fraction = decimal.Digits.mid(wholeDigits);
    return fraction.isEmpty() ? whole : whole + point + fraction;
}

QString GeneralForm(const DecimalNumber& decimal, const QString& point) {
    const bool exponentForm = decimal.Exponent < -4 || decimal.Exponent >= 15;
    const QString digits = exponentForm ? ExponentForm(decimal, point) : PlainForm(decimal, point);
    return decimal.Negative ? '-' + digits : digits;
}

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool IsAsciiHexDigit(QChar c) {
    return IsAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// How many characters from `at` on pass the test.
qsizetype RunOf(QStringView text, qsizetype at, bool (*test)(QChar)) {
    qsizetype end = at;
    while (end < text.size() && test(text[end]))
        ++end;
    return end - at;
}

qsizetype SignAt(QStringView text, qsizetype at) {
    return at < text.size() && (text[at] == u'+' || text[at] == u'-') ? 1 : 0;
}

// An exponent "e5", "E-12" from `at`, or nothing; -1 for a letter e without digits.
qsizetype ExponentAt(QStringView text, qsizetype at) {
    if (at >= text.size() || (text[at] != u'e' && text[at] != u'E'))
        return 0;
    const qsizetype sign = SignAt(text, at + 1);
    const qsizetype digits = RunOf(text, at + 1 + sign, IsAsciiDigit);
    return digits > 0 ? 1 + sign + digits : -1;
}

// Digits with at most one decimal separator among or around them (at least one digit), and an
// optional exponent: the forms a float is written in. Parsed by hand because it is asked for
// every number at start, where compiling a pattern would cost more than reading the file.
bool IsFloatForm(QStringView text, QStringView point) {
    qsizetype at = SignAt(text, 0);
    const qsizetype whole = RunOf(text, at, IsAsciiDigit);
    at += whole;
    qsizetype fraction = 0;
    if (text.sliced(at).startsWith(point)) {
        at += point.size();
        fraction = RunOf(text, at, IsAsciiDigit);
        at += fraction;
    }
    const qsizetype exponent = ExponentAt(text, at);
    return whole + fraction > 0 && exponent >= 0 && at + exponent == text.size();
}

// "0x" or "$" and one to eight hexadecimal digits: a bit pattern.
std::optional<int> HexadecimalValue(QStringView text) {
    const qsizetype prefix = text.startsWith(u'$')                         ? 1
                             : text.startsWith(u"0x", Qt::CaseInsensitive) ? 2
                                                                           : 0;
    const qsizetype digits = RunOf(text, prefix, IsAsciiHexDigit);
    if (prefix == 0 || digits < 1 || digits > 8 || prefix + digits != text.size())
        return std::nullopt;
    return static_cast<int>(text.sliced(prefix).toUInt(nullptr, 16));
}

// A written float may round to a hair above the largest float; that still means the largest.
std::optional<double> AsFloatRange(double number) {
    constexpr double largest = std::numeric_limits<float>::max();
    constexpr double roundsToLargest = largest + 0x1p103;
    if (!(std::abs(number) < roundsToLargest))
        return std::nullopt;
    return std::clamp(number, -largest, largest);
}

} // namespace

QString FormatIniFloat(float value, const QLocale& locale) {
    const double number = value;
    if (!std::isfinite(number))
        return QString::number(number);
    if (number == 0)
        return QStringLiteral("0");
    return GeneralForm(RoundToFifteenDigits(number), locale.decimalPoint());
}

// A file goes on being read when the system's language changes: a value written under the
// other separator is the same number.
std::optional<double> ParseIniFloat(const QString& text, const QLocale& locale) {
    for (const QString& point : {locale.decimalPoint(), QStringLiteral("."), QStringLiteral(",")}) {
        if (!IsFloatForm(text, point))
            continue;
        bool ok = false;
        const double number = QString(text).replace(point, QStringLiteral(".")).toDouble(&ok);
        return ok ? AsFloatRange(number) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> ParseIniInteger(const QString& text) {
    if (const std::optional<int> bits = HexadecimalValue(text))
        return bits;
    const qsizetype sign = SignAt(text, 0);
    const qsizetype digits = RunOf(text, sign, IsAsciiDigit);
    bool ok = false;
    const int number = digits > 0 && sign + digits == text.size() ? text.toInt(&ok) : 0;
    return ok ? std::optional<int>(number) : std::nullopt;
}
