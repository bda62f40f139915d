#include "core/LanguageFile.h"
#include "core/ProgramFolders.h"
#include "core/SystemLanguage.h"
#include "core/TextFiles.h"
#include "platform/RegularFile.h"
#include "platform/SystemError.h"
#include "platform/Translation.h"
#include "platform/Trim.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString InterfaceSection = QStringLiteral("interface");
const QString DialogsSection = QStringLiteral("dialogs");
constexpr qsizetype LongestValue = 2047;
constexpr QByteArrayView ByteOrderMark = "\xEF\xBB\xBF";

bool IsSectionHeader(QByteArrayView line) {
    return line.startsWith('[');
}

bool IsEntryOrHeader(QByteArrayView line) {
    const bool comment = line.startsWith(';') || line.startsWith('#');
    return !comment && (IsSectionHeader(line) || line.contains('='));
}

bool NameMatches(QByteArrayView name, const QString& wanted) {
    return QString::fromUtf8(TrimBytes(name)).compare(wanted, Qt::CaseInsensitive) == 0;
}

QByteArrayView SectionName(QByteArrayView header) {
    const QByteArrayView inside = header.sliced(1);
    const qsizetype close = inside.indexOf(']');
    return close < 0 ? inside : inside.first(close);
}

QByteArrayView EntryKey(QByteArrayView entry) {
    return entry.first(entry.indexOf('='));
}

// A matching pair of quotes around a value lets it keep blanks at its ends.
QByteArrayView Unquoted(QByteArrayView value) {
    const bool quoted = value.size() >= 2 && value.front() == value.back() &&
                        (value.front() == '"' || value.front() == '\'');
    return quoted ? value.sliced(1, value.size() - 2) : value;
}

// Cut before decoding: a character split by the cut shows as U+FFFD.
QString EntryValue(QByteArrayView entry) {
    const QByteArrayView value = Unquoted(TrimBytes(entry.sliced(entry.indexOf('=') + 1)));
    return QString::fromUtf8(value.first(std::min(value.size(), LongestValue)));
}

SystemError ReadError(const QString& fileName, const QString& reason) {
    return SystemError("Cannot read the language file \"%1\": %2", {fileName, reason});
}

bool HasLineLongerThan(QByteArrayView text, qsizetype longest) {
    for (qsizetype begin = 0; begin < text.size();) {
        const qsizetype feed = text.indexOf('\n', begin);
        const qsizetype end = feed < 0 ? text.size() : feed;
        if (end - begin > longest)
            return true;
        begin = end + 1;
    }
    return false;
}

// The whole file is held in memory while it is read, so it keeps to the limits of verse lists.
QByteArray ReadLanguageFile(const QString& fileName) {
    if (!QFileInfo(fileName).isFile())
        return {};
    QFile file;
    const OpenResult opened = OpenRegularFile(file, fileName);
    if (opened.Outcome == OpenOutcome::NotRegular)
        return {};
    if (opened.Outcome != OpenOutcome::Opened)
        throw ReadError(fileName, qt_error_string(opened.Error));
    const bool tooLarge = file.size() > LargestTextFile;
    const QByteArray bytes = tooLarge ? QByteArray() : file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ReadError(fileName, file.errorString());
    if (tooLarge || bytes.size() > LargestTextFile)
        throw SystemError("Cannot read the language file \"%1\": the file is larger than 256 MB",
                          {fileName});
    if (HasLineLongerThan(bytes, LongestTextLine))
        throw SystemError("Cannot read the language file \"%1\": a line is longer than 1 MB",
                          {fileName});
    return bytes;
}

// Lines end at LF; a CR before it goes with the blanks that trimming drops.
std::vector<QByteArray> EntriesAndHeaders(QByteArrayView text) {
    if (text.startsWith(ByteOrderMark))
        text = text.sliced(ByteOrderMark.size());
    std::vector<QByteArray> lines;
    for (qsizetype begin = 0; begin <= text.size();) {
        const qsizetype feed = text.indexOf('\n', begin);
        const qsizetype end = feed < 0 ? text.size() : feed;
        const QByteArrayView line = TrimBytes(text.sliced(begin, end - begin));
        if (IsEntryOrHeader(line))
            lines.emplace_back(line.toByteArray());
        begin = end + 1;
    }
    return lines;
}

} // namespace

LanguageFile::LanguageFile(const QString& fileName)
    : m_lines(EntriesAndHeaders(ReadLanguageFile(fileName))) {}

QString LanguageFile::ReadString(const QString& section, const QString& key,
                                 const QString& defaultValue) const {
    bool inSection = false;
    for (const QByteArray& line : m_lines) {
        if (IsSectionHeader(line))
            inSection = NameMatches(SectionName(line), section);
        else if (inSection && NameMatches(EntryKey(line), key))
            return EntryValue(line);
    }
    return defaultValue;
}

QString LanguageFile::Translate(const QString& key) const {
    return ReadString(InterfaceSection, key, key);
}

QString LanguageFile::TranslateDialog(const QString& english) const {
    return ReadString(DialogsSection, english, english);
}

QString LanguageFileName(const QString& language) {
    return ProgramFolder() + "localization/" + language + ".lng";
}

// An unreadable language file is reported where the menu is localized; a message about it, or
// any other, must still be shown, in English.
QString TranslateDialog(const QString& language, const QString& english) {
    try {
        return LanguageFile(LanguageFileName(language)).TranslateDialog(english);
    } catch (const SystemError&) {
        return english;
    }
}

QString FileFilter(const QString& name, const QString& pattern) {
    return DialogText(name) + " (" + pattern + ")";
}

void UseInterfaceLanguage(const QString& language) {
    SetTextTranslator(
        [language](const QString& english) { return TranslateDialog(language, english); });
    LoadQtTranslations(LanguageLocale(language), ProgramFolder() + "localization");
}
